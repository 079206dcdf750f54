// Novelk's 3D view (see GraphView.h).
#include "novelk/app/GraphView.h"

#include "common/ui/MainFrame.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/BlockScene.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

CGraphFrame::CGraphFrame() : common::CGraphFrame(IDS_IMAGE) {}

void CModelPictureWnd::UpdateModel()
{
    BuildFaceList(TheEngine().model, m_faces);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

bool CModelPictureWnd::ReadPreviewModel()
{
    return !m_faces.faces.empty();
}

kernels::ViewExtent CModelPictureWnd::PreviewExtent() const
{
    return ModelViewExtent(TheEngine().model);
}

kernels::ViewAngles CModelPictureWnd::PreviewAngles()
{
    return ModelViewAngles(TheEngine().model);
}

void CModelPictureWnd::EmitPreviewFaces(kernels::TriangleMesh& mesh) const
{
    const Engine& e = TheEngine();
    if (kind == ViewKind::BoundaryConditions)
        EmitBoundaryFaces(e.model, m_faces, mesh);
    else if (kind == ViewKind::Temperatures && scale && e.run.resultsLoaded)
        EmitTemperatureFaces(e.model, e.run, *scale, m_faces, mesh);
    else
        EmitMaterialFaces(e.model, m_faces, mesh);
}

CGraphView::CGraphView()
{
    TheWindows().graphView = this;
    if (auto* app = dynamic_cast<CNovelkApp*>(AfxGetApp()))
        m_picture.scale = &app->GetColourScale();
}

// A view deleted after the application object (a deferred delete) has no
// registry to leave.
CGraphView::~CGraphView()
{
    if (AfxGetApp() && TheWindows().graphView == this)
        TheWindows().graphView = nullptr;
}

void CGraphView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    m_picture.Create("", WS_CHILD | WS_VISIBLE, client, this, IDC_PREVIEW_WINDOW);
    common::ArrangeMainFrameViews();
    UpdateModel();
}

void CGraphView::OnDraw(CDC* /*pDC*/)
{
    // The picture window paints itself.
}

void CGraphView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_picture.GetSafeHwnd())
        m_picture.MoveWindow(0, 0, cx, cy);
}

void CGraphView::SetKind(ViewKind kind)
{
    m_picture.kind = kind;
    UpdateModel();
}

void CGraphView::UpdateModel()
{
    m_picture.UpdateModel();
}

} // namespace novelk
