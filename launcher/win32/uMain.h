#pragma once
// The launcher's main window on Windows: a view over launcher::MainCore, built from the design
// table (main_window_design.h). It turns clicks, keys, menu choices and drops into calls on the
// core and shows what the core answers.
#include <functional>
#include <optional>
#include <string>

#include "close_gate.h"
#include "main_core.h"
#include "main_window_design.h"
#include "platform_win32.h"
#include "win_text.h"

class TfrmMain {
public:
    TfrmMain(WinSystem& system, launcher::Language language);
    ~TfrmMain();
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    HWND Handle() const { return hwnd_; }
    // Shows the window where the core placed it; a file named on the command line is converted
    // once the window is up, as a choice in the file dialog would be.
    void Show(int showCommand, const std::string& fileToConvert);
    // The message loop's share: the keyboard shortcuts and the dialog keys (Tab, Enter, Alt+letter).
    bool PreTranslate(MSG& msg);

private:
    using Action = launcher::main_window::Action;
    using Control = launcher::main_window::Control;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
    LRESULT OnMessage(UINT msg, WPARAM w, LPARAM l);

    // The window built, in the order the constructor calls them.
    void createWindow();
    void createControls();
    void createAccelerators();
    void createPopupMenu();
    void connectEvents();

    void Layout();
    void FormCreate();
    void OnCommand(int id, int code);
    LRESULT OnColour(HDC dc, HWND control);
    void OnContextMenu(POINT at);
    void OnDrop(HDROP drop);
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void OnNextControl(WPARAM w, LPARAM l);
    void OnActivate(WORD state);
    void OnClose();

    void Execute(Action action);
    void actReferExecute();
    void actShowModelExecute();
    void edtFileNameChange();
    void cbxPDFClick();

    // Shows the core's state in the controls.
    void Refresh();
    void Answer(const launcher::Answer& answer);
    // Runs one of the core's handlers and shows its answer; a close waits for it.
    void Run(const std::function<launcher::Answer()>& handler);
    void BusyChanged();

    // A control of the design (edtFileName, cbxPDF, btnFind, …).
    HWND Item(Control c) const;

    WinSystem& system_;
    launcher::MainCore core_;
    launcher::CloseGate closeGate_;  // a close waits for the running handlers
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    HACCEL accelerators_ = nullptr;
    HMENU PopupMenu1 = nullptr;

    std::string pendingFile_;  // named on the command line, converted once the window shows
    HWND focusBeforeRun_ = nullptr;
    HWND focusWhenInactive_ = nullptr;
    bool refreshing_ = false;  // the controls are being set from the core: no change to report back
};
