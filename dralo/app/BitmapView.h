// The bitmap window: an MDI child (CBitmapFrame, which cannot be closed by
// itself: it goes with the document) whose view (CBitmapView) draws the
// section with OpenGL, each row as runs of one colour clipped to the visible
// part (where a client pixel spans several bitmap pixels, the runs of the
// pixels under the client pixels' centres), over a diagonal hatch that shows outside the bitmap. The tools
// Select, Pan, Zoom Window and Zoom In, the right button, the wheel and the
// arrow keys move the view; the status pane names the pixel under the mouse.
// Draw and Fill paint pixels in the colour of the Colours table's focused
// row, each press one undo record; the focused row of a table is marked on
// the picture (its highlight).
#pragma once
#include "dralo/app/core/Highlights.h"
#include "dralo/app/core/Viewport.h"
#include "platform/ui/App.h"
#include "platform/ui/OpenGL.h"

namespace common {
class CGraphicOutputShell;
}

#include <chrono>
#include <cstdint>
#include <cstdint>

namespace dralo {

class CBitmapFrame : public CMDIChildWnd {
  public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window goes with the document, never by itself: its Close is
    // greyed and does nothing.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void OnClose() override {}
};

enum class BitmapTool { Select, Pan, ZoomWindow, ZoomIn, Draw, Fill };

class CBitmapView : public CView {
  public:
    CBitmapView();
    ~CBitmapView() override;

    QWidget* CreateSurfaceWidget(QWidget* parent) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, void* pHint) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The cross cursor over the client area while drawing or filling.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // Printing: one page in landscape. The page shows the picture of the
    // window that prints through this view (PrintFor), else the part of the
    // bitmap the view shows.
    void PrintFor(common::CGraphicOutputShell* window);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

    // "name.bmp", " *" while the bitmap is modified, as the frame's title.
    void UpdateTitle();
    // Repaints without erasing.
    void Redraw();

    // The document's zoom commands.
    void SetTool(BitmapTool tool);
    BitmapTool Tool() const { return m_tool; }
    void ZoomOut();
    void ZoomTotal();
    void PreviousView();
    bool HasPreviousView() const { return m_view.hasPrevious; }
    // Zoom Numbers: the bounds of the region shown as numbers; true when
    // OK changed them (the region then shows them).
    bool ZoomNumbers();
    // The pixel of the last press, clamped into the bitmap.
    void PressPixel(int& x, int& y) const;
    bool IsTotalView() const { return m_view.total; }

    // The colour of the pixel under a client point, -1 off the bitmap.
    int PixelColourAt(CPoint point);
    // The status pane's text for the mouse at the point (empty off the bitmap).
    std::string PaneText(CPoint point, bool shift);
    Viewport& View() { return m_view; }
    // What the tables' focus highlights: 0 none, 1 the focused Measures
    // row's colour, 2 the focused Colours row's, 3 the focused borderline
    // BC, 4 the focused distance.
    void SetHighlightKind(int kind) { m_highlight = kind; }
    int HighlightKind() const { return m_highlight; }
    // A selection at a client point: the Measures and Colours tables move to
    // the colour there, the focused distance (highlight 4) takes the point.
    void PickAt(CPoint point);
    // What the current highlight kind marks for the focused row of its
    // table (nothing while that table is closed).
    HighlightMarks CurrentHighlight() const;

    // The colour Draw and Fill paint with: that of the Colours table's
    // focused row; -1 while the table is closed.
    int DrawingColour() const;
    // The drawing colour and the pixel under the point; false when no colour
    // is chosen or the point lies off the bitmap.
    bool DrawingTarget(CPoint point, int& colour, std::int64_t& i, std::int64_t& j);
    // Draw's single pixel at a client point (off the bitmap nothing).
    void SetPixelAt(CPoint point);
    // Shift+Draw: the pixels of the line from the last press point to the
    // client point (nothing when it is off the bitmap).
    void DrawLine(CPoint to);
    // Fill: the 4-connected region of the clicked pixel's colour takes the
    // drawing colour, then the edit is committed.
    void FloodFill(CPoint point);
    // When a pixel changed since the last record: the bitmap's mark, an
    // undo record of the changed pixels and the document modified; the
    // boundary edges, rules, distances and tables follow.
    void CommitEdit();

  private:
    void SyncBitmapSize();
    void DrawBackground() const;
    void DrawPixels() const;
    void DrawBand();
    void DrawHighlight() const;
    // Gives one pixel the drawing colour, noting a change.
    void PaintPixel(std::int64_t index, int colour);
    // The Draw button has been down longer than the hold.
    bool DrawHeld() const;
    // A Draw press held longer than this paints under the moving mouse.
    static constexpr std::chrono::milliseconds kDrawHold{500};

    // The visible pixels on the page, as large as fits with square pixels.
    void PrintVisiblePart(CDC* pDC, CPrintInfo* pInfo) const;

    HGLRC m_hRC = nullptr;
    common::CGraphicOutputShell* m_printingWindow = nullptr;
    Viewport m_view;
    BitmapTool m_tool = BitmapTool::Select;
    bool m_capture = false;
    CPoint m_press, m_current;
    // The bitmap point of the last press (the origin of Shift offsets).
    double m_pressX = 0, m_pressY = 0;
    int m_wheel = 0;
    int m_highlight = 0;
    // A pixel changed since the last undo record.
    bool m_changed = false;
    // A Draw press without Shift is under way (it paints while held).
    bool m_freehand = false;
    // When the Draw button went down (a monotonic clock).
    std::chrono::steady_clock::time_point m_drawPress;
};

} // namespace dralo
