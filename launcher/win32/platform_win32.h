#pragma once
// What the launcher's core asks of Windows (launcher::System; the settings file and the current
// folder as DesktopSystem has them), and what only the window needs: coming to the front after
// Browse opened the PDF.
#include "desktop_system.h"
#include "win_text.h"

class WinSystem : public launcher::DesktopSystem {
public:
    // The window that owns what is started (the shell's error-free open, the wait's messages).
    void SetOwner(HWND owner) { owner_ = owner; }

    std::string ExecutablePath() const override;
    // From the executable's own version resource; empty when it has none.
    std::string VersionText() const override;
    std::string CompanyText() const override;
    launcher::Size PrimaryScreenSize() const override;
    bool IsFile(const std::string& path) const override;
    bool IsWritableFolder(const std::string& path) const override;
    std::string DocumentsFolder() const override;

    // Hidden (no console window), standard output dropped, standard error kept; the window's
    // messages are handled while it runs.
    launcher::RunOutcome RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
    bool OpenDocument(const std::string& path) override;

    std::vector<launcher::TopWindow> TopLevelWindows() override;
    void AskToClose(launcher::WindowId id) override;

    // SetForegroundWindow, then topmost and at once not topmost again: above the viewer it opened.
    static void BringToFront(HWND window);

private:
    HWND owner_ = nullptr;
};

// A value of the executable's version resource ("FileVersion", "CompanyName"), in its first
// language; empty when there is none.
std::string VersionValue(const std::string& exePath, const wchar_t* key);

// The command line a program gets for the arguments, quoted so that it reads them back as they
// are.
std::wstring CommandLineFor(const std::wstring& program, const std::vector<std::wstring>& arguments);
