#include <cstdlib>
#include <string_view>

#include "user_language.h"

// The locale variables in the order the C library lets them win for messages: the first one set
// decides, so LC_ALL=C over a Japanese LANG means English.
UserLanguage CurrentUserLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        return std::string_view(value).starts_with("ja") ? UserLanguage::Japanese : UserLanguage::English;
    }
    return UserLanguage::English;
}
