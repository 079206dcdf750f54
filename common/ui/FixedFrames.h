// Two frame components: an MDI child frame that fits its form view and can
// be neither resized nor maximised, and a splitter whose bars can be locked.
#pragma once
#include "platform/ui/Frame.h"
#include "platform/ui/SplitterWnd.h"

namespace common {

// The frame takes the size of the form view in its first pane (the size
// the view's window asks for: its size hint, else its minimum size), has no
// sizing border and no maximise button, and keeps that size.
class CEkFixedFormFrame : public CMDIChildWnd {
  public:
    // Takes WS_THICKFRAME and WS_MAXIMIZEBOX away.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // After the frame and its view are made: the layout, then the frame
    // sized to the view twice, first to fit it, then shrinking only.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  private:
    // The client area made the form view's size; with shrinkOnly it only
    // gets smaller. The view fills it.
    void ResizeToFitView(bool shrinkOnly);
};

// While locked, left button presses, mouse moves and cursor requests get the
// default window handling instead of the splitter's: the bars can neither be
// dragged nor show the size cursor.
class CFixedSplitterWnd : public CSplitterWnd {
  public:
    void Lock(BOOL locked = TRUE) { m_bLocked = locked; }
    BOOL IsLocked() const { return m_bLocked; }

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  private:
    BOOL m_bLocked = FALSE;
};

} // namespace common
