#include "file_dialog.h"

#include <shobjidl.h>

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

std::optional<std::string> ChooseApplication(HWND owner, const launcher::DialogStart& start,
                                             launcher::Language language) {
    using launcher::TextId;
    auto tr = [language](TextId id) { return W(launcher::Tr(id, language)); };
    Com<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.p))))
        return std::nullopt;
    std::wstring zip = tr(TextId::FilterZip), xml = tr(TextId::FilterXml);
    COMDLG_FILTERSPEC filters[] = {{zip.c_str(), L"*.zip"}, {xml.c_str(), L"*.xml"}};
    dialog->SetFileTypes(2, filters);
    dialog->SetFileTypeIndex(1);
    dialog->SetDefaultExtension(L"zip");
    dialog->SetTitle(tr(TextId::SelectFile).c_str());
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST);
    Com<IShellItem> folder;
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
