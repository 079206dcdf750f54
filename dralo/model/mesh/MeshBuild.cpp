// The mesh steps in their order.
#include "dralo/model/mesh/MeshBuild.h"

#include "dralo/model/mesh/MeshPoints.h"
#include "dralo/model/store/Errors.h"

#include "common/core/MemoryNeeds.h"

namespace dralo {

namespace {

// What a mesh point takes from the contours to the end of a calculation
// over it: the triangulation's fronts and triangles, the mesh file read
// back, the matrix, its factor and the solver's vectors (a little under the
// peak measured over whole runs of fine meshes, per point estimated, so
// that no model that fits is refused).
constexpr std::uint64_t kBytesPerMeshPoint = 256;

} // namespace

void BuildMesh(BitmapModel& m, MeshBuild& b, EngineHost& host)
{
    common::RequireMemory<EngineError>(EstimateMeshPoints(m) * kBytesPerMeshPoint);
    ContourSet& c = b.contours;
    BuildContourEdges(m, c, host);
    SortContourEdges(c, host);
    SmoothContourStaircases(c, host);
    CleanContours(c, host);
    if (m.calc.strm > 0.01f) {
        SimplifyContours(c, m.calc.strm, host);
        CleanContours(c, host);
    }
    CompactContourVertices(c);
    ScaleContourCoordinates(c, 3);
    SubdivideContourEdges(m, c, host);
    AddLatticePoints(m, c, host);
    TriangulateZones(m, c, b.triangles, host);
}

} // namespace dralo
