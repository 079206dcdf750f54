// Adding to the surface mesh and joining its coincident vertices.
//
// Vertices are joined by their integer positions: all vertices of one
// position become the one of lowest index, the vertices keep their order and
// the triangles and plane records are renumbered; the triangles keep their
// order. A SurfaceVertexIndex (a hash of the integer positions) finds the
// vertex of a position, so that a vertex added at a position already taken
// is joined at once and never stored: what the shapes and the splits add
// then comes out as if every vertex had been stored fresh and merged after,
// without the memory of the duplicates.
//
// The mesh holds at most 2^31 - 1 vertices and as many triangles (32-bit
// indices, whose trees take signed payloads); beyond that an add is
// EngineError Memory.
#pragma once
#include "parven/model/store/MeshRecords.h"
#include "parven/model/store/RunStates.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace parven {

constexpr std::uint64_t kMaxSurfaceRecords = 2147483647;

// The vertices of a mesh by integer position. It refers to the vertex
// array by index only; a vertex array renumbered or cleared behind its back
// needs Clear or Rebuild.
class SurfaceVertexIndex {
  public:
    // The vertex at the integer position of v, or -1.
    std::int64_t Find(const std::vector<SurfaceVertex>& vertices, const SurfaceVertex& v) const;
    // Enters vertex i (a position not entered yet).
    void Insert(const std::vector<SurfaceVertex>& vertices, std::uint32_t i);
    void Clear();

  private:
    std::size_t Slot(const SurfaceVertex& v) const;
    void Grow(const std::vector<SurfaceVertex>& vertices);

    std::vector<std::uint32_t> m_slots; // vertex index + 1, 0 for an empty slot
    std::size_t m_count = 0;
};

// The vertex at (x, y, z) (mesh units, rounded half away from zero for its
// integer position): an existing vertex of that position, or a new one.
std::uint32_t AddSurfaceVertex(SurfaceMesh& mesh, SurfaceVertexIndex& index, double x, double y, double z);

// Called with each item n of a long pass and the pass's item count (it may
// throw to stop the pass).
using ItemProgress = std::function<void(std::size_t n, std::size_t items)>;

// Joins the vertices of equal integer positions (see above), renumbering the
// triangles and the plane records, and leaves the index over the joined
// vertices. Triangles whose corners were joined stay (RemoveDegenerateTriangles).
// The items that at counts are the vertices, then the triangles.
void MergeSurfaceVertices(SurfaceMesh& mesh, std::span<TrianglePlane> planes, SurfaceVertexIndex& index,
                          const ItemProgress& at = {});

// Keeps, in their order, only the triangles whose three vertices differ.
void RemoveDegenerateTriangles(SurfaceMesh& mesh);

// Releases the surface mesh, the plane table and the plane tree.
void FreeSurfaceMesh(MeshState& mesh);

// EngineError Memory when a mesh of that many records cannot be indexed.
void CheckSurfaceCount(std::uint64_t records);

} // namespace parven
