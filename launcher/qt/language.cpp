#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

launcher::Language LanguageOf(const QLocale& locale) {
    return locale.language() == QLocale::Japanese ? launcher::Language::Japanese : launcher::Language::English;
}

namespace {

// The translator this function installs is a child of the application carrying this name, so
// that the next call finds it there.
const QString kInstalledHere = QStringLiteral("orvane-translator");

}  // namespace

bool InstallQtTranslations(QCoreApplication& app, launcher::Language language) {
    for (QTranslator* t : app.findChildren<QTranslator*>(kInstalledHere, Qt::FindDirectChildrenOnly)) {
        app.removeTranslator(t);
        delete t;
    }
    // Qt's dialogs follow only where Orvane itself speaks the language, so that one window never
    // mixes two languages.
    if (language != launcher::Language::Japanese) return false;
    auto* t = new QTranslator(&app);
    if (!t->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    t->setObjectName(kInstalledHere);
    app.installTranslator(t);
    return true;
}
