// The temperature profile graph (see ProfileGraph.h).
#include "common/kernels/picture/ProfileGraph.h"

#include "common/kernels/picture/LegendLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kernels {

namespace {

constexpr COLORREF kBoundaryGrey = RGB(192, 192, 192);
constexpr COLORREF kCurveBlue = RGB(0, 0, 255);

// Any axis other than 0 or 1 reads k.
int LineIndex(const GridPoint& p, int axis)
{
    return axis == 0 ? p.i : (axis == 1 ? p.j : p.k);
}

// For example, from (2,3,4) with axis 1 and index 7, the result is (2,7,4).
GridPoint Along(const GridPoint& from, int axis, int index)
{
    GridPoint p = from;
    (axis == 0 ? p.i : (axis == 1 ? p.j : p.k)) = index;
    return p;
}

// The up to four cells around the line at cell index `cell` along its axis.
void CellsAround(const ProfileLine& line, int axis, int cell, int out[4][3])
{
    // u and v are the two other axes in increasing order: axis 0 gives 1 and 2, axis 1 gives 0 and
    // 2, and axis 2 gives 0 and 1.
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    const int p[3] = {line.a.i, line.a.j, line.a.k};
    // Offsets of -1 and 0 on u and v select the four cells that share the line's edge. For a line
    // along x at j=3, k=5 and cell 2, these are (2,2,4), (2,3,4), (2,3,5) and (2,2,5). At the
    // grid's border an index can be -1, which cellColour must accept.
    static constexpr int kAround[4][2] = {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}};
    for (int n = 0; n < 4; ++n) {
        out[n][axis] = cell;
        out[n][u] = p[u] + kAround[n][0];
        out[n][v] = p[v] + kAround[n][1];
    }
}

} // namespace

int ProfileLine::Axis() const
{
    // The first axis on which the points differ, tested in the order i, j, k.
    return a.i != b.i ? 0 : (a.j != b.j ? 1 : (a.k != b.k ? 2 : 0));
}

CPoint ProfileScales::ProfilePointToScreen(double position, double temperature) const
{
    // Each coordinate is scaled and offset, then turned into a pixel by TruncToPixel.
    return {TruncToPixel(position * positionScale + positionOffset),
            TruncToPixel(temperature * temperatureScale + temperatureOffset)};
}

ProfileLine HeldWithinGrid(ProfileLine line, const GridAxes& axes)
{
    for (GridPoint* p : {&line.a, &line.b}) {
        // Grid points run from 0 to n on each axis, so n is a valid index.
        p->i = std::clamp(p->i, 0, static_cast<int>(axes[0].n));
        p->j = std::clamp(p->j, 0, static_cast<int>(axes[1].n));
        p->k = std::clamp(p->k, 0, static_cast<int>(axes[2].n));
    }
    return line;
}

int PrepareProfileLine(ProfileLine& line, const GridAxes& axes)
{
    auto zero = [](const GridPoint& p) { return p.i == 0 && p.j == 0 && p.k == 0; };
    // Both points at the origin mean the line was never defined, so it is set to run along x
    // across the whole grid.
    if (zero(line.a) && zero(line.b))
        line.b.i = axes[0].n;
    line = HeldWithinGrid(line, axes);
    // The preset prefers k, then j, then i, which is the reverse of the order in Axis().
    return line.a.k != line.b.k ? 2 : (line.a.j != line.b.j ? 1 : 0);
}

bool DrawProfileGraph(PictureCanvas& canvas, int width, int height, const EscCheck& esc,
                      const ProfileLine& definedLine, const ProfileGraph& graph)
{
    const double w = width, h = height;
    const LineStyle black{kBlack, 1, false};

    PollEsc(esc);
    // A line kept from a larger grid runs within this one: its grid points
    // and coordinates exist.
    const ProfileLine line = HeldWithinGrid(definedLine, graph.axes);
    if (line.Empty())
        return false;

    PollEsc(esc);
    const int axis = line.Axis();
    const int ia = LineIndex(line.a, axis), ib = LineIndex(line.b, axis);
    const double pa = GridLineCoordinate(graph.axes, axis, ia), pb = GridLineCoordinate(graph.axes, axis, ib);
    ProfileScales s;
    // The span pa..pb is mapped to 80% of the width (1/1.25), with pa at 0.12w and pb at 0.92w. A
    // negative scale keeps pb on the right even when pb < pa.
    s.positionScale = w / ((pb - pa) * 1.25);
    s.positionOffset = 0.12 * w - pa * s.positionScale;

    PollEsc(esc);
    const double tmin = graph.lower, tmax = graph.upper;
    // Without a temperature span there is no scale: frame and title only, the
    // frame where the range would stand.
    const bool scaled = tmax > tmin;
    if (scaled) {
        // tmax lands at 0.08h and tmin at 0.08h + 0.8h = 0.88h. The negative scale makes
        // temperature rise upwards.
        s.temperatureScale = h / ((tmin - tmax) * 1.25);
        s.temperatureOffset = 0.08 * h - tmax * s.temperatureScale;
    } else {
        // Without a span, one degree takes 0.8h, so tmin sits at 0.88h and tmin+1 (top) at 0.08h.
        // The frame keeps its usual size.
        s.temperatureScale = -0.8 * h;
        s.temperatureOffset = 0.88 * h - tmin * s.temperatureScale;
    }
    const double top = scaled ? tmax : tmin + 1.0;

    PollEsc(esc);
    const CPoint axisA = s.ProfilePointToScreen(pa, tmin), axisB = s.ProfilePointToScreen(pb, tmin);
    canvas.DrawLine(s.ProfilePointToScreen(pb, tmin), s.ProfilePointToScreen(pb, top), black);
    canvas.DrawLine(axisA, s.ProfilePointToScreen(pa, top), black);
    if (scaled) {
        // Visits each multiple of inc from the first one at or above tmin up to tmax. For example,
        // tmin 12, tmax 30 and inc 5 give 15, 20, 25 and 30. Values are counted from the first to
        // avoid drift, and the loop stops when an increment too small no longer raises t.
        auto multiples = [&](double inc, auto&& visit) {
            if (!(inc > 0.0) || !std::isfinite(inc))
                return;
            const double first = std::ceil(tmin / inc) * inc;
            for (long long n = 0;; ++n) {
                if ((n & 255) == 255)
                    PollEsc(esc);
                const double t = first + static_cast<double>(n) * inc;
                if (t > tmax || (n > 0 && t <= first + (n - 1) * inc))
                    break;
                visit(t);
            }
        };
        // Plain ticks are 6 px long, left of the left axis. Labelled ticks are 12 px, with the
        // label right-aligned in a 50 px box ending 5 px before the axis.
        multiples(graph.inc, [&](double t) {
            const CPoint p = s.ProfilePointToScreen(pa, t);
            canvas.DrawLine({p.x - 6, p.y}, p, black);
        });
        const LineStyle grid{graph.gridPen.colour, std::max(1, graph.gridPen.width), false};
        multiples(graph.inc2, [&](double t) {
            const CPoint p = s.ProfilePointToScreen(pa, t);
            canvas.DrawLine({p.x - 12, p.y}, p, black);
            canvas.AddText(FormatFixed(t, graph.decimals), {p.x - 55, p.y - 10, p.x - 5, p.y + 10},
                           kTextRight | kTextVCenter | kTextSingleLine | kTextNoClip);
            if (graph.gridPen.width > 0)
                canvas.DrawLine(p, s.ProfilePointToScreen(pb, t), grid);
        });
    }

    PollEsc(esc);
    canvas.DrawLine(s.ProfilePointToScreen(pa, top), s.ProfilePointToScreen(pb, top), black);
    canvas.DrawLine(axisA, axisB, black);
    // The title box spans 12%..92% of the width over the top 6% of the height. The time is
    // right-aligned in the same box.
    const CRect titleRect(static_cast<int>(0.12 * w), 0, static_cast<int>(0.92 * w),
                          static_cast<int>(0.06 * h));
    if (graph.titleBelow) {
        // A one-line box centred on the height half way down from the axis.
        const int middle = (axisA.y + height) / 2;
        canvas.AddText(graph.title, {axisA.x, middle - 10, axisB.x, middle + 10},
                       kTextCenter | kTextVCenter | kTextSingleLine | kTextNoClip);
    } else {
        canvas.AddText(graph.title, titleRect, kTextLeft | kTextVCenter | kTextSingleLine);
    }
    canvas.AddText(graph.time, titleRect, kTextRight | kTextVCenter | kTextSingleLine);
    // The loop steps from ia towards ib and includes both ends. The break after n == ib stops it,
    // and ia never equals ib because the line is not empty.
    const int step = ib >= ia ? 1 : -1;
    for (int n = ia;; n += step) {
        const CPoint p = s.ProfilePointToScreen(GridLineCoordinate(graph.axes, axis, n), tmin);
        canvas.DrawLine(p, {p.x, p.y + graph.markLength}, black);
        if (graph.markNumber) {
            const int top = p.y + graph.markLength;
            canvas.AddText(graph.markNumber(axis, n), {p.x - 30, top, p.x + 30, top + 20},
                           kTextCenter | kTextSingleLine | kTextNoClip);
        }
        if (n == ib)
            break;
    }
    // Without a span, neither the boundaries nor the curve are drawn.
    if (!scaled)
        return true;

    // The curve, inside the graph area only.
    const CPoint corner1 = s.ProfilePointToScreen(pa, tmax), corner2 = s.ProfilePointToScreen(pb, tmin);
    const CPoint origin = canvas.Origin();
    const ClipState saved = canvas.SaveClip();
    // The destructor restores the saved clip on any exit, normal or by exception.
    struct Restore {
        PictureCanvas& canvas;
        ClipState state;
        ~Restore() { canvas.RestoreClip(state); }
    } restore{canvas, saved};
    const CRect area(std::min(corner1.x, corner2.x) + origin.x, std::min(corner1.y, corner2.y) + origin.y,
                     std::max(corner1.x, corner2.x) + origin.x + 1,
                     std::max(corner1.y, corner2.y) + origin.y + 1);
    canvas.IntersectClip(area);
    bool havePrevious = false;
    double previousT = 0.0, previousP = 0.0;
    for (int n = ia;; n += step) {
        PollEsc(esc);
        const GridPoint g = Along(line.a, axis, n);
        const double position = GridLineCoordinate(graph.axes, axis, n);
        if (n != ia) {
            // Cells on the two sides of grid point n along the axis.
            int before[4][3], after[4][3];
            CellsAround(line, axis, n - 1, before);
            CellsAround(line, axis, n, after);
            bool boundary = false;
            // A grey full-height line marks a point where any of the four cells before it differs
            // in colour from the matching cell after it.
            for (int c = 0; c < 4 && !boundary; ++c)
                boundary = graph.cellColour(before[c][0], before[c][1], before[c][2]) !=
                           graph.cellColour(after[c][0], after[c][1], after[c][2]);
            if (boundary)
                canvas.DrawLine(s.ProfilePointToScreen(position, tmin),
                                s.ProfilePointToScreen(position, tmax), {kBoundaryGrey, 1, false});
        }
        // A point with no value breaks the curve: havePrevious turns false, so no segment ends at
        // the next point.
        const std::optional<double> value = graph.nodeValue(g.i, g.j, g.k);
        const bool hasValue = value.has_value();
        const double t = value.value_or(0.0);
        if (hasValue && havePrevious) {
            int stretch[4][3];
            // min(n, n-step) is the cell between the previous point and n in either direction.
            // With step +1 and n=4 it is cell 3; with step -1 and n=4 it is cell 4, between points
            // 4 and 5.
            CellsAround(line, axis, std::min(n, n - step), stretch);
            bool conducting = false;
            // The segment is drawn when at least one of the four cells around that stretch
            // conducts.
            for (int c = 0; c < 4 && !conducting; ++c)
                conducting = graph.conductive(graph.cellColour(stretch[c][0], stretch[c][1], stretch[c][2]));
            if (conducting)
                canvas.DrawLine(s.ProfilePointToScreen(previousP, previousT),
                                s.ProfilePointToScreen(position, t), {kCurveBlue, 1, false});
        }
        havePrevious = hasValue;
        previousT = t;
        previousP = position;
        if (n == ib)
            break;
    }
    return true;
}

} // namespace kernels
