// The document's commands that change the whole model at once: the RCL
// numbering, Clip Off, Revolve, Reduce to Clip and Convert Void to Blocks,
// with the refresh of every window after them.
#include "common/blockui/DlgBlockCommands.h"
#include "common/core/EngineError.h"
#include "common/kernels/BlockRows.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/ModelDialogs.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/editing/ArrangeBlocks.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/Revolve.h"
#include "novelk/model/editing/TableEdits.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"
#include "platform/ui/MessageBox.h"
#include "resources/novelk/NovelkIds.h"

#include <algorithm>

namespace novelk {

namespace {

// The clip box leaves out part of the grid, or the Clip Colours table hides
// a colour in use.
bool IsModelClipped(const ModelStore& m)
{
    for (int a = 0; a < 3; ++a)
        if (m.clipLo[a] > 0 || m.clipHi[a] < m.axes[std::size_t(a)].n)
            return true;
    return std::any_of(m.colours.begin(), m.colours.end(),
                       [](const ColourRecord& c) { return c.inUse && !c.show; });
}

// Arrange Blocks with superposition and the options' mode, without the
// dialog; false, with the reason shown, when it refused.
bool ArrangeForced(ModelStore& m, ArrangeOptions options, EngineHost& host)
{
    options.mode = kernels::kArrangeSuperposition;
    const ArrangeOutcome outcome = ArrangeBlocks(m, options, host);
    if (outcome == ArrangeOutcome::OutOfMemory)
        AfxMessageBox(common::kMemoryText, MB_OK);
    return outcome == ArrangeOutcome::Done;
}

// After the model was reduced to its clip: the grid tables focus their first
// cell, the colour tables their first row in the column they had, and the
// colour outline of the active colour table (or, while the 3D view shows an
// outline, of an open one) is built anew over the new grid. `active` is the
// view that was active when the command was given; it stays the active one,
// with the keyboard.
void FocusReducedModel(CMDIFrameWnd* main, CView* active)
{
    if (CGridView* grid = FindOpenView<CGridView>())
        grid->GoToCell(1, 1);
    if (CCoordView* coordinates = FindOpenView<CCoordView>())
        coordinates->GoToCell(1, 1);
    if (CMinGridView* minimum = FindOpenView<CMinGridView>())
        minimum->GoToCell(1, 0);
    CColorView* colours = FindOpenView<CColorView>();
    CClipColorView* clipColours = FindOpenView<CClipColorView>();
    for (common::CTableView* table :
         {static_cast<common::CTableView*>(colours), static_cast<common::CTableView*>(clipColours)})
        if (table && table->GetGrid() && table->GetGrid()->GetRowCount() > 1)
            table->SetGridFocus(1, table->FocusColumn());
    const bool outlined = GraphOverlayKind() == 5;
    if (colours && (active == colours || (outlined && active != clipColours)))
        colours->OutlineFocusColour();
    else if (clipColours && (active == clipColours || outlined))
        clipColours->ShowFocusOutline();
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    if (active && child && child->GetActiveView() != active) {
        main->MDIActivate(active->GetParentFrame());
        active->SetFocus();
    }
}

// After a whole-model change of the blocks: the calculation's arrays go, the
// 3D view leaves the temperatures and rebuilds, every table refills (after
// Reduce to Clip with the focus cells and outline of FocusReducedModel), the
// document is modified and a baseline undo record saved.
void AfterWholeModelChange(CNovelkDoc& doc, bool reduced = false)
{
    // The view active as the command was given (the refills may move it).
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    CView* active = child ? child->GetActiveView() : nullptr;
    Engine& e = TheEngine();
    MarkUsedColours(e.model);
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    EnsureCellArray(e.model, e.run, e.host);
    ShowMaterialsForFreedResults();
    if (CGraphView* graph = TheWindows().graphView)
        graph->UpdateModel();
    RefillOpenTables();
    if (reduced)
        FocusReducedModel(main, active);
    doc.UpdateAllViews(nullptr);
    // The record before the mark, as after every edit.
    SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
    doc.SetModified(TRUE);
}

} // namespace

void CNovelkDoc::OnShowRcl()
{
    ModelStore& m = TheEngine().model;
    m.rcl = m.rcl ? 0 : 1;
    // The third axis turns over: a focused interval or line keeps its place.
    const int nz = m.axes[2].n;
    if (CGridView* grid = FindOpenView<CGridView>()) {
        const int row = grid->FocusRow();
        grid->FillTable();
        if (grid->FocusColumn() == 3 && row >= 1 && row <= nz)
            grid->GoToCell(nz - row + 1, 3);
    }
    if (CCoordView* coordinates = FindOpenView<CCoordView>()) {
        const int row = coordinates->FocusRow();
        coordinates->FillTable();
        if (coordinates->FocusColumn() == 3 && row >= 1 && row <= nz + 1)
            coordinates->GoToCell(nz - row + 2, 3);
    }
    RefillOpenTables();
    if (TheWindows().graphView)
        TheWindows().graphView->UpdateModel();
    UpdateAllViews(nullptr);
}

void CNovelkDoc::OnUpdateShowRcl(CCmdUI* ui)
{
    ui->SetText(platform::LoadString(TheEngine().model.rcl ? IDS_SHOW_XYZ : IDS_SHOW_RCL));
}

void CNovelkDoc::OnClipOff()
{
    ModelStore& m = TheEngine().model;
    for (int a = 0; a < 3; ++a) {
        m.clipLo[a] = 0;
        m.clipHi[a] = m.axes[std::size_t(a)].n;
    }
    if (CClipView* clip = FindOpenView<CClipView>()) {
        clip->FillTable();
        clip->Invalidate(FALSE);
    }
    if (CGraphView* graph = TheWindows().graphView) {
        graph->ZoomTotal();
        graph->UpdateModel();
    }
}

// Enabled (without its check mark) while the clip box leaves out part of the
// grid.
void CNovelkDoc::OnUpdateClipOff(CCmdUI* ui)
{
    const ModelStore& m = TheEngine().model;
    bool clipped = false;
    for (int a = 0; a < 3; ++a)
        clipped = clipped || m.clipLo[a] > 0 || m.clipHi[a] < m.axes[std::size_t(a)].n;
    ui->Enable(clipped);
    ui->SetCheck(!clipped);
}

void CNovelkDoc::OnRevolve()
{
    Engine& e = TheEngine();
    const bool intervals[3] = {e.model.axes[0].n > 1, e.model.axes[1].n > 1, e.model.axes[2].n > 1};
    common::CDlgRevolve dlg(IDD_REVOLVE, IDC_REVOLVE_POSITION, intervals);
    if (dlg.DoModal() != IDOK)
        return;
    try {
        CWaitCursor wait;
        // A position on the "+" side of an axis counts that axis from its far
        // end around the turn.
        RevolveModel90(e.model, e.run, e.host, dlg.m_axis, dlg.m_xPos == 1, dlg.m_yPos == 1, dlg.m_zPos == 1);
    } catch (const EngineError& error) {
        AfxMessageBox(error.Message(), MB_OK);
        return;
    }
    AfterWholeModelChange(*this);
}

// A model one cell thick along one axis and more than one along the others.
void CNovelkDoc::OnUpdateRevolve(CCmdUI* ui)
{
    int single = 0, more = 0;
    for (const kernels::GridAxis& a : TheEngine().model.axes) {
        single += a.n == 1;
        more += a.n > 1;
    }
    ui->Enable(single == 1 && more == 2);
}

void CNovelkDoc::OnReduceToClip()
{
    if (AfxMessageBox(platform::LoadString(IDS_REDUCE_TO_CLIP), MB_YESNO) != IDYES)
        return;
    Engine& e = TheEngine();
    CWaitCursor wait;
    // The steps work on a copy, which replaces the model only when all of
    // them succeeded.
    ModelStore reduced = e.model;
    for (std::size_t b = 0; b < reduced.blocks.count; ++b)
        kernels::ClampBlockToBox(reduced.blocks[b], reduced.clipLo, reduced.clipHi);
    ArrangeOptions hidden;
    hidden.hiddenMode = true;
    if (!ArrangeForced(reduced, hidden, e.host))
        return;
    for (int a = 0; a < 3; ++a) {
        reduced.clipLo[a] = 0;
        reduced.clipHi[a] = reduced.axes[std::size_t(a)].n;
    }
    reduced.nodeBcs.count = 0;
    reduced.borderBcs.count = 0;
    reduced.materialBcs.count = 0;
    ResetAreas(reduced);
    ResetElementUValues(reduced);
    try {
        for (int a = 0; a < 3; ++a) {
            StoreAxisCoordinates(reduced, a);
            CreateMinimumGrid(reduced, a);
        }
    } catch (const EngineError& error) {
        AfxMessageBox(error.what(), MB_OK);
        return;
    }
    ComputeModelExtent(reduced);
    e.model = std::move(reduced);
    if (CGraphView* graph = TheWindows().graphView)
        graph->ZoomTotal();
    AfterWholeModelChange(*this, true);
}

void CNovelkDoc::OnUpdateReduceToClip(CCmdUI* ui)
{
    ui->Enable(FindOpenView<CBlockView>() != nullptr && IsModelClipped(TheEngine().model));
}

void CNovelkDoc::OnConvertVoid()
{
    Engine& e = TheEngine();
    OpenWindows& windows = TheWindows();
    common::CDlgConvertVoid dlg(IDD_CONVERT_VOID, IDC_VOID_COLOUR);
    dlg.m_colour = FindFreeColour(e.model, windows.voidColour);
    if (dlg.DoModal() != IDOK)
        return;
    windows.voidColour = dlg.m_colour;
    CWaitCursor wait;
    ArrangeOptions convert;
    convert.voidMode = true;
    convert.voidColour = static_cast<std::uint8_t>(dlg.m_colour);
    if (!ArrangeForced(e.model, convert, e.host))
        return;
    AfterWholeModelChange(*this);
}

// Enabled while some cell of the grid has no block (also when the cells
// cannot be painted to find out).
void CNovelkDoc::OnUpdateConvertVoid(CCmdUI* ui)
{
    Engine& e = TheEngine();
    EnsureCellArray(e.model, e.run, e.host);
    const std::vector<std::uint16_t>& cells = e.run.cells.colour;
    ui->Enable(IsCellRasterMissing(e.run) || std::find(cells.begin(), cells.end(), kVoidCell) != cells.end());
}

} // namespace novelk
