// The triangles of one block at a time: its corner vertices, the shapes
// mapped into its hexahedron (RECT, CYL, BAL, PCYL, PBAL) and the STL
// triangles as quadrilaterals whose fourth corner is the third, every small
// quadrilateral four vertices and two triangles; the vertices joined by
// position as they are added (SurfaceMesh.h). The triangulator sums the
// signed volume S of the block's triangles and, when the block ends with
// S < 0, turns them so that (b - a) x (c - a) points into the block.
#pragma once
#include "parven/model/shapes/HexahedronMap.h"
#include "parven/model/shapes/ShapeCounts.h"
#include "parven/model/shapes/SurfaceMesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace parven {

class BlockTriangulator {
  public:
    BlockTriangulator(SurfaceMesh& mesh, SurfaceVertexIndex& index) : m_mesh(mesh), m_index(index) {}

    // Called with the mesh's triangle count at every kProgressTriangles-th
    // triangle added (the Esc check and the counter of a long triangulation).
    static constexpr std::size_t kProgressTriangles = 16384;
    std::function<void(std::size_t)> progress;

    // Starts the triangles of a block: S = 0.
    void StartBlock(std::uint32_t block);
    // Ends the block: its triangles turned when S < 0.
    void EndBlock();
    double SignedVolumeSum() const { return m_s; }

    // A corner slot (0..7) takes the vertex at p (mesh units, integer).
    void SetCorner(int slot, const MeshPoint& p);
    const MeshPoint& Corner(int slot) const { return m_corner[static_cast<std::size_t>(slot)]; }
    // The corner slots 0, 1, 2 rotated to (1, 2, 0) (rotation 1) or (2, 0, 1) (2).
    void RotateTriangleCorners(int rotation);

    // Appends the triangle unless two of its vertices are one.
    void AddSurfaceTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // The quadrilateral of corner slots c0, c1, c2, c3 (c2 opposite c0), na
    // parts along c0 to c1 and nb along c0 to c3.
    void TriangulateQuadFace(int c0, int c1, int c2, int c3, std::int64_t na, std::int64_t nb);

    // The shapes, from the eight corner slots and the block's counts.
    void TriangulateRect(const ShapeCounts& n);
    void TriangulateCylinder(const ShapeCounts& n);
    void TriangulateBall(const ShapeCounts& n);
    void TriangulateQuarterCylinder(const ShapeCounts& n);
    void TriangulateSphereOctant(const ShapeCounts& n);

  private:
    std::uint32_t AddVertex(const std::array<double, 3>& p);
    // Four new vertices and two triangles, (A, B, C), (A, C, D) forward or
    // (A, C, B), (A, D, C) reversed.
    void AddQuad(const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c,
                 const std::array<double, 3>& d, bool reversed);
    // The cylinder's mantle and caps through the map of a point (r, theta, t).
    template <class Map> void CylinderSurface(const ShapeCounts& n, double dTheta, Map map);

    SurfaceMesh& m_mesh;
    SurfaceVertexIndex& m_index;
    std::uint32_t m_block = 0;
    std::size_t m_firstTriangle = 0;
    double m_s = 0;
    std::array<MeshPoint, 8> m_corner{};
    HexahedronMap m_map;
};

} // namespace parven
