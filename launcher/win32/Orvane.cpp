// The launcher Orvane on Windows: one window from which the user picks a saved application,
// converts it with Tessvik, views the PDF and keeps the licence's model table.
#include "win_text.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "language_win32.h"
#include "platform_win32.h"
#include "uMain.h"
#include "working_folder.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(U(argv[i]));
    ::LocalFree(argv);
    // Both programs work in the same folder, chosen the same way: the converter inherits ours.
    EnterWorkingFolder(arguments);
    if (!arguments.empty()) arguments.erase(arguments.begin());

    launcher::Language language = UserLanguage();
    WinSystem system;
    // A program without a console answers --help and --version, and a wrong call, in a box.
    launcher::OrvaneCommand command = launcher::ParseOrvaneCommand(arguments, system.CurrentFolder(), language);
    if (command.kind != launcher::OrvaneCommand::Window) {
        bool wrong = command.kind == launcher::OrvaneCommand::Wrong;
        std::string text = command.kind == launcher::OrvaneCommand::Version
                               ? launcher::OrvaneVersionText(system.VersionText())
                               : (wrong ? command.problem + "\n\n" : "") + launcher::OrvaneHelpText(language);
        ::MessageBoxW(nullptr, W(text).c_str(), L"Orvane", MB_OK | (wrong ? MB_ICONERROR : MB_ICONINFORMATION));
        return wrong ? 2 : 0;
    }

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);

    int status = 0;
    {
        TfrmMain frmMain(system, language);
        frmMain.Show(showCommand, command.file);
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (frmMain.PreTranslate(msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        status = static_cast<int>(msg.wParam);
    }
    ::CoUninitialize();
    return status;
}
