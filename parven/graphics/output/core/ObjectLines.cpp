// The object lines of the pictures: the edge list of the perspective with
// its crease merge, and the cell edges of a section (see PictureLines.h).
#include "parven/graphics/output/core/PictureLines.h"

#include "parven/model/mesh/FillColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace parven {

namespace {

constexpr double kPointTolerance = 0.0001;

bool SamePoint(const double* a, const double* b)
{
    return std::fabs(a[0] - b[0]) <= kPointTolerance && std::fabs(a[1] - b[1]) <= kPointTolerance &&
           std::fabs(a[2] - b[2]) <= kPointTolerance;
}

// a before b in x, then y, then z, each by more than the tolerance.
bool PointBefore(const double* a, const double* b)
{
    for (int k = 0; k < 3; ++k) {
        if (a[k] < b[k] - kPointTolerance)
            return true;
        if (a[k] > b[k] + kPointTolerance)
            return false;
    }
    return false;
}

// The unit normal (C - A) x (B - A) of a triangle's world corners.
void Normal(const PictureTriangle& t, double n[3])
{
    const double* A = t.world[0];
    const double* B = t.world[1];
    const double* C = t.world[2];
    const double u[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    const double v[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (l > 0)
        for (int k = 0; k < 3; ++k)
            n[k] /= l;
}

// The triangles' corners as numbers of their distinct points (exactly
// equal points, -0 as 0, share a number), the numbers in the order of the
// points by x, then y, then z: comparing the numbers of two corners compares
// their points.
struct CornerPoints {
    std::vector<std::uint32_t> corner; // by 3 x triangle + corner
    std::vector<std::array<double, 3>> points;

    explicit CornerPoints(const std::vector<PictureTriangle>& triangles)
    {
        const std::size_t corners = 3 * triangles.size();
        corner.resize(corners);
        // At most four fifths full, however many of the corners are distinct.
        std::size_t slots = 16;
        while (slots < corners + corners / 4)
            slots *= 2;
        std::vector<std::uint32_t> table(slots, kEmpty);
        for (std::size_t c = 0; c < corners; ++c) {
            const double* w = triangles[c / 3].world[c % 3];
            const std::array<double, 3> p{w[0] + 0.0, w[1] + 0.0, w[2] + 0.0};
            std::size_t slot = Hash(p) & (slots - 1);
            while (table[slot] != kEmpty && points[table[slot]] != p)
                slot = (slot + 1) & (slots - 1);
            if (table[slot] == kEmpty) {
                table[slot] = static_cast<std::uint32_t>(points.size());
                points.push_back(p);
            }
            corner[c] = table[slot];
        }
        table = {};
        std::vector<std::uint32_t> order(points.size());
        for (std::size_t n = 0; n < order.size(); ++n)
            order[n] = static_cast<std::uint32_t>(n);
        std::sort(order.begin(), order.end(), [&](std::uint32_t u, std::uint32_t v) { return points[u] < points[v]; });
        std::vector<std::uint32_t> rank(points.size());
        std::vector<std::array<double, 3>> sorted(points.size());
        for (std::size_t n = 0; n < order.size(); ++n) {
            rank[order[n]] = static_cast<std::uint32_t>(n);
            sorted[n] = points[order[n]];
        }
        points.swap(sorted);
        for (std::uint32_t& c : corner)
            c = rank[c];
    }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static std::size_t Hash(const std::array<double, 3>& p)
    {
        std::uint64_t h = 0;
        for (double v : p) {
            std::uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

} // namespace

std::vector<ObjectEdge> ObjectLineEdges(const std::vector<PictureTriangle>& triangles, float creaseAngle)
{
    const CornerPoints corners(triangles);
    const std::vector<std::array<double, 3>>& points = corners.points;
    // An edge: its triangle's owner, and in one word its triangle, its number
    // there, the reversed bit and the crease bit (a list of triangles that
    // fills the memory has far fewer than 2^28). The numbers of its canonical
    // first and second point are read from the corners when needed.
    struct Keyed {
        std::int32_t owner;
        std::uint32_t code;

        std::int32_t Triangle() const { return static_cast<std::int32_t>(code >> 4); }
        bool Reversed() const { return (code & 2u) != 0; }
        ObjectEdge Edge() const
        {
            return {Triangle(), static_cast<std::uint8_t>((code >> 2) & 3u), Reversed(), (code & 1u) != 0};
        }
    };
    auto pointOf = [&](const Keyed& e, bool second) {
        const std::uint32_t k = (e.code >> 2) & 3u;
        const std::uint32_t corner = second != e.Reversed() ? (k + 1) % 3 : k;
        return corners.corner[3 * static_cast<std::size_t>(e.code >> 4) + corner];
    };
    auto fromOf = [&](const Keyed& e) { return pointOf(e, false); };
    auto toOf = [&](const Keyed& e) { return pointOf(e, true); };
    auto keyOf = [&](std::size_t n, std::uint8_t k) {
        const PictureTriangle& t = triangles[n];
        const bool reversed = PointBefore(t.world[(k + 1) % 3], t.world[k]);
        return Keyed{t.owner, static_cast<std::uint32_t>(n) << 4 | std::uint32_t{k} << 2 | (reversed ? 2u : 0u)};
    };
    // Sorted exactly by the canonical points (so the order is strict), then
    // owner, the reversed bit and the edge's own number; equal points are
    // compared with tolerance below. The edges are counted into the places
    // of their first points, then each run with one first point is sorted
    // by the rest.
    std::vector<Keyed> list(3 * triangles.size());
    {
        std::vector<std::uint32_t> start(points.size() + 1, 0);
        for (std::size_t n = 0; n < triangles.size(); ++n)
            for (std::uint8_t k = 0; k < 3; ++k)
                ++start[fromOf(keyOf(n, k)) + 1];
        for (std::size_t p = 1; p < start.size(); ++p)
            start[p] += start[p - 1];
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t n = 0; n < triangles.size(); ++n)
            for (std::uint8_t k = 0; k < 3; ++k) {
                const Keyed e = keyOf(n, k);
                list[next[fromOf(e)]++] = e;
            }
        for (std::size_t p = 0; p + 1 < start.size(); ++p)
            if (start[p + 1] - start[p] > 1)
                std::sort(list.begin() + start[p], list.begin() + start[p + 1], [&](const Keyed& a, const Keyed& b) {
                    const std::uint32_t u = toOf(a), v = toOf(b);
                    if (u != v)
                        return u < v;
                    if (a.owner != b.owner)
                        return a.owner < b.owner;
                    if (a.Reversed() != b.Reversed())
                        return !a.Reversed();
                    return a.code < b.code;
                });
    }
    auto samePoint = [&](std::uint32_t u, std::uint32_t v) {
        return u == v || SamePoint(points[u].data(), points[v].data());
    };
    auto samePoints = [&](const Keyed& p, const Keyed& q) {
        return samePoint(fromOf(p), fromOf(q)) && samePoint(toOf(p), toOf(q));
    };
    auto sameEdge = [&](std::size_t i, std::size_t j) {
        return j < list.size() && samePoints(list[i], list[j]) && list[i].owner == list[j].owner;
    };
    const double cosCrease = std::cos(creaseAngle * 3.14159265358979323846 / 180.0);
    std::vector<ObjectEdge> out;
    const Keyed* last = nullptr; // the edge before, unless dropped as smooth
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (sameEdge(i, i + 1) && !sameEdge(i, i + 2) && list[i].Reversed() != list[i + 1].Reversed()) {
            double n1[3], n2[3];
            Normal(triangles[static_cast<std::size_t>(list[i].Triangle())], n1);
            Normal(triangles[static_cast<std::size_t>(list[i + 1].Triangle())], n2);
            if (cosCrease < n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2]) {
                ++i; // both dropped: a smooth inner edge
                continue;
            }
            list[i].code |= 1u;
            list[i + 1].code |= 1u;
        }
        // Of edges on the same points one after another, the first is drawn.
        const bool repeated = last && samePoints(*last, list[i]);
        last = &list[i];
        if (!repeated)
            out.push_back(list[i].Edge());
    }
    return out;
}

void DrawObjectLines(PictureLines& lines, int showStage, const kernels::LinePen& pen, float creaseAngle,
                     const PixelTriangleMap* map)
{
    lines.SetPen(pen);
    const std::vector<PictureTriangle>& triangles = lines.Triangles();
    for (const ObjectEdge& e : ObjectLineEdges(triangles, creaseAngle)) {
        const PictureTriangle& t = triangles[static_cast<std::size_t>(e.triangle)];
        const int a = e.edge, b = (e.edge + 1) % 3;
        lines.SetEdgeTest(showStage == 1 && !e.crease ? map : nullptr);
        lines.DrawHiddenLineSegment(t.sx[a], t.sy[a], t.sz[a], t.sx[b], t.sy[b], t.sz[b]);
    }
    lines.SetEdgeTest(nullptr);
}

void DrawSectionObjectLines(PictureLines& lines, const TriangleSource& source, int section,
                            const kernels::SectionTransform& transform, const kernels::LinePen& pen)
{
    if (section < 1 || section > 6 || source.showStage == 1)
        return;
    const ShapeModel& m = source.model;
    lines.SetPen(pen);
    lines.SetEdgeTest(nullptr);
    const int axis = (section - 1) / 2;
    const int layer = section % 2 == 1 ? m.clipLo[axis] : m.clipHi[axis] - 1;
    const int plane = section % 2 == 1 ? layer : layer + 1; // grid line of the section face
    auto solid = [&](int colour) {
        if (colour < 0 || colour >= static_cast<int>(kColourCount))
            return false;
        const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
        return c.shown != 0 && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT);
    };
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    // The edge of the section face at grid line `along` of the scan axis,
    // spanning cell `across` of the other axis.
    auto edge = [&](int scan, int other, int along, int across) {
        int p[3], q[3];
        p[axis] = q[axis] = plane;
        p[scan] = q[scan] = along;
        p[other] = across;
        q[other] = across + 1;
        const Point3 a = GetNodePosition(m, source.mesh, p[0], p[1], p[2]);
        const Point3 b = GetNodePosition(m, source.mesh, q[0], q[1], q[2]);
        const CPoint pa = kernels::ProjectToSection(section, transform, a.x, a.y, a.z);
        const CPoint pb = kernels::ProjectToSection(section, transform, b.x, b.y, b.z);
        lines.PlotSegment(pa.x, pa.y, pb.x, pb.y);
    };
    for (int pass = 0; pass < 2; ++pass) {
        const int scan = pass == 0 ? u : v, other = pass == 0 ? v : u;
        for (int across = m.clipLo[other]; across < m.clipHi[other]; ++across) {
            int previous = -1;
            bool previousSolid = false;
            int cell[3];
            cell[axis] = layer;
            cell[other] = across;
            for (int along = m.clipLo[scan]; along < m.clipHi[scan]; ++along) {
                cell[scan] = along;
                const int colour = GetCellColour(source.mesh.fill, cell[0], cell[1], cell[2]);
                const bool isSolid = solid(colour);
                if (colour != previous && (isSolid || previousSolid))
                    edge(scan, other, along, across);
                previous = colour;
                previousSolid = isSolid;
            }
            if (previousSolid)
                edge(scan, other, m.clipHi[scan], across);
        }
    }
}

} // namespace parven
