// Dralo's table windows (see DraloTableView.h).
#include "dralo/app/DraloTableView.h"

#include "common/core/TableText.h"
#include "common/ui/GridCell.h"
#include "common/ui/MainFrame.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/app/core/StatusHints.h"
#include "dralo/model/editing/UndoRedo.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

CDraloTableView::~CDraloTableView()
{
    // Without the application object, as during shutdown, neither the main frame nor the bitmap
    // window is touched.
    if (!AfxGetApp())
        return;
    common::CMainFrame* main = common::GetMainFrame();
    // The idle message replaces the pane only while it still shows this table's own hint, so a
    // hint that another window has since put there stays.
    if (main && main->m_wndStatusBar.GetSafeHwnd() && !m_shownHint.empty() &&
        main->m_wndStatusBar.GetPaneText(0) == m_shownHint)
        main->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Only a table that set the bitmap window's highlight resets it to 0. A table that never did
    // leaves another table's highlight alone.
    if (m_toldHighlight == 0)
        return;
    if (CBitmapView* bitmap = TheWindows().bitmapView) {
        bitmap->SetHighlightKind(0);
        bitmap->Redraw();
    }
}

void CDraloTableView::OnSetFocus(CWnd* pOldWnd)
{
    CBitmapView* bitmap = TheWindows().bitmapView;
    // No highlight is given while the bitmap window draws or fills, and none from a table whose
    // kind is 0. The kind given is kept so that the destructor can undo it.
    if (bitmap && HighlightKind() != 0 && bitmap->Tool() != BitmapTool::Draw && bitmap->Tool() != BitmapTool::Fill) {
        m_toldHighlight = HighlightKind();
        bitmap->SetHighlightKind(m_toldHighlight);
        bitmap->Redraw();
    }
    common::CModelTableView::OnSetFocus(pOldWnd);
    ShowStatusHint();
}

void CDraloTableView::OnGridFocusChanged(int row, int col)
{
    // The row is read before the base call so that the comparison is against the row before this
    // move. A move within the same row only updates the hint; the bitmap is not repainted.
    const int oldRow = m_nFocusRow;
    common::CModelTableView::OnGridFocusChanged(row, col);
    if (row != oldRow)
        RepaintBitmap();
    ShowStatusHint();
}

std::string CDraloTableView::StatusHint() const
{
    const BitmapModel& m = TheEngine().model;
    const int row = m_nFocusRow, col = m_nFocusCol;
    // The hint is chosen by the table's class. Colours maps the row to a colour number, and a
    // negative number (a row without a colour) gives no hint. Borderlines and distances show an
    // insert hint while their list is empty.
    if (auto* colours = dynamic_cast<const CThermView*>(this)) {
        const int c = colours->RowToColour(row);
        return c >= 0 ? ColoursCellHint(m.colours[static_cast<std::size_t>(c)], col) : std::string();
    }
    if (auto* measures = dynamic_cast<const CMeasureView*>(this))
        return MeasuresCellHint(m, row, measures->RowToColour(row), col);
    if (dynamic_cast<const CBorderView*>(this))
        return m.nbor == 0 ? kInsertBorderlineHint : BorderlineCellHint(col);
    if (dynamic_cast<const CDistView*>(this)) {
        if (m.ndis == 0)
            return kInsertDistanceHint;
        // Row 0 is the header, so body row r shows record r - 1. For example, row 3 shows
        // distances[2]. A distance whose x1 is negative gets the placement hint.
        const int k = row - 1;
        if (k >= 0 && k < m.ndis && m.distances[static_cast<std::size_t>(k)].x1 < 0)
            return kPlaceDistanceHint;
    }
    return {};
}

void CDraloTableView::ShowStatusHint() const
{
    if (common::CMainFrame* main = common::GetMainFrame(); main && main->m_wndStatusBar.GetSafeHwnd()) {
        // The hint is kept so that the destructor can tell whether the status bar still shows it;
        // m_shownHint is mutable so that this const method can record it.
        m_shownHint = StatusHint();
        // A cell with nothing to explain leaves the idle message, not a
        // blank bar.
        if (m_shownHint.empty())
            main->SetMessageText(AFX_IDS_IDLEMESSAGE);
        else
            main->m_wndStatusBar.SetPaneText(0, m_shownHint);
    }
}

void CDraloTableView::StartTable(int cols, UINT id, int focusCol)
{
    // The focus starts on row 1, the first body row under the header.
    InitialUpdateTable(cols, 1, 1, id, 1, focusCol);
}

void CDraloTableView::Header(int col, const std::string& text, UINT format)
{
    // DT_VCENTER is always added, so every header is vertically centred whatever horizontal format
    // the caller gives.
    SetHeaderCell(col, text, m_crWindowText, format | DT_VCENTER, nullptr);
}

void CDraloTableView::NumberCell(int row, int number)
{
    SetBodyCell(row, 0, std::to_string(number), common::GVIS_READONLY, DT_RIGHT, m_crButtonFace);
}

void CDraloTableView::Cell(int row, int col, const std::string& text, UINT kind, UINT format)
{
    const bool readOnly = (kind & common::GVIS_READONLY) != 0;
    // The background follows the read-only bit of kind, so a cell looks editable exactly when the
    // grid lets it be edited.
    SetBodyCell(row, col, text, kind, format, readOnly ? m_crButtonFace : m_crWindow);
}

void CDraloTableView::Swatch(int row, int col, unsigned long colour)
{
    // The swatch has no text. The colour itself is the cell's background.
    SetBodyCell(row, col, "", common::GVIS_READONLY, DT_LEFT, static_cast<COLORREF>(colour));
}

void CDraloTableView::StartFromValue(int row, int col, float value)
{
    // The editor starts from ExactFloatText of the float, not from the formatted text the cell
    // displayed.
    m_pGrid->SetItemText(row, col, common::ExactFloatText(value));
}

void CDraloTableView::RecordEdit(int kind, int row, int col)
{
    Engine& e = TheEngine();
    // The undo record is saved before the document is marked. Without an application or an active
    // Dralo document, only the undo record is saved.
    SaveUndoRecord(e.history, e.model, kind, row, col, false, e.host);
    auto* app = dynamic_cast<CDraloApp*>(AfxGetApp());
    if (CDraloDoc* doc = app ? app->ActiveDraloDoc() : nullptr)
        doc->SetModified(true);
}

void CDraloTableView::RepaintBitmap()
{
    if (CBitmapView* bitmap = TheWindows().bitmapView)
        bitmap->Redraw();
}

void CDraloListView::InsertRow()
{
    const ListSetup setup = Setup();
    const int n = RecordCount();
    // The focus row becomes a record index, clamped to 0..n, and an empty list inserts at 0. For
    // example, with n = 3, focus row 5 gives 4, clamped to 3 (appended); the header row 0 gives
    // -1, clamped to 0.
    const int at = n == 0 ? 0 : std::clamp(m_nFocusRow - 1, 0, n);
    if (!InsertRecord(at))
        return;
    // The table is refilled before the focus moves so that the new row exists in the grid. The new
    // record's row is at + 1.
    FillTable();
    GoToCell(at + 1, setup.insertFocusColumn);
    RecordEdit(setup.undoKind, at + 1, setup.insertFocusColumn);
    RepaintBitmap();
}

void CDraloListView::DeleteRow()
{
    const ListSetup setup = Setup();
    const int row = m_nFocusRow;
    // Only a body row holding a record can be deleted; the header row and rows past the list are
    // ignored.
    if (row < 1 || row > RecordCount())
        return;
    // The row stays tinted while the question is open and is untinted again when the answer is No.
    MarkRow(row, setup.firstMarkColumn, setup.lastMarkColumn, true);
    if (AfxMessageBox(platform::LoadString(setup.deleteQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        MarkRow(row, setup.firstMarkColumn, setup.lastMarkColumn, false);
        return;
    }
    DeleteRecord(row - 1);
    FillTable();
    const int n = RecordCount();
    // The focus stays on the same row or falls back to the new last row. For example, deleting row
    // 3 of 3 leaves n = 2, so the focus goes to row 2. After the last record is deleted, the focus
    // stays where it is and the undo record is given row 0.
    if (n > 0)
        GoToCell(std::min(row, n), m_nFocusCol);
    RecordEdit(setup.undoKind, std::min(row, n), m_nFocusCol);
    RepaintBitmap();
}

void CDraloListView::OnUpdateInsertRow(CCmdUI* ui)
{
    // Insert Row is disabled once the list holds its capacity of records.
    ui->Enable(RecordCount() < Setup().capacity);
}

void CDraloListView::OnUpdateDeleteRow(CCmdUI* ui)
{
    ui->Enable(RecordCount() > 0);
}

void CDraloTableView::OnCopyCell()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CDraloTableView::OnPasteCell()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

void CDraloTableView::OnUpdateCell(CCmdUI* ui)
{
    ui->Enable(m_pGrid != nullptr);
}

BOOL CDraloTableView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_EDIT_COPY, &CDraloTableView::OnCopyCell),
        ::OnUpdate(ID_EDIT_COPY, &CDraloTableView::OnUpdateCell),
        ::OnCommand(ID_EDIT_PASTE, &CDraloTableView::OnPasteCell),
        ::OnUpdate(ID_EDIT_PASTE, &CDraloTableView::OnUpdateCell),
    };
    // Copy and Paste are routed here only in tables whose CopiesCells is true. Other tables leave
    // them to the base class's routing.
    return (CopiesCells() && map.Dispatch(this, nID, nCode, pCmdUI)) ||
           common::CModelTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

BOOL CDraloListView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        ::OnCommand(ID_INSERT_ROW, &CDraloListView::InsertRow),
        ::OnUpdate(ID_INSERT_ROW, &CDraloListView::OnUpdateInsertRow),
        ::OnCommand(ID_DELETE_ROW, &CDraloListView::DeleteRow),
        ::OnUpdate(ID_DELETE_ROW, &CDraloListView::OnUpdateDeleteRow),
    };
    // The row commands are routed first, then the commands that every table shares.
    return map.Dispatch(this, nID, nCode, pCmdUI) || CDraloTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

std::string PositiveText(const char* format, double value)
{
    return value > 0 ? common::FormatCellValue(format, value) : std::string();
}

void RefillOpenTables()
{
    // Each of the six table classes refills only when a view of it is open in the active document.
    if (auto* v = FindOpenView<CMeasureView>())
        v->FillTable();
    if (auto* v = FindOpenView<CThermView>())
        v->FillTable();
    if (auto* v = FindOpenView<CBorderView>())
        v->FillTable();
    if (auto* v = FindOpenView<CDistView>())
        v->FillTable();
    if (auto* v = FindOpenView<CUvalView>())
        v->FillTable();
    if (auto* v = FindOpenView<CGrepView>())
        v->FillTable();
}

void RefillLengthTables()
{
    // Only Measures, distances and Border U Values are refilled here; the other tables are left as
    // they are.
    if (auto* v = FindOpenView<CMeasureView>())
        v->FillTable();
    if (auto* v = FindOpenView<CDistView>())
        v->FillTable();
    if (auto* v = FindOpenView<CUvalView>())
        v->FillTable();
}

} // namespace dralo
