// The document's commands of the 3D view's navigation: its mouse modes and
// zooms, and when each is offered.
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/PendingWindows.h"
#include "gelmar/graphics/OpenWindows.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// The 3D view's state.
void CGelmarDoc::OnRotate()
{
    // Each mouse-mode command only sets the number the open 3D view keeps, and OnUpdateMouseMode
    // reads it back with the same numbers: rotate 0, zoom window 1, pan 2, zoom in 3. With no 3D
    // view open, the command does nothing.
    if (TheWindows().graphView)
        TheWindows().graphView->m_mouseMode = 0;
}
void CGelmarDoc::OnPan()
{
    if (TheWindows().graphView)
        TheWindows().graphView->m_mouseMode = 2;
}
void CGelmarDoc::OnZoomWindow()
{
    if (TheWindows().graphView)
        TheWindows().graphView->m_mouseMode = 1;
}
void CGelmarDoc::OnZoomIn()
{
    if (TheWindows().graphView)
        TheWindows().graphView->m_mouseMode = 3;
}
void CGelmarDoc::OnZoomOut()
{
    if (TheWindows().graphView)
        TheWindows().graphView->ZoomOut();
}
void CGelmarDoc::OnZoomTotal()
{
    if (TheWindows().graphView)
        TheWindows().graphView->ZoomTotal();
}
void CGelmarDoc::OnPreviousView()
{
    if (TheWindows().graphView)
        TheWindows().graphView->SwapPreviousView();
}
void CGelmarDoc::OnZoomNumbers()
{
    if (TheWindows().graphView)
        TheWindows().graphView->OnZoomNumbers();
}

void CGelmarDoc::OnUpdateMouseMode(CCmdUI* ui)
{
    // With no 3D view, or with navigation not built, the item is greyed and returns before its
    // check mark is set.
    if (!TheWindows().graphView || !kViewNavigationBuilt) {
        ui->Enable(FALSE);
        return;
    }
    // Any ID routed here other than rotate, zoom window and pan counts as zoom in, mode 3.
    const int mode = ui->m_nID == ID_ROTATE        ? 0
                     : ui->m_nID == ID_ZOOM_WINDOW ? 1
                     : ui->m_nID == ID_PAN         ? 2
                                                   : 3;
    // Pan is disabled while the view shows the total view; this handler never disables the other
    // modes.
    if (mode == 2)
        ui->Enable(!TheWindows().graphView->m_totalView);
    // Exactly one of the four items is checked: the one whose number equals the view's current
    // mode.
    ui->SetCheck(TheWindows().graphView->m_mouseMode == mode);
}

void CGelmarDoc::OnUpdateZoomOutTotal(CCmdUI* ui)
{
    ui->Enable(kViewNavigationBuilt && TheWindows().graphView && !TheWindows().graphView->m_totalView);
}

void CGelmarDoc::OnUpdatePreviousView(CCmdUI* ui)
{
    // Previous View needs a stored previous angle above zero.
    ui->Enable(kViewNavigationBuilt && TheWindows().graphView && TheWindows().graphView->m_previousAngle > 0);
}

void CGelmarDoc::OnUpdateZoomNumbers(CCmdUI* ui)
{
    ui->Enable(kViewNavigationBuilt);
}

} // namespace gelmar
