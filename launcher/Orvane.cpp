// The launcher Orvane: one window from which the user picks a saved application, converts it
// with Tessvik, views the PDF and keeps the licence's model table.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "command_line.h"
#include "platform/platform.h"
#include "translations.h"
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

void Print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

// --help and --version need no display: a plain application object is enough for the texts.
int AnswerOnTerminal(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InstallTranslations(app, QLocale(), TranslationDirs(QCoreApplication::applicationDirPath()));
    OrvaneCommand command = ParseOrvaneCommand(app.arguments().mid(1), QDir::currentPath());
    Print(stdout, command.kind == OrvaneCommand::Version ? OrvaneVersionText(QStringLiteral(ORVANE_VERSION))
                                                         : OrvaneHelpText());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QStringList raw;
    for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    if (AsksForTerminalAnswer(raw)) return AnswerOnTerminal(argc, argv);

    QApplication app(argc, argv);  // takes Qt's own options (-platform, -display) away
    // The window manager groups the window with the desktop entry by this class.
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvane"));
    QApplication::setWindowIcon(AppIcon());
    InstallTranslations(app, QLocale(), TranslationDirs(QCoreApplication::applicationDirPath()));

    OrvaneCommand command = ParseOrvaneCommand(app.arguments().mid(1), QDir::currentPath());
    if (command.kind == OrvaneCommand::Wrong) {
        Print(stderr, QStringLiteral("orvane: %1\n").arg(command.problem) + OrvaneHelpText());
        return 2;
    }

    platform::Platform desktop;
    TfrmMain frmMain(desktop);
    QuitWhenShown benchHook(clock);
    if (qEnvironmentVariableIntValue("ORVANE_QUIT_WHEN_SHOWN") == 1) frmMain.installEventFilter(&benchHook);
    frmMain.show();
    // A file named on the command line is taken as a choice in the file dialog would be, once the
    // window is up, so that the user sees what is converted.
    if (!command.file.isEmpty())
        QTimer::singleShot(0, &frmMain, [&frmMain, file = command.file] { frmMain.ReferFile(file); });
    return app.exec();
}
