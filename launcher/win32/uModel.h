#pragma once
// The model-table dialog on Windows: a view over the edit session launcher::ModelEditor. The
// licence's rows in a list edited in place (DBGrid1), the nine navigator buttons, Ok to store the
// table and Cancel to leave the settings file alone. It hands the list's, the cell editor's and the
// buttons' events to the session and draws what the session answers.
#include <string>

#include "model_editor.h"
#include "notices.h"
#include "texts.h"
#include "win_text.h"

#include <commctrl.h>

class TfrmModel {
public:
    using NavButton = launcher::NavButton;
    static constexpr int kNavCount = static_cast<int>(NavButton::Count);
    // `errorBox` makes the standard error box of a text; `save` stores the table, and gives the
    // notice of a save that failed (the dialog then stays open).
    using ErrorBox = launcher::ModelEditor::ErrorBox;
    using Save = launcher::ModelEditor::Save;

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

    // The steps that build the dialog.
    void CreateDialogWindow();
    void CreateControls();
    void CreateToolTips();
    void CreateColumns();
    void PlaceOnDesktop();

    void Layout();
    void OnPaint();
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void OnCommand(int control);
    void OnGridChange(const NMLISTVIEW& change);
    void OnEditorLeft();
    bool OnGridKey(WPARAM key);
    bool OnGridClick(UINT msg, WPARAM w, LPARAM at);
    bool OnEditorKey(WPARAM key);
    // Whether the editor takes the typed character where the caret stands.
    bool EditorTakes(wchar_t c) const;

    // Draws what the session answers: the rows, the current row, the navigator, the cell editor,
    // then the notice or the question.
    void Show(const launcher::ModelDisplay& d);
    void FillRows();
    void MarkCurrentRow(int row);
    void OpenEditor(const launcher::CellEditor& cell);
    void DestroyEditor();

    launcher::ModelEditor session_;
    std::string license_;
    launcher::Language language_;

    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    // The design's names: the grid, the licence box, Ok, Cancel (Button1), the navigator.
    HWND DBGrid1 = nullptr, edtLicense = nullptr, lblLicense = nullptr, btnOk = nullptr, Button1 = nullptr;
    HWND nav_[kNavCount] = {};
    HWND tips_ = nullptr;
    HWND editor_ = nullptr;         // the cell editor while a cell is edited
    launcher::CellEditor editing_;  // its cell and what it takes

    int shownRevision_ = -1;  // the rows the list holds
    int currentRow_ = -1;
    int column_ = launcher::ModelTable::ColUnitNo;  // the current cell's column
    bool reloading_ = false;                        // the list is being filled: its changes are ours
    bool done_ = false, accepted_ = false;
};
