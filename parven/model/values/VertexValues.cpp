// Vertex values: each vertex is located on the grid lines axis by axis, then
// the cases are tried from the most particular (a node) to the most general
// (inside a cell), each but the last free to pass the vertex on.
#include "parven/model/values/VertexValues.h"

#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/TriangleGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace parven {

namespace {

struct Value {
    double t = 0, f = 0;
};

// The 12 triangles of a cell's faces, corners numbered as in CellCorners.h.
constexpr int kCellTriangles[12][3] = {{0, 2, 6}, {0, 6, 3}, {1, 7, 4}, {1, 5, 7}, {0, 5, 1}, {0, 3, 5},
                                       {2, 4, 7}, {2, 7, 6}, {0, 1, 4}, {0, 4, 2}, {3, 7, 5}, {3, 6, 7}};

// The weights of q in triangle abc, in the coordinate plane across the
// normal's largest component.
std::array<double, 3> ProjectedWeights(const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n)
{
    const int drop = std::abs(n[0]) >= std::abs(n[1]) && std::abs(n[0]) >= std::abs(n[2]) ? 0
                     : std::abs(n[1]) >= std::abs(n[2])                                   ? 1
                                                                                          : 2;
    const int u = drop == 0 ? 1 : 0, v = drop == 2 ? 1 : 2;
    const auto cross2 = [&](const Vec3& o, const Vec3& x, const Vec3& y) {
        return (x[u] - o[u]) * (y[v] - o[v]) - (x[v] - o[v]) * (y[u] - o[u]);
    };
    const double area = cross2(a, b, c);
    return {cross2(q, b, c) / area, cross2(a, q, c) / area, cross2(a, b, q) / area};
}

class VertexSampler {
  public:
    VertexSampler(const ShapeModel& m, const MeshState& mesh, const RunState& run)
        : m_model(m), m_nodes(mesh.nodes), m_run(run), m_tolerance(double(m.settings.reso) * 0.0625)
    {
    }
    Value At(const Vec3& p) const;

  private:
    struct Span {
        int lo, hi; // grid lines around the coordinate; equal on a line
    };
    Span Locate(int axis, double c) const;
    std::int32_t Node(const std::array<int, 3>& at) const { return GetNodeIndex(m_nodes, at[0], at[1], at[2]); }
    Vec3 Position(std::int32_t n) const
    {
        const FitNode& f = m_nodes.nodes[std::size_t(n)];
        return {f.x, f.y, f.z};
    }
    Value NodeValue(std::int32_t n) const
    {
        const std::size_t i = std::size_t(n);
        return {m_run.nodeTemperatures[i], i < m_run.nodeFluxes.size() ? double(m_run.nodeFluxes[i]) : 0.0};
    }
    // The value at barycentric weights of three nodes.
    Value Blend(const std::int32_t (&n)[3], const double (&w)[3]) const
    {
        Value v;
        for (int c = 0; c < 3; ++c) {
            const Value a = NodeValue(n[c]);
            v.t += w[c] * a.t, v.f += w[c] * a.f;
        }
        return v;
    }
    bool Near(const Vec3& a, const Vec3& b, int axis) const { return std::abs(a[axis] - b[axis]) <= m_tolerance; }
    std::optional<Value> OnNode(const Vec3& p, const Span (&s)[3]) const;
    std::optional<Value> OnEdge(const Vec3& p, const Span (&s)[3]) const;
    std::optional<Value> OnFace(const Vec3& p, const Span (&s)[3]) const;
    // The nearest point to p on the twelve face triangles of the cell at
    // the low corner, when nearer than the one found so far; true when p
    // lies on a node or on a face (the search ends).
    struct Nearest {
        Value value;
        double distance2 = std::numeric_limits<double>::max();
    };
    bool NearestOnCellFaces(const Vec3& p, const std::array<int, 3>& low, Nearest& nearest) const;
    Value InCell(const Vec3& p, const Span (&s)[3]) const;
    Value NearestNode(const std::array<int, 3>& at) const;

    const ShapeModel& m_model;
    const NodeTable& m_nodes;
    const RunState& m_run;
    double m_tolerance;
};

VertexSampler::Span VertexSampler::Locate(int axis, double c) const
{
    const GridAxis& a = m_model.axes[std::size_t(axis)];
    const int n = a.n;
    c -= m_model.origin[axis];
    if (c <= 0)
        return {0, 0};
    if (n == 0 || c < a.coords[0])
        return {0, std::min(1, n)};
    if (c >= a.coords[std::size_t(n - 1)])
        return {n, n};
    // The last line at or below c (lines 1..n are coords[0..n-1]).
    const int i = int(std::upper_bound(a.coords.begin(), a.coords.begin() + n, float(c)) - a.coords.begin()) - 1;
    if (std::abs(c - a.coords[std::size_t(i)]) < m_tolerance)
        return {i + 1, i + 1};
    return {i + 1, i + 2};
}

std::optional<Value> VertexSampler::OnNode(const Vec3& p, const Span (&s)[3]) const
{
    for (const Span& a : s)
        if (a.lo != a.hi)
            return std::nullopt;
    const std::int32_t n = Node({s[0].lo, s[1].lo, s[2].lo});
    if (n < 0)
        return std::nullopt;
    const Vec3 q = Position(n);
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(q[axis] - p[axis]) >= m_tolerance)
            return std::nullopt;
    return NodeValue(n);
}

std::optional<Value> VertexSampler::OnEdge(const Vec3& p, const Span (&s)[3]) const
{
    int free = -1, onLines = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (s[axis].lo == s[axis].hi)
            ++onLines;
        else
            free = axis;
    }
    if (onLines != 2)
        return std::nullopt;
    std::array<int, 3> lo = {s[0].lo, s[1].lo, s[2].lo}, hi = lo;
    hi[std::size_t(free)] = s[free].hi;
    const std::int32_t a = Node(lo), b = Node(hi);
    if (a < 0 || b < 0)
        return std::nullopt;
    const Vec3 pa = Position(a), pb = Position(b);
    for (int axis = 0; axis < 3; ++axis)
        if (axis != free && (!Near(pa, p, axis) || !Near(pb, p, axis)))
            return std::nullopt;
    const double length = pb[free] - pa[free];
    const double t = length != 0 ? (p[free] - pa[free]) / length : -1;
    if (t < 0 || t > 1)
        return std::nullopt;
    const Value va = NodeValue(a), vb = NodeValue(b);
    return Value{va.t + t * (vb.t - va.t), va.f + t * (vb.f - va.f)};
}

std::optional<Value> VertexSampler::OnFace(const Vec3& p, const Span (&s)[3]) const
{
    int fixed = -1, count = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (s[axis].lo == s[axis].hi)
            fixed = axis, ++count;
    if (count != 1)
        return std::nullopt;
    const int u = fixed == 0 ? 1 : 0, v = fixed == 2 ? 1 : 2;
    std::int32_t n[4]; // (low, low), (high, low), (low, high), (high, high) of u and v
    for (int q = 0; q < 4; ++q) {
        std::array<int, 3> at;
        at[std::size_t(fixed)] = s[fixed].lo;
        at[std::size_t(u)] = q & 1 ? s[u].hi : s[u].lo;
        at[std::size_t(v)] = q & 2 ? s[v].hi : s[v].lo;
        n[q] = Node(at);
        if (n[q] < 0 || !Near(Position(n[q]), p, fixed))
            return std::nullopt;
    }
    const auto cross2 = [&](const Vec3& o, const Vec3& a, const Vec3& b) {
        return (a[u] - o[u]) * (b[v] - o[v]) - (a[v] - o[v]) * (b[u] - o[u]);
    };
    const Vec3 ll = Position(n[0]), hh = Position(n[3]);
    const bool firstSide = cross2(ll, hh, p) * cross2(ll, hh, Position(n[1])) >= 0;
    const std::int32_t tri[3] = {n[0], firstSide ? n[1] : n[2], n[3]};
    const Vec3 a = Position(tri[0]), b = Position(tri[1]), c = Position(tri[2]);
    if (std::abs(cross2(a, b, c)) <= m_tolerance)
        return std::nullopt;
    Vec3 normal = {0, 0, 0};
    normal[std::size_t(fixed)] = 1;
    const std::array<double, 3> weights = ProjectedWeights(p, a, b, c, normal);
    const double w[3] = {weights[0], weights[1], weights[2]};
    return Blend(tri, w);
}

// The first node, in the order i, j, k, on the nearest shell of indices
// (largest distance r over the three axes) around `at`. Every node of a
// smaller shell would have been found first, so each round visits only its
// own shell, clipped to the grid (no node lies outside it): each round's
// cost is its shell's, not its cube's.
Value VertexSampler::NearestNode(const std::array<int, 3>& at) const
{
    const int last[3] = {int(m_nodes.nx), int(m_nodes.ny), int(m_nodes.nz)};
    const int most = std::max({last[0], last[1], last[2]});
    for (int r = 1; r <= most; ++r) {
        const int lo[3] = {std::max(at[0] - r, 0), std::max(at[1] - r, 0), std::max(at[2] - r, 0)};
        const int hi[3] = {std::min(at[0] + r, last[0]), std::min(at[1] + r, last[1]), std::min(at[2] + r, last[2])};
        for (int i = lo[0]; i <= hi[0]; ++i)
            for (int j = lo[1]; j <= hi[1]; ++j) {
                const bool side = std::abs(i - at[0]) == r || std::abs(j - at[1]) == r;
                // Off the shell's sides in i and j, only its two ends in k.
                for (int k = side ? lo[2] : at[2] - r; k <= hi[2]; k += side ? 1 : 2 * r)
                    if (k >= 0)
                        if (const std::int32_t n = Node({i, j, k}); n >= 0)
                            return NodeValue(n);
            }
    }
    return {};
}

bool VertexSampler::NearestOnCellFaces(const Vec3& p, const std::array<int, 3>& low, Nearest& nearest) const
{
    std::int32_t corner[8];
    for (int c = 0; c < 8; ++c)
        corner[c] = Node({low[0] + kCornerOffset[c][0], low[1] + kCornerOffset[c][1], low[2] + kCornerOffset[c][2]});
    for (const auto& t : kCellTriangles) {
        const std::int32_t n[3] = {corner[t[0]], corner[t[1]], corner[t[2]]};
        if (n[0] < 0 || n[1] < 0 || n[2] < 0)
            continue;
        const Vec3 q[3] = {Position(n[0]), Position(n[1]), Position(n[2])};
        for (int c = 0; c < 3; ++c)
            if (std::abs(q[c][0] - p[0]) < m_tolerance && std::abs(q[c][1] - p[1]) < m_tolerance &&
                std::abs(q[c][2] - p[2]) < m_tolerance) {
                nearest.value = NodeValue(n[c]);
                nearest.distance2 = 0;
                return true;
            }
        Vec3 normal = Cross(Sub(q[1], q[0]), Sub(q[2], q[0]));
        const double length = std::sqrt(Dot(normal, normal));
        if (length == 0)
            continue;
        for (double& x : normal)
            x /= length;
        const double d = Dot(Sub(p, q[0]), normal);
        if (d * d >= nearest.distance2)
            continue;
        const Vec3 projected = {p[0] - d * normal[0], p[1] - d * normal[1], p[2] - d * normal[2]};
        const Vec3 point = NearestOnTriangle(projected, q[0], q[1], q[2]);
        const double distance = Distance2(point, p);
        if (distance >= nearest.distance2)
            continue;
        nearest.distance2 = distance;
        const std::array<double, 3> w = ProjectedWeights(point, q[0], q[1], q[2], normal);
        nearest.value = Blend(n, {w[0], w[1], w[2]});
        if (distance == 0)
            return true;
    }
    return false;
}

Value VertexSampler::InCell(const Vec3& p, const Span (&s)[3]) const
{
    const std::array<int, 3> low = {s[0].lo, s[1].lo, s[2].lo};
    // The first corner that is a node gives the value while no face is
    // nearer; without one, the nearest node of the shell search.
    Nearest nearest;
    bool corner = false;
    for (int c = 0; c < 8 && !corner; ++c) {
        const std::int32_t n =
            Node({low[0] + kCornerOffset[c][0], low[1] + kCornerOffset[c][1], low[2] + kCornerOffset[c][2]});
        if (n >= 0)
            nearest.value = NodeValue(n), corner = true;
    }
    if (!corner)
        nearest.value = NearestNode(low);
    if (NearestOnCellFaces(p, low, nearest) || nearest.distance2 <= m_tolerance * m_tolerance)
        return nearest.value;
    // The fitted nodes may have moved the faces of the cell away from p and
    // those of a neighbour over it (at a corner of the surface the nodes were
    // drawn to): the nearest point of the cells around it, if nearer.
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
            for (int dk = -1; dk <= 1; ++dk)
                if ((di != 0 || dj != 0 || dk != 0) &&
                    NearestOnCellFaces(p, {low[0] + di, low[1] + dj, low[2] + dk}, nearest))
                    return nearest.value;
    return nearest.value;
}

Value VertexSampler::At(const Vec3& p) const
{
    const Span s[3] = {Locate(0, p[0]), Locate(1, p[1]), Locate(2, p[2])};
    if (const std::optional<Value> v = OnNode(p, s))
        return *v;
    if (const std::optional<Value> v = OnEdge(p, s))
        return *v;
    if (const std::optional<Value> v = OnFace(p, s))
        return *v;
    return InCell(p, s);
}

bool IsSolidBlock(const ShapeModel& m, std::uint32_t block)
{
    if (block >= m.blocks.count)
        return false;
    const int type = m.colours[m.blocks[block].colour].type;
    return type == MATERIAL || type == EQUIMAT;
}

} // namespace

void ComputeStlVertexValues(const ShapeModel& m, MeshState& mesh, RunState& run)
{
    if (run.vertexValuesCurrent)
        return;
    for (SurfaceVertex& v : mesh.surface.vertices)
        v.temperature = kNoVertexValue, v.flux = 0;
    if (ResultsOfMesh(run, mesh) && mesh.nodes.Present() &&
        run.nodeTemperatures.size() >= mesh.nodes.nodes.size()) {
        const VertexSampler sampler(m, mesh, run);
        const double unit = double(m.settings.reso) / 16;
        for (const SurfaceTriangle& t : mesh.surface.triangles) {
            if (!IsSolidBlock(m, t.block) && !(t.hasSecond && IsSolidBlock(m, t.secondBlock)))
                continue;
            for (std::uint32_t index : {t.a, t.b, t.c}) {
                SurfaceVertex& v = mesh.surface.vertices[index];
                if (v.temperature != kNoVertexValue)
                    continue;
                const Value value = sampler.At({v.x * unit, v.y * unit, v.z * unit});
                v.temperature = float(value.t), v.flux = float(value.f);
            }
        }
    }
    run.vertexValuesCurrent = true;
}

} // namespace parven
