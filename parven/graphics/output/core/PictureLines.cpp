// Plotting, hidden lines, grid and object lines of the pictures (see
// PictureLines.h).
#include "parven/graphics/output/core/PictureLines.h"

#include "common/kernels/picture/QuadIsolines.h"
#include "parven/model/mesh/FillColumns.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// A segment's ends as the walk takes them: the upper one first (the left
// one on a row), each coordinate within +-1e9.
void OrderSegmentEnds(double& x0, double& y0, double& x1, double& y1)
{
    // After the swap the end with the smaller y comes first, and on a row the one with the smaller
    // x.
    if (y1 < y0 || (y1 == y0 && x1 < x0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Keeps every coordinate within int range, so the int casts in WalkSegment and PlotAxisRun
    // cannot overflow.
    const auto limit = [](double v) { return std::clamp(v, -1e9, 1e9); };
    x0 = limit(x0);
    x1 = limit(x1);
    y0 = limit(y0);
    y1 = limit(y1);
}

} // namespace

PictureLines::PictureLines(kernels::PictureCanvas& canvas, int width, int height,
                           const std::vector<PictureTriangle>& triangles, const kernels::EscCheck& esc)
    : m_canvas(canvas), m_width(width), m_height(height), m_triangles(triangles), m_esc(esc),
      m_plotter(canvas, esc)
{
}

// Builds one polygon per triangle with the same index and the same screen bounds, so the remover
// can test depth against each triangle.
void PictureLines::BuildPolygonRectTree()
{
    m_polygons.resize(m_triangles.size());
    for (std::size_t n = 0; n < m_triangles.size(); ++n) {
        const PictureTriangle& t = m_triangles[n];
        kernels::HiddenLinePolygon& p = m_polygons[n];
        p.a = t.a;
        p.b = t.b;
        p.c = t.c;
        // A triangle is a quad whose last two corners coincide.
        for (int k = 0; k < 4; ++k) {
            p.corners[k][0] = static_cast<float>(t.sx[std::min(k, 2)]);
            p.corners[k][1] = static_cast<float>(t.sy[std::min(k, 2)]);
        }
        p.xmin = t.XMin();
        p.xmax = t.XMax();
        p.ymin = t.YMin();
        p.ymax = t.YMax();
        p.zmin = t.ZMin();
        p.zmax = t.ZMax();
    }
    // From here on DrawHiddenLineSegment goes through the remover.
    m_remover.Build(m_polygons, m_width, m_height);
    m_hiding = true;
}

template <class Visit> void PictureLines::WalkSegment(double x0, double y0, double x1, double y1, Visit&& visit) const
{
    OrderSegmentEnds(x0, y0, x1, y1);
    // Since ordering makes y1 >= y0, this tests whether the segment is flatter than steep. x then
    // steps from trunc(x0) toward x1, left or right, and never reaches x1. For example, (0.5,0) to
    // (3.2,1) visits x = 0..3, all at y = 0. Truncation rounds toward zero, not down, for negative
    // coordinates.
    if (y1 - y0 < std::fabs(x1 - x0)) {
        const double slope = (y1 - y0) / (x1 - x0);
        const double step = x1 > x0 ? 1.0 : -1.0;
        for (double x = std::trunc(x0); x1 > x0 ? x < x1 : x > x1; x += step)
            visit(static_cast<int>(x), static_cast<int>(std::trunc(y0 + (x - x0) * slope)));
    } else {
        // The slope is 0 only when the segment has zero length; such a segment visits at most the
        // one pixel at trunc(y0).
        const double slope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0.0;
        for (double y = std::trunc(y0); y < y1; y += 1.0)
            visit(static_cast<int>(std::trunc(x0 + (y - y0) * slope)), static_cast<int>(y));
    }
}

void PictureLines::PlotSegment(double x0, double y0, double x1, double y1)
{
    // Polled once per segment, so a long run of segments can still be stopped.
    kernels::PollEsc(m_esc);
    if (m_edgeMap) {
        int n = 0, v = 0;
        WalkSegment(x0, y0, x1, y1, [&](int x, int y) {
            ++n;
            v += IsEdgePixel(x, y) ? 1 : 0;
        });
        // Sets how many visited pixels must be edge pixels: 1 of 1, 2 of 2, 3 of 3 or 4, n - 2 up
        // to 8, then all but max(3, n/10). For example, 20 pixels need 17, and 50 need 45.
        const int need = n == 1 ? 1 : n == 2 ? 2 : n <= 4 ? 3 : n <= 8 ? n - 2 : n - std::max(3, n / 10);
        if (n == 0 || v < need)
            return;
    }
    const kernels::LinePen pen = m_plotter.Pen();
    // A wide pen draws a dot per pixel through the plotter, which does its own clipping.
    if (pen.width > 1) {
        WalkSegment(x0, y0, x1, y1, [&](int x, int y) { m_plotter.PlotDot(x, y); });
        return;
    }
    // One pixel a dot, written straight into the raster within the visible
    // rectangle: the pen, clip and raster are read once for the segment.
    const CRect v = m_canvas.VisibleRect();
    const kernels::RasterView raster = m_canvas.Raster();
    const CPoint origin = m_canvas.Origin();
    const std::uint32_t pixel = kernels::PixelOf(pen.colour);
    // Rows and columns are filled as one run; every other segment is clipped pixel by pixel below.
    if (PlotAxisRun(x0, y0, x1, y1, v, raster, origin, pixel))
        return;
    WalkSegment(x0, y0, x1, y1, [&](int x, int y) {
        if (x >= v.left && x < v.right && y >= v.top && y < v.bottom)
            raster.pixels[static_cast<std::ptrdiff_t>(y + origin.y) * raster.stride + (x + origin.x)] = pixel;
    });
}

bool PictureLines::PlotAxisRun(double x0, double y0, double x1, double y1, const CRect& visible,
                              const kernels::RasterView& raster, CPoint origin, std::uint32_t pixel) const
{
    OrderSegmentEnds(x0, y0, x1, y1);
    // Along a row WalkSegment steps x from trunc(x0) while below x1, along
    // a column y from trunc(y0) while below y1, the other coordinate
    // staying at its truncated start: the run [trunc(start), ceil(end)).
    const bool alongRow = y0 == y1 && x0 < x1;
    // A zero-length segment is neither, so it falls back to WalkSegment.
    if (!alongRow && !(x0 == x1 && y0 < y1))
        return false;
    const int fixed = static_cast<int>(std::trunc(alongRow ? y0 : x0));
    int from = static_cast<int>(std::trunc(alongRow ? x0 : y0));
    // The end is rounded up to match WalkSegment's stop: x0 = 2.5 and x1 = 6.2 give pixels 2..6,
    // and x1 = 6.0 gives 2..5.
    int to = static_cast<int>(std::ceil(alongRow ? x1 : y1));
    if (alongRow) {
        // Returns true even when the run lies wholly outside the clip, since the segment counts as
        // handled.
        if (fixed < visible.top || fixed >= visible.bottom)
            return true;
        from = std::max(from, static_cast<int>(visible.left));
        to = std::min(to, static_cast<int>(visible.right));
        std::uint32_t* row = raster.pixels + static_cast<std::ptrdiff_t>(fixed + origin.y) * raster.stride + origin.x;
        if (from < to)
            std::fill(row + from, row + to, pixel);
        return true;
    }
    if (fixed < visible.left || fixed >= visible.right)
        return true;
    from = std::max(from, static_cast<int>(visible.top));
    to = std::min(to, static_cast<int>(visible.bottom));
    for (int y = from; y < to; ++y)
        raster.pixels[static_cast<std::ptrdiff_t>(y + origin.y) * raster.stride + (fixed + origin.x)] = pixel;
    return true;
}

bool PictureLines::IsEdgePixel(int x, int y) const
{
    const PixelTriangleMap& map = *m_edgeMap;
    // Tests three pixels in a line. A missing triangle (an empty pixel or the image edge) or a
    // change of colour counts as an edge. Otherwise the depth steps d1 and d2 must differ by more
    // than 0.002 of their summed sizes: d1 = 1 and d2 = 1.01 give 0.01 > 0.00402, an edge.
    auto kink = [&](int px, int py, int cx, int cy, int nx, int ny) {
        const std::int32_t p = map.At(px, py), c = map.At(cx, cy), n = map.At(nx, ny);
        if (p < 0 || c < 0 || n < 0)
            return true;
        const PictureTriangle& tp = m_triangles[static_cast<std::size_t>(p)];
        const PictureTriangle& tc = m_triangles[static_cast<std::size_t>(c)];
        const PictureTriangle& tn = m_triangles[static_cast<std::size_t>(n)];
        if (tp.colour != tc.colour || tc.colour != tn.colour)
            return true;
        const double d1 = tc.DepthAt(cx, cy) - tp.DepthAt(px, py);
        const double d2 = tn.DepthAt(nx, ny) - tc.DepthAt(cx, cy);
        return 0.002 * (std::fabs(d1) + std::fabs(d2)) < std::fabs(d1 - d2);
    };
    return kink(x - 1, y, x, y, x + 1, y) || kink(x, y - 1, x, y, x, y + 1);
}

void PictureLines::DrawHiddenLineSegment(double x0, double y0, double z0, double x1, double y1, double z1)
{
    // Segments shorter than 0.01 (x plus y distance) are dropped.
    if (std::fabs(x1 - x0) + std::fabs(y1 - y0) < 0.01)
        return;
    // Drops segments that lie wholly left of, above, right of or below the image.
    if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) > m_width || std::min(y0, y1) > m_height)
        return;
    if (!m_hiding) {
        PlotSegment(x0, y0, x1, y1);
        return;
    }
    // The visible pieces come back through PlotSegment, so the edge test still applies to each of
    // them.
    m_remover.DrawHiddenLineSegment(x0, y0, z0, x1, y1, z1,
                                    [&](double a, double b, double c, double d) { PlotSegment(a, b, c, d); });
}

void DrawLinesInBands(kernels::PictureCanvas& canvas, int width, int height,
                      const std::vector<PictureTriangle>& triangles, int margin, const kernels::EscCheck& esc,
                      kernels::ThreadTeam* team, const std::function<void(PictureLines&)>& draw)
{
    // Bands of at least 32 rows, one to a thread: every band looks at every
    // triangle.
    const CRect visible = canvas.VisibleRect();
    const int rows = visible.Height();
    // One band per thread, each at least 32 rows: 200 rows with 8 threads give 6 bands.
    const int bands = team ? std::min(team->ThreadLimit(), rows / 32) : 1;
    // With one band the lines draw on the whole canvas and poll esc themselves.
    if (bands <= 1) {
        PictureLines lines(canvas, width, height, triangles, esc);
        draw(lines);
        return;
    }
    // Each band canvas starts from the caller's clip and narrows it to its own rows, in raster
    // coordinates, so the bands never write the same pixel.
    const kernels::ClipState clip = canvas.SaveClip();
    const CPoint origin = canvas.Origin();
    kernels::ForEachPiece(bands, 1, team, esc, [&](kernels::Index band, kernels::Index) {
        // The product is taken in long long so large row counts cannot overflow before the
        // division.
        const int top = visible.top + static_cast<int>(static_cast<long long>(rows) * band / bands);
        const int bottom = visible.top + static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands);
        kernels::PictureCanvas rowsOnly(canvas.Raster());
        rowsOnly.SetOrigin(origin.x, origin.y);
        rowsOnly.RestoreClip(clip);
        rowsOnly.IntersectClip(CRect(0, top + origin.y, canvas.Raster().width, bottom + origin.y));
        // The lines get an empty Esc check, so only the calling thread polls esc.
        PictureLines lines(rowsOnly, width, height, triangles, {});
        lines.SetRowBand(top, bottom, margin);
        draw(lines);
    });
}

void DrawFaceGridLines(PictureLines& lines, int showStage, const kernels::LinePen& pen)
{
    lines.SetPen(pen);
    lines.SetEdgeTest(nullptr);
    // Stage 1 draws all three edges of each triangle; other stages skip edge 2 -> 0.
    const int edges = showStage == 1 ? 3 : 2;
    for (const PictureTriangle& t : lines.Triangles()) {
        // Skipping here keeps every band's segment order the same while it leaves out triangles
        // the band cannot reach.
        if (!lines.Reaches(t))
            continue;
        for (int e = 0; e < edges; ++e) {
            const int f = (e + 1) % 3;
            lines.DrawHiddenLineSegment(t.sx[e], t.sy[e], t.sz[e], t.sx[f], t.sy[f], t.sz[f]);
        }
    }
}

} // namespace parven

namespace parven {

void DrawIsolines(PictureLines& lines, const PictureRanges& ranges, const kernels::EscCheck& esc)
{
    const LevelRange& r = ranges.temperature; // the flux range while exchanged
    kernels::IsolineStyle style;
    style.lower = r.lower;
    style.upper = r.upper;
    style.inc = r.inc;
    style.inc2 = r.inc2;
    style.firstPen = r.firstPen;
    style.secondPen = r.secondPen;
    style.clamped = true;
    // The single value is a temperature: never among the flux levels.
    style.singleValue = ranges.singleValue;
    // With isofluxes the single value is drawn with a black pen of width 0 instead of
    // ranges.singlePen.
    style.singlePen = ranges.isoflux ? kernels::LinePen{kernels::kBlack, 0} : ranges.singlePen;
    lines.SetEdgeTest(nullptr);
    auto pen = [&](const kernels::LinePen& p) { lines.SetPen(p); };
    auto segment = [&](const kernels::BandVertex& a, const kernels::BandVertex& b) {
        lines.DrawHiddenLineSegment(a.x, a.y, a.z, b.x, b.y, b.z);
    };
    for (const PictureTriangle& t : lines.Triangles()) {
        const float* v = ranges.isoflux ? t.flux : t.temperature;
        // Only temperature triangles are skipped for a missing value, tested at the first corner;
        // flux triangles are always drawn when the band reaches them.
        if ((!ranges.isoflux && v[0] == kNoPictureValue) || !lines.Reaches(t))
            continue;
        // The triangle as a quad whose last two corners coincide.
        const kernels::BandVertex c[4] = {{t.sx[0], t.sy[0], t.sz[0], v[0]},
                                          {t.sx[1], t.sy[1], t.sz[1], v[1]},
                                          {t.sx[2], t.sy[2], t.sz[2], v[2]},
                                          {t.sx[2], t.sy[2], t.sz[2], v[2]}};
        // The repeated last corner lets the quad kernel draw the triangle.
        kernels::DrawQuadIsolines(c, style, pen, segment, esc);
    }
}

} // namespace parven
