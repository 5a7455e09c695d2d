#pragma once
// The window in the user's language: Orvane's own texts from its .qm files, Qt's dialogs and
// buttons from Qt's translations, both chosen by the locale. A locale without a translation
// keeps the English texts.
#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// Where Orvane's .qm files are looked for, relative to the program: translations/ beside it (the
// folder layout and the build tree), then the package's share/tessvik/translations.
QStringList TranslationDirs(const QString& programDir);

// Installs the translators for the locale on the application; the ones installed before by this
// function are removed first. Returns true when Orvane's own translation was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QStringList& dirs);
