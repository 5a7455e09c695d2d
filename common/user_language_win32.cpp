#include <windows.h>

#include "user_language.h"

// The language of Windows' own menus and dialogs, which the user chose to read; the system locale
// for programs without Unicode says which code page files use, not what the user reads.
UserLanguage CurrentUserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? UserLanguage::Japanese : UserLanguage::English;
}
