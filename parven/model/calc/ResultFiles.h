// The result files of a calculation in the working folder: "tmp.sol" (the
// node temperatures in node order, the cavity air temperatures, each used
// colour's lowest and highest temperature with their nodes, and the heat
// flows of the boundary colours) and "tmp.flx" (the heat-flux density of
// every surface node that has one). Their readers fall back on the data
// file's own ".sol" and ".flx" (its extension replaced), and on nothing for
// a model without a data file.
#pragma once
#include "parven/model/calc/CalcArrays.h"
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Computes the colour temperatures, then writes "tmp.sol" from the present
// temperatures, read-outs, air nodes and colour flows. EngineError FileOpen
// when the file cannot be written.
void WriteSolutionFile(ShapeModel& m, const CalcMesh& mesh, const CalcArrays& calc);

// Reads the solution as start values and results: the read-outs start at 0
// (largest change) and 200 (divergences) and no result is present. A file of
// this model (its grid node count) whose every line passes gives all node
// temperatures (0 for zone nodes it lacks), the read-outs, the air
// temperatures of the used cavity colours and the colour results; then a
// result is present and no flux. A missing file, one of another model, one
// cut short or with a line that fails (a value that is not finite among
// them) leaves the node count's temperatures at 0 and the colours
// unchanged.
bool ReadSolutionFile(ShapeModel& m, CalcArrays& calc);

// Writes "tmp.flx": a line for every node whose heat-flux density is not 0.
// EngineError FileOpen when the file cannot be written.
void WriteFluxFile(const CalcArrays& calc);

// Reads the heat-flux densities of the nodes (all 0, then those the file
// names; all 0 without a file); flux is then present.
void ReadFluxFile(const ShapeModel& m, CalcArrays& calc);

} // namespace parven
