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

bool InstallTranslations(QCoreApplication& app, const QLocale& locale, const QStringList& dirs) {
    static QTranslator* own = nullptr;
    static QTranslator* qt = nullptr;
    for (QTranslator** t : {&own, &qt}) {
        if (*t) {
            app.removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
    // The C locale asks for English; QTranslator would otherwise still try the first UI language.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English) return false;

    bool found = false;
    for (const QString& dir : dirs) {
        auto* t = new QTranslator(&app);
        if (t->load(locale, QStringLiteral("orvane"), QStringLiteral("_"), dir)) {
            own = t;
            app.installTranslator(t);
            found = true;
            break;
        }
        delete t;
    }
    // Qt's own dialogs only follow when Orvane itself speaks the language, so that one window
    // never mixes two languages.
    if (found) {
        auto* t = new QTranslator(&app);
        if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            qt = t;
            app.installTranslator(t);
        } else {
            delete t;
        }
    }
    return found;
}
