// The surface intersections as one step.
#include "parven/model/mesh/IntersectBlockSurfaces.h"

#include "parven/model/mesh/Classification.h"
#include "parven/model/mesh/TrianglePlanes.h"

#include <cstdio>

namespace parven {

void IntersectBlockSurfaces(const ShapeModel& m, MeshState& mesh, EngineHost& host, std::uint32_t splitLimit)
{
    host.SetStatusText("Triangle intersections...");
    FillProgress progress(host, mesh.surface.triangles.size() >= kProgressTriangles);
    // Esc is polled between the passes over the whole mesh as well (the bar
    // steps only in the passes that count their triangles).
    const auto esc = [&host] {
        if (host.EscPressed())
            throw EscAbort{};
    };
    SurfaceVertexIndex index;
    MergeSurfaceVertices(mesh.surface, mesh.planes, index);
    esc();
    RemoveDegenerateTriangles(mesh.surface);
    BuildTrianglePlanes(mesh);
    esc();
    BuildTrianglePlaneTree(mesh);
    esc();
    mesh.splitCounts = SplitCrossingTriangles(mesh, index, progress, splitLimit);
    index.Clear();
    ClassifySurfaceTriangles(m, mesh, progress);
    mesh.planeTree.Free();
    mesh.surface.triangles.shrink_to_fit();
    mesh.surface.vertices.shrink_to_fit();
    if (mesh.splitCounts.leftWhole > 0) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "%llu surface triangle(s) crossed by another block's surface were left whole:\n"
                      "a triangle was split more than %u times.",
                      static_cast<unsigned long long>(mesh.splitCounts.leftWhole), splitLimit);
        host.Tell(text);
    }
}

} // namespace parven
