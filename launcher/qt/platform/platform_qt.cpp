// The parts of the platform that Qt already provides everywhere.
#include "platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "qt_text.h"

namespace platform {
namespace {

constexpr qsizetype kKeptErrorBytes = 4096;  // enough for the reason, not a flood

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

Platform::Platform() : windows_(CreateWindowList()), frame_(CreateWindowFrame()) {}
Platform::~Platform() = default;

std::string Platform::ExecutablePath() const { return U(QCoreApplication::applicationFilePath()); }
std::string Platform::VersionText() const { return ORVANE_VERSION; }
std::string Platform::CompanyText() const { return ORVANE_COMPANY; }

launcher::Size Platform::PrimaryScreenSize() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? launcher::Size{screen->size().width(), screen->size().height()} : launcher::Size{};
}

bool Platform::IsFile(const std::string& path) const { return !path.empty() && QFileInfo(Q(path)).isFile(); }

bool Platform::IsWritableFolder(const std::string& path) const {
    QFileInfo dir(Q(path));
    return dir.isDir() && dir.isWritable();
}

std::string Platform::DocumentsFolder() const {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return U(documents);
    return U(QDir::homePath());
}

launcher::RunOutcome Platform::RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    launcher::RunOutcome outcome;
    QProcess process;
    process.setProgram(Q(program));
    QStringList args;
    for (const std::string& a : arguments) args << Q(a);
    process.setArguments(args);
    // The converter reports through the settings file; its standard error says why it could not.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    process.start();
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
        if (process.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    keep();
    outcome.errorOutput = U(QString::fromUtf8(errors));
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    return outcome;
}

bool Platform::OpenDocument(const std::string& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))); }

std::vector<TopWindow> Platform::TopLevelWindows() { return windows_->TopLevelWindows(); }
void Platform::AskToClose(WindowId id) { windows_->AskToClose(id); }

void Platform::SetTitleButtons(QWidget* window, TitleButtons buttons) { frame_->SetTitleButtons(window, buttons); }
QMargins Platform::FrameExtents(QWidget* window) { return frame_->FrameExtents(window); }

void Platform::KeepSize(QWidget* window, QSize size) {
    // Qt's own title bar on a Wayland desktop offers to maximise every window, and a compositor
    // that maximises one that asked to keep its size ends the program with a protocol error.
    // There the window only keeps its smallest size, and turns a maximise back itself.
    if (OnWayland()) {
        window->setMinimumSize(size);
        window->resize(size);
    } else {
        window->setFixedSize(size);
    }
}

std::optional<QPoint> Platform::OuterPosition(QWidget* window) const {
    if (OnWayland()) return std::nullopt;
    return window->frameGeometry().topLeft();
}

void Platform::BringToFront(QWidget* window) {
    if (window->isMinimized()) window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
