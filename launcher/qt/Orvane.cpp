// The launcher Orvane: one window from which the user picks a saved application, converts it
// with Tessvik, views the PDF and keeps the licence's model table.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "command_line.h"
#include "language.h"
#include "platform/platform.h"
#include "platform_choice.h"
#include "qt_text.h"
#include "uMain.h"
#include "window_look.h"

namespace {

// ORVANE_QUIT_WHEN_SHOWN=1 ends the launcher as soon as its window has painted once, printing the
// time it took; the start-up benchmark uses it.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(const QElapsedTimer& clock) : clock_(clock) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("shown_ms=%lld\n", static_cast<long long>(clock_.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    bool done_ = false;
};

void Print(std::FILE* to, const std::string& text) {
    std::fputs(Q(text).toLocal8Bit().constData(), to);
    std::fflush(to);
}

std::vector<std::string> Utf8(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list) out.push_back(U(s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QStringList raw;
    for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    // --help and --version need no display, and no application object either.
    if (launcher::AsksForTerminalAnswer(Utf8(raw.mid(1)))) {
        launcher::OrvaneCommand command =
            launcher::ParseOrvaneCommand(Utf8(raw.mid(1)), U(QDir::currentPath()), LanguageOf(QLocale::system()));
        Print(stdout, command.kind == launcher::OrvaneCommand::Version
                          ? launcher::OrvaneVersionText(ORVANE_VERSION)
                          : launcher::OrvaneHelpText(LanguageOf(QLocale::system())));
        return 0;
    }

    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    QByteArray preferred =
        PreferredPlatform(raw, qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY")).toLatin1();
    if (!preferred.isEmpty()) args.insert(args.begin() + 1, {platformOption, preferred.data()});
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(qtArgc, args.data());  // takes Qt's own options (-platform, -display) away
    // The window manager groups the window with the desktop entry by this class.
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
    QApplication::setWindowIcon(AppIcon());
    launcher::Language language = LanguageOf(QLocale());
    InstallQtTranslations(app, language);

    launcher::OrvaneCommand command =
        launcher::ParseOrvaneCommand(Utf8(app.arguments().mid(1)), U(QDir::currentPath()), language);
    if (command.kind == launcher::OrvaneCommand::Wrong) {
        Print(stderr, "orvane: " + command.problem + "\n" + launcher::OrvaneHelpText(language));
        return 2;
    }

    platform::Platform desktop;
    TfrmMain frmMain(desktop, language);
    QuitWhenShown benchHook(clock);
    if (qEnvironmentVariableIntValue("ORVANE_QUIT_WHEN_SHOWN") == 1) frmMain.installEventFilter(&benchHook);
    frmMain.show();
    // A file named on the command line is taken as a choice in the file dialog would be, once the
    // window is up, so that the user sees what is converted.
    if (!command.file.empty())
        QTimer::singleShot(0, &frmMain, [&frmMain, file = Q(command.file)] { frmMain.ReferFile(file); });
    return app.exec();
}
