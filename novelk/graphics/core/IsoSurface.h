// The iso-surface of the 3D view's Show Single Temperature: the surface
// inside the solid cells of the clip range on which the calculated
// temperature equals one value, as triangles cut from each cell by the
// temperatures at its eight corners, kept in one growable buffer.
//
// A cell's surface is made of the segments the level cuts across its six
// faces. On a face the corners at or above the level form runs along the
// face's edge cycle; each run is cut off by one segment between its two cut
// edges. So a face whose diagonal corners agree (two runs) always separates
// its above corners, by a rule that depends on the face's four values only:
// the cell on the other side draws the same segments, and the surface has no
// holes. The segments of a cell join into closed loops (every cut edge ends
// one segment and starts another), each loop a fan of triangles from its
// lowest-numbered edge: one corner cut off gives one triangle, two corners
// of an edge or seven corners two and one, four corners of a face a planar
// quad. Every triangle's normal, (c - a) x (b - a) and not normalised,
// points towards the higher temperatures.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/SceneMesh.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace novelk {

struct ModelStore;
struct RunState;

// Three vertices and the normal, in grid units.
struct IsoSurfaceTriangle {
    float vertices[3][3];
    float normal[3];
};

// The buffer of the triangles: its capacity grows in steps and never
// shrinks until Free. Sizes are 64-bit.
class IsoSurfaceBuffer {
  public:
    std::int64_t Count() const { return m_count; }
    std::int64_t Capacity() const { return m_capacity; }
    std::span<const IsoSurfaceTriangle> Triangles() const
    {
        return {m_data.get(), static_cast<std::size_t>(m_count)};
    }
    void Free();
    // Room for m triangles, the old ones kept; false, with the buffer as it
    // was, when m exceeds the limit or the memory cannot be had.
    bool Grow(std::int64_t m);
    // Adds a triangle, growing by step when full; false when there was no
    // room (nothing is written then).
    bool Add(const IsoSurfaceTriangle& triangle, std::int64_t step);

    // The most triangles the buffer may hold.
    std::int64_t limit = std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(sizeof(IsoSurfaceTriangle));

  private:
    std::unique_ptr<IsoSurfaceTriangle[]> m_data;
    std::int64_t m_capacity = 0, m_count = 0;
};

// The growth step of the buffer: six triangles per cell face of the grid of
// nx x ny x nz cells, 6 (nx ny + nx nz + ny nz).
std::int64_t IsoGrowthStep(std::int64_t nx, std::int64_t ny, std::int64_t nz);

// The triangles of one cell: corners numbered dx + 2 dy + 4 dz with their
// positions and values; a value equal to the level counts as above. Appends
// to out and gives the number of triangles.
int TriangulateIsoCell(const float position[8][3], const double value[8], double level,
                       std::vector<IsoSurfaceTriangle>& out);

// What a build reads: the grid, the clip range (line indices per axis),
// which cells take part and the value at a grid point.
struct IsoSurfaceField {
    explicit IsoSurfaceField(const kernels::GridAxes& grid) : axes(grid) {}

    const kernels::GridAxes& axes;
    std::uint16_t clipLo[3] = {};
    std::uint16_t clipHi[3] = {};
    std::function<bool(int i, int j, int k)> solidCell;
    kernels::GridPointValue value;
};

// The positions and values of the eight corners of cell (i, j, k), as a
// build reads them.
void ReadIsoCellCorners(const IsoSurfaceField& field, int i, int j, int k, float position[8][3], double value[8]);

enum class IsoBuildResult { Built, OutOfMemory };

// Empties the buffer and fills it with the surface at the level over the
// cells of the clip range (x outer, z inner). A corner exactly at the level
// is raised by tolerance. When the buffer cannot grow the build stops
// adding and gives OutOfMemory; the triangles made until then stay.
IsoBuildResult BuildIsoSurface(const IsoSurfaceField& field, double level, double tolerance,
                               IsoSurfaceBuffer& buffer);

// The model's surface: the single temperature of its output settings over
// the cells of material, EQUIMAT and TRANSMAT colours, the tolerance the
// first temperature increment x 0.0001.
IsoBuildResult BuildModelIsoSurface(const ModelStore& m, const RunState& run, IsoSurfaceBuffer& buffer);

// The triangles for the 3D view, lit from both sides in (0, 255, 255): each
// with its normal (made unit) and vertices 0, 1, 2, then with the negated
// normal and vertices 0, 2, 1.
void EmitIsoSurface(const IsoSurfaceBuffer& buffer, kernels::TriangleMesh& mesh);

} // namespace novelk
