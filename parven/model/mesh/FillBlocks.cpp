// The Fill Blocks step.
#include "parven/model/mesh/FillBlocks.h"

#include "parven/model/mesh/EmptyBlocks.h"
#include "parven/model/mesh/IntersectBlockSurfaces.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/shapes/SurfaceMesh.h"
#include "parven/model/shapes/TriangulateBlocks.h"

namespace parven {

WorkOutcome FillBlocks(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    mesh.fillStage = 0;
    FreeNodeTables(mesh.nodes);
    const WorkOutcome outcome = common::RunGuarded<EngineError>([&] {
        TriangulateBlocks(m, mesh, host);
        NameEmptyBlocks(m, host);
        IntersectBlockSurfaces(m, mesh, host);
    });
    host.SetStatusText("");
    host.ShowFillProgress(0, 0);
    if (!outcome.Normal()) {
        // A partly built mesh is of no use to the later steps, and a fine
        // one holds gigabytes.
        FreeSurfaceMesh(mesh);
        return outcome;
    }
    mesh.fillStage = 1;
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        m.blocks[i].filled = 1;
    return outcome;
}

} // namespace parven
