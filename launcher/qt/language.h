#pragma once
// The window in the user's language: Orvane's own texts come from the core's table in the
// language the view hands it; Qt's own dialogs and buttons from Qt's translations.
#include <QLocale>

#include "texts.h"

class QCoreApplication;

// Japanese for a Japanese locale, English for every other.
launcher::Language LanguageOf(const QLocale& locale);

// Installs Qt's own translation for the language (file dialog, message-box buttons); the one
// installed before by this function is removed first. Returns true when one was installed.
bool InstallQtTranslations(QCoreApplication& app, launcher::Language language);
