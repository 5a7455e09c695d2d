/*
 * Shows the system's open dialog set up from the core's DialogStart, and returns the chosen file's
 * path as UTF-8, or nothing when creating, showing or reading the dialog fails. The filter specs
 * hold only pointers, so their wide texts are kept in a vector until the dialog is done.
 */
#include "file_dialog.h"

#include <shobjidl.h>

#include <vector>

namespace {

template <typename T>
struct Com {  // releases the interface it holds
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

}  // namespace

std::optional<std::string> ChooseApplication(HWND owner, const launcher::DialogStart& start) {
    Com<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p))))
        return std::nullopt;
    std::vector<std::wstring> texts;  // the filters' names and patterns, alive while the dialog is
    for (const launcher::DialogStart::Filter& f : start.filters) {
        texts.push_back(W(f.name));
        texts.push_back(W(f.pattern));
    }
    std::vector<COMDLG_FILTERSPEC> filters;
    for (size_t i = 0; i + 1 < texts.size(); i += 2) filters.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    dialog->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());
    // The index counts from 1, so the first filter starts selected.
    dialog->SetFileTypeIndex(1);
    dialog->SetDefaultExtension(W(start.defaultSuffix).c_str());
    dialog->SetTitle(W(start.title).c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Only existing file-system files are accepted, so the result can be read as a file-system
    // path below.
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST);
    Com<IShellItem> folder;
    // An empty folder, or one that cannot be parsed, leaves the dialog at its own starting folder.
    if (!start.folder.empty() &&
        SUCCEEDED(::SHCreateItemFromParsingName(W(start.folder).c_str(), nullptr, IID_PPV_ARGS(&folder.p))))
        dialog->SetFolder(folder.p);
    if (!start.proposedName.empty()) dialog->SetFileName(W(start.proposedName).c_str());
    if (FAILED(dialog->Show(owner))) return std::nullopt;  // cancelled
    Com<IShellItem> chosen;
    if (FAILED(dialog->GetResult(&chosen.p))) return std::nullopt;
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
    std::string result = U(path);
    ::CoTaskMemFree(path);
    return result;
}
