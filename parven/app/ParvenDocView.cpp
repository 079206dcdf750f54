// The document's commands of the 3D view: the mouse modes, Zoom Out, Zoom
// Total, Previous View, Link Equal Points and Hide Selection Outline, with
// their enable and check rules.
#include "parven/app/AppEngineHost.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/core/SceneSurfaces.h"
#include "resources/parven/ParvenIds.h"

#include <iterator>

namespace parven {

namespace {

// The mouse mode of each command.
constexpr UINT kModeCommands[] = {ID_ROTATE,     ID_ZOOM_WINDOW,     ID_PAN,
                                  ID_ZOOM_IN,    ID_DRAG_POINT,      ID_SET_BLACK_POINT,
                                  ID_PICK_COORDINATES};

int ModeOf(UINT id)
{
    for (int mode = 0; mode < int(std::size(kModeCommands)); ++mode)
        if (kModeCommands[mode] == id)
            return mode;
    return 0;
}

} // namespace

void CParvenDoc::OnMouseMode(UINT nID)
{
    if (CGraphView* view = GraphView())
        view->m_mouseMode = ModeOf(nID);
}

// Set Black Point needs the Blocks table; Pick Coordinates serves the models
// too large for the read-out while the pointer moves.
void CParvenDoc::OnUpdateMouseMode(CCmdUI* ui)
{
    const CGraphView* view = GraphView();
    const int mode = ModeOf(ui->m_nID);
    bool enable = view != nullptr;
    if (view && mode == kModeSetBlackPoint)
        enable = view->BlocksTableOpen();
    if (view && mode == kModePickCoordinates) {
        const Engine& e = TheEngine();
        int lo[3], hi[3];
        DisplayedCells(e.model, lo, hi);
        const double cells = double(hi[0] - lo[0]) * double(hi[1] - lo[1]) * double(hi[2] - lo[2]);
        const int stage = e.mesh.fillStage;
        enable = (!m_flags.blocksChanged && stage == 1 && e.mesh.surface.triangles.size() > 100000) ||
                 (!m_flags.blocksChanged && !m_flags.gridChanged && stage >= 2 && cells > 1000000);
    }
    ui->Enable(enable);
    ui->SetCheck(view && view->m_mouseMode == mode);
}

void CParvenDoc::OnViewZoom(UINT nID)
{
    CGraphView* view = GraphView();
    if (!view)
        return;
    if (nID == ID_ZOOM_OUT) {
        view->ZoomOut();
    } else if (nID == ID_ZOOM_TOTAL) {
        ComputeModelBounds(TheEngine().model);
        view->ZoomTotal();
    } else {
        view->SwapPreviousView();
    }
}

// The 3D view's angles and focus typed in its Zoom Numbers dialog.
void CParvenDoc::OnZoomNumbers()
{
    if (CGraphView* view = GraphView())
        view->OnZoomNumbers();
}

void CParvenDoc::OnUpdateZoomNumbers(CCmdUI* ui)
{
    ui->Enable(GraphView() != nullptr);
}

void CParvenDoc::OnUpdateViewZoom(CCmdUI* ui)
{
    const CGraphView* view = GraphView();
    if (ui->m_nID == ID_PREVIOUS_VIEW)
        ui->Enable(view && view->m_previousAngle != 0.0f);
    else
        ui->Enable(view && !view->m_totalView);
}

void CParvenDoc::OnLinkEqualPoints()
{
    bool& link = TheEngine().model.session.linkEqualPoints;
    link = !link;
}

void CParvenDoc::OnUpdateLinkEqualPoints(CCmdUI* ui)
{
    ui->SetCheck(TheEngine().model.session.linkEqualPoints);
}

void CParvenDoc::OnHideOutline()
{
    if (CGraphView* view = GraphView()) {
        view->m_hideOutline = !view->m_hideOutline;
        view->Invalidate(FALSE);
    }
}

void CParvenDoc::OnUpdateHideOutline(CCmdUI* ui)
{
    const CGraphView* view = GraphView();
    ui->Enable(view != nullptr);
    ui->SetCheck(view && view->m_hideOutline);
}

} // namespace parven
