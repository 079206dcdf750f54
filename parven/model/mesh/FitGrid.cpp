// The Fit Grid step: features, node numbers, snapping, volume passes.
#include "parven/model/mesh/FitGrid.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FeatureEdges.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/NodeSnap.h"
#include "parven/model/mesh/VolumeCheck.h"

#include <algorithm>

namespace parven {

namespace {

// Whether the up to eight cells around node (i, j, k) hold two or more
// colours; cells outside the grid count as void.
bool OnInterface(const CellRowPair& rows, int i, int j, int k)
{
    // Every cell is compared with the one at (i - 1, j - 1, k - 1); any cell that differs from it
    // makes the node an interface node.
    const std::uint16_t first = rows.Colour(i - 1, j - 1, k - 1);
    for (int di = -1; di <= 0; ++di)
        for (int dj = -1; dj <= 0; ++dj)
            for (int dk = -1; dk <= 0; ++dk)
                if (rows.Colour(i + di, j + dj, k + dk) != first)
                    return true;
    return false;
}

class NodePlacer {
  public:
    // m_f turns model units into mesh units: with reso = 8 it is 2. Positions are scaled by m_f
    // before MoveNode and divided by it after.
    NodePlacer(const ShapeModel& m, MeshState& mesh, NodeSnapper& snapper)
        : m_model(m), m_mesh(mesh), m_snapper(snapper), m_f(16.0 / double(m.settings.reso))
    {
    }

    void Place(EngineHost& host)
    {
        const NodeTable& t = m_mesh.nodes;
        CellRowPair rows(m_mesh.fill);
        // There is one entry per grid line, 0..nz. A negative entry is a node that was given no
        // number.
        std::vector<std::int32_t> column(std::size_t(t.nz) + 1);
        std::size_t placed = 0;
        for (int i = 0; i <= t.nx; ++i) {
            host.ShowFillProgress(i, t.nx);
            // The rows are advanced before the nodes of plane i are visited, because OnInterface
            // reads cells i - 1 and i.
            rows.Advance(i);
            for (int j = 0; j <= t.ny; ++j) {
                ExpandNodeColumn(t, i, j, column);
                for (int k = 0; k <= t.nz; ++k) {
                    const std::int32_t node = column[std::size_t(k)];
                    if (node < 0)
                        continue;
                    if (++placed % 10000 == 0 && host.EscPressed())
                        throw EscAbort{};
                    Position(i, j, k, std::uint32_t(node), OnInterface(rows, i, j, k));
                }
            }
        }
        host.ShowFillProgress(0, 0);
    }

  private:
    double WidthMesh(int axis, int cell) const
    {
        const GridAxis& a = m_model.axes[std::size_t(axis)];
        // A cell beyond the axis has width 0, so a node on the grid's boundary gets width 0 on its
        // outer side: index 0 gives before = 0.
        return cell < 0 || cell >= a.n ? 0.0 : double(a.widths[std::size_t(cell)]) * m_f;
    }

    void Position(int i, int j, int k, std::uint32_t node, bool onInterface)
    {
        // A node that is not on an interface keeps its regular position. Only an interface node is
        // handed to the snapper, with the widths of the cells on both sides of it along each axis.
        const Point3 p = RegularNodePosition(m_model, i, j, k);
        Vec3 at = {p.x, p.y, p.z};
        if (onInterface) {
            const int index[3] = {i, j, k};
            NodeWidths widths;
            for (int a = 0; a < 3; ++a) {
                widths.before[a] = WidthMesh(a, index[a] - 1);
                widths.after[a] = WidthMesh(a, index[a]);
            }
            const Vec3 moved = m_snapper.MoveNode(node, {p.x * m_f, p.y * m_f, p.z * m_f}, widths);
            at = {moved[0] / m_f, moved[1] / m_f, moved[2] / m_f};
        }
        m_mesh.nodes.nodes[node] = {float(at[0]), float(at[1]), float(at[2])};
    }

    const ShapeModel& m_model;
    MeshState& m_mesh;
    NodeSnapper& m_snapper;
    double m_f;
};

} // namespace

void PlaceInterfaceNodes(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    // The bar is stepped only for meshes of at least kProgressTriangles triangles. Feature points
    // are sought only when there are feature edges.
    FillProgress progress(host, mesh.surface.triangles.size() >= kProgressTriangles);
    std::vector<FeatureEdge> edges = FindFeatureEdges(mesh, progress);
    const std::vector<std::uint32_t> points =
        edges.empty() ? std::vector<std::uint32_t>{} : FindFeaturePoints(mesh, edges, progress);
    progress.Done();
    // Place writes into mesh.nodes.nodes by node number, so the nodes must be numbered before the
    // snapper and the placer run.
    NumberUsedNodes(m, mesh, host);
    host.ShowFillNodeCount(static_cast<long long>(mesh.nodes.nodes.size()));
    NodeSnapper snapper(mesh, edges, points, host);
    NodePlacer(m, mesh, snapper).Place(host);
}

WorkOutcome FitGrid(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    // The stage is capped at 2 on entry, so a fit that is cut short never leaves stage 3 behind.
    mesh.fillStage = std::min(mesh.fillStage, 2);
    const WorkOutcome outcome = common::RunGuarded<EngineError>([&] {
        StartFillStep(host, "Fit grid...");
        PlaceInterfaceNodes(m, mesh, host);
        // The check is repeated until it returns true; the passes do their work inside the check,
        // so the loop body is empty.
        while (!CheckFitGridVolumes(m, mesh, host)) {
        }
    });
    host.SetStatusText("");
    host.ShowFillProgress(0, 0);
    if (outcome.Normal())
        mesh.fillStage = 3;
    else
        FreeNodeTables(mesh.nodes); // a fit cut short is never taken for a fitted grid
    return outcome;
}

} // namespace parven
