// The records of the surface mesh that Fill Blocks makes from the blocks:
// the surface vertices and triangles, and one plane record per triangle as
// it was before the surfaces were cut against each other. Positions are in
// mesh units, 1/16 of the model's resolution `reso` (a model point p enters
// as 16 round(p / reso) per axis, halves away from zero). Block indices are
// whole 32-bit indices: no file holds these records.
#pragma once
#include <cstdint>
#include <vector>

namespace parven {

struct SurfaceVertex {
    std::int32_t ix = 0, iy = 0, iz = 0; // position rounded half away from zero; vertices are joined by it
    std::uint32_t work = 0;              // a word of the later stages
    double x = 0, y = 0, z = 0;          // position as computed
    float temperature = 0;               // filled by the result stages for drawing
    float flux = 0;
};

// Three vertices; (b - a) x (c - a) points into the block the triangle bounds.
struct SurfaceTriangle {
    std::uint32_t a = 0, b = 0, c = 0;
    std::uint32_t block = 0;       // the block it bounds
    std::uint32_t secondBlock = 0; // the block on its other side, while hasSecond is set
    std::uint32_t plane = 0;       // its plane record (a piece of a split triangle keeps its parent's)
    std::uint32_t stamp = 0;       // search stamp of the fit grid
    std::uint8_t removed = 0;      // marked for removal
    std::uint8_t hasSecond = 0;    // another block lies on its other side
    std::uint8_t ownColour = 0;    // the colour of its block, set by the classification
    std::uint8_t secondColour = 0; // the colour of the second block, while hasSecond is set
};

struct SurfaceMesh {
    std::vector<SurfaceVertex> vertices;
    std::vector<SurfaceTriangle> triangles;
};

// The plane of a triangle: the unit normal n = (c - a) x (b - a) / |...|,
// which points out of the block, and d = -(n . a), so that n . p + d = 0 on
// the plane. A plane facing down (nz < 0) has its b and c exchanged, so that
// every record runs clockwise in the xy projection.
struct TrianglePlane {
    std::uint32_t a = 0, b = 0, c = 0;
    std::uint32_t block = 0;
    double nx = 1, ny = 0, nz = 0, d = 0;
    std::uint8_t facingDown = 0;
};

} // namespace parven
