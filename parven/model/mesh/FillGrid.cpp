// The Fill Grid step: centre colours by ray casts, swell layers, POINT regions.
#include "parven/model/mesh/FillGrid.h"

#include "parven/model/mesh/ColumnFill.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/RegionFill.h"
#include "parven/model/mesh/TrianglePlanes.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// Every POINT block inside the grid floods the region of the colour at its
// point with its own colour.
void FloodPointRegions(const ShapeModel& m, MeshState& mesh)
{
    const PlaneSet planes{mesh.planes, mesh.surface.vertices, mesh.planeTree};
    std::vector<std::int32_t> scratch;
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& block = m.blocks[b];
        if (block.kind != POINT)
            continue;
        const float* p = block.points[0];
        const int cell[3] = {AxisCellAt(m, 0, p[0]), AxisCellAt(m, 1, p[1]), AxisCellAt(m, 2, p[2])};
        if (cell[0] < 0 || cell[1] < 0 || cell[2] < 0)
            continue;
        const int from = FindColourAtPoint(m, planes, p[0], p[1], p[2], scratch);
        FillConnectedRegion(m, mesh, cell[0], cell[1], cell[2], from, block.colour, true, false);
    }
}

void FillCells(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    const int nx = m.axes[0].n, ny = m.axes[1].n;
    if (m.axes[2].n > kMaxAxisCells)
        throw EngineError::ZAxisTooLong(m.axes[2].n);
    host.SetStatusText("Fill grid...");
    BuildTrianglePlaneTree(mesh);
    ColumnFill fill(m, mesh, host);
    AllocateFillTables(mesh.fill, m.axes[0].n, m.axes[1].n, m.axes[2].n);
    if (m.axes[2].n > 0)
        for (int i = 0; i < nx; ++i) {
            host.ShowFillProgress(i + 1, nx);
            for (int j = 0; j < ny; ++j)
                StoreColumnRuns(mesh.fill, i, j, fill.Runs(i, j));
        }
    host.ShowFillProgress(0, 0);
    ShrinkRunStore(mesh.fill);
    FloodPointRegions(m, mesh);
    FreeElementTables(mesh);
}

} // namespace

int AxisCellAt(const ShapeModel& m, int axis, double coordinate)
{
    const int n = m.axes[std::size_t(axis)].n;
    if (n == 0 || coordinate < GridLine(m, axis, 0) || coordinate > GridLine(m, axis, n))
        return -1;
    for (int i = 0; i < n; ++i)
        if (GridLine(m, axis, i + 1) > coordinate)
            return i;
    return n - 1;
}

WorkOutcome FillGridFromBlocks(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    // With `nofb` 1 the surface mesh is rebuilt here.
    mesh.fillStage = m.settings.nofb == 1 ? 0 : std::min(mesh.fillStage, 1);
    FreeNodeTables(mesh.nodes);
    const WorkOutcome outcome = common::RunGuarded<EngineError>([&] {
        if (m.settings.nofb == 1)
            TriangulateForFill(m, mesh, host);
        FillCells(m, mesh, host);
    });
    mesh.planeTree.Free();
    host.SetStatusText("");
    host.ShowFillProgress(0, 0);
    if (outcome.Normal())
        mesh.fillStage = 2;
    return outcome;
}

} // namespace parven
