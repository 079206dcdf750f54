// Pixels, spans, polygons, lines and discs on a raster (see PictureCanvas.h).
#include "common/kernels/picture/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kernels {

FillBrush FillBrush::Solid(COLORREF colour)
{
    FillBrush b;
    b.colour = colour;
    return b;
}

FillBrush FillBrush::Pattern(const std::array<WORD, 8>& rows, COLORREF textColour, COLORREF backColour)
{
    FillBrush b;
    b.patterned = true;
    b.rows = rows;
    b.textColour = textColour;
    b.backColour = backColour;
    return b;
}

COLORREF FillBrush::At(int rasterX, int rasterY) const
{
    if (!patterned)
        return colour;
    // The pattern is tied to raster coordinates, not to the origin, so neighbouring fills line up.
    // Bit 7 - (x & 7) of the row is read: raster x 10 reads bit 5. A set bit gives backColour, a
    // clear one textColour.
    const WORD row = rows[static_cast<std::size_t>(rasterY & 7)];
    return (row >> (7 - (rasterX & 7))) & 1 ? backColour : textColour;
}

PictureCanvas::PictureCanvas(RasterView raster) : m_raster(raster)
{
    // The clip starts as the whole raster, unclipped.
    ClearClip();
}

void PictureCanvas::SetOrigin(int x, int y)
{
    m_ox = x;
    m_oy = y;
}

void PictureCanvas::SetClip(const CRect& rasterRect)
{
    // The rectangle is in raster coordinates, without the origin, and is cut to the raster. It may
    // end up empty, and then every clipped fill draws nothing.
    m_clip = CRect(std::max(0, rasterRect.left), std::max(0, rasterRect.top),
                   std::min(m_raster.width, rasterRect.right), std::min(m_raster.height, rasterRect.bottom));
    m_clipped = true;
}

void PictureCanvas::ClearClip()
{
    m_clip = CRect(0, 0, m_raster.width, m_raster.height);
    m_clipped = false;
}

void PictureCanvas::IntersectClip(const CRect& r)
{
    // Cut with the current clip, then passed through SetClip for the raster bounds.
    SetClip(CRect(std::max(m_clip.left, r.left), std::max(m_clip.top, r.top), std::min(m_clip.right, r.right),
                  std::min(m_clip.bottom, r.bottom)));
}

void PictureCanvas::RestoreClip(const ClipState& state)
{
    m_clip = state.rect;
    m_clipped = state.clipped;
}

CRect PictureCanvas::VisibleRect() const
{
    CRect r = m_clip;
    // The clip in drawing coordinates: drawing (x, y) lands on raster (x + m_ox, y + m_oy).
    r.OffsetRect(-m_ox, -m_oy);
    return r;
}

COLORREF PictureCanvas::GetPixel(int x, int y) const
{
    const int rx = x + m_ox, ry = y + m_oy;
    // Checked against the raster only, not the clip; a point off the raster reads as white.
    if (rx < 0 || ry < 0 || rx >= m_raster.width || ry >= m_raster.height)
        return kWhite;
    return ColourOfPixel(m_raster.pixels[ry * m_raster.stride + rx]);
}

void PictureCanvas::FillSpan(int x0, int x1, int y, COLORREF colour)
{
    const int ry = y + m_oy;
    if (ry < m_clip.top || ry >= m_clip.bottom)
        return;
    // The span is half-open, x0 up to before x1, and cut to the clip columns.
    const int a = std::max(m_clip.left, x0 + m_ox), b = std::min(m_clip.right, x1 + m_ox);
    if (a >= b)
        return;
    std::fill(m_raster.pixels + ry * m_raster.stride + a, m_raster.pixels + ry * m_raster.stride + b,
              PixelOf(colour));
}

void PictureCanvas::FillRect(const CRect& rect, const FillBrush& brush)
{
    // Right and bottom are excluded, like the span ends.
    const int top = std::max(m_clip.top, rect.top + m_oy),
              bottom = std::min(m_clip.bottom, rect.bottom + m_oy);
    const int left = std::max(m_clip.left, rect.left + m_ox),
              right = std::min(m_clip.right, rect.right + m_ox);
    if (!brush.patterned) {
        // One colour: each row is filled as a run.
        const std::uint32_t pixel = PixelOf(brush.colour);
        for (int ry = top; ry < bottom && left < right; ++ry)
            std::fill(m_raster.pixels + ry * m_raster.stride + left, m_raster.pixels + ry * m_raster.stride + right,
                      pixel);
        return;
    }
    for (int ry = top; ry < bottom; ++ry)
        for (int rx = left; rx < right; ++rx)
            m_raster.pixels[ry * m_raster.stride + rx] = PixelOf(brush.At(rx, ry));
}

void PictureCanvas::FillRectangleNoOutline(CPoint a, CPoint b, const FillBrush& brush)
{
    // With FillRect leaving out the right and bottom edges, a = (0, 0) and b = (10, 10) fill
    // columns and rows 0 to 8.
    const CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1);
    FillRect(r, brush);
}

void PictureCanvas::FillPolygon(std::span<const CPoint> points, const FillBrush& brush)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    int ymin = points[0].y, ymax = points[0].y;
    for (const CPoint& p : points) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const CRect visible = VisibleRect();
    // Only visible rows are walked, so a polygon far outside costs only its edge setup.
    ymin = std::max(ymin, visible.top);
    ymax = std::min(ymax, visible.bottom);
    if (ymin >= ymax)
        return;
    // The edges that cross rows, and room for a row's crossings: a polygon
    // of few corners keeps them on the stack, as most drawn (triangles, band
    // pieces) are. An edge from a to b crosses the centre lines of rows
    // min(a.y, b.y) up to before max(a.y, b.y).
    struct Edge {
        int top, bottom;
        double ax, ay, dx, dy;
    };
    constexpr std::size_t kFew = 16;
    Edge fewEdges[kFew];
    double fewXs[kFew];
    // Both buffers need at most n entries, since the edges, and so a row's crossings, are at most
    // the corners. Up to 16 corners use the stack arrays; more corners use the heap.
    std::vector<Edge> manyEdges(n > kFew ? n : 0);
    std::vector<double> manyXs(n > kFew ? n : 0);
    Edge* const edges = n > kFew ? manyEdges.data() : fewEdges;
    double* const xs = n > kFew ? manyXs.data() : fewXs;
    std::size_t edgeCount = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const CPoint& a = points[k];
        const CPoint& b = points[k + 1 < n ? k + 1 : 0];
        // A horizontal edge crosses no row centre and would divide by zero below.
        if (a.y == b.y)
            continue;
        edges[edgeCount++] = {std::min(a.y, b.y), std::max(a.y, b.y), double(a.x), double(a.y),
                              double(b.x) - a.x, double(b.y) - a.y};
    }
    const std::uint32_t solid = PixelOf(brush.colour);
    for (int y = ymin; y < ymax; ++y) {
        const double yc = y + 0.5;
        std::size_t m = 0;
        for (std::size_t k = 0; k < edgeCount; ++k) {
            const Edge& e = edges[k];
            // Half-open in y, so a corner shared by two edges counts once. Edge (0,0)-(10,10)
            // crosses row 3 at yc 3.5, x = 3.5.
            if (y >= e.top && y < e.bottom)
                xs[m++] = e.ax + (yc - e.ay) * e.dx / e.dy;
        }
        // Two crossings, the common case, need only a swap; the pairs below fill by even-odd.
        if (m == 2) {
            if (xs[1] < xs[0])
                std::swap(xs[0], xs[1]);
        } else {
            std::sort(xs, xs + m);
        }
        // Within the visible rectangle, so within the clip on the raster.
        std::uint32_t* const row = m_raster.pixels + static_cast<std::ptrdiff_t>(y + m_oy) * m_raster.stride;
        for (std::size_t k = 0; k + 1 < m; k += 2) {
            // Columns whose centre x + 0.5 lies in [xa, xb).
            const double xa = std::max<double>(xs[k], visible.left - 1);
            const double xb = std::min<double>(xs[k + 1], visible.right + 1);
            // Column c is filled when its centre c + 0.5 lies in [xa, xb). For xa 2.3 and xb 5.5
            // that gives c0 = ceil(1.8) = 2 and c1 = ceil(5) = 5, so columns 2 to 4.
            const int c0 = std::max(static_cast<int>(std::ceil(xa - 0.5)), visible.left);
            const int c1 = std::min(static_cast<int>(std::ceil(xb - 0.5)), visible.right);
            if (c0 >= c1)
                continue;
            if (!brush.patterned)
                std::fill(row + c0 + m_ox, row + c1 + m_ox, solid);
            else
                for (int x = c0; x < c1; ++x)
                    row[x + m_ox] = PixelOf(brush.At(x + m_ox, y + m_oy));
        }
    }
}

void PictureCanvas::Stamp(int x, int y, const LineStyle& style)
{
    if (style.width <= 1) {
        SetPixel(x, y, style.colour);
        return;
    }
    // The same square as a plotted line dot: width 4 covers x - 2 to x + 1.
    const int h = style.width >> 1;
    for (int dy = 0; dy < style.width; ++dy)
        for (int dx = 0; dx < style.width; ++dx)
            SetPixel(x - h + dx, y - h + dy, style.colour);
}

void PictureCanvas::DrawLine(CPoint a, CPoint b, const LineStyle& style)
{
    // The line is first cut to the visible rectangle (widened by the pen), so
    // that a line reaching far outside costs no more than its visible part;
    // then Bresenham from a, with b left out when it was not cut away.
    const CRect v = VisibleRect();
    // Widened by the pen and more, so dots centred just outside still draw their part.
    const double margin = style.width + 2.0;
    double t0 = 0.0, t1 = 1.0;
    const double ax = a.x, ay = a.y, dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    // One Liang-Barsky bound on t. p = 0 means the line runs parallel to this edge and is kept
    // only when on the inner side (q >= 0). p < 0 enters, raising t0; p > 0 leaves, lowering t1.
    // It fails once t0 would pass t1.
    auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-dx, ax - (v.left - margin)) || !clip(dx, (v.right + margin) - ax) ||
        !clip(-dy, ay - (v.top - margin)) || !clip(dy, (v.bottom + margin) - ay))
        return;
    // An uncut end is b itself, which is left out, so a polyline does not stamp its shared corners
    // twice. A cut end is included, with one more step.
    const bool endKept = t1 >= 1.0;
    long long x = std::llround(ax + t0 * dx), y = std::llround(ay + t0 * dy);
    const long long ex = std::llround(ax + t1 * dx), ey = std::llround(ay + t1 * dy);
    const long long ddx = std::llabs(ex - x), sx = x < ex ? 1 : -1;
    const long long ddy = -std::llabs(ey - y), sy = y < ey ? 1 : -1;
    // Bresenham with ddy negative: err tracks the distance from the ideal line, and e2 decides
    // each x and y step. From (0,0) to (10,0), 10 steps stamp x = 0 to 9.
    long long err = ddx + ddy;
    const long long steps = std::max(ddx, -ddy) + (endKept ? 0 : 1);
    // Dots keep their rhythm from a, also when the start was cut.
    long long phase = std::llround(t0 * std::max(std::fabs(dx), std::fabs(dy)));
    for (long long step = 0; step < steps; ++step, ++phase) {
        if (!style.dotted || phase % 2 == 0)
            Stamp(static_cast<int>(x), static_cast<int>(y), style);
        const long long e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            x += sx;
        }
        if (e2 <= ddx) {
            err += ddx;
            y += sy;
        }
    }
}

void PictureCanvas::DrawPolyline(std::span<const CPoint> points, const LineStyle& style)
{
    for (std::size_t k = 1; k < points.size(); ++k)
        DrawLine(points[k - 1], points[k], style);
}

void PictureCanvas::FillDisc(const CRect& box, COLORREF fill, COLORREF outline)
{
    const double cx = (box.left + box.right) * 0.5, cy = (box.top + box.bottom) * 0.5;
    const double rx = (box.right - box.left) * 0.5, ry = (box.bottom - box.top) * 0.5;
    // An empty or inverted box draws nothing and would divide by zero.
    if (rx <= 0 || ry <= 0)
        return;
    auto inside = [&](int x, int y) {
        const double u = (x + 0.5 - cx) / rx, w = (y + 0.5 - cy) / ry;
        // A pixel is in when its centre lies in the ellipse inscribed in the box; right and bottom
        // are excluded.
        return u * u + w * w <= 1.0;
    };
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (!inside(x, y))
                continue;
            // A pixel with one of its four neighbours outside takes the outline colour. Box
            // (0,0,4,4): pixel (0,0) gives 1.125 and is outside; pixel (0,1) gives 0.625 and is
            // inside, but on the rim because (-1,1) is outside.
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            SetPixel(x, y, rim ? outline : fill);
        }
}

void PictureCanvas::AddText(std::string text, const CRect& rect, unsigned format)
{
    CRect r = rect;
    r.OffsetRect(m_ox, m_oy);
    // Text is not drawn here. Its rectangle is kept in raster coordinates with the clip in force,
    // or an empty rectangle when unclipped, for whoever takes the texts.
    m_texts.push_back({std::move(text), r, format, m_clipped ? m_clip : CRect()});
}

std::vector<PictureText> PictureCanvas::TakeTexts()
{
    // Moves the list out and leaves it empty, so each text is handed over once.
    return std::exchange(m_texts, {});
}

} // namespace kernels
