// The document's Image commands: the mouse modes (Draw Voxel's too), zoom
// and previous view, Hide Selection Outline and the show kinds of the 3D
// view, each forwarded to the 3D view when it is open (see NovelkDoc.h).
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/NovelkDoc.h"
#include "novelk/app/OpenWindows.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

// The mouse mode an Image command sets.
int MouseModeOf(UINT id)
{
    switch (id) {
    case ID_ZOOM_WINDOW:
        return 1;
    case ID_PAN:
        return 2;
    case ID_ZOOM_IN:
        return 3;
    case ID_DRAW_VOXEL_FRONT:
        return 4;
    case ID_DRAW_VOXEL_BACK:
        return 5;
    default:
        return 0;
    }
}

ViewKind KindOf(UINT id)
{
    switch (id) {
    case ID_SHOW_TRANSPARENT:
        return ViewKind::Transparent;
    case ID_SHOW_BCS:
        return ViewKind::BoundaryConditions;
    case ID_SHOW_TEMPERATURES:
        return ViewKind::Temperatures;
    case ID_SHOW_SINGLE_TEMPERATURE:
        return ViewKind::SingleTemperature;
    default:
        return ViewKind::Materials;
    }
}

} // namespace

void CNovelkDoc::OnMouseMode(UINT id)
{
    if (CGraphView* view = TheWindows().graphView)
        view->m_mouseMode = MouseModeOf(id);
}

// Pan needs a view that is not the total view; the item of the current
// mode is checked.
void CNovelkDoc::OnUpdateMouseMode(CCmdUI* ui)
{
    const CGraphView* view = TheWindows().graphView;
    const int mode = MouseModeOf(ui->m_nID);
    ui->Enable(view && (mode != 2 || !view->m_totalView));
    ui->SetCheck(view && view->m_mouseMode == mode);
}

void CNovelkDoc::OnZoomOut()
{
    if (CGraphView* view = TheWindows().graphView)
        view->ZoomOut();
}

void CNovelkDoc::OnZoomTotal()
{
    if (CGraphView* view = TheWindows().graphView)
        view->ZoomTotal();
}

void CNovelkDoc::OnPreviousView()
{
    if (CGraphView* view = TheWindows().graphView)
        view->SwapPreviousView();
}

// Zoom Numbers from another window than the 3D view.
void CNovelkDoc::OnZoomNumbers()
{
    if (CGraphView* view = TheWindows().graphView)
        view->OnZoomNumbers();
}

void CNovelkDoc::OnUpdateZoomNumbers(CCmdUI* ui)
{
    ui->Enable(TheWindows().graphView != nullptr);
}

void CNovelkDoc::OnUpdateZoomOutTotal(CCmdUI* ui)
{
    ui->Enable(TheWindows().graphView && !TheWindows().graphView->m_totalView);
}

void CNovelkDoc::OnUpdatePreviousView(CCmdUI* ui)
{
    ui->Enable(TheWindows().graphView && TheWindows().graphView->m_previousAngle > 0);
}

void CNovelkDoc::OnHideOutline()
{
    if (CGraphView* view = TheWindows().graphView) {
        view->m_hideOutline = !view->m_hideOutline;
        view->Invalidate(FALSE);
    }
}

void CNovelkDoc::OnUpdateHideOutline(CCmdUI* ui)
{
    const CGraphView* view = TheWindows().graphView;
    ui->Enable(view != nullptr);
    ui->SetCheck(view && view->m_hideOutline);
}

void CNovelkDoc::SetViewKind(ViewKind kind)
{
    if (CGraphView* view = TheWindows().graphView)
        view->SetKind(kind);
}

void CNovelkDoc::OnShowKind(UINT id)
{
    SetViewKind(KindOf(id));
}

// Disabled without a 3D view; a kind is offered when it is not the one
// shown (the temperatures and their single temperature only with results)
// and checked when it is.
void CNovelkDoc::OnUpdateViewKind(CCmdUI* ui)
{
    const ViewKind kind = KindOf(ui->m_nID);
    const CGraphView* view = TheWindows().graphView;
    const bool shown = view && view->Kind() == kind;
    const bool possible = kind == ViewKind::Temperatures || kind == ViewKind::SingleTemperature
                              ? TheEngine().run.resultsLoaded
                              : true;
    ui->Enable(view && !shown && possible);
    ui->SetCheck(shown);
}

} // namespace novelk
