// Triangulating the blocks: the sizes counted first, then block by block.
#include "parven/model/shapes/TriangulateBlocks.h"

#include "parven/model/shapes/MeshUnits.h"
#include "parven/model/shapes/ShapeTriangulation.h"
#include "parven/model/shapes/StlClosure.h"
#include "parven/model/store/Errors.h"
#include "platform/core/Memory.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace parven {

namespace {

// The most open edges a message lists.
constexpr std::size_t kListedEdges = 10;

// The memory a surface mesh takes at most on its way through Fill Blocks,
// Fill Grid and Fit Grid, per triangle and per vertex of its bound: the
// records, their planes, the vertex index, the trees over them and the
// feature edges (the peaks measured stay below it).
constexpr std::uint64_t kBytesPerTriangle = 200;
constexpr std::uint64_t kBytesPerVertex = 64;

std::uint64_t MeshMemory(const MeshBound& b)
{
    constexpr std::uint64_t most = ~std::uint64_t(0);
    if (b.triangles > most / (2 * kBytesPerTriangle) || b.vertices > most / (2 * kBytesPerVertex))
        return most;
    return b.triangles * kBytesPerTriangle + b.vertices * kBytesPerVertex;
}

MeshPoint MeshPosition(const float (&p)[3], float reso)
{
    MeshPoint q;
    for (std::size_t k = 0; k < 3; ++k) {
        const double v = ToMeshUnits(p[k], reso);
        if (!InMeshRange(v))
            throw EngineError::Memory();
        q[k] = static_cast<std::int64_t>(v);
    }
    return q;
}

std::array<MeshPoint, 8> BlockCorners(const BlockRecord& b, float reso)
{
    std::array<MeshPoint, 8> c;
    for (std::size_t k = 0; k < 8; ++k)
        c[k] = MeshPosition(b.points[k], reso);
    return c;
}

// The STL triangles of a block's run that lie within the mesh, with vertices that do.
template <class Visit> void ForEachStlTriangle(const StlMesh& stl, const BlockRecord& b, float reso, Visit visit)
{
    const std::size_t first = std::min<std::size_t>(b.firstTriangle, stl.triangles.size());
    const std::size_t end = std::min<std::size_t>(first + b.triangleCount, stl.triangles.size());
    for (std::size_t t = first; t < end; ++t) {
        const auto& v = stl.triangles[t].v;
        if (v[0] >= stl.vertices.size() || v[1] >= stl.vertices.size() || v[2] >= stl.vertices.size())
            continue;
        std::array<MeshPoint, 3> p;
        for (std::size_t k = 0; k < 3; ++k) {
            const StlVertex& s = stl.vertices[v[k]];
            const float xyz[3] = {s.x, s.y, s.z};
            p[k] = MeshPosition(xyz, reso);
        }
        visit(p);
    }
}

// f: mesh units times f is a length in units of the colour's mesh size.
double SizeFactor(const ShapeModel& m, const BlockRecord& b)
{
    return double(m.settings.reso) / (double(m.colours[b.colour].meshSize) * 16.0);
}

std::string OpenEdgesText(const ShapeModel& m, std::size_t block, const std::vector<StlEdge>& open)
{
    char line[200];
    std::snprintf(line, sizeof line, "Block %zu (STL \"%s\") is not closed: %zu open edge(s).", block + 1,
                  std::string(StlName(m, m.blocks[block])).c_str(), open.size());
    std::string text = line;
    for (std::size_t n = 0; n < open.size() && n < kListedEdges; ++n) {
        const StlVertex &a = open[n].first, &b = open[n].second;
        std::snprintf(line, sizeof line, "\n(%g, %g, %g) - (%g, %g, %g)", a.x, a.y, a.z, b.x, b.y, b.z);
        text += line;
    }
    if (open.size() > kListedEdges)
        text += "\n...";
    return text;
}

// The sizes of the whole mesh, checked before anything is made (against
// 32-bit indices and against the memory left); then the STL blocks' open
// edges said through the host. The bound of the mesh is handed back.
MeshBound CheckBlocks(const ShapeModel& m, EngineHost& host)
{
    MeshBound total;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        const double f = SizeFactor(m, b);
        if (b.kind == SOLID) {
            total.Add(ShapeBound(b.shape, SetTriangulationCounts(b.shape, BlockCorners(b, m.settings.reso), f)));
            continue;
        }
        ForEachStlTriangle(m.stl, b, m.settings.reso, [&](const std::array<MeshPoint, 3>& p) {
            total.Add(StlTriangleBound(SetStlTriangleCounts(p, f)));
        });
    }
    CheckSurfaceCount(total.vertices);
    CheckSurfaceCount(total.triangles);
    if (MeshMemory(total) > platform::AvailableMemory())
        throw EngineError::Memory();
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        if (b.kind == SOLID || b.triangleCount == 0)
            continue;
        const std::vector<StlEdge> open = OpenStlEdges(m.stl, b);
        if (!open.empty())
            host.Tell(OpenEdgesText(m, i, open));
    }
    return total;
}

void TriangulateSolid(BlockTriangulator& tri, const BlockRecord& b, float reso, double f)
{
    const std::array<MeshPoint, 8> corners = BlockCorners(b, reso);
    for (int k = 0; k < 8; ++k)
        tri.SetCorner(k, corners[static_cast<std::size_t>(k)]);
    const ShapeCounts n = SetTriangulationCounts(b.shape, corners, f);
    switch (b.shape) {
    case RECT:
        tri.TriangulateRect(n);
        break;
    case CYL:
        tri.TriangulateCylinder(n);
        break;
    case BAL:
        tri.TriangulateBall(n);
        break;
    case PCYL:
        tri.TriangulateQuarterCylinder(n);
        break;
    case PBAL:
        tri.TriangulateSphereOctant(n);
        break;
    default:
        break;
    }
}

} // namespace

void TriangulateBlocks(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    StartFillStep(host, "Triangulate blocks...");
    const MeshBound bound = CheckBlocks(m, host);
    mesh.planes.clear();
    mesh.planeTree.Free();
    mesh.splitCounts = {};
    mesh.surface.vertices.clear();
    mesh.surface.triangles.clear();
    SurfaceVertexIndex index;
    BlockTriangulator tri(mesh.surface, index);
    // The counter runs to the most triangles the blocks can make.
    tri.progress = [&host, &bound](std::size_t triangles) {
        CheckEscAbort(host);
        host.ShowFillProgress(static_cast<long long>(triangles), static_cast<long long>(bound.triangles));
    };
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        const double f = SizeFactor(m, b);
        tri.StartBlock(static_cast<std::uint32_t>(i));
        if (b.kind == SOLID) {
            TriangulateSolid(tri, b, m.settings.reso, f);
        } else {
            ForEachStlTriangle(m.stl, b, m.settings.reso, [&](const std::array<MeshPoint, 3>& p) {
                for (int k = 0; k < 3; ++k)
                    tri.SetCorner(k, p[static_cast<std::size_t>(k)]);
                const StlCounts n = SetStlTriangleCounts(p, f);
                tri.RotateTriangleCorners(n.rotation);
                tri.TriangulateQuadFace(0, 1, 2, 2, n.ns, n.nl);
            });
        }
        tri.EndBlock();
    }
}

} // namespace parven
