#pragma once
// The user's language on Windows: Japanese when the user's interface language is Japanese.
#include "texts.h"

launcher::Language UserLanguage();
