// Swell layers of the grid fill: the colours whose `swel` setting is 1 also
// claim every cell that their block surfaces cut, so that layers thinner
// than a cell are not lost. The swel triangles are indexed by their xy
// rectangles; a column's cells are tested against them by clipping each
// triangle to the cell box.
#pragma once
#include "common/kernels/RectTree.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>
#include <vector>

namespace parven {

// Whether the triangle (integer vertex positions) meets the box lo..hi
// (mesh units, each bound truncated toward zero), boundaries included.
bool TriangleMeetsCellBox(const std::vector<SurfaceVertex>& vertices, const SurfaceTriangle& t,
                          const double lo[3], const double hi[3]);

// The colour a swel triangle gives the cells it cuts.
int SwelColour(const ShapeModel& m, const SurfaceTriangle& t);

class SwelIndex {
  public:
    // Indexes the swel triangles of the mesh; EngineError Memory when the
    // tree cannot be had.
    SwelIndex(const ShapeModel& m, const SurfaceMesh& surface);
    bool Empty() const { return m_count == 0; }

    // The cell colours of one column that the swel triangles claim: cells[k]
    // = a swel colour, or -1 where none cuts cell k. x and y are the column's
    // bounds, z the grid's lines (nz + 1 heights), all in mesh units.
    // Returns false when no swel triangle lies over the column.
    bool Overrides(const double x[2], const double y[2], const std::vector<double>& z,
                   std::vector<int>& cells);

  private:
    const ShapeModel& m_model;
    const SurfaceMesh& m_surface;
    kernels::CIntRectTree m_tree;
    std::size_t m_count = 0;
    std::vector<std::int32_t> m_found;
};

} // namespace parven
