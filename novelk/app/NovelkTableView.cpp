// The shared behaviour of Novelk's table windows and the chain that follows
// an accepted edit.
#include "novelk/app/NovelkTableView.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/calc/SurfaceRules.h"

#include <cstring>
#include <vector>

namespace novelk {

namespace {

CNovelkDoc* ActiveDoc()
{
    auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp());
    return app ? app->ActiveNovelkDoc() : nullptr;
}

} // namespace

CNovelkTableView::CNovelkTableView()
{
    m_font.lfHeight = -14;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = ANSI_CHARSET;
    m_font.lfQuality = 2; // proof quality
    std::strncpy(m_font.lfFaceName, "Arial Symbol1", sizeof m_font.lfFaceName - 1);
}

common::AxisTableLook CNovelkTableView::AxisLook() const
{
    common::AxisTableLook look;
    look.window = m_crWindow;
    look.buttonFace = m_crButtonFace;
    look.infoBk = m_crInfoBk;
    look.font = &m_font;
    look.rcl = TheEngine().model.rcl != 0;
    return look;
}

common::AxisColumn CNovelkTableView::ModelAxisColumn(int axis)
{
    const GridAxis& a = TheEngine().model.axes[static_cast<std::size_t>(axis)];
    common::AxisColumn column;
    column.axis = axis;
    column.n = a.n;
    column.widths = a.widths.data();
    column.coords = a.coords.data();
    column.flags = a.flags.data();
    column.mirrored = TheEngine().model.rcl != 0 && axis == 2;
    return column;
}

void CommitTableEdit(int kind, int a1, int a2)
{
    Engine& e = TheEngine();
    FreeWorkArrays(e.run, WorkGroup::CellsAndNodes, e.host);
    CGraphView* graph = TheWindows().graphView;
    if (graph && graph->Kind() == ViewKind::Temperatures)
        graph->SetKind(ViewKind::Materials);
    SaveUndoRecord(e.history, e.model, kind, a1, a2, e.host);
    CNovelkDoc* doc = ActiveDoc();
    if (doc)
        doc->SetModified(TRUE);
    if (graph)
        graph->UpdateModel();
    if (doc)
        doc->UpdateAllViews(nullptr);
}

void ApplyRulesAfterEdit()
{
    Engine& e = TheEngine();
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

} // namespace novelk
