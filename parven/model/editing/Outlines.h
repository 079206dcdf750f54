// The outlines of the 3D view: the grid edges along which the region of a
// colour, or the interface between the two colours of a border-face BC row,
// bends, read from the cell colours of the filled grid within the clip box
// (cells outside it count as no colour). Every grid edge whose start point
// lies in the clip box is judged by the four cells around it, in three
// passes: edges along z, then along y, then along x.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/OutlineSegments.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// The list's first storage, and its growth: doubling when full.
constexpr std::size_t kOutlineFirstCapacity = 10000;

// Empties the list and, when the grid is filled, adds every edge that one,
// two or three of the four cells around have the colour, except two that
// share a face. Polls Esc every 10,000 edges (EscAbort, the list as far as it
// got).
void BuildColourOutline(const ShapeModel& m, const MeshState& mesh, EngineHost& host, OutlineSegments& list,
                        int colour);

// Empties the list and, when the grid is filled and the row's two colours
// are both set, adds every edge around which both colours lie in one to
// three cells, except inside a flat stretch of their interface and where
// they meet only diagonally. A row that does not exist builds nothing.
void BuildBorderFaceOutline(const ShapeModel& m, const MeshState& mesh, EngineHost& host, OutlineSegments& list,
                            int row);

// Releases the list's storage.
void FreeOutlineSegments(OutlineSegments& list);

} // namespace parven
