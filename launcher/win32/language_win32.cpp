/*
 * Japanese when the interface language's primary part is Japanese, English for any other.
 */
#include "language_win32.h"

#include "win_text.h"

launcher::Language UserLanguage() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? launcher::Language::Japanese
                                                                        : launcher::Language::English;
}
