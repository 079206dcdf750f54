// What Dralo's table windows share beyond the programs' model table view:
// the highlight kind each tells the bitmap window when it takes the focus
// (and clears when it closes), the bitmap window repainted when the focused
// row changes, the undo record and modified mark of an accepted edit, the
// cell formats, and the refills of the other open tables.
#pragma once
#include "common/ui/ModelTableView.h"
#include "platform/ui/App.h"

#include <string>

namespace dralo {

struct BitmapModel;

class CDraloTableView : public common::CModelTableView {
  public:
    ~CDraloTableView() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Copy Cell and Paste Cell, in the tables that offer them.
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    // The status bar's hint for the current cell (empty: none), shown when
    // the table takes the focus and when its current cell moves; a hint
    // still shown when the table closes gives way to the idle message.
    std::string StatusHint() const;
    void ShowStatusHint() const;

  protected:
    // The bitmap window's highlight kind while this table has the focus
    // (0: none).
    virtual int HighlightKind() const { return 0; }
    // The table copies its focus cell to the clipboard and pastes into it.
    virtual bool CopiesCells() const { return false; }
    void OnGridFocusChanged(int row, int col) override;
    // Starts a table of cols columns and id, the focus on (1, focusCol).
    void StartTable(int cols, UINT id, int focusCol);
    // A header cell of the table's look.
    void Header(int col, const std::string& text, UINT format = DT_CENTER);
    // The row number or colour number column.
    void NumberCell(int row, int number);
    // A body cell: read-only (GVIS_READONLY, on the button face) or
    // editable with the grid's editor of that kind (GVIS_REAL, GVIS_INTEGER,
    // GVIS_TEXT); and a swatch of a COLORREF.
    void Cell(int row, int col, const std::string& text, UINT kind, UINT format = DT_RIGHT);
    void Swatch(int row, int col, unsigned long colour);
    // An accepted edit: the undo record of the kind at the cell, the
    // document marked modified.
    static void RecordEdit(int kind, int row, int col);
    // Repaints the bitmap window.
    static void RepaintBitmap();
    // The editor of a number cell starts from the exact value.
    void StartFromValue(int row, int col, float value);

  private:
    void OnCopyCell();
    void OnPasteCell();
    void OnUpdateCell(CCmdUI* ui);
    // The highlight kind this table gave the bitmap window (cleared when
    // the table closes).
    int m_toldHighlight = 0;
    // The hint this table last put in the status bar.
    mutable std::string m_shownHint;
};

// A table of records in a list (borderline BCs, distances): a new reset
// record inserted at the focus while below the capacity, the focused one
// deleted after the table's question (its row tinted while the question is
// open), each with its undo record.
class CDraloListView : public CDraloTableView {
  public:
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void InsertRow();
    void DeleteRow();

  protected:
    // The table's records and what its rows commands use.
    struct ListSetup {
        int capacity;
        UINT deleteQuestion;
        int undoKind;
        int firstMarkColumn, lastMarkColumn, insertFocusColumn;
    };
    virtual ListSetup Setup() const = 0;
    virtual int RecordCount() const = 0;
    virtual bool InsertRecord(int k) = 0;
    virtual bool DeleteRecord(int k) = 0;

  private:
    void OnUpdateInsertRow(CCmdUI* ui);
    void OnUpdateDeleteRow(CCmdUI* ui);
};

// The open view of a class in the active document, or null.
template <class TView> TView* FindOpenView()
{
    CWinApp* app = AfxGetApp();
    return app ? app->FindView<TView>() : nullptr;
}

// The value in a format, or empty when it is not above 0 ("%.3f" of an
// enforced or computed U value).
std::string PositiveText(const char* format, double value);

// Every open table fills itself again (after undo, redo and whole-model
// edits); the ones that show lengths after a pixel size change.
void RefillOpenTables();
void RefillLengthTables();
// What the engine's host asks after an edit of the model as a whole (the
// tables refilled, Measures moved to the colour), after the rules changed
// colours (Colours and Border U Values), and after undo or redo (the table
// of the undo record opened at its cell, or the model's dialog of the
// record, Calc Parameters, Derived Thermal Properties or Title, opened
// again).
void RefreshTablesAfterEdit(int colour);
void RefillRuleTables();
void GoToTableCell(int kind, int row, int column);
// The document templates of the six tables.
void AddTableTemplates(CWinApp& app);

} // namespace dralo
