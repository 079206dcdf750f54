// Connected-region fills over the filled grid: the face-connected set of
// cells of one colour around a start cell takes another colour. The fill
// works on a working copy of the run lists in which every column holds its
// own list, and stores the result back into the fill table with the sharing
// rule. POINT blocks flood their region this way.
#pragma once
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Creates the working table when there is none and loads it from the fill
// table, or reloads an existing one when reload is set. EngineError Memory
// when it cannot be had.
void PrepareWorkingRunTable(MeshState& mesh, bool reload);
// Releases the working table.
void FreeElementTables(MeshState& mesh);
// Rebuilds the fill table from the working table, column by column, with
// the sharing rule.
void StoreWorkingRunTable(MeshState& mesh);

// The colour of the run of the working table that holds cell k of column
// (i, j) (-1 for void), and setting the colour of that whole run.
int GetRunColour(const MeshState& mesh, int i, int j, int k);
void SetRunColour(MeshState& mesh, int colour, int i, int j, int k);

// Recolours the run that holds (i, j, k) and the face-connected region of
// cells of colour from (-1 void) joined to it to colour to, and stores the
// result in the fill table. With sumVolume set it returns the volume (model
// length units cubed) of the recoloured cells, else 0.
double FillConnectedRegion(const ShapeModel& m, MeshState& mesh, int i, int j, int k, int from, int to,
                           bool reload, bool sumVolume);

} // namespace parven
