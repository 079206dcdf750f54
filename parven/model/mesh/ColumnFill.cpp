// The run list of one grid column by the fill rules.
#include "parven/model/mesh/ColumnFill.h"

#include "parven/model/mesh/TrianglePlanes.h"
#include "parven/model/shapes/TriangulateBlocks.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/FillColumnTable.h"

namespace parven {

namespace {

// Cell k of a column of nz cells has the colour (-1 void): a new run, open
// to nz - 1, where the colour differs from the last run's.
void ExtendRuns(std::vector<std::uint16_t>& list, int colour, int k, int nz)
{
    const std::uint16_t word = colour < 0 ? kVoidColour : std::uint16_t(colour);
    // list[size - 2] is the colour of the open last run. The same colour extends that run, which
    // already ends at nz - 1. For example, with nz 5: colour 2 at k 0 gives {2, 4}, colour 2 at k
    // 2 leaves it unchanged, and void at k 3 gives {2, 2, void, 4}.
    if (!list.empty() && list[list.size() - 2] == word)
        return;
    if (!list.empty())
        list.back() = std::uint16_t(k - 1);
    list.insert(list.end(), {word, std::uint16_t(nz - 1)});
}

} // namespace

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

double GridLine(const ShapeModel& m, int axis, int i)
{
    const GridAxis& a = m.axes[std::size_t(axis)];
    return double(m.origin[axis]) + (i == 0 ? 0.0 : double(a.coords[std::size_t(i - 1)]));
}

double CellCentre(const ShapeModel& m, int axis, int i)
{
    return GridLine(m, axis, i) + double(m.axes[std::size_t(axis)].widths[std::size_t(i)]) / 2;
}

ColumnFill::ColumnFill(const ShapeModel& m, const MeshState& mesh, EngineHost& host)
    : m_model(m), m_host(host), m_planes{mesh.planes, mesh.surface.vertices, mesh.planeTree},
      m_swel(m, mesh.surface), m_f(16.0f / m.settings.reso)
{
    const int nz = m.axes[2].n;
    for (int k = 0; k <= nz; ++k)
        m_zLines.push_back(GridLine(m, 2, k) * m_f);
}

const std::vector<std::uint16_t>& ColumnFill::Runs(int i, int j)
{
    const int nz = m_model.axes[2].n;
    const double x = CellCentre(m_model, 0, i), y = CellCentre(m_model, 1, j);
    m_list.clear();
    // The initial next of -1e30 forces a cast at the first cell. After that, FindColourAtPoint
    // raises next, and cells whose centres lie below it keep the open last run without a new cast.
    double next = -1e30;
    for (int k = 0; k < nz; ++k) {
        const double z = CellCentre(m_model, 2, k);
        if (z >= next) {
            const int colour = FindColourAtPoint(m_model, m_planes, x, y, z, m_scratch, &next);
            // The query count spans every column of this object, so Esc is polled every 1000 casts
            // overall and aborts by throwing EscAbort.
            if (++m_queries % 1000 == 0 && m_host.EscPressed())
                throw EscAbort{};
            ExtendRuns(m_list, colour, k, nz);
        }
    }
    if (!m_swel.Empty())
        ApplySwel(i, j);
    return m_list;
}

void ColumnFill::ApplySwel(int i, int j)
{
    const double x[2] = {GridLine(m_model, 0, i) * m_f, GridLine(m_model, 0, i + 1) * m_f};
    const double y[2] = {GridLine(m_model, 1, j) * m_f, GridLine(m_model, 1, j + 1) * m_f};
    // When Overrides returns false, no cell of this column is claimed, and the ray-cast list
    // stands.
    if (!m_swel.Overrides(x, y, m_zLines, m_cells))
        return;
    std::size_t run = 0;
    for (std::size_t k = 0; k < m_cells.size(); ++k) {
        // Runs are walked in step with k: a run's last index below k moves to the next run. Cells
        // that no swel colour claimed (negative) take the ray-cast colour, with kVoidColour as -1.
        while (m_list[2 * run + 1] < k)
            ++run;
        if (m_cells[k] < 0)
            m_cells[k] = m_list[2 * run] == kVoidColour ? -1 : m_list[2 * run];
    }
    m_list.clear();
    // The run list is rebuilt from the per-cell colours, so neighbouring cells of one colour merge
    // into one run.
    for (std::size_t k = 0; k < m_cells.size(); ++k)
        ExtendRuns(m_list, m_cells[k], int(k), int(m_cells.size()));
}

} // namespace parven
