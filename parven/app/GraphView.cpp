// Parven's 3D view window (see GraphView.h).
#include "parven/app/GraphView.h"

#include "parven/app/OpenWindows.h"
#include "platform/ui/DC.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

CGraphFrame::CGraphFrame() : common::CGraphFrame(IDS_IMAGE) {}

CGraphView::CGraphView()
{
    TheWindows().graphView = this;
}

// A view deleted after the application object (a deferred delete) has no
// registry to leave.
CGraphView::~CGraphView()
{
    if (AfxGetApp() && TheWindows().graphView == this)
        TheWindows().graphView = nullptr;
}

void CGraphView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));
}

void CGraphView::UpdateModel()
{
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CGraphView::SetOverlay(int kind)
{
    m_overlay = kind;
    UpdateModel();
}

} // namespace parven
