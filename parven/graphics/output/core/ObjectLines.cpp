// The object lines of the pictures: the edge list of the perspective with
// its crease merge, and the cell edges of a section (see PictureLines.h).
#include "parven/graphics/output/core/PictureLines.h"

#include "parven/model/mesh/FillColumns.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

constexpr double kPointTolerance = 0.0001;

struct EdgePoints {
    const double* from;
    const double* to;
};

EdgePoints PointsOf(const std::vector<PictureTriangle>& triangles, const ObjectEdge& e)
{
    const PictureTriangle& t = triangles[static_cast<std::size_t>(e.triangle)];
    const double* a = t.world[e.edge];
    const double* b = t.world[(e.edge + 1) % 3];
    return e.reversed ? EdgePoints{b, a} : EdgePoints{a, b};
}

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

} // namespace

std::vector<ObjectEdge> ObjectLineEdges(const std::vector<PictureTriangle>& triangles, float creaseAngle)
{
    std::vector<ObjectEdge> list;
    list.reserve(3 * triangles.size());
    for (std::size_t n = 0; n < triangles.size(); ++n)
        for (std::uint8_t k = 0; k < 3; ++k) {
            const PictureTriangle& t = triangles[n];
            list.push_back({static_cast<std::int32_t>(n), k, PointBefore(t.world[(k + 1) % 3], t.world[k]), false});
        }
    auto owner = [&](const ObjectEdge& e) { return triangles[static_cast<std::size_t>(e.triangle)].owner; };
    // Sorted exactly by the canonical points (so the order is strict), then
    // owner and the reversed bit; equal points are compared with tolerance.
    // Each edge carries a copy of its first point while sorted: most
    // comparisons end there without reaching into the triangles.
    {
        struct Keyed {
            double from[3];
            ObjectEdge edge;
        };
        std::vector<Keyed> keyed(list.size());
        for (std::size_t n = 0; n < list.size(); ++n) {
            const double* from = PointsOf(triangles, list[n]).from;
            keyed[n] = {{from[0], from[1], from[2]}, list[n]};
        }
        std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            for (int k = 0; k < 3; ++k)
                if (a.from[k] != b.from[k])
                    return a.from[k] < b.from[k];
            const double* u = PointsOf(triangles, a.edge).to;
            const double* v = PointsOf(triangles, b.edge).to;
            for (int k = 0; k < 3; ++k)
                if (u[k] != v[k])
                    return u[k] < v[k];
            if (owner(a.edge) != owner(b.edge))
                return owner(a.edge) < owner(b.edge);
            return a.edge.reversed < b.edge.reversed;
        });
        for (std::size_t n = 0; n < list.size(); ++n)
            list[n] = keyed[n].edge;
    }
    auto samePoints = [&](std::size_t i, std::size_t j) {
        if (j >= list.size())
            return false;
        const EdgePoints p = PointsOf(triangles, list[i]), q = PointsOf(triangles, list[j]);
        return SamePoint(p.from, q.from) && SamePoint(p.to, q.to);
    };
    auto sameEdge = [&](std::size_t i, std::size_t j) { return samePoints(i, j) && owner(list[i]) == owner(list[j]); };
    const double cosCrease = std::cos(creaseAngle * 3.14159265358979323846 / 180.0);
    std::vector<ObjectEdge> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (sameEdge(i, i + 1) && !sameEdge(i, i + 2) && list[i].reversed != list[i + 1].reversed) {
            double n1[3], n2[3];
            Normal(triangles[static_cast<std::size_t>(list[i].triangle)], n1);
            Normal(triangles[static_cast<std::size_t>(list[i + 1].triangle)], n2);
            if (cosCrease < n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2]) {
                ++i; // both dropped: a smooth inner edge
                continue;
            }
            list[i].crease = list[i + 1].crease = true;
        }
        kept.push_back(list[i]);
    }
    std::vector<ObjectEdge> out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            const EdgePoints p = PointsOf(triangles, kept[i - 1]), q = PointsOf(triangles, kept[i]);
            if (SamePoint(p.from, q.from) && SamePoint(p.to, q.to))
                continue;
        }
        out.push_back(kept[i]);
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
