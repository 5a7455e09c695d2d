// The parts of the platform that Qt already provides everywhere.
#include "platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

// The buffer is trimmed from the front, so only the newest bytes stay: 3000 kept plus 2000 read
// makes 5000, and the first 1000 are dropped.
constexpr qsizetype kKeptErrorBytes = 4096;  // enough for the reason, not a flood

}  // namespace

// The window list and frame are the build's own; the matching methods below only hand calls on to
// them.
Platform::Platform() : windows_(CreateWindowList()), frame_(CreateWindowFrame()) {}
Platform::~Platform() = default;

QString Platform::ExecutablePath() const { return QCoreApplication::applicationFilePath(); }
QString Platform::VersionText() const { return QStringLiteral(ORVANE_VERSION); }
QString Platform::CompanyText() const { return QStringLiteral(ORVANE_COMPANY); }

QSize Platform::PrimaryScreenSize() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is an invalid QSize.
    return screen ? screen->size() : QSize();
}

RunOutcome Platform::RunAndWait(const QString& program, const QStringList& arguments) {
    RunOutcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The converter reports through the settings file; its standard error says why it could not.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    process.start();
    // A program that cannot start returns at once with started false and the other fields at their
    // defaults.
    if (!process.waitForStarted(-1)) return outcome;
    outcome.started = true;
    QByteArray errors;
    auto keep = [&] {
        errors += process.readAllStandardError();
        if (errors.size() > kKeptErrorBytes) errors.remove(0, errors.size() - kKeptErrorBytes);
    };
    // Keep the window painting and answering while the conversion runs.
    while (!process.waitForFinished(50)) {
        keep();
        // Once the process has ended and Qt has taken note, waitForFinished keeps returning false,
        // so this check ends the loop.
        if (process.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Collects what the program wrote after the last poll.
    keep();
    outcome.errorOutput = QString::fromUtf8(errors);
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    return outcome;
}

bool Platform::OpenDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

std::vector<TopWindow> Platform::TopLevelWindows() { return windows_->TopLevelWindows(); }
void Platform::AskToClose(WindowId id) { windows_->AskToClose(id); }

void Platform::SetTitleButtons(QWidget* window, TitleButtons buttons) { frame_->SetTitleButtons(window, buttons); }
QMargins Platform::FrameExtents(QWidget* window) { return frame_->FrameExtents(window); }

void Platform::BringToFront(QWidget* window) {
    // A minimised window is restored first, so that raising and activating act on a visible
    // window.
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
