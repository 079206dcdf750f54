// The bitmap window's pixel editing and highlights (see BitmapView.h):
// Draw's pixels and Shift lines, Fill's region, the commit of an edit as one
// undo record, and the marks of the focused table row.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/DraloTableView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/EditSession.h"
#include "dralo/model/lines/LineWalk.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/FloodFill.h"
#include "platform/ui/App.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <new>

namespace dralo {

namespace {

// The pixel of a bitmap point, false off the bitmap.
bool PixelOf(const BitmapModel& m, double x, double y, std::int64_t& i, std::int64_t& j)
{
    // Negative coordinates are rejected before the cast, because the cast cuts toward zero and
    // would turn x = -0.5 into column 0; x = 3.7 gives column 3, and InsideBitmap then checks the
    // pixel against the bitmap.
    if (x < 0 || y < 0)
        return false;
    i = static_cast<std::int64_t>(x);
    j = static_cast<std::int64_t>(y);
    return InsideBitmap(m, i, j);
}

// Lines are always sent; with points set, each segment's two ends are also sent first as points,
// so the ends show as dots under the lines.
void SendSegments(const std::vector<HighlightSegment>& segments, bool points)
{
    if (points) {
        glBegin(GL_POINTS);
        for (const HighlightSegment& s : segments) {
            glVertex2d(s.x1, s.y1);
            glVertex2d(s.x2, s.y2);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    for (const HighlightSegment& s : segments) {
        glVertex2d(s.x1, s.y1);
        glVertex2d(s.x2, s.y2);
    }
    glEnd();
}

} // namespace

// The highlight mode picks which table's focused row goes to HighlightMarksOf; when that table is
// closed, or the mode is none of these four, the marks are empty and DrawHighlight draws nothing.
HighlightMarks CBitmapView::CurrentHighlight() const
{
    const BitmapModel& m = TheEngine().model;
    switch (m_highlight) {
    case kHighlightMeasures:
        if (auto* measures = FindOpenView<CMeasureView>())
            return HighlightMarksOf(m, m_highlight, measures->FocusRow());
        break;
    case kHighlightColours:
        // The Colours table's focused row is turned into its colour number before the marks are
        // looked up.
        if (auto* colours = FindOpenView<CThermView>())
            return HighlightMarksOf(m, m_highlight, colours->RowToColour(colours->FocusRow()));
        break;
    case kHighlightBorderline:
        // The Borderlines and Distances tables count rows from 1, so focused row 3 passes index 2.
        if (auto* borders = FindOpenView<CBorderView>())
            return HighlightMarksOf(m, m_highlight, borders->FocusRow() - 1);
        break;
    case kHighlightDistance:
        if (auto* distances = FindOpenView<CDistView>())
            return HighlightMarksOf(m, m_highlight, distances->FocusRow() - 1);
        break;
    default:
        break;
    }
    return {};
}

// Twice: wide in white, then thin and dotted in black, so that the mark
// shows on any colour.
void CBitmapView::DrawHighlight() const
{
    const HighlightMarks marks = CurrentHighlight();
    if (marks.segments.empty())
        return;
    // Widths and dots in logical pixels, of as many device pixels as the
    // window's ratio gives each.
    const float ratio = static_cast<float>(GetDevicePixelRatio());
    // The white pass is three times the black one: at a device pixel ratio of 2 it is 6 device
    // pixels wide, and the black pass is 2.
    glPointSize(3 * ratio);
    glLineWidth(3 * ratio);
    glColor3ub(255, 255, 255);
    SendSegments(marks.segments, marks.withPoints);
    glPointSize(ratio);
    glLineWidth(ratio);
    glEnable(GL_LINE_STIPPLE);
    // The stipple factor repeats each bit of the alternating 0x5555 pattern round(ratio) times,
    // never less than once, so at ratio 2 each dot and gap is 2 device pixels long.
    glLineStipple(static_cast<GLint>(std::max(1L, std::lround(ratio))), 0x5555);
    glColor3ub(0, 0, 0);
    SendSegments(marks.segments, marks.withPoints);
    glDisable(GL_LINE_STIPPLE);
    // Point size and line width go back to 1 so that later drawing in this context starts from the
    // default sizes.
    glPointSize(1);
    glLineWidth(1);
}

BOOL CBitmapView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the client area, Draw and Fill show a cross cursor; any other tool, or any other part
    // of the window, gets the view's default cursor.
    if (nHitTest == HTCLIENT && (m_tool == BitmapTool::Draw || m_tool == BitmapTool::Fill)) {
        ::SetCursor(IDC_CROSS);
        return TRUE;
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

// The drawing colour comes from the Colours table's focused row; -1 (table closed, or a colour
// outside 0 to kColourCount - 1) makes every drawing tool do nothing.
int CBitmapView::DrawingColour() const
{
    auto* colours = FindOpenView<CThermView>();
    if (!colours)
        return -1;
    const int c = colours->RowToColour(colours->FocusRow());
    return c >= 0 && c < kColourCount ? c : -1;
}

void CBitmapView::PaintPixel(std::int64_t index, int colour)
{
    // m_changed is set only when SetPixelColour returns true and is never cleared here; CommitEdit
    // makes an undo record only while it is set.
    if (SetPixelColour(TheEngine().model, index, static_cast<std::uint8_t>(colour)))
        m_changed = true;
}

bool CBitmapView::DrawingTarget(CPoint point, int& colour, std::int64_t& i, std::int64_t& j)
{
    colour = DrawingColour();
    if (colour < 0)
        return false;
    // The mapping is brought up to date before the client point is turned into bitmap coordinates,
    // as every handler in this window does.
    m_view.Fit();
    return PixelOf(TheEngine().model, m_view.MapX(point.x), m_view.MapY(point.y), i, j);
}

void CBitmapView::SetPixelAt(CPoint point)
{
    int colour = -1;
    std::int64_t i = 0, j = 0;
    if (!DrawingTarget(point, colour, i, j))
        return;
    BitmapModel& m = TheEngine().model;
    // The flag is cleared so that this one pixel alone decides the redraw, then restored, so
    // earlier unsaved pixels of the same stroke still count for CommitEdit.
    const bool before = m_changed;
    m_changed = false;
    PaintPixel(PixelIndex(m, i, j), colour);
    if (m_changed)
        Redraw();
    m_changed = m_changed || before;
}

void CBitmapView::DrawLine(CPoint to)
{
    int colour = -1;
    std::int64_t i = 0, j = 0;
    if (!DrawingTarget(to, colour, i, j))
        return;
    BitmapModel& m = TheEngine().model;
    // The last press point may lie on the bitmap's far edge: its pixel is
    // the last one.
    const auto x0 = static_cast<std::int32_t>(std::min<double>(m_pressX, m.width - 1));
    const auto y0 = static_cast<std::int32_t>(std::min<double>(m_pressY, m.height - 1));
    // The walk runs from the last press pixel to the pixel under the pointer; OnLButtonDown stores
    // the new press point only after this call, so a line joins the previous click to this one.
    LineWalk walk(x0, y0, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
    std::int32_t x = 0, y = 0;
    // Points the walk gives off the bitmap are skipped, and the rest of the line is still painted.
    while (walk.Next(x, y))
        if (InsideBitmap(m, x, y))
            PaintPixel(PixelIndex(m, x, y), colour);
    Redraw();
}

void CBitmapView::FloodFill(CPoint point)
{
    int colour = -1;
    std::int64_t i = 0, j = 0;
    if (!DrawingTarget(point, colour, i, j))
        return;
    BitmapModel& m = TheEngine().model;
    const std::int64_t start = PixelIndex(m, i, j);
    // region is the colour of the clicked pixel; when it already equals the drawing colour the
    // fill stops here, with no edit and no wait cursor.
    const int region = m.pixels[static_cast<std::size_t>(start)];
    if (region == colour)
        return;
    CWaitCursor wait;
    FillWork work;
    try {
        work.Reset(m);
        // Fill4 gets two callbacks: one that accepts a pixel while it still has the region's
        // colour, and one that paints it and returns true.
        Fill4(
            m, start, work,
            [&m, region](std::int64_t n) { return m.pixels[static_cast<std::size_t>(n)] == region; },
            [this, colour](std::int64_t n) {
                PaintPixel(n, colour);
                return true;
            });
    } catch (const std::bad_alloc&) {
        // What was filled before the memory ran out is still one edit.
        TheEngine().host.Tell(kMsgNoMemory);
    }
    // CommitEdit runs after the try as well, so a fill ended by a memory failure is still
    // recorded.
    CommitEdit();
    // After a fill, the Colours table goes to the drawing colour's cell in column 2 and the
    // Measures table to that colour.
    if (auto* colours = FindOpenView<CThermView>())
        colours->GoToCell(colour, 2);
    if (auto* measures = FindOpenView<CMeasureView>())
        measures->GoToColour(colour);
}

void CBitmapView::CommitEdit()
{
    // Nothing is recorded when no pixel changed since the last commit; the flag is cleared before
    // the edit is stored.
    if (!m_changed)
        return;
    m_changed = false;
    CWaitCursor wait;
    Engine& e = TheEngine();
    CommitPixelEdit(e.edits);
    // The title is refreshed after the edit is stored, since UpdateTitle adds " *" while the
    // model's view says the bitmap is modified.
    UpdateTitle();
    Redraw();
}

} // namespace dralo
