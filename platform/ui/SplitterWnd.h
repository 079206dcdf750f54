// A static splitter window: a grid of panes (rows by columns, each pane a
// child window with the id IdFromRowCol) separated by bars that the user
// drags with the left mouse button. The bars are the splitter's own client
// area between the panes; over a bar the pointer shows the size cursor.
#pragma once
#include "platform/ui/DocView.h"

#include <vector>

class CSplitterWnd : public CWnd {
  public:
    // Width of a bar between two panes, in pixels.
    static constexpr int kBarSize = 6;

    // A splitter of rows x cols panes (at most 16 each) in the parent.
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // The view of the context as the pane at row, col, of the given size
    // (its width sets the column's, its height the row's).
    BOOL CreateView(int row, int col, CCreateContext* context, CSize size);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    UINT IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + 16 * row + col; }
    CWnd* GetPane(int row, int col) const { return GetDlgItem(IdFromRowCol(row, col)); }

    // The wanted and the smallest size of a row or column; the last row and
    // column take what the others leave. Apply with RecalcLayout.
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int col, int ideal, int minimum);
    // The size shown now and the smallest size.
    void GetRowInfo(int row, int& current, int& minimum) const;
    void GetColumnInfo(int col, int& current, int& minimum) const;
    // Places the panes and the bars in the client area.
    virtual void RecalcLayout();

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    // A press on a bar starts dragging it, a move drags it (or, while no
    // bar is dragged, shows the size cursor over a bar), the release ends
    // the drag.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Keeps the cursor the mouse move chose over the splitter's own area.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  protected:
    struct Band {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    // The bar under a point: a column bar (0 .. columns - 2), a row bar
    // (kRowBar + 0 .. rows - 2), or -1.
    static constexpr int kRowBar = 1000;
    int HitTestBar(CPoint point) const;
    // Start of band i (its first pixel) along the axis.
    static int BandStart(const std::vector<Band>& bands, int i);
    static void Lay(std::vector<Band>& bands, int length);

    std::vector<Band> m_rows, m_cols;
    int m_dragged = -1;
    // Where in the dragged bar the pointer took it.
    int m_grabOffset = 0;
};
