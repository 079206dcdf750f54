// The frame of the 3D view (see GraphFrame.h).
#include "common/ui/GraphFrame.h"

#include "common/ui/MainFrame.h"
#include "platform/core/StringTable.h"

namespace common {

BOOL CGraphFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Close on the system menu is greyed only after the base frame has loaded successfully.
    EnableSystemMenuClose(FALSE);
    return TRUE;
}

void CGraphFrame::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The title is always the string, never the document's name; the main frame then updates its
    // own title.
    SetWindowText(platform::LoadString(m_titleId));
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(bAddToTitle);
}

void CGraphFrame::OnClose()
{
    CMDIChildWnd::OnClose();
    // After the child has closed, the remaining views are arranged again.
    ArrangeMainFrameViews();
}

} // namespace common
