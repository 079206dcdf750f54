// The shared behaviour of Parven's table windows (see ParvenTableView.h).
#include "parven/app/ParvenTableView.h"

#include "parven/app/AppEngineHost.h"
#include "parven/graphics/GraphView.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"
#include "parven/model/editing/Outlines.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace parven {

// The cell's current state is read first and only the bits the grid keeps itself survive; the new
// state is ORed on top, and one SetItem writes text, state, format and both colours because the
// mask names all five.
void CParvenTableView::WriteCell(int row, int col, const std::string& text, UINT state, UINT format,
                                 COLORREF background, COLORREF textColour)
{
    common::CGridItem item;
    item.row = row;
    item.col = col;
    item.mask = common::GVIF_TEXT | common::GVIF_STATE | common::GVIF_FORMAT | common::GVIF_BKCLR |
                common::GVIF_FGCLR;
    item.text = text;
    item.state = (m_pGrid->GetItemState(row, col) & ~kReplacedStateBits) | state;
    item.format = format;
    item.bkColour = background;
    item.fgColour = textColour;
    m_pGrid->SetItem(&item);
}

// The text write comes first; the second SetItem's mask holds only GVIF_VALUE, so it adds the
// value without touching the text, state or colours just written.
void CParvenTableView::WriteNumberCell(int row, int col, const std::string& text, double value, UINT state,
                                       UINT format, COLORREF background)
{
    WriteCell(row, col, text, state, format, background);
    common::CGridItem item;
    item.row = row;
    item.col = col;
    item.mask = common::GVIF_VALUE;
    item.value = value;
    m_pGrid->SetItem(&item);
}

ShapeModel& CParvenTableView::Model()
{
    return TheEngine().model;
}

CParvenDoc* CParvenTableView::Doc()
{
    // Null when the application object is not a CParvenApp; CommitEdit then still saves the undo
    // record but skips the modified flag and the view update.
    auto* app = dynamic_cast<CParvenApp*>(AfxGetApp());
    return app ? app->ActiveParvenDoc() : nullptr;
}

CGraphView* CParvenTableView::Graph()
{
    return AfxGetApp() ? TheWindows().graphView : nullptr;
}

// The undo record is saved before the document is marked modified and the views refresh, and it
// names m_nFocusRow and m_nFocusCol as they stand at the call, so the focus must still be on the
// edited cell.
void CParvenTableView::CommitEdit(int kind, bool blocksChanged, bool gridChanged)
{
    Engine& e = TheEngine();
    if (kind >= 0)
        SaveUndoRecord(e.history, e.model, kind, m_nFocusRow, m_nFocusCol, e.host);
    if (CParvenDoc* doc = Doc()) {
        doc->SetModified(true, blocksChanged, gridChanged);
        doc->UpdateAllViews(nullptr);
    }
}

void CParvenTableView::OnSetFocus(CWnd* pOldWnd)
{
    // An overlay of -1 leaves the 3D view as it is, while 0 switches its overlay off; the overlay
    // is set before the base class takes the focus.
    if (CGraphView* graph = Graph(); graph && m_overlay >= 0)
        graph->SetOverlay(m_overlay);
    common::CBlockTableView::OnSetFocus(pOldWnd);
}

void CParvenTableView::FocusCell(int row, int col)
{
    if (!m_pGrid)
        return;
    m_pGrid->SetFocusCell(common::CCellID(row, col));
    SetGridFocus(row, col);
}

void CParvenTableView::OnGridFocusChanged(int row, int col)
{
    // The comparison uses the stored focus as it stands before the base handler runs; a table with
    // overlay 0 or -1 never repaints the 3D view, nor does one whose kind the view is not showing.
    const bool moved = row != m_nFocusRow || col != m_nFocusCol;
    common::CBlockTableView::OnGridFocusChanged(row, col);
    if (CGraphView* graph = Graph(); moved && graph && m_overlay > 0 && graph->OverlayKind() == m_overlay)
        graph->Invalidate(FALSE);
}

void CParvenTableView::ShowOutline(int colour, int borderRow)
{
    CGraphView* graph = Graph();
    if (!graph)
        return;
    Engine& e = TheEngine();
    // A fill stage below 2 means there is no filled grid. When both colour and borderRow are
    // non-negative, the colour outline is the one built.
    if (e.mesh.fillStage < 2 || (colour < 0 && borderRow < 0)) {
        graph->SetOverlay(0);
        return;
    }
    try {
        if (colour >= 0)
            BuildColourOutline(e.model, e.mesh, e.host, e.outlines, colour);
        else
            BuildBorderFaceOutline(e.model, e.mesh, e.host, e.outlines, borderRow);
    } catch (const common::EscAbort&) {
        // Esc: the outline as far as it got.
    }
    // Reached after an Esc abort too, so a partly built outline is still shown as kind 4.
    graph->SetOverlay(4);
}

bool CParvenTableView::OutlineShown()
{
    const CGraphView* graph = Graph();
    return graph && graph->OverlayKind() == 4;
}

void CParvenTableView::ShowCell(int row, int col)
{
    // Row 0 is the header, so fewer than two rows leaves no body cell. With 5 rows, row 9 is
    // clamped to 4 and row 0 to 1; the column never lands on a fixed column.
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    FocusCell(std::clamp(row, 1, m_pGrid->GetRowCount() - 1),
                 std::clamp(col, m_pGrid->GetFixedColumnCount(), m_pGrid->GetColumnCount() - 1));
}

void CParvenTableView::ShowRestoredCell(int row, int col)
{
    if (!m_pGrid || m_pGrid->GetRowCount() < 2)
        return;
    // Neither the grid nor the table holds a cell now: the grid reports the
    // focus cell as a change, and the table follows it as a new row.
    m_pGrid->SetFocusCell(common::CCellID());
    m_nFocusRow = 0;
    m_nFocusCol = 0;
    ShowCell(row, col);
}

bool CParvenTableView::ConfirmRowDelete(int firstCol, int lastCol, UINT question)
{
    // The row is unmarked once the box closes, whatever the answer, so the tint lasts only while
    // the question is open.
    MarkRow(m_nFocusRow, firstCol, lastCol, true);
    const bool yes = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
    MarkRow(m_nFocusRow, firstCol, lastCol, false);
    return yes;
}

void CParvenTableView::OnEditCopy()
{
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CParvenTableView::OnEditPaste()
{
    if (!m_pGrid)
        return;
    m_pGrid->OnEditPaste();
    AfterPaste();
}

BOOL CParvenTableView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The map is built once and shared by every table view; commands it does not dispatch go on to
    // the base class.
    static const CommandMap map = {
        ::OnCommand(ID_EDIT_COPY, &CParvenTableView::OnEditCopy),
        ::OnCommand(ID_EDIT_PASTE, &CParvenTableView::OnEditPaste),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || common::CBlockTableView::OnCmdMsg(nID, nCode, pCmdUI);
}

void CParvenTableFrame::OnClose()
{
    common::CTableFrame::OnClose();
    // The conditional binds more loosely than &&, so the graph is looked up only for frames built
    // with repaintsGraph while an application object exists, and only after the base close has
    // run.
    if (CGraphView* graph = m_repaintsGraph && AfxGetApp() ? TheWindows().graphView : nullptr)
        graph->UpdateModel();
}

void CParvenTableFrame::SwitchOutlineOff()
{
    CGraphView* graph = AfxGetApp() ? TheWindows().graphView : nullptr;
    // Only the outline overlay (kind 4) is switched off; any other overlay the view shows stays.
    if (graph && graph->OverlayKind() == 4) {
        graph->SetOverlay(0);
        graph->Invalidate(FALSE);
    }
}

void RefillOpenTables()
{
    CWinApp* app = AfxGetApp();
    CDocument* doc = app ? app->GetActiveDocument() : nullptr;
    if (!doc)
        return;
    // Only views of the active document that derive from CModelTableView refill; Invalidate(FALSE)
    // repaints them without erasing the background.
    for (CView* v : doc->GetViews())
        if (auto* table = dynamic_cast<common::CModelTableView*>(v)) {
            table->Refill();
            table->Invalidate(FALSE);
        }
}

} // namespace parven
