// The 3D views' block surfaces as triangles (see BlockScene.h).
#include "common/kernels/picture/BlockScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace kernels {

namespace {

void ToBytes(COLORREF c, std::uint8_t alpha, std::uint8_t rgba[4])
{
    rgba[0] = static_cast<std::uint8_t>(GetRValue(c));
    rgba[1] = static_cast<std::uint8_t>(GetGValue(c));
    rgba[2] = static_cast<std::uint8_t>(GetBValue(c));
    rgba[3] = alpha;
}

// Which of a rectangle's grid corners (0 lower, 1 upper on u and on v) come
// in the clockwise order of RectCorners.
void CornerOrder(bool positive, int du[4], int dv[4])
{
    static constexpr int kPositiveU[4] = {0, 0, 1, 1}, kPositiveV[4] = {0, 1, 1, 0};
    static constexpr int kNegativeU[4] = {0, 1, 1, 0}, kNegativeV[4] = {0, 0, 1, 1};
    for (int n = 0; n < 4; ++n) {
        du[n] = positive ? kPositiveU[n] : kNegativeU[n];
        dv[n] = positive ? kPositiveV[n] : kNegativeV[n];
    }
}

} // namespace

// Returns with neither side drawn when the face's own block names no colour. otherColour stays -1
// unless the face lies between colours, and ShownSolid(-1) is false. Each side is drawn only when
// the side across is not a shown solid, so a face between two shown solids gets no side.
FaceSides SidesOf(const BlockSceneModel& model, const BlockFacePiece& face)
{
    FaceSides s;
    s.ownerColour = model.blockColour(face.block);
    if (s.ownerColour < 0)
        return s;
    if (face.flags & kFaceBetweenColours)
        s.otherColour = model.blockColour(face.neighbour);
    const bool owner = model.ShownSolid(s.ownerColour);
    const bool other = model.ShownSolid(s.otherColour);
    s.owner = owner && !other;
    s.other = other && !owner;
    return s;
}

// The axis is the orientation halved, with u and v the next two axes cyclically. For example,
// orientation 4 gives axis 2, u 0 and v 1. The plane is the grid line at the face's lower bound on
// that axis. An odd orientation faces +axis for its owner, and the other side of the same face
// faces -axis.
FaceFrame FaceFrameOf(const GridAxes& axes, const BlockFacePiece& face, bool ownerSide)
{
    FaceFrame f;
    const int orientation = FaceOrientation(face);
    f.axis = orientation / 2;
    f.u = (f.axis + 1) % 3;
    f.v = (f.axis + 2) % 3;
    f.plane = GridLineCoordinate(axes, f.axis, face.bounds[2 * f.axis]);
    // The owner's outward normal points along +axis for a max face.
    f.positive = (orientation % 2 == 1) == ownerSide;
    f.normal[f.axis] = f.positive ? 1.0f : -1.0f;
    return f;
}

// CornerOrder begins both windings at (u1, v1) and puts (u2, v2) third. The face's plane
// coordinate fills the axis slot of every corner.
void RectCorners(const FaceFrame& frame, float u1, float u2, float v1, float v2, float out[4][3])
{
    int du[4], dv[4];
    CornerOrder(frame.positive, du, dv);
    for (int n = 0; n < 4; ++n) {
        out[n][frame.axis] = frame.plane;
        out[n][frame.u] = du[n] ? u2 : u1;
        out[n][frame.v] = dv[n] ? v2 : v1;
    }
}

// span holds lower and upper grid lines per axis as pairs, so the highlight reads entries 2 * axis
// and 2 * axis + 1.
FaceHighlight SpanHighlight(const std::uint16_t span[6], int axis)
{
    FaceHighlight h;
    h.on = true;
    h.axis = axis;
    h.lo = span[2 * axis];
    h.hi = span[2 * axis + 1];
    return h;
}

COLORREF HighlightColour(COLORREF c)
{
    // Integer arithmetic, e.g. 0 becomes 0 + 255 * 5 / 8 = 159 and 200 becomes 200 + 55 * 5 / 8 =
    // 234; 255 stays 255.
    auto lighten = [](int x) { return x + (255 - x) * 5 / 8; };
    return RGB(lighten(GetRValue(c)), lighten(GetGValue(c)), lighten(GetBValue(c)));
}

namespace {

// One side of a block face, cut into the pieces before, inside and after
// the highlighted span.
void EmitFaceSide(const GridAxes& axes, const BlockFacePiece& face, const FaceFrame& frame, COLORREF colour,
                  std::uint8_t alpha, const FaceHighlight& highlight, TriangleMesh& out)
{
    // bounds hold lower and upper grid line per axis as interleaved pairs.
    const int lo[3] = {face.bounds[0], face.bounds[2], face.bounds[4]};
    const int hi[3] = {face.bounds[1], face.bounds[3], face.bounds[5]};
    auto emit = [&](int u1, int u2, int v1, int v2, COLORREF c) {
        float corners[4][3];
        RectCorners(frame, GridLineCoordinate(axes, frame.u, u1), GridLineCoordinate(axes, frame.u, u2),
                    GridLineCoordinate(axes, frame.v, v1), GridLineCoordinate(axes, frame.v, v2), corners);
        std::uint8_t rgba[4];
        ToBytes(c, alpha, rgba);
        out.AddQuad(corners[0], corners[1], corners[2], corners[3], frame.normal, rgba);
    };
    const int u1 = lo[frame.u], u2 = hi[frame.u], v1 = lo[frame.v], v2 = hi[frame.v];
    if (!highlight.on) {
        emit(u1, u2, v1, v2, colour);
        return;
    }
    const COLORREF light = HighlightColour(colour);
    // A span on the face's own axis does not cut the face: the whole face is lightened when its
    // plane lies within [lo, hi].
    if (highlight.axis == frame.axis) {
        const int p = lo[frame.axis];
        emit(u1, u2, v1, v2, p >= highlight.lo && p <= highlight.hi ? light : colour);
        return;
    }
    // Cut along the span's axis, which is u or v of this face.
    const bool alongU = highlight.axis == frame.u;
    const int a1 = alongU ? u1 : v1, a2 = alongU ? u2 : v2;
    const int in1 = std::max(a1, highlight.lo), in2 = std::min(a2, highlight.hi);
    auto piece = [&](int b1, int b2, COLORREF c) {
        // Empty pieces, which occur where the span reaches or passes a face edge, are skipped.
        if (b2 <= b1)
            return;
        if (alongU)
            emit(b1, b2, v1, v2, c);
        else
            emit(u1, u2, b1, b2, c);
    };
    // No overlap: the face is drawn whole in its own colour.
    if (in2 <= in1) {
        piece(a1, a2, colour);
        return;
    }
    piece(a1, in1, colour);
    piece(in1, in2, light);
    piece(in2, a2, colour);
}

} // namespace

void EmitBlockFaces(const BlockSceneModel& model, bool boundaryColours, const FaceHighlight& highlight,
                    std::uint8_t alpha, std::span<const std::int32_t> order,
                    std::span<const BlockFacePiece> faces, TriangleMesh& out)
{
    const auto count = static_cast<std::int32_t>(faces.size());
    // With an empty order every face is drawn in list order; otherwise only the listed indices,
    // which may repeat or skip faces.
    const std::size_t n = order.empty() ? faces.size() : order.size();
    // Reserves six vertices for each face to be drawn on top of what the mesh already holds.
    out.Reserve(out.VertexCount() + 6 * n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::int32_t index = order.empty() ? static_cast<std::int32_t>(k) : order[k];
        // Indices outside the face list are skipped.
        if (index < 0 || index >= count)
            continue;
        const BlockFacePiece& face = faces[static_cast<std::size_t>(index)];
        const FaceSides sides = SidesOf(model, face);
        // Pass 0 draws the owner's side and pass 1 the side of the block across, each only where
        // SidesOf marked it drawn.
        for (int pass = 0; pass < 2; ++pass) {
            const bool ownerSide = pass == 0;
            if (!(ownerSide ? sides.owner : sides.other))
                continue;
            const int side = ownerSide ? sides.ownerColour : sides.otherColour;
            COLORREF colour;
            // In boundary colours a side shows the colour of the block across from it. Where that
            // colour is missing or not shown, it gets kUncoveredFaceColour.
            if (boundaryColours) {
                const int across = ownerSide ? sides.otherColour : sides.ownerColour;
                colour = across >= 0 && model.shown(across) ? model.displayColour(across) : kUncoveredFaceColour;
            } else {
                colour = model.displayColour(side);
            }
            EmitFaceSide(model.axes, face, FaceFrameOf(model.axes, face, ownerSide), colour, alpha, highlight, out);
        }
    }
}

void EmitColourFaces(const BlockSceneModel& model, int colourCount, const std::function<bool(int)>& inUse,
                     bool otherSides, std::span<const BlockFacePiece> faces, TriangleMesh& out)
{
    // The sides of each colour, in list order, so that colours are drawn in
    // their number's order.
    struct Side {
        std::size_t face;
        bool owner;
    };
    // One bucket per colour. A negative colourCount gives no buckets, and add then drops every
    // face.
    std::vector<std::vector<Side>> byColour(static_cast<std::size_t>(std::max(colourCount, 0)));
    const auto add = [&](int colour, std::size_t face, bool owner) {
        if (colour >= 0 && colour < colourCount)
            byColour[static_cast<std::size_t>(colour)].push_back({face, owner});
    };
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const BlockFacePiece& face = faces[i];
        // Hidden faces are left out of both sides.
        if (face.flags & kFaceHidden)
            continue;
        add(model.blockColour(face.block), i, true);
        if (otherSides && (face.flags & kFaceBetweenColours))
            add(model.blockColour(face.neighbour), i, false);
    }
    const FaceHighlight none;
    for (int c = 0; c < colourCount; ++c) {
        // The buckets are emitted in colour-number order, each face side at full alpha and with no
        // highlight.
        if (!inUse(c) || !model.solid(c))
            continue;
        for (const Side& side : byColour[static_cast<std::size_t>(c)]) {
            const BlockFacePiece& face = faces[side.face];
            EmitFaceSide(model.axes, face, FaceFrameOf(model.axes, face, side.owner), model.displayColour(c), 255,
                         none, out);
        }
    }
}

void SortTransparentFaces(const GridAxes& axes, const float eye[3], const float focus[3],
                          std::span<const BlockFacePiece> faces, std::vector<std::int32_t>& order)
{
    // View direction from eye to focus; near-zero components are set to exactly zero so that
    // planes parallel to the view get the key below.
    double d[3];
    for (int k = 0; k < 3; ++k) {
        d[k] = static_cast<double>(focus[k]) - eye[k];
        if (std::fabs(d[k]) < 1e-6)
            d[k] = 0.0;
    }
    std::vector<float> keys(faces.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const BlockFacePiece& face = faces[i];
        const int a = FaceOrientation(face) / 2;
        const double c = GridLineCoordinate(axes, a, face.bounds[2 * a]);
        // The key is the parameter along the view direction where the face's plane is met, so a
        // larger key is farther. Parallel planes get 1e20 and sort first.
        keys[i] = d[a] != 0.0 ? static_cast<float>((c - eye[a]) / d[a]) : 1e20f;
    }
    order.resize(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Descending by key, farthest first; stable_sort keeps list order among equal keys.
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return keys[static_cast<std::size_t>(a)] > keys[static_cast<std::size_t>(b)];
    });
}

void EmitTriangleBands(const BandVertex corners[3], const float normal[3], const ValueRange& range,
                       const common::ColourScale& scale, TriangleMesh& out, BandRule rule)
{
    const double vmin = std::min({corners[0].value, corners[1].value, corners[2].value});
    const double vmax = std::max({corners[0].value, corners[1].value, corners[2].value});
    std::vector<BandVertex> outline;
    // For each band: the scale colour of its fraction, the triangle's outline cut to the band, and
    // that outline fanned into triangles. The outline vector is reused across bands, hence the
    // clear.
    const BandVisit emit = [&](double low, double high, double fraction, double eps) {
        std::uint8_t rgba[4];
        ToBytes(common::ValueToColour(scale, static_cast<float>(fraction)), 255, rgba);
        outline.clear();
        BandOutline(std::span<const BandVertex>(corners, 3), low, high, eps, outline);
        FanTriangles(
            outline, low, high, eps,
            [&](const BandVertex& a, const BandVertex& b, const BandVertex& c) {
                const float pa[3] = {static_cast<float>(a.x), static_cast<float>(a.y),
                                     static_cast<float>(a.z)};
                const float pb[3] = {static_cast<float>(b.x), static_cast<float>(b.y),
                                     static_cast<float>(b.z)};
                const float pc[3] = {static_cast<float>(c.x), static_cast<float>(c.y),
                                     static_cast<float>(c.z)};
                out.AddTriangle(pa, pb, pc, normal, rgba);
            });
    };
    // The clamped rule bands within the range; otherwise the picture rule (never in flux mode).
    if (rule == BandRule::ClampedToRange)
        ClampedBands(vmin, vmax, range, emit);
    else
        QuadBands(vmin, vmax, range, false, emit);
}

namespace {

// The adaptive subdivision of one side of one face.
class ResultFace {
  public:
    // m_plane is the grid index of the face's plane. The tolerance is a thousandth of the band
    // width, kept away from band edges when judging uniformity.
    ResultFace(const GridAxes& axes, const GridPointValue& value, const ValueRange& range,
               const common::ColourScale& scale, const BlockFacePiece& face, const FaceFrame& frame,
               TriangleMesh& out, BandRule rule)
        : m_axes(axes), m_value(value), m_range(range), m_scale(scale), m_frame(frame), m_out(out),
          m_plane(face.bounds[2 * frame.axis]), m_tolerance(0.001 * range.inc), m_rule(rule)
    {
    }

    // A single cell is banded directly. A larger rectangle that Subdivide finds uniform throughout
    // comes back to be drawn here as one Region; otherwise Subdivide has already drawn it.
    void Draw(int u1, int u2, int v1, int v2)
    {
        const double c[4] = {Value(u1, v1), Value(u2, v1), Value(u2, v2), Value(u1, v2)};
        if (u2 - u1 <= 1 && v2 - v1 <= 1)
            Quad(u1, u2, v1, v2, c);
        else if (Subdivide(u1, u2, v1, v2, c))
            Region(u1, u2, v1, v2, c);
    }

  private:
    // The face plane's index is fixed on the face axis, and the in-plane indices fill u and v.
    double Value(int u, int v) const
    {
        int p[3];
        p[m_frame.axis] = m_plane;
        p[m_frame.u] = u;
        p[m_frame.v] = v;
        return m_value(p[0], p[1], p[2]);
    }

    // All four corners wholly outside the range, or inside one band.
    bool Uniform(const double c[4]) const
    {
        // A range that cannot be banded makes everything one out-of-range band, so nothing needs
        // subdividing.
        if (!m_range.Usable())
            return true;
        const double lo = std::min({c[0], c[1], c[2], c[3]}), hi = std::max({c[0], c[1], c[2], c[3]});
        // All corners at or below the lower limit, or all at or above the upper limit, lie in the
        // out-of-range band.
        if (hi <= m_range.lower || lo >= m_range.upper)
            return true;
        // b is the lower level of the band holding lo. For example, with inc 10 (tolerance 0.01),
        // lo 12 and hi 18 give b 10, and 12 >= 10.01 and 18 <= 19.99 make it uniform, while lo
        // 9.995 would not be.
        const double b = std::floor(lo / m_range.inc) * m_range.inc;
        return hi - lo < m_range.inc && lo >= b + m_tolerance && hi <= b + m_range.inc - m_tolerance;
    }

    // c: the values at (u1, v1), (u2, v1), (u2, v2), (u1, v2). True when the
    // rectangle and all its parts are uniform (the caller draws it whole).
    bool Subdivide(int u1, int u2, int v1, int v2, const double c[4])
    {
        // A uniform single cell is left for the caller to merge. A non-uniform cell is drawn here.
        if (u2 - u1 <= 1 && v2 - v1 <= 1) {
            if (Uniform(c))
                return true;
            Quad(u1, u2, v1, v2, c);
            return false;
        }
        int a[4], b[4];
        double ca[4], cb[4];
        // The longer side is halved at the grid midpoint, e.g. u 0..5 splits at 2 into 0..2 and
        // 2..5. Children reuse the parent's corner values plus the two new samples on the cut
        // line.
        if (u2 - u1 >= v2 - v1) {
            const int m = (u1 + u2) / 2;
            const double lower = Value(m, v1), upper = Value(m, v2);
            const int ra[4] = {u1, m, v1, v2}, rb[4] = {m, u2, v1, v2};
            const double va[4] = {c[0], lower, upper, c[3]}, vb[4] = {lower, c[1], c[2], upper};
            std::copy(ra, ra + 4, a), std::copy(rb, rb + 4, b);
            std::copy(va, va + 4, ca), std::copy(vb, vb + 4, cb);
        } else {
            const int m = (v1 + v2) / 2;
            const double left = Value(u1, m), right = Value(u2, m);
            const int ra[4] = {u1, u2, v1, m}, rb[4] = {u1, u2, m, v2};
            const double va[4] = {c[0], c[1], right, left}, vb[4] = {left, right, c[2], c[3]};
            std::copy(ra, ra + 4, a), std::copy(rb, rb + 4, b);
            std::copy(va, va + 4, ca), std::copy(vb, vb + 4, cb);
        }
        // Both halves are resolved first. Only when both are uniform and the parent's own corners
        // are also uniform does the whole rectangle go up to be merged; otherwise each uniform
        // half is drawn now as its own region.
        const bool ua = Subdivide(a[0], a[1], a[2], a[3], ca);
        const bool ub = Subdivide(b[0], b[1], b[2], b[3], cb);
        if (ua && ub && Uniform(c))
            return true;
        if (ua)
            Region(a[0], a[1], a[2], a[3], ca);
        if (ub)
            Region(b[0], b[1], b[2], b[3], cb);
        return false;
    }

    // A rectangle of one band drawn whole: a fan from its centre through
    // every grid point of its border, so that the corners of the pieces next
    // to it (on this face or on a face meeting it at an edge) are corners of
    // its triangles too. A corner in the middle of a neighbour's edge (a
    // T-junction) leaves pinholes of background between the triangles.
    void Region(int u1, int u2, int v1, int v2, const double c[4])
    {
        // A single cell needs no fan and goes straight to Quad.
        if (u2 - u1 <= 1 && v2 - v1 <= 1) {
            Quad(u1, u2, v1, v2, c);
            return;
        }
        // Walks the border clockwise from corner 0, pushing each grid point of an edge except its
        // end, which the next edge starts with. A 2 by 3 rectangle gives 2 * (2 + 3) = 10 points.
        int du[4], dv[4];
        CornerOrder(m_frame.positive, du, dv);
        std::vector<BandVertex> border;
        for (int n = 0; n < 4; ++n) {
            // From corner n towards corner n + 1 (clockwise), one grid line a step.
            const int m = (n + 1) % 4;
            int u = du[n] ? u2 : u1, v = dv[n] ? v2 : v1;
            const int uEnd = du[m] ? u2 : u1, vEnd = dv[m] ? v2 : v1;
            // u and v each step by the sign of the distance left, so only the coordinate that
            // changes along this edge moves.
            for (; u != uEnd || v != vEnd; u += (uEnd > u) - (uEnd < u), v += (vEnd > v) - (vEnd < v))
                border.push_back(Point(u, v));
        }
        float centre[3] = {};
        centre[m_frame.axis] = m_frame.plane;
        centre[m_frame.u] = static_cast<float>(
            0.5 * (GridLineCoordinate(m_axes, m_frame.u, u1) + GridLineCoordinate(m_axes, m_frame.u, u2)));
        centre[m_frame.v] = static_cast<float>(
            0.5 * (GridLineCoordinate(m_axes, m_frame.v, v1) + GridLineCoordinate(m_axes, m_frame.v, v2)));
        // The centre's value is the mean of the four corner values.
        const BandVertex middle{centre[0], centre[1], centre[2], 0.25 * (c[0] + c[1] + c[2] + c[3])};
        for (std::size_t n = 0; n < border.size(); ++n) {
            // The last triangle closes the fan from the last border point back to the first.
            const BandVertex triangle[3] = {middle, border[n], border[(n + 1) % border.size()]};
            EmitTriangleBands(triangle, m_frame.normal, m_range, m_scale, m_out, m_rule);
        }
    }

    // A grid point of the face with its value, at the coordinates Quad gives it.
    BandVertex Point(int u, int v) const
    {
        float p[3];
        p[m_frame.axis] = m_frame.plane;
        p[m_frame.u] = static_cast<float>(GridLineCoordinate(m_axes, m_frame.u, u));
        p[m_frame.v] = static_cast<float>(GridLineCoordinate(m_axes, m_frame.v, v));
        return {p[0], p[1], p[2], Value(u, v)};
    }

    // Two triangles split along the diagonal from the lowest to the highest
    // grid indices, each in its bands.
    void Quad(int u1, int u2, int v1, int v2, const double c[4])
    {
        float corners[4][3];
        RectCorners(m_frame, GridLineCoordinate(m_axes, m_frame.u, u1), GridLineCoordinate(m_axes, m_frame.u, u2),
                    GridLineCoordinate(m_axes, m_frame.v, v1), GridLineCoordinate(m_axes, m_frame.v, v2), corners);
        int du[4], dv[4];
        CornerOrder(m_frame.positive, du, dv);
        BandVertex w[4];
        for (int n = 0; n < 4; ++n) {
            // c runs (0,0), (1,0), (1,1), (0,1) in (u, v).
            const int index = du[n] ? (dv[n] ? 2 : 1) : (dv[n] ? 3 : 0);
            w[n] = {corners[n][0], corners[n][1], corners[n][2], c[index]};
        }
        // Both triangles share corners 0 and 2, the diagonal from the lowest to the highest grid
        // indices in RectCorners.
        const BandVertex first[3] = {w[0], w[1], w[2]}, second[3] = {w[0], w[2], w[3]};
        EmitTriangleBands(first, m_frame.normal, m_range, m_scale, m_out, m_rule);
        EmitTriangleBands(second, m_frame.normal, m_range, m_scale, m_out, m_rule);
    }

    const GridAxes& m_axes;
    const GridPointValue& m_value;
    const ValueRange& m_range;
    const common::ColourScale& m_scale;
    FaceFrame m_frame;
    TriangleMesh& m_out;
    int m_plane;
    double m_tolerance;
    BandRule m_rule;
};

} // namespace

void EmitResultSurfaces(const BlockSceneModel& model, const GridPointValue& value, const ValueRange& range,
                        const common::ColourScale& scale, std::span<const BlockFacePiece> faces,
                        TriangleMesh& out, BandRule rule)
{
    // Each drawn side of each face gets its own subdivision over the face's full u and v extent,
    // in that side's frame.
    for (const BlockFacePiece& face : faces) {
        const FaceSides sides = SidesOf(model, face);
        for (int pass = 0; pass < 2; ++pass) {
            const bool ownerSide = pass == 0;
            if (!(ownerSide ? sides.owner : sides.other))
                continue;
            const FaceFrame frame = FaceFrameOf(model.axes, face, ownerSide);
            ResultFace(model.axes, value, range, scale, face, frame, out, rule)
                .Draw(face.bounds[2 * frame.u], face.bounds[2 * frame.u + 1], face.bounds[2 * frame.v],
                      face.bounds[2 * frame.v + 1]);
        }
    }
}

} // namespace kernels
