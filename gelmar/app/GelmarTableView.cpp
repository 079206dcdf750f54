// The shared behaviour of Gelmar's table windows and the refresh chain of a
// model edit.
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/ClipViews.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/MainFrame.h"
#include "gelmar/app/MinGridView.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/model/editing/BlockEdits.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/StaleResults.h"
#include "platform/core/StringTable.h"
#include "resources/gelmar/GelmarIds.h"

#include <algorithm>
#include <cstring>

namespace gelmar {

// Zeroes the whole shared table font before setting the height, weight, character set and face
// name. The negative height asks Windows for a character height of 14 logical units, not a cell
// height. The copy of the face name stops one byte short of the array, and that last byte is still
// zero from the reset, so the name always ends in a terminator.
void InitDefaultLogFont()
{
    TheWindows().tableFont = LOGFONT{};
    TheWindows().tableFont.lfHeight = -14;
    TheWindows().tableFont.lfWeight = FW_NORMAL;
    TheWindows().tableFont.lfCharSet = ANSI_CHARSET;
    TheWindows().tableFont.lfQuality = 2; // proof quality
    std::strncpy(TheWindows().tableFont.lfFaceName, "Arial Symbol1", sizeof TheWindows().tableFont.lfFaceName - 1);
}

namespace {

// Null when the application object is not a CGelmarApp or has no active Gelmar document; every
// helper below that needs the document then does nothing.
CGelmarDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CGelmarApp*>(AfxGetApp());
    return app ? app->ActiveGelmarDoc() : nullptr;
}

} // namespace

// The axis index must be 0, 1 or 2, because it indexes the model's axes directly. A nonzero rcl
// selects the R/C/L naming.
common::AxisColumn CGelmarTableView::ModelAxisColumn(int axis)
{
    return common::AxisColumnOf(TheEngine().model.axes[static_cast<std::size_t>(axis)], axis,
                                TheEngine().model.rcl != 0);
}

// The model's used-line marks are refreshed before any cell is formatted. Row 0 is the header, so
// the count is m + 2. For example, axes of 3, 5 and 2 intervals give m = 5 and 7 rows, and rows
// 1..6 are formatted in all four columns.
void CGelmarTableView::FillAxisTable(const char* numberHeader)
{
    if (!m_pGrid)
        return;
    CWaitCursor wait;
    MarkUsedGridLines(TheEngine().model);
    const int m =
        std::max({TheEngine().model.axes[0].n, TheEngine().model.axes[1].n, TheEngine().model.axes[2].n});
    m_pGrid->SetRowCount(m + 2);
    SetHeaderCell(0, numberHeader, RGB(0, 0, 0), DT_LEFT, &TheWindows().tableFont);
    common::SetAxisHeaders(*m_pGrid, 1, FormatGridUnitLabel(TheEngine().model), AxisLook());
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 0; c < 4; ++c)
            FormatCell(r, c);
    m_pGrid->Invalidate();
}

common::AxisTableLook CGelmarTableView::AxisLook() const
{
    return CBlockTableView::AxisLook(&TheWindows().tableFont, TheEngine().model.rcl != 0);
}

// The close is posted rather than done at once, so the graph's frame goes only after the message
// that called this has finished.
void CGelmarTableView::CloseFunctionGraph()
{
    if (TheWindows().funcGraphView)
        if (CFrameWnd* frame = TheWindows().funcGraphView->GetParentFrame())
            frame->PostMessage(WM_CLOSE);
}

// Sends the Grid command through the document's command routing, the same path the menu item
// takes.
void CGelmarTableView::LeaveMinimumGrid()
{
    if (FindOpenView<CMinGridView>())
        if (CDocument* doc = GetDocument())
            doc->OnCmdMsg(ID_GRID, CN_COMMAND, nullptr);
}

// The overlay kind is set even when the display list is not rebuilt. A view showing temperatures
// keeps its list, and is only repainted.
void CGelmarTableView::LinkGraphView(int kind, bool rebuild)
{
    if (!TheWindows().graphView)
        return;
    TheWindows().graphView->m_overlayKind = kind;
    if (rebuild && TheWindows().graphView->m_viewKind != ViewKind::Temperatures)
        TheWindows().graphView->BuildDisplayList();
    TheWindows().graphView->Invalidate(FALSE);
}

int CGelmarTableView::LinkedTableKind()
{
    return TheWindows().graphView ? TheWindows().graphView->m_overlayKind : kLinkNone;
}

// Does nothing unless a 3D view exists and is outlining exactly this kind, so a table that lost
// the link cannot redraw the graph.
void CGelmarTableView::RepaintLinkedGraph(int kind)
{
    if (!TheWindows().graphView || TheWindows().graphView->m_overlayKind != kind)
        return;
    if (TheWindows().graphView->m_viewKind != ViewKind::Temperatures)
        TheWindows().graphView->BuildDisplayList();
    TheWindows().graphView->Invalidate(FALSE);
}

// The base close runs first, so the repaint happens after the table is gone.
void CTableFrame::OnClose()
{
    common::CTableFrame::OnClose();
    if (TheWindows().graphView)
        TheWindows().graphView->Invalidate(FALSE);
}

void InvalidateResults()
{
    // Only a view showing temperatures changes kind; any other kind already draws from the model
    // alone.
    ReleaseCalculationResults(TheEngine().run);
    // The view draws its display list until it is built again: a kind set
    // back alone would go on showing the freed temperatures.
    CGraphView* graph = TheWindows().graphView;
    if (graph && graph->m_viewKind == ViewKind::Temperatures) {
        graph->m_viewKind = ViewKind::Materials;
        graph->BuildDisplayList();
        graph->Invalidate(FALSE);
    }
}

// The in-use flags are recomputed before the two tables refill, so they show the new state.
void UpdateUsedColoursAndTables()
{
    UpdateUsedColours(TheEngine().model, TheEngine().run);
    if (CColorView* colours = FindOpenView<CColorView>())
        colours->FillTable();
    if (CClipColorView* clip = FindOpenView<CClipColorView>())
        clip->FillTable();
}

void UpdateModelView()
{
    if (TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
}

// The undo record is saved before the modified flag is set. The document's SetModified therefore
// sees the history already holding this edit.
void RecordTableEdit(int kind, int a1, int a2)
{
    SaveUndoRecord(TheEngine().history, TheEngine().model, kind, a1, a2, TheEngine().host);
    SetDocumentModified();
}

void SetDocumentModified()
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->SetModified(TRUE);
}

void UpdateAllViews()
{
    if (CGelmarDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

// Only views that are Gelmar tables refill; any other view of the document is skipped.
void RefillOpenTables()
{
    CGelmarDoc* doc = ActiveDoc();
    if (!doc)
        return;
    // A refill may open or close no window, but copy the list all the same.
    const std::vector<CView*> views = doc->GetViews();
    for (CView* v : views)
        if (auto* table = dynamic_cast<CGelmarTableView*>(v))
            table->Refill();
}

} // namespace gelmar
