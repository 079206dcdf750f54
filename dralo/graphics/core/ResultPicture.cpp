// The picture of the calculated section (see ResultPicture.h): its order,
// the fills and the lines over the triangles.
#include "dralo/graphics/core/ResultPicture.h"

#include "common/kernels/picture/FlowRoundOff.h"
#include "dralo/graphics/core/Contours.h"
#include "dralo/graphics/core/PictureLegend.h"
#include "dralo/graphics/core/PictureOverlays.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dralo {

namespace {

using kernels::FillBrush;
using kernels::LineStyle;
using kernels::PictureCanvas;

// The value a contour pass uses: temperature and flux come from the mesh points, heat flow from
// each triangle's own corner values.
enum class ValueKind { Temperature, Flux, Flow };

// The corners of a triangle with the values of the kind; a heat-flow value
// within `tolerance` of a level of the increment lies on it.
ContourTriangle CornersOf(const ResultTriangle& t, const ResultPoint* p[3], ValueKind kind, double inc,
                          double tolerance)
{
    ContourTriangle c;
    for (std::size_t k = 0; k < 3; ++k) {
        // Flow values pass through OnFlowLevel with the increment and tolerance; for the other
        // kinds, inc and tolerance are ignored.
        const double value = kind == ValueKind::Temperature ? p[k]->temperature
                             : kind == ValueKind::Flux      ? p[k]->flux
                                                            : kernels::OnFlowLevel(t.flow[k], inc, tolerance);
        // Corners keep mesh coordinates; the drawing helpers apply the mapping.
        c[k] = {double(p[k]->x), double(p[k]->y), value};
    }
    return c;
}

// The tolerance of the heat-flow values: the run's object divergence of the
// heat flowing through the section (the spread of the values).
double FlowValueTolerance(const MeshResults& r, double objectDivergence)
{
    // The first flow seeds both ends of the spread. With no triangles the spread is 0.
    double low = 0, high = 0;
    bool any = false;
    for (const ResultTriangle& t : r.triangles)
        for (float f : t.flow) {
            low = any ? std::min(low, double(f)) : f;
            high = any ? std::max(high, double(f)) : f;
            any = true;
        }
    return kernels::FlowTolerance(high - low, objectDivergence);
}

// Draws the passes of one picture. It holds references, so the canvas, sources, mapping, esc check
// and outcome must outlive it. The visible triangles found on the first pass are reused by every
// later one, which therefore share one mapping.
class Painter {
  public:
    Painter(PictureCanvas& canvas, const PictureSources& src, const PictureMapping& map,
            const kernels::EscCheck& esc, PictureOutcome& outcome)
        : m_canvas(canvas), m_src(src), m_map(map), m_esc(esc), m_outcome(outcome)
    {
    }

    void FillBitmap();
    void FillMaterials();
    void UnmeshedZones();
    void Contours(ValueKind kind, bool bands);
    void Mesh();
    void ObjectLines();

  private:
    // Visits the triangles the picture draws, asking esc every 100.
    template <class Visit> void VisibleTriangles(Visit&& visit);
    void FindVisible();
    void Levels(const ContourTriangle& t, ValueKind kind, bool bands, BandSampler* sampler);
    void Line(const ContourTriangle& t, double v, double inc, double second, const LineStyle& first,
              const LineStyle& main);

    PictureCanvas& m_canvas;
    const PictureSources& m_src;
    const PictureMapping& m_map;
    const kernels::EscCheck& m_esc;
    PictureOutcome& m_outcome;
    // Reused by every band polygon, so its storage carries over between triangles.
    std::vector<CPoint> m_polygon;
    // The triangles not culled, found once for all the passes: all of them,
    // or those numbered in m_visible.
    bool m_visibleFound = false;
    bool m_allVisible = false;
    std::vector<std::uint32_t> m_visible;
};

// A triangle is culled when its three corners lie beyond one side of the
// visible range: the sides each point lies beyond are found once.
void Painter::FindVisible()
{
    const MeshResults& r = m_src.results;
    // One mask per point, so each point is tested once, however many triangles share it.
    std::vector<std::uint8_t> beyond(r.points.size());
    for (std::size_t k = 0; k < r.points.size(); ++k)
        beyond[k] = m_map.Beyond(r.points[k]);
    const auto culled = [&](const ResultTriangle& t) {
        // The AND keeps a side bit only when all three corners lie beyond that side. A triangle
        // whose corners lie beyond different sides is kept.
        return (beyond[static_cast<std::size_t>(t.v[0])] & beyond[static_cast<std::size_t>(t.v[1])] &
                beyond[static_cast<std::size_t>(t.v[2])]) != 0;
    };
    // Room for all, of which only the part written takes memory.
    m_visible.reserve(r.triangles.size());
    for (std::uint32_t n = 0; n < r.triangles.size(); ++n) {
        if ((n + 1) % 100 == 0)
            kernels::PollEsc(m_esc);
        if (!culled(r.triangles[n]))
            m_visible.push_back(n);
    }
    m_visibleFound = true;
    m_allVisible = m_visible.size() == r.triangles.size();
    // With nothing culled, the list is dropped and the passes walk the triangles directly.
    if (m_allVisible)
        m_visible = {};
}

template <class Visit> void Painter::VisibleTriangles(Visit&& visit)
{
    if (!m_visibleFound)
        FindVisible();
    const MeshResults& r = m_src.results;
    const auto draw = [&](const ResultTriangle& t) {
        visit(t, r.points[static_cast<std::size_t>(t.v[0])], r.points[static_cast<std::size_t>(t.v[1])],
              r.points[static_cast<std::size_t>(t.v[2])]);
    };
    // k counts the triangles visited, so esc is asked every 100th one.
    std::size_t k = 0;
    if (m_allVisible) {
        for (const ResultTriangle& t : r.triangles) {
            if (++k % 100 == 0)
                kernels::PollEsc(m_esc);
            draw(t);
        }
        return;
    }
    for (std::uint32_t n : m_visible) {
        if (++k % 100 == 0)
            kernels::PollEsc(m_esc);
        draw(r.triangles[n]);
    }
}

void Painter::FillBitmap()
{
    const BitmapModel& m = m_src.model;
    // The rows and columns of bitmap pixels covering the visible mesh range (16 units a pixel),
    // clamped to the bitmap. r1 is the last row drawn; c1 is one column past the last.
    const int r0 = std::max(0, m_map.ymin / 16), r1 = std::min(m.height - 1, m_map.ymax / 16 + 1);
    const int c0 = std::max(0, m_map.xmin / 16), c1 = std::min(m.width, m_map.xmax / 16 + 2);
    for (int row = r0; row <= r1; ++row) {
        // esc is asked on each row whose number is divisible by 100.
        if (row % 100 == 0)
            kernels::PollEsc(m_esc);
        int i0 = c0;
        // A row is filled as runs of equal colour, one quad per run: colours 1, 1, 2 give quads
        // over pixels 0 to 2 and 2 to 3.
        while (i0 < c1) {
            const std::uint8_t colour = m.pixels[static_cast<std::size_t>(PixelIndex(m, i0, row))];
            int i1 = i0 + 1;
            while (i1 < c1 && m.pixels[static_cast<std::size_t>(PixelIndex(m, i1, row))] == colour)
                ++i1;
            // b is the run's far corner, one past its last pixel and one row down.
            const CPoint a = m_map.Map(16.0 * i0, 16.0 * row), b = m_map.Map(16.0 * i1, 16.0 * (row + 1));
            const CPoint quad[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
            m_canvas.FillPolygon(quad, FillBrush::Solid(m.colours[colour].displayColour));
            i0 = i1;
        }
    }
}

void Painter::FillMaterials()
{
    // last starts at -1. The brush is rebuilt only when a triangle's pattern differs from the one
    // before.
    int last = -1;
    FillBrush brush;
    VisibleTriangles(
        [&](const ResultTriangle& t, const ResultPoint& a, const ResultPoint& b, const ResultPoint& c) {
            const int patt = m_src.model.colours[t.colour].patt;
            if (patt != last) {
                const common::CPattern& p = m_src.patterns.Get(patt);
                brush = FillBrush::Pattern(p.rows, p.firstColour, p.secondColour);
                last = patt;
            }
            const CPoint poly[3] = {m_map.Map(a.x, a.y), m_map.Map(b.x, b.y), m_map.Map(c.x, c.y)};
            m_canvas.FillPolygon(poly, brush);
        });
}

// The position of a border point along the bitmap's border, clockwise on
// the screen from the top left corner; negative off the border.
double BorderPosition(double x, double y, double w, double h)
{
    // Positions run 0 to w along the top, w to w + h down the right, w + h to 2w + h leftwards
    // along the bottom, then up the left. With w 10 and h 5, (10, 3) is at 13 and (4, 5) at 21.
    // Each corner gets the position where its two sides meet.
    if (y == 0)
        return x;
    if (x == w)
        return w + y;
    if (y == h)
        return w + h + (w - x);
    if (x == 0)
        return 2 * w + h + (h - y);
    return -1;
}

// Closes an outline that ends on the bitmap's border: clockwise along the
// border (the zone on the right hand) from its end back to its start.
void CloseAlongBorder(std::vector<CPoint>& outline, const ResultPoint& start, const ResultPoint& end,
                      const BitmapModel& m, const PictureMapping& map)
{
    const double w = 16.0 * m.width, h = 16.0 * m.height, perimeter = 2 * (w + h);
    const double from = BorderPosition(end.x, end.y, w, h), to = BorderPosition(start.x, start.y, w, h);
    // Nothing is added when either end is off the border or the two ends coincide.
    if (from < 0 || to < 0 || (start.x == end.x && start.y == end.y))
        return;
    outline.push_back(map.Map(end.x, end.y));
    // span is the clockwise distance from the end to the start. With w 10 and h 5, an end at (10,
    // 3) is at 13 and a start at (0, 2) at 28, so span is 15. The corners at 15 and 25 lie 2 and
    // 12 along, so (10, 5) and (0, 5) follow the end, and the polygon closes back to the start.
    const double span = std::fmod(to - from + perimeter, perimeter);
    // Each corner row holds its border position, then its mesh x and y.
    const double corners[4][3] = {{w, w, 0}, {w + h, w, h}, {2 * w + h, 0, h}, {0, 0, 0}};
    std::vector<std::pair<double, CPoint>> passed;
    for (const auto& c : corners) {
        const double along = std::fmod(c[0] - from + perimeter, perimeter);
        if (along > 0 && along < span)
            passed.emplace_back(along, map.Map(c[1], c[2]));
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : passed)
        outline.push_back(p.second);
}

// The zones that are not meshed, in the band colour of their temperature:
// their border edges chained into outlines, start to end, an outline that
// meets the bitmap's border closed along it.
void Painter::UnmeshedZones()
{
    const MeshResults& r = m_src.results;
    const DisplaySettings& d = m_src.model.display;
    const auto& edges = r.zoneBorders;
    // The edge that starts where another ends (edges.size(): none).
    auto following = [&edges](std::size_t e) {
        // lower_bound needs zoneBorders sorted by start. It finds the first edge starting where e
        // ends, so when several edges start there, the first in order is taken.
        const auto next =
            std::lower_bound(edges.begin(), edges.end(), edges[e].end,
                             [](const RadiationEdge& x, std::int32_t start) { return x.start < start; });
        return next == edges.end() || next->start != edges[e].end
                   ? edges.size()
                   : static_cast<std::size_t>(next - edges.begin());
    };
    // An outline that meets the bitmap's border is followed from its first
    // edge: one whose start no edge ends at. Starting in its middle would cut
    // it into pieces, each closed on its own.
    std::vector<bool> followsAnother(edges.size(), false);
    // An edge reached from another edge is not the head of an outline.
    for (std::size_t e = 0; e < edges.size(); ++e)
        if (const std::size_t next = following(e); next < edges.size())
            followsAnother[next] = true;
    std::vector<std::size_t> order;
    order.reserve(edges.size());
    // Heads go first, so each open outline is followed from its first edge. Closed loops, where
    // every edge follows another, are started in the second pass.
    for (bool heads : {true, false})
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (followsAnother[e] != heads)
                order.push_back(e);
    std::vector<bool> visited(edges.size(), false);
    std::vector<CPoint> outline;
    for (const std::size_t first : order) {
        if (visited[first])
            continue;
        const ColourRecord& col = m_src.model.colours[edges[first].colour];
        outline.clear();
        std::size_t e = first;
        // Following stops at an edge with no successor, or at one already visited, such as a
        // loop's first edge.
        for (;;) {
            visited[e] = true;
            const ResultPoint& p = r.points[static_cast<std::size_t>(edges[e].start)];
            outline.push_back(m_map.Map(p.x, p.y));
            const std::size_t next = following(e);
            if (next == edges.size() || visited[next])
                break;
            e = next;
        }
        // An outline whose last end is not its first start meets the border and is closed along
        // it.
        if (edges[e].end != edges[first].start)
            CloseAlongBorder(outline, r.points[std::size_t(edges[first].start)],
                             r.points[std::size_t(edges[e].end)], m_src.model, m_map);
        const double t = ZoneTemperature(col);
        // A zone is not filled when its temperature lies outside the display range, when the step
        // is not positive, or when the outline has under three points.
        if (outline.size() < 3 || t < d.tmin || t > d.tmax || !(d.tin1 > 0))
            continue;
        // The zone takes the band its temperature falls in: 17.3 with step 5 gives level 15.
        const double level = std::floor(t / d.tin1) * d.tin1;
        m_canvas.FillPolygon(outline, FillBrush::Solid(RangeBandColour(m_src.scale, level, d.tmin, d.tmax)));
    }
}

void Painter::Line(const ContourTriangle& t, double v, double inc, double second, const LineStyle& first,
                   const LineStyle& main)
{
    // f is the fractional part of |v / second|. A level within 0.0001 of a multiple of the second
    // increment takes the main pen if that pen has width: with second 10, level 20 is a main line
    // and 15 a first-pen line.
    const double f = std::fabs(v / second) - std::floor(std::fabs(v / second));
    const bool isMain = (f < 0.0001 || f > 0.9999) && main.width > 0;
    const LineStyle& pen = isMain ? main : first;
    // A pen of width 0 draws nothing.
    if (pen.width > 0)
        DrawLevelLine(m_canvas, t, v, inc, m_map, pen);
}

// No level of the increment crosses a triangle whose values lie between
// two neighbouring levels: the one level below them (a level of the range
// is never above them) is not met, not even nudged.
bool NoLevelCrosses(double vmin, double vmax, double inc)
{
    // With vmin 12, vmax 14 and inc 5, both floor to 2 and level 10 is below 12, so no level
    // crosses. With vmin 10, the level equals vmin and the triangle is still drawn.
    const double below = std::floor(vmin / inc);
    return below == std::floor(vmax / inc) && below * inc < vmin;
}

void Painter::Levels(const ContourTriangle& t, ValueKind kind, bool bands, BandSampler* sampler)
{
    const DisplaySettings& d = m_src.model.display;
    const double vmin = std::min({t[0].value, t[1].value, t[2].value});
    const double vmax = std::max({t[0].value, t[1].value, t[2].value});
    // The step by kind: qin1 for flow, qic1 for flux, tin1 for temperature.
    const double inc = kind == ValueKind::Flow ? d.qin1 : kind == ValueKind::Flux ? d.qic1 : d.tin1;
    // The set-temperature line tsin is drawn only in line mode, only with width lwts of at least
    // 1, and only on triangles whose values reach it.
    const bool tempLine =
        !bands && kind == ValueKind::Temperature && d.lwts >= 1 && d.tsin >= vmin && d.tsin <= vmax;
    // Line mode skips triangles that no level crosses, drawing only the set-temperature line on
    // them.
    if (!bands && inc > 0 && NoLevelCrosses(vmin, vmax, inc)) {
        if (tempLine)
            DrawLevelLine(m_canvas, t, d.tsin, inc, m_map, LineStyle{COLORREF(d.lcts), d.lwts});
        return;
    }
    // Band mode first tries sampling the triangle pixel by pixel. It falls back to polygons when
    // there are too many levels or when SampleBandTriangle returns false.
    if (sampler) {
        // Sampled only with levels well within the limit, which the
        // polygons below enforce.
        const double lower = kind == ValueKind::Flux ? d.qmin : d.tmin,
                     upper = kind == ValueKind::Flux ? d.qmax : d.tmax;
        // Flux and temperature spans are clipped to the display limits; flow spans are not.
        const double span =
            kind == ValueKind::Flow ? vmax - vmin : std::min(vmax, upper) - std::max(vmin, lower);
        if (span / inc < kMaxTriangleLevels - 2 && SampleBandTriangle(m_canvas, t, m_map, *sampler))
            return;
    }
    LevelRange levels;
    if (kind == ValueKind::Flow) {
        levels = FlowLevels(vmin, vmax, inc);
        // Once any triangle has too many flow levels, the flag stays set.
        m_outcome.flowIncrementTooSmall = m_outcome.flowIncrementTooSmall || levels.tooMany;
    } else if (kind == ValueKind::Flux) {
        levels = RangeLevels(vmin, vmax, d.qmin, d.qmax, inc, bands);
    } else {
        levels = RangeLevels(vmin, vmax, d.tmin, d.tmax, inc, bands);
    }
    const LineStyle t1{COLORREF(d.crt1), d.wit1}, t2{COLORREF(d.crt2), d.wit2};
    const LineStyle q1{COLORREF(d.crq1), d.wiq1}, q2{COLORREF(d.crq2), d.wiq2};
    for (long k = 0; k < levels.count; ++k) {
        const double v = levels.first + k * inc;
        if (!bands) {
            if (kind == ValueKind::Flow)
                Line(t, v, inc, d.qin2, q1, q2);
            else
                Line(t, v, inc, d.tin2, t1, t2);
            continue;
        }
        // The colour of the band at level v: flow uses both increments, the other kinds the colour
        // scale and the display range.
        const COLORREF colour = kind == ValueKind::Flow   ? FlowBandColour(v, d.qin1, d.qin2)
                                : kind == ValueKind::Flux ? RangeBandColour(m_src.scale, v, d.qmin, d.qmax)
                                                          : RangeBandColour(m_src.scale, v, d.tmin, d.tmax);
        // BandPolygon writes the outline for level v into m_polygon. Fewer than three points are
        // not filled.
        BandPolygon(t, v, inc, m_map, m_polygon);
        if (m_polygon.size() >= 3)
            m_canvas.FillPolygon(m_polygon, FillBrush::Solid(colour));
    }
    // Drawn after the level lines, so it lies over them.
    if (tempLine)
        DrawLevelLine(m_canvas, t, d.tsin, inc, m_map, LineStyle{COLORREF(d.lcts), d.lwts});
}

void Painter::Contours(ValueKind kind, bool bands)
{
    // Small triangles take their bands pixel by pixel.
    const DisplaySettings& d = m_src.model.display;
    // A sampler is made only for bands, from the same limits and steps as the legend.
    std::optional<BandSampler> sampler;
    if (bands)
        sampler = kind == ValueKind::Flow   ? BandSampler::Flow(d.qin1, d.qin2)
                  : kind == ValueKind::Flux ? BandSampler::Range(m_src.scale, d.qmin, d.qmax, d.qic1)
                                            : BandSampler::Range(m_src.scale, d.tmin, d.tmax, d.tin1);
    // The flow tolerance takes a pass over all triangles, so it is found once per call, and only
    // for flow.
    const double tolerance = kind == ValueKind::Flow ? FlowValueTolerance(m_src.results, m_src.model.calc.mxod) : 0;
    VisibleTriangles(
        [&](const ResultTriangle& t, const ResultPoint& a, const ResultPoint& b, const ResultPoint& c) {
            // Triangles with zero flow at every corner are left out of flow contours.
            if (kind == ValueKind::Flow && t.flow[0] == 0 && t.flow[1] == 0 && t.flow[2] == 0)
                return;
            const ResultPoint* p[3] = {&a, &b, &c};
            // The sampler is passed as a pointer, null in line mode.
            Levels(CornersOf(t, p, kind, d.qin1, tolerance), kind, bands, sampler ? &*sampler : nullptr);
        });
}

void Painter::Mesh()
{
    const DisplaySettings& d = m_src.model.display;
    const LineStyle pen{COLORREF(d.crgr), d.wigr};
    VisibleTriangles(
        [&](const ResultTriangle&, const ResultPoint& a, const ResultPoint& b, const ResultPoint& c) {
            // The first point repeats so the polyline closes the triangle.
            const CPoint p[4] = {m_map.Map(a.x, a.y), m_map.Map(b.x, b.y), m_map.Map(c.x, c.y),
                                 m_map.Map(a.x, a.y)};
            m_canvas.DrawPolyline(p, pen);
        });
}

void Painter::ObjectLines()
{
    const DisplaySettings& d = m_src.model.display;
    const LineStyle pen{COLORREF(d.crob), d.wiob};
    VisibleTriangles(
        [&](const ResultTriangle& t, const ResultPoint& a, const ResultPoint& b, const ResultPoint& c) {
            const CPoint p[3] = {m_map.Map(a.x, a.y), m_map.Map(b.x, b.y), m_map.Map(c.x, c.y)};
            for (int k = 0; k < 3; ++k) {
                // Bit k of contour marks edge k to k + 1 as an object line; edge 2 wraps back to
                // corner 0.
                if (t.contour & (1 << k)) {
                    m_canvas.DrawLine(p[k], p[(k + 1) % 3], pen);
                    m_canvas.DrawLine(p[(k + 1) % 3], p[k], pen);
                }
            }
        });
}

} // namespace

float ZoneTemperature(const ColourRecord& colour)
{
    // Simple boundary conditions keep their temperature in temp, all other types in tair.
    return colour.type == BC_SIMPL ? colour.temp : colour.tair;
}

PictureOutcome DrawResultPicture(kernels::PictureCanvas& canvas, const PictureSources& src,
                                 const PictureOptions& options, PictureView& view,
                                 const kernels::PicturePanes& panes, int fontSize,
                                 const kernels::EscCheck& esc)
{
    PictureOutcome outcome;
    // The pane is cleared to white before the clip is saved.
    canvas.FillRect(panes.picture, FillBrush::Solid(kernels::kWhite));
    const kernels::ClipState clip = canvas.SaveClip();
    // The legend is drawn first. The clip is then narrowed to the picture pane, shifted by the
    // canvas origin, so the picture cannot paint over the legend.
    if (options.LegendShown()) {
        DrawPictureLegend(canvas, src, options.fill, panes.legend);
        CRect drawing = panes.picture;
        drawing.OffsetRect(canvas.Origin().x, canvas.Origin().y);
        canvas.IntersectClip(drawing);
    }
    // Snapping may change the view. The outcome records whether it snapped, and holds the mapping
    // that every pass uses.
    outcome.snappedToTotal = ComputeMapping(view, src.model.width, src.model.height, options.TotalMargin(),
                                            panes.picture, outcome.mapping);
    Painter paint(canvas, src, outcome.mapping, esc, outcome);
    // The fill goes first, and each later pass draws over the earlier ones in turn: mesh,
    // isotherms, flow lines, object lines, distances, call-outs.
    switch (options.fill) {
    case kFillBitmap:
        paint.FillBitmap();
        break;
    case kFillMaterial:
        paint.FillMaterials();
        break;
    case kFillTemp:
        // Unmeshed zones are filled before the bands, so the meshed triangles paint over any
        // overlap.
        paint.UnmeshedZones();
        paint.Contours(ValueKind::Temperature, true);
        break;
    case kFillFlux:
        paint.Contours(ValueKind::Flux, true);
        break;
    case kFillFlow:
        paint.Contours(ValueKind::Flow, true);
        break;
    default:
        break;
    }
    if (options.mesh)
        paint.Mesh();
    if (options.isotherms)
        paint.Contours(ValueKind::Temperature, false);
    if (options.flowLines)
        paint.Contours(ValueKind::Flow, false);
    if (options.objectLines)
        paint.ObjectLines();
    if (options.distances)
        DrawDistances(canvas, src.model, outcome.mapping, fontSize);
    // Call-outs need the legend flag and the bitmap fill, and are placed along the picture pane.
    if (options.legend && options.fill == kFillBitmap)
        DrawColourCallouts(canvas, src.model, outcome.mapping, panes.picture, fontSize);
    // Restores the clip saved before the legend, undoing the narrowing.
    canvas.RestoreClip(clip);
    return outcome;
}

} // namespace dralo
