#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QStringList TranslationDirs(const QString& programDir) {
    QDir dir(programDir);
    return {dir.filePath(QStringLiteral("translations")),
            QDir::cleanPath(dir.filePath(QStringLiteral("../../share/tessvik/translations")))};
}

namespace {

// The translators this function installs are children of the application carrying this name, so
// that the next call finds them there.
const QString kInstalledHere = QStringLiteral("orvane-translator");

// Loads and installs a translator of the application; false (and nothing installed) when the
// translation is not found.
bool Install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& dir) {
    auto* t = new QTranslator(&app);
    if (!t->load(locale, name, QStringLiteral("_"), dir)) {
        delete t;
        return false;
    }
    t->setObjectName(kInstalledHere);
    app.installTranslator(t);
    return true;
}

}  // namespace

bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QStringList& dirs) {
    for (QTranslator* t : app.findChildren<QTranslator*>(kInstalledHere, Qt::FindDirectChildrenOnly)) {
        app.removeTranslator(t);
        delete t;
    }
    // The C locale asks for English; QTranslator would otherwise still try the first UI language.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return false;

    bool found = false;
    for (const QString& dir : dirs)
        if ((found = Install(app, locale, QStringLiteral("orvane"), dir))) break;
    // Qt's own dialogs only follow when Orvane itself speaks the language, so that one window
    // never mixes two languages.
    if (found) Install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return found;
}
