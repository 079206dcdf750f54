// Cell corners, node positions and cell volumes.
#include "parven/model/mesh/CellCorners.h"

#include "parven/model/mesh/NodeNumbering.h"

#include <algorithm>

namespace parven {

namespace {

// Grid line i of the axis (model units).
double Line(const ShapeModel& m, int axis, int i)
{
    return double(m.origin[axis]) + (i == 0 ? 0.0 : double(m.axes[std::size_t(axis)].coords[std::size_t(i - 1)]));
}

Point3 Fitted(const FitNode& n)
{
    return {n.x, n.y, n.z};
}

// The twelve triangles of the six faces.
constexpr int kFaceTriangles[12][3] = {{0, 2, 6}, {0, 6, 3}, {1, 7, 4}, {1, 5, 7}, {0, 5, 1}, {0, 3, 5},
                                       {2, 4, 7}, {2, 7, 6}, {0, 1, 4}, {0, 4, 2}, {3, 7, 5}, {3, 6, 7}};

} // namespace

Point3 RegularNodePosition(const ShapeModel& m, int i, int j, int k)
{
    return {Line(m, 0, i), Line(m, 1, j), Line(m, 2, k)};
}

Point3 GetNodePosition(const ShapeModel& m, const MeshState& mesh, int i, int j, int k)
{
    // Fitted positions are used only after Fit Grid and only where the grid point has a node. A
    // negative index falls through to the regular position.
    if (mesh.fillStage == 3) {
        const std::int32_t n = GetNodeIndex(mesh.nodes, i, j, k);
        if (n >= 0)
            return Fitted(mesh.nodes.nodes[std::size_t(n)]);
    }
    return RegularNodePosition(m, i, j, k);
}

CellCorners::CellCorners(const ShapeModel& m, const MeshState& mesh, const RunState* run)
    : m_model(m), m_mesh(mesh), m_run(run)
{
}

void CellCorners::LoadCellCorners(int i, int j, int k)
{
    const int cell[3] = {i, j, k};
    for (int a = 0; a < 3; ++a) {
        const GridAxis& axis = m_model.axes[std::size_t(a)];
        // coords holds each cell's upper end, so the lower bound is found by stepping back one
        // width. For example, coords 5 and width 3 give the span 2..5 from the origin.
        m_hi[a] = double(m_model.origin[a]) + double(axis.coords[std::size_t(cell[a])]);
        m_lo[a] = m_hi[a] - double(axis.widths[std::size_t(cell[a])]);
    }
    // Without a node table, every corner gets -1, which makes GetCellCorner and CornerPositions
    // use the regular corners and leave temperatures at 0.
    const bool nodes = !m_mesh.nodes.nodes.empty();
    for (int c = 0; c < 8; ++c)
        m_node[c] = nodes ? GetNodeIndex(m_mesh.nodes, i + kCornerOffset[c][0], j + kCornerOffset[c][1],
                                         k + kCornerOffset[c][2])
                          : -1;
}

void CellCorners::SetCornerList(std::span<const int> corners)
{
    // The list is clipped to the eight slots that m_list has. Only the first m_listSize entries
    // are meaningful.
    m_listSize = std::min<std::size_t>(corners.size(), m_list.size());
    for (std::size_t n = 0; n < m_listSize; ++n)
        m_list[n] = std::uint32_t(corners[n]);
}

void CellCorners::LoadSurfaceTriangle(std::uint32_t t)
{
    const SurfaceTriangle& tri = m_mesh.surface.triangles[t];
    // In show mode 1 the list holds surface vertex numbers rather than corner numbers 0..7.
    // GetCellCorner reads them that way only when fillStage is 1.
    m_list = {tri.a, tri.b, tri.c};
    m_listSize = 3;
}

Point3 CellCorners::RegularCorner(int corner) const
{
    const int* o = kCornerOffset[corner];
    return {o[0] ? m_hi[0] : m_lo[0], o[1] ? m_hi[1] : m_lo[1], o[2] ? m_hi[2] : m_lo[2]};
}

CornerValue CellCorners::GetCellCorner(int n) const
{
    CornerValue value;
    const std::uint32_t entry = m_list[std::size_t(n)];
    if (m_mesh.fillStage == 1) {
        const SurfaceVertex& v = m_mesh.surface.vertices[entry];
        // Surface vertices store integer positions in sixteenths of reso. For example, with reso
        // 0.5, ix 32 becomes 32 · 0.5 / 16 = 1.0 model units.
        const double toModel = double(m_model.settings.reso) / 16.0;
        value.position = {v.ix * toModel, v.iy * toModel, v.iz * toModel};
        value.temperature = v.temperature;
        value.flux = v.flux;
        return value;
    }
    const int corner = int(entry);
    const std::int32_t node = m_node[corner];
    value.position = node >= 0 && m_mesh.fillStage == 3 ? Fitted(m_mesh.nodes.nodes[std::size_t(node)])
                                                        : RegularCorner(corner);
    // Temperature and flux stay 0 unless a run with results covers this node. A flux array shorter
    // than the temperatures yields flux 0 for that node.
    if (node >= 0 && m_run && m_run->resultsPresent && std::size_t(node) < m_run->nodeTemperatures.size()) {
        value.temperature = float(m_run->nodeTemperatures[std::size_t(node)]);
        value.flux = std::size_t(node) < m_run->nodeFluxes.size() ? m_run->nodeFluxes[std::size_t(node)] : 0.0f;
    }
    return value;
}

std::array<Point3, 8> CellCorners::CornerPositions(int showMode) const
{
    std::array<Point3, 8> corners;
    for (int c = 0; c < 8; ++c)
        corners[std::size_t(c)] = showMode == 3 && m_node[c] >= 0 ? Fitted(m_mesh.nodes.nodes[std::size_t(m_node[c])])
                                                                 : RegularCorner(c);
    return corners;
}

double HexahedronVolume(const std::array<Point3, 8>& p)
{
    double volume = 0;
    // Each face triangle adds its signed projected area on the xy plane times its mean z, which is
    // a prism down to z = 0. Over the closed surface the prisms sum to the volume. For a unit cube
    // at the origin, the two top triangles give 1 · 3 / 6 = 0.5 each, while the bottom (z = 0) and
    // the sides (no projected area) give 0, so the total is 1.
    for (const auto& t : kFaceTriangles) {
        const Point3 &a = p[std::size_t(t[0])], &b = p[std::size_t(t[1])], &c = p[std::size_t(t[2])];
        volume += ((b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y)) * (a.z + b.z + c.z) / 6;
    }
    return volume;
}

double CellVolume(const ShapeModel& m, const MeshState& mesh, int i, int j, int k)
{
    CellCorners cell(m, mesh);
    cell.LoadCellCorners(i, j, k);
    // The fill stage serves as show mode, so any stage other than 3 measures the regular cell.
    return HexahedronVolume(cell.CornerPositions(mesh.fillStage));
}

double CellVolume(const ShapeModel& m, const MeshState& mesh, int i, int j, int k, CornerBox& box)
{
    CellCorners cell(m, mesh);
    cell.LoadCellCorners(i, j, k);
    const std::array<Point3, 8> corners = cell.CornerPositions(mesh.fillStage);
    for (const Point3& p : corners) {
        const double v[3] = {p.x, p.y, p.z};
        for (int a = 0; a < 3; ++a) {
            // The box starts inverted (lo 1e38, hi -1e38), so the first cell sets it and later
            // cells only widen it.
            box.lo[a] = std::min(box.lo[a], v[a]);
            box.hi[a] = std::max(box.hi[a], v[a]);
        }
    }
    const int index[3] = {i, j, k};
    for (int a = 0; a < 3; ++a) {
        box.cellLo[a] = std::min(box.cellLo[a], index[a]);
        box.cellHi[a] = std::max(box.cellHi[a], index[a]);
    }
    return HexahedronVolume(corners);
}

} // namespace parven
