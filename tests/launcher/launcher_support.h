#pragma once
// Shared pieces of the Qt window's tests: a desktop that records what the window asks of it, a
// temporary current directory, the message boxes captured instead of shown, file helpers.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMargins>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "language.h"
#include "messages.h"
#include "platform/platform.h"
#include "qt_text.h"

inline const QString cIniName = QStringLiteral("Tessvik.ini");

class FakeDesktop : public platform::Platform {
public:
    QString exePath = QStringLiteral("/opt/radio/Orvane");
    launcher::Size screen{1920, 1080};
    std::vector<platform::TopWindow> windows;
    std::vector<platform::WindowId> closed;
    QStringList opened;
    QStringList lastArguments;
    QString lastProgram;
    bool openSucceeds = true;
    int broughtToFront = 0;
    QMargins frame;  // what the window manager would draw around the window
    std::vector<platform::TitleButtons> titleButtons;
    bool tellsPosition = true;  // false: a desktop that never tells a window where it is

    std::string ExecutablePath() const override { return U(exePath); }
    launcher::Size PrimaryScreenSize() const override { return screen; }
    std::string VersionText() const override { return "1.2.3"; }
    std::string CompanyText() const override { return {}; }
    launcher::RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override {
        lastProgram = Q(program);
        lastArguments.clear();
        for (const std::string& a : arguments) lastArguments << Q(a);
        return Platform::RunAndWait(program, arguments);
    }
    bool OpenDocument(const std::string& path) override {
        opened << Q(path);
        return openSucceeds;
    }
    std::vector<platform::TopWindow> TopLevelWindows() override { return windows; }
    void AskToClose(platform::WindowId id) override { closed.push_back(id); }
    void BringToFront(QWidget*) override { ++broughtToFront; }
    QMargins FrameExtents(QWidget*) override { return frame; }
    void SetTitleButtons(QWidget*, platform::TitleButtons b) override { titleButtons.push_back(b); }
    std::optional<QPoint> OuterPosition(QWidget* w) const override {
        return tellsPosition ? Platform::OuterPosition(w) : std::nullopt;
    }
};

// The language the window gets in these tests: the locale's, as the program's start gives it.
inline launcher::Language TestLanguage() { return LanguageOf(QLocale()); }

// Makes a fresh temporary folder the current directory for as long as it lives.
class TempCwd {
public:
    TempCwd() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TempCwd() { QDir::setCurrent(old_); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString old_;
};

// Runs `act` on the modal dialog of type Dialog once it is shown (a file dialog, the model table).
template <class Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
    QTimer::singleShot(10, [act] {
        if (auto* dlg = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            act(dlg);
        else
            WhenShown<Dialog>(act);
    });
}

struct ShownMessage {
    MessageKind kind;
    QString title;
    QString text;
};

// Captures every message box for as long as it lives; questions get `answer`.
class MessageCapture {
public:
    explicit MessageCapture(bool answer = true) {
        SetMessageHook([this, answer](MessageKind k, const QString& title, const QString& text) {
            shown.append({k, title, text});
            return answer;
        });
    }
    ~MessageCapture() { SetMessageHook({}); }
    QStringList Texts() const {
        QStringList out;
        for (const auto& m : shown) out << m.text;
        return out;
    }
    QList<ShownMessage> shown;
};

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// An INI text as the launcher writes it, from lines joined with CR LF, byte-order mark first.
inline QByteArray IniBytes(const QStringList& lines) {
    return QByteArray("\xEF\xBB\xBF") + (lines.join("\r\n") + "\r\n").toUtf8();
}

// A stand-in converter: a shell script placed where the launcher looks for Tessvik.
inline void InstallScript(const QString& path, const QByteArray& body) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
