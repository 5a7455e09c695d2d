#pragma once
// The language the user reads, for the texts a program prints for people (help, usage). Messages
// that stored files or other programs match stay in English whatever this says.

enum class UserLanguage { English, Japanese };

// Japanese when the user's desktop or terminal runs in Japanese, English otherwise.
UserLanguage CurrentUserLanguage();
