// The fill rules of one grid column: every cell takes the colour of the
// block that holds its centre (or void), found by upward ray casts through
// the plane table, one cast serving every cell below the next surface it
// found; colours that swell then claim every cell their block surfaces cut.
// Fill Grid stores each column's list; Auto merge grid compares the lists of
// neighbouring columns.
#pragma once
#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/SwelLayers.h"
#include "parven/model/store/EngineHost.h"

#include <cstdint>
#include <vector>

namespace parven {

// The surface mesh the column fill reads without Fill Blocks (`nofb` 1, Auto
// merge grid): the blocks triangulated, one plane per triangle, every
// triangle with the colour of its own block and no second block, the arrays
// shrunk to their counts.
void TriangulateForFill(const ShapeModel& m, MeshState& mesh, EngineHost& host);

// The lower grid line of cell i of the axis (model units), i = n for the
// upper end, and the centre of cell i.
double GridLine(const ShapeModel& m, int axis, int i);
double CellCentre(const ShapeModel& m, int axis, int i);

// Works over the mesh state's plane table and plane tree (built by the
// caller) and indexes the swel triangles of its surface mesh (EngineError
// Memory when the index cannot be had). Polls Esc every 1000 ray casts.
class ColumnFill {
  public:
    ColumnFill(const ShapeModel& m, const MeshState& mesh, EngineHost& host);

    // The run list of column (i, j): (colour, last z index) pairs in
    // increasing z, void as kVoidColour, the last run ending at nz - 1. It
    // stays valid until the next call.
    const std::vector<std::uint16_t>& Runs(int i, int j);

  private:
    void ApplySwel(int i, int j);

    const ShapeModel& m_model;
    EngineHost& m_host;
    PlaneSet m_planes;
    SwelIndex m_swel;
    float m_f;
    std::vector<double> m_zLines;
    std::vector<std::uint16_t> m_list;
    std::vector<int> m_cells;
    std::vector<std::int32_t> m_scratch;
    std::size_t m_queries = 0;
};

} // namespace parven
