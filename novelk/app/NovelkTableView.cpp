// The shared behaviour of Novelk's table windows and the chain that follows
// an accepted edit.
#include "novelk/app/NovelkTableView.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/UView.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/calc/SurfaceRules.h"

#include <initializer_list>
#include <vector>

namespace novelk {

// Gives the document of the active window, or null when the running application is not Novelk's or
// it has no active document; each helper below skips its document step on null.
CNovelkDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    return app ? app->ActiveNovelkDoc() : nullptr;
}


void CNovelkTableView::OnEditCopy()
{
    // Copy and Paste do nothing while the table has no grid control.
    if (m_pGrid)
        m_pGrid->OnEditCopy();
}

void CNovelkTableView::OnEditPaste()
{
    if (m_pGrid)
        m_pGrid->OnEditPaste();
}

common::AxisTableLook CNovelkTableView::AxisLook() const
{
    // The look depends on whether the model's rcl flag is nonzero, so it changes when that flag is
    // toggled.
    return CBlockTableView::AxisLook(TableFont(), TheEngine().model.rcl != 0);
}

common::AxisColumn CNovelkTableView::ModelAxisColumn(int axis)
{
    // The axis index is used unchecked, so callers must pass one inside the model's axes.
    return common::AxisColumnOf(TheEngine().model.axes[static_cast<std::size_t>(axis)], axis,
                                TheEngine().model.rcl != 0);
}

void RefreshDerivedTables()
{
    ModelStore& m = TheEngine().model;
    ComputeAreas(m);
    ComputeElementUValues(m);
    // Only open tables are refilled; a closed view comes back null and is skipped. Areas and
    // U-values are computed first, so the refill shows the edited model.
    for (common::CBlockTableView* table : {static_cast<common::CBlockTableView*>(FindOpenView<CAreaView>()),
                                           static_cast<common::CBlockTableView*>(FindOpenView<CUView>()),
                                           static_cast<common::CBlockTableView*>(FindOpenView<CNodeView>()),
                                           static_cast<common::CBlockTableView*>(FindOpenView<CClipView>())})
        if (table) {
            table->Refill();
            table->Invalidate(FALSE);
        }
}

void CommitTableEdit(int kind, int a1, int a2)
{
    Engine& e = TheEngine();
    // The cell and node work arrays are freed before anything is recomputed. The edit is then
    // recorded and marked, and only after that is the 3D view rebuilt and the document's views
    // updated.
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    RefreshDerivedTables();
    MarkTableEdit(kind, a1, a2);
    if (CGraphView* graph = TheWindows().graphView)
        graph->UpdateModel();
    if (CNovelkDoc* doc = ActiveDoc())
        doc->UpdateAllViews(nullptr);
}

void MarkTableEdit(int kind, int a1, int a2, bool keepResults)
{
    Engine& e = TheEngine();
    // The undo record is saved even when no document is active.
    SaveUndoRecord(e.history, e.model, kind, a1, a2, e.host);
    if (CNovelkDoc* doc = ActiveDoc())
        doc->SetModified(TRUE, keepResults);
    // Without results there are no temperatures to show, so a temperature view falls back to
    // Materials.
    if (!keepResults)
        ShowMaterialsForFreedResults();
}

void ShowMaterialsForFreedResults()
{
    CGraphView* graph = TheWindows().graphView;
    if (graph && (graph->Kind() == ViewKind::Temperatures || graph->Kind() == ViewKind::SingleTemperature))
        graph->SetKind(ViewKind::Materials);
}

void LinkGraphOverlay(int kind)
{
    CGraphView* graph = TheWindows().graphView;
    if (!graph)
        return;
    // Temperature views only repaint for the new overlay; other kinds rebuild through UpdateModel.
    graph->m_overlayKind = kind;
    if (graph->Kind() == ViewKind::Temperatures || graph->Kind() == ViewKind::SingleTemperature)
        graph->Invalidate(FALSE);
    else
        graph->UpdateModel();
}

void RetintGraphOverlay()
{
    CGraphView* graph = TheWindows().graphView;
    if (!graph)
        return;
    const ViewKind kind = graph->Kind();
    // Only kinds other than the two temperature kinds and Transparent rebuild their display list
    // before the repaint.
    if (kind != ViewKind::Temperatures && kind != ViewKind::SingleTemperature && kind != ViewKind::Transparent)
        graph->BuildDisplayList();
    graph->Invalidate(FALSE);
}

int GraphOverlayKind()
{
    const CGraphView* graph = TheWindows().graphView;
    // -1 means that no 3D view is open.
    return graph ? graph->m_overlayKind : -1;
}

void LeaveMinimumGrid()
{
    CNovelkDoc* doc = ActiveDoc();
    // OnGrid swaps Grid and Minimum Grid, so it is called only while Minimum Grid is open, which
    // returns to Grid.
    if (doc && FindOpenView<CMinGridView>())
        doc->OnGrid();
}

void ApplyRulesAfterEdit()
{
    Engine& e = TheEngine();
    // The colours table is refilled only when the rules report a change.
    if (ApplySurfaceRules(e.model, e.run, e.host, true, false))
        e.host.RefillColours();
}

void RefillOpenTables()
{
    CNovelkDoc* doc = ActiveDoc();
    if (!doc)
        return;
    const std::vector<CView*> views = doc->GetViews();
    for (CView* v : views)
        if (auto* table = dynamic_cast<common::CBlockTableView*>(v)) {
            table->Refill();
            table->Invalidate(FALSE);
        }
}

void ShowLineInCoordTable(int axis, int shownLine)
{
    if (CCoordView* coordinates = FindOpenView<CCoordView>())
        coordinates->GoToCell(shownLine + 1, axis + 1);
}

} // namespace novelk
