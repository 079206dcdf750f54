// How finely a block's surface is cut: the subdivision counts of a shaped
// block or of one STL triangle, from its corner positions (mesh units) and
// f = reso / (csiz 16), the length in mesh units that makes one mesh size
// `csiz` of its colour; and the most vertices and triangles those counts
// can add, taken in 64 bits so that no count wraps. A count is at most 2^31
// (a larger one makes the mesh too large for its indices anyway).
#pragma once
#include "parven/model/shapes/HexahedronMap.h"

#include <array>
#include <cstdint>

namespace parven {

struct ShapeCounts {
    std::int64_t n1 = 0, n2 = 0, n3 = 0; // along s1, s2, s3
    std::int64_t nr = 0, ntheta = 0;     // radial and angular
};

// The counts of a SOLID block of the shape (RECT, CYL, BAL, PCYL, PBAL;
// other values give none).
ShapeCounts SetTriangulationCounts(int shape, const std::array<MeshPoint, 8>& corners, double f);

// The counts of an STL triangle (corner slots 0, 1, 2), and the rotation of
// the slots (0 none, 1 to (1, 2, 0), 2 to (2, 0, 1)) that puts its shortest
// edge from slot 0 to slot 1: ns along that edge, nl along the longer of the
// other two.
struct StlCounts {
    int rotation = 0;
    std::int64_t ns = 0, nl = 0;
};
StlCounts SetStlTriangleCounts(const std::array<MeshPoint, 3>& corners, double f);

// The most vertices and triangles a block's triangulation adds (saturating).
struct MeshBound {
    std::uint64_t vertices = 0;
    std::uint64_t triangles = 0;

    void Add(const MeshBound& b);
    // n x m small quadrilaterals: (n + 1)(m + 1) positions, 2 n m triangles.
    void AddGrid(std::int64_t n, std::int64_t m, std::uint64_t copies = 1);
};
MeshBound ShapeBound(int shape, const ShapeCounts& c);
MeshBound StlTriangleBound(const StlCounts& c);

} // namespace parven
