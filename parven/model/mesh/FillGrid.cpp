// The Fill Grid step: centre colours by ray casts, swell layers, POINT regions.
#include "parven/model/mesh/FillGrid.h"

#include "parven/model/mesh/ColumnFill.h"
#include "parven/model/mesh/EmptyBlocks.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/RegionFill.h"
#include "parven/model/mesh/TrianglePlanes.h"
#include "parven/model/shapes/SurfaceMesh.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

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

// The corners of a block: a SOLID block's eight, an STL block's vertices.
void BlockBox(const ShapeModel& m, const BlockRecord& b, double lo[3], double hi[3])
{
    for (int k = 0; k < 3; ++k) {
        lo[k] = 1e300;
        hi[k] = -1e300;
    }
    auto widen = [&](double x, double y, double z) {
        const double p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    };
    if (b.kind == SOLID)
        for (const float* p : b.points)
            widen(p[0], p[1], p[2]);
    else
        for (std::size_t t = b.firstTriangle; t < std::size_t{b.firstTriangle} + b.triangleCount; ++t)
            for (std::uint32_t v : m.stl.triangles[t].v) {
                const StlVertex& s = m.stl.vertices[v];
                widen(s.x, s.y, s.z);
            }
}

// The cells of the axis that reach into lo..hi (not only touch it):
// first..last, empty when last < first.
void CellsWithin(const ShapeModel& m, int axis, double lo, double hi, int& first, int& last)
{
    const int n = m.axes[std::size_t(axis)].n;
    first = 0;
    while (first < n && GridLine(m, axis, first + 1) <= lo)
        ++first;
    last = first - 1;
    while (last + 1 < n && GridLine(m, axis, last + 1) < hi)
        ++last;
}

// A block is placed when a cell that reaches into its bounding box took its
// colour (from its centre, or from a swelling surface); a block of no
// thickness never is.
bool BlockPlaced(const ShapeModel& m, const BlockRecord& b, ColumnIterator& columns)
{
    double lo[3], hi[3];
    BlockBox(m, b, lo, hi);
    int first[3], last[3];
    for (int k = 0; k < 3; ++k) {
        if (!(lo[k] < hi[k]))
            return false;
        CellsWithin(m, k, lo[k], hi[k], first[k], last[k]);
        if (last[k] < first[k])
            return false;
    }
    for (int i = first[0]; i <= last[0]; ++i)
        for (int j = first[1]; j <= last[1]; ++j) {
            const std::span<const std::uint16_t> cells = columns.Load(i, j);
            for (int c = first[2]; c <= last[2]; ++c)
                if (RunColour(cells[std::size_t(c)]) == b.colour)
                    return true;
        }
    return false;
}

void FillCells(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    const int nx = m.axes[0].n, ny = m.axes[1].n;
    if (m.axes[2].n > kMaxAxisCells)
        throw EngineError::ZAxisTooLong(m.axes[2].n);
    StartFillStep(host, "Fill grid...");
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

std::vector<int> FindUnplacedBlocks(const ShapeModel& m, const MeshState& mesh)
{
    std::vector<int> unplaced;
    if (!mesh.fill.Present())
        return unplaced;
    ColumnIterator columns(mesh.fill);
    // Blocks without volume were named when they were triangulated.
    const std::vector<int> empty = FindEmptyBlocks(m);
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (m.blocks[b].kind != POINT && !std::binary_search(empty.begin(), empty.end(), int(b)) &&
            !BlockPlaced(m, m.blocks[b], columns))
            unplaced.push_back(int(b));
    return unplaced;
}

std::string NumberedBlocks(const std::vector<int>& blocks)
{
    std::string text = blocks.size() == 1 ? "Block " : "Blocks ";
    for (std::size_t i = 0; i < blocks.size(); ++i)
        text += (i == 0 ? "" : i + 1 == blocks.size() ? " and " : ", ") + std::to_string(blocks[i] + 1);
    return text;
}

std::string UnplacedBlocksText(const std::vector<int>& blocks)
{
    std::string text = NumberedBlocks(blocks);
    text += blocks.size() == 1 ? " holds" : " hold";
    text +=
        " no cell of the grid and will not be calculated: the block is thinner than a cell, or lies where "
        "no cell centre is. Make it larger, or add grid lines through it.";
    return text;
}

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
        if (m.settings.nofb == 1) {
            TriangulateForFill(m, mesh, host);
            NameEmptyBlocks(m, host);
        }
        FillCells(m, mesh, host);
    });
    mesh.planeTree.Free();
    host.SetStatusText("");
    host.ShowFillProgress(0, 0);
    mesh.unplacedBlocks.clear();
    // A partly filled grid is of no use to Fit Grid, nor a surface mesh
    // rebuilt here for the step.
    if (!outcome.Normal()) {
        FreeFillGridTables(mesh.fill);
        if (m.settings.nofb == 1)
            FreeSurfaceMesh(mesh);
    }
    if (outcome.Normal()) {
        mesh.fillStage = 2;
        mesh.unplacedBlocks = FindUnplacedBlocks(m, mesh);
    }
    return outcome;
}

} // namespace parven
