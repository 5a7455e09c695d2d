#pragma once
// The model-table dialog on Windows: the licence's rows in a list edited in place (DBGrid1), the
// nine navigator buttons, Ok to store the table and Cancel to leave the settings file alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model_table.h"
#include "notices.h"
#include "texts.h"
#include "win_text.h"

class TfrmModel {
public:
    using NavButton = launcher::NavButton;
    static constexpr int kNavCount = static_cast<int>(NavButton::Count);
    // `errorBox` makes the standard error box of a text; `save` stores the table, and gives the
    // notice of a save that failed (the dialog then stays open).
    using ErrorBox = std::function<launcher::Notice(std::string_view)>;
    using Save = std::function<std::optional<launcher::Notice>()>;

    TfrmModel(HWND owner, launcher::ModelTable& table, const std::string& license, launcher::Language language,
              ErrorBox errorBox, Save save);
    ~TfrmModel();
    TfrmModel(const TfrmModel&) = delete;
    TfrmModel& operator=(const TfrmModel&) = delete;

    // Shows the dialog and returns once Ok (true) or Cancel closed it.
    bool ShowModal();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
    static LRESULT CALLBACK GridProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self);
    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self);
    LRESULT OnMessage(UINT msg, WPARAM w, LPARAM l);
    bool OnGridKey(WPARAM key);

    void BuildWindow();
    void Layout();
    void OnCommand(int control);
    void OnPaint();

    void Reload();
    void SetCurrentRow(int row);
    void BeginEdit(int column, wchar_t firstChar = 0);
    // Stores the open editor's text; false with the refusal's text when it cannot be stored.
    bool StoreEditor(std::string& refusal);
    void CloseEditor();
    // Stores the edit in progress; false (after showing why) when it cannot be stored.
    bool PostEdit();
    void CancelEdit();
    void DeleteCurrent();
    void Navigate(NavButton b);
    void UpdateNavigator();
    bool InsertedRowIsBlank() const;
    void Accept();
    void Refuse(const std::string& text);

    launcher::ModelTable& table_;
    std::string license_;
    launcher::Language language_;
    ErrorBox errorBox_;
    Save save_;

    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    // The design's names: the grid, the licence box, Ok, Cancel (Button1), the navigator.
    HWND DBGrid1 = nullptr, edtLicense = nullptr, lblLicense = nullptr, btnOk = nullptr, Button1 = nullptr;
    HWND nav_[kNavCount] = {};
    HWND tips_ = nullptr;
    HWND editor_ = nullptr;  // the cell editor while a cell is edited
    int editRow_ = -1, editColumn_ = 0;

    int current_ = -1;
    int column_ = launcher::ModelTable::ColUnitNo;  // the current cell's column
    int inserted_ = -1;                             // the row Insert added, until it is filled in
    bool reloading_ = false;
    bool done_ = false, accepted_ = false;
};
