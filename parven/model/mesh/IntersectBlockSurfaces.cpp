// The surface intersections as one step.
#include "parven/model/mesh/IntersectBlockSurfaces.h"

#include "parven/model/mesh/Classification.h"
#include "parven/model/mesh/TrianglePlanes.h"

#include <cstdio>

namespace parven {

void IntersectBlockSurfaces(const ShapeModel& m, MeshState& mesh, EngineHost& host, std::uint32_t splitLimit)
{
    StartFillStep(host, "Triangle intersections...");
    // The passes count as one sequence: the vertices and triangles of the
    // merge, then the triangles of the plane table, of the plane tree (added,
    // then placed), of the splits and of the classification (the splits add
    // some on the way).
    const std::size_t triangles = mesh.surface.triangles.size();
    FillProgress progress(host, triangles >= kProgressTriangles, mesh.surface.vertices.size() + 6 * triangles);
    SurfaceVertexIndex index;
    MergeSurfaceVertices(mesh.surface, mesh.planes, index,
                         [&progress](std::size_t n, std::size_t items) { progress.At(n, items, 5000); });
    progress.Done();
    RemoveDegenerateTriangles(mesh.surface);
    BuildTrianglePlanes(mesh, &progress);
    progress.Done();
    BuildTrianglePlaneTree(mesh, &progress);
    progress.Done();
    mesh.splitCounts = SplitCrossingTriangles(mesh, index, progress, splitLimit);
    index.Clear();
    ClassifySurfaceTriangles(m, mesh, progress);
    host.ShowFillProgress(0, 0);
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
