// Auto merge grid over the column colours of the fill.
#include "parven/model/editing/AutoMerge.h"
#include "parven/model/mesh/NodeNumbering.h"

#include "parven/model/mesh/ColumnFill.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/TrianglePlanes.h"

#include <algorithm>
#include <vector>

namespace parven {

namespace {

// Joins the meshes between kept boundaries (keep[i]: the line between mesh i
// and i + 1 stays; the last line always stays) into one mesh of their summed
// width, which keeps the first one's flag; the coordinates and the axis's
// clip range follow.
void JoinMeshes(ShapeModel& m, int axis, const std::vector<bool>& keep)
{
    GridAxis& a = m.axes[std::size_t(axis)];
    std::size_t out = 0;
    double width = 0;
    std::uint8_t flag = a.flags[0];
    for (std::size_t i = 0; i < a.n; ++i) {
        width += a.widths[i];
        if (i + 1 < a.n && !keep[i])
            continue;
        a.widths[out] = static_cast<float>(width);
        a.flags[out] = flag;
        ++out;
        width = 0;
        if (i + 1 < a.n)
            flag = a.flags[i + 1];
    }
    a.n = static_cast<std::uint16_t>(out);
    ComputeAxisCoordinates(a);
    m.clipLo[axis] = 0;
    m.clipHi[axis] = a.n;
}

// The x (axis 0) or y (axis 1) axis: row by row, a boundary not yet kept is
// kept when the run lists of the columns on its two sides differ.
void MergeHorizontalAxis(ShapeModel& m, const MeshState& mesh, EngineHost& host, int axis)
{
    const int n = m.axes[std::size_t(axis)].n, rows = m.axes[std::size_t(1 - axis)].n;
    ColumnFill fill(m, mesh, host);
    const auto runs = [&](int i, int row) -> const std::vector<std::uint16_t>& {
        return axis == 0 ? fill.Runs(i, row) : fill.Runs(row, i);
    };
    std::vector<bool> keep(std::size_t(n) - 1, false);
    std::vector<std::uint16_t> previous;
    EscPoll esc(host, 999);
    for (int row = 0; row < rows; ++row) {
        int previousColumn = -1;
        for (int i = 0; i + 1 < n; ++i) {
            if (keep[std::size_t(i)])
                continue;
            esc.Step();
            if (previousColumn != i)
                previous = runs(i, row);
            const std::vector<std::uint16_t>& next = runs(i + 1, row);
            keep[std::size_t(i)] = next != previous;
            previous = next;
            previousColumn = i + 1;
        }
    }
    JoinMeshes(m, axis, keep);
}

// The z axis: the end of every run but the last keeps its boundary.
void MergeVerticalAxis(ShapeModel& m, const MeshState& mesh, EngineHost& host)
{
    const int nz = m.axes[2].n;
    ColumnFill fill(m, mesh, host);
    std::vector<bool> keep(std::size_t(nz) - 1, false);
    std::size_t kept = 0;
    for (int i = 0; i < m.axes[0].n && kept < keep.size(); ++i)
        for (int j = 0; j < m.axes[1].n && kept < keep.size(); ++j) {
            const std::vector<std::uint16_t>& list = fill.Runs(i, j);
            for (std::size_t r = 1; r + 1 < list.size(); r += 2)
                if (!keep[list[r]]) {
                    keep[list[r]] = true;
                    ++kept;
                }
        }
    if (kept < keep.size())
        JoinMeshes(m, 2, keep);
}

void MergeAxes(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    if (m.axes[2].n > kMaxAxisCells)
        throw EngineError::ZAxisTooLong(m.axes[2].n);
    TriangulateForFill(m, mesh, host);
    host.SetStatusText("Auto merge grid...");
    BuildTrianglePlaneTree(mesh);
    const int first = m.axes[0].n >= m.axes[1].n ? 0 : 1;
    for (int axis : {first, 1 - first})
        if (m.axes[std::size_t(axis)].n > 1)
            MergeHorizontalAxis(m, mesh, host, axis);
    if (m.axes[2].n > 1)
        MergeVerticalAxis(m, mesh, host);
}

} // namespace

WorkOutcome AutoMergeGrid(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    const WorkOutcome outcome = common::RunGuarded<EngineError>([&] { MergeAxes(m, mesh, host); });
    mesh.planeTree.Free();
    FreeTrianglePlanes(mesh);
    mesh.surface = SurfaceMesh{};
    FreeFillGridTables(mesh.fill);
    FreeNodeTables(mesh.nodes);
    mesh.fillStage = 0;
    host.SetStatusText("");
    return outcome;
}

} // namespace parven
