// The surface mesh's vertex index, adds, joins and clean-up.
#include "parven/model/shapes/SurfaceMesh.h"

#include "parven/model/shapes/MeshUnits.h"
#include "parven/model/store/Errors.h"

#include <algorithm>

namespace parven {

namespace {

bool SamePosition(const SurfaceVertex& a, const SurfaceVertex& b)
{
    return a.ix == b.ix && a.iy == b.iy && a.iz == b.iz;
}

} // namespace

// Throws once a count would pass kMaxSurfaceRecords (2^31 - 1), so every vertex and triangle index
// still fits a signed 32-bit value.
void CheckSurfaceCount(std::uint64_t records)
{
    if (records > kMaxSurfaceRecords)
        throw EngineError::Memory();
}

// Mixes the three integer coordinates, each taken as its 32-bit pattern, and masks by the slot
// count. The mask works only because Grow keeps that count a power of two (1024, then doubling).
std::size_t SurfaceVertexIndex::Slot(const SurfaceVertex& v) const
{
    std::uint64_t h = static_cast<std::uint32_t>(v.ix);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.iy);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.iz);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h) & (m_slots.size() - 1);
}

std::int64_t SurfaceVertexIndex::Find(const std::vector<SurfaceVertex>& vertices, const SurfaceVertex& v) const
{
    if (m_slots.empty())
        return -1;
    // Linear probing. The loop always ends because Insert keeps the table at most half full, so an
    // empty slot (0) is always reached.
    for (std::size_t s = Slot(v);; s = (s + 1) & (m_slots.size() - 1)) {
        const std::uint32_t entry = m_slots[s];
        if (entry == 0)
            return -1;
        if (SamePosition(vertices[entry - 1], v))
            return entry - 1;
    }
}

void SurfaceVertexIndex::Insert(const std::vector<SurfaceVertex>& vertices, std::uint32_t i)
{
    // At most half full, so that probes stay short.
    if (2 * (m_count + 1) > m_slots.size())
        Grow(vertices);
    std::size_t s = Slot(vertices[i]);
    while (m_slots[s] != 0)
        s = (s + 1) & (m_slots.size() - 1);
    m_slots[s] = i + 1;
    ++m_count;
}

void SurfaceVertexIndex::Grow(const std::vector<SurfaceVertex>& vertices)
{
    // The entries are rehashed into the new table. m_count stays as it was.
    std::vector<std::uint32_t> old(std::max<std::size_t>(1024, 2 * m_slots.size()), 0);
    old.swap(m_slots);
    for (std::uint32_t entry : old) {
        if (entry == 0)
            continue;
        std::size_t s = Slot(vertices[entry - 1]);
        while (m_slots[s] != 0)
            s = (s + 1) & (m_slots.size() - 1);
        m_slots[s] = entry;
    }
}

void SurfaceVertexIndex::Clear()
{
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<std::uint32_t>().swap(m_slots);
    m_count = 0;
}

std::uint32_t AddSurfaceVertex(SurfaceMesh& mesh, SurfaceVertexIndex& index, double x, double y, double z)
{
    SurfaceVertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.ix = static_cast<std::int32_t>(RoundHalfAway(x));
    v.iy = static_cast<std::int32_t>(RoundHalfAway(y));
    v.iz = static_cast<std::int32_t>(RoundHalfAway(z));
    // The lookup comes before the count check, so a vertex at a position already taken never
    // throws. It returns the first vertex and keeps that vertex's exact doubles.
    const std::int64_t found = index.Find(mesh.vertices, v);
    if (found >= 0)
        return static_cast<std::uint32_t>(found);
    CheckSurfaceCount(mesh.vertices.size() + 1);
    const auto i = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(v);
    index.Insert(mesh.vertices, i);
    return i;
}

void MergeSurfaceVertices(SurfaceMesh& mesh, std::span<TrianglePlane> planes, SurfaceVertexIndex& index,
                          const ItemProgress& at)
{
    // Compacts in place. count never passes i, so writing mesh.vertices[count] never overwrites an
    // unread vertex. The index holds only the compacted indices below count. Example: positions A,
    // B, A give kept {0, 1, 0} and count 2.
    index.Clear();
    const std::size_t vertices = mesh.vertices.size();
    const std::size_t items = vertices + mesh.triangles.size();
    std::vector<std::uint32_t> kept(vertices);
    std::size_t count = 0;
    for (std::size_t i = 0; i < vertices; ++i) {
        if (at)
            at(i, items);
        const std::int64_t found = index.Find(mesh.vertices, mesh.vertices[i]);
        if (found >= 0) {
            kept[i] = static_cast<std::uint32_t>(found);
            continue;
        }
        mesh.vertices[count] = mesh.vertices[i];
        kept[i] = static_cast<std::uint32_t>(count);
        index.Insert(mesh.vertices, static_cast<std::uint32_t>(count));
        ++count;
    }
    mesh.vertices.resize(count);
    for (std::size_t n = 0; n < mesh.triangles.size(); ++n) {
        if (at)
            at(vertices + n, items);
        SurfaceTriangle& t = mesh.triangles[n];
        t.a = kept[t.a];
        t.b = kept[t.b];
        t.c = kept[t.c];
    }
    // The plane records are renumbered through the same map, so they must hold indices from before
    // the merge.
    for (TrianglePlane& p : planes) {
        p.a = kept[p.a];
        p.b = kept[p.b];
        p.c = kept[p.c];
    }
}

void RemoveDegenerateTriangles(SurfaceMesh& mesh)
{
    // Catches triangles made flat by merged corners as well.
    std::erase_if(mesh.triangles, [](const SurfaceTriangle& t) { return t.a == t.b || t.a == t.c || t.b == t.c; });
}

void FreeSurfaceMesh(MeshState& mesh)
{
    // Swapping with empty vectors releases their capacity.
    std::vector<SurfaceVertex>().swap(mesh.surface.vertices);
    std::vector<SurfaceTriangle>().swap(mesh.surface.triangles);
    std::vector<TrianglePlane>().swap(mesh.planes);
    mesh.planeTree.Free();
}

} // namespace parven
