// The Fill Grid step: centre colours by ray casts, swell layers, POINT regions.
#include "parven/model/mesh/FillGrid.h"

#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/RegionFill.h"
#include "parven/model/mesh/SwelLayers.h"
#include "parven/model/mesh/TrianglePlanes.h"
#include "parven/model/shapes/TriangulateBlocks.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// The lower grid line of cell i (model units), i = n for the upper end.
double GridLine(const ShapeModel& m, int axis, int i)
{
    const GridAxis& a = m.axes[std::size_t(axis)];
    return double(m.origin[axis]) + (i == 0 ? 0.0 : double(a.coords[std::size_t(i - 1)]));
}

double CellCentre(const ShapeModel& m, int axis, int i)
{
    return GridLine(m, axis, i) + double(m.axes[std::size_t(axis)].widths[std::size_t(i)]) / 2;
}

// Cell k of a column of nz cells has the colour (-1 void): a new run, open
// to nz - 1, where the colour differs from the last run's.
void ExtendRuns(std::vector<std::uint16_t>& list, int colour, int k, int nz)
{
    const std::uint16_t word = colour < 0 ? kVoidColour : std::uint16_t(colour);
    if (!list.empty() && list[list.size() - 2] == word)
        return;
    if (!list.empty())
        list.back() = std::uint16_t(k - 1);
    list.insert(list.end(), {word, std::uint16_t(nz - 1)});
}

// With `nofb` 1 the blocks are triangulated here; every triangle takes the
// colour of its own block and has no second block.
void TriangulateForFill(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    TriangulateBlocks(m, mesh, host);
    BuildTrianglePlanes(mesh);
    for (SurfaceTriangle& t : mesh.surface.triangles) {
        t.ownColour = m.blocks[t.block].colour;
        t.hasSecond = 0;
    }
    mesh.surface.triangles.shrink_to_fit();
    mesh.surface.vertices.shrink_to_fit();
}

class ColumnFill {
  public:
    ColumnFill(const ShapeModel& m, MeshState& mesh, EngineHost& host)
        : m_model(m), m_mesh(mesh),
          m_host(host), m_planes{mesh.planes, mesh.surface.vertices, mesh.planeTree}, m_swel(m, mesh.surface),
          m_f(16.0f / m.settings.reso)
    {
        const int nz = m.axes[2].n;
        for (int k = 0; k <= nz; ++k)
            m_zLines.push_back(GridLine(m, 2, k) * m_f);
    }

    void Column(int i, int j)
    {
        const int nz = m_model.axes[2].n;
        const double x = CellCentre(m_model, 0, i), y = CellCentre(m_model, 1, j);
        m_list.clear();
        double next = -1e30;
        for (int k = 0; k < nz; ++k) {
            const double z = CellCentre(m_model, 2, k);
            if (z >= next) {
                const int colour = FindColourAtPoint(m_model, m_planes, x, y, z, m_scratch, &next);
                if (++m_queries % 1000 == 0 && m_host.EscPressed())
                    throw EscAbort{};
                ExtendRuns(m_list, colour, k, nz);
            }
        }
        if (!m_swel.Empty())
            ApplySwel(i, j);
        StoreColumnRuns(m_mesh.fill, i, j, m_list);
    }

  private:
    void ApplySwel(int i, int j)
    {
        const double x[2] = {GridLine(m_model, 0, i) * m_f, GridLine(m_model, 0, i + 1) * m_f};
        const double y[2] = {GridLine(m_model, 1, j) * m_f, GridLine(m_model, 1, j + 1) * m_f};
        if (!m_swel.Overrides(x, y, m_zLines, m_cells))
            return;
        std::size_t run = 0;
        for (std::size_t k = 0; k < m_cells.size(); ++k) {
            while (m_list[2 * run + 1] < k)
                ++run;
            if (m_cells[k] < 0)
                m_cells[k] = m_list[2 * run] == kVoidColour ? -1 : m_list[2 * run];
        }
        m_list.clear();
        for (std::size_t k = 0; k < m_cells.size(); ++k)
            ExtendRuns(m_list, m_cells[k], int(k), int(m_cells.size()));
    }

    const ShapeModel& m_model;
    MeshState& m_mesh;
    EngineHost& m_host;
    PlaneSet m_planes;
    SwelIndex m_swel;
    float m_f;
    std::vector<double> m_zLines;
    std::vector<std::uint16_t> m_list;
    std::vector<int> m_cells;
    std::vector<std::int32_t> m_scratch;
    std::size_t m_queries = 0;
};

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
                fill.Column(i, j);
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
