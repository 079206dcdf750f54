// The result files of a calculation in the working folder: "tmp.sol" (the
// node temperatures in node order, the cavity air temperatures, each used
// colour's lowest and highest temperature with their nodes, and the heat
// flows of the boundary colours) and "tmp.flx" (the heat-flux density of
// every surface node that has one). Both start with their owner record, a
// "D" line that the solution reader skips and no heat-flux line can be:
// "D parven sol|flx <fingerprint> <data file name>", the fingerprint of the
// model as the run left it (CalculatedModelFingerprint). The folder is
// shared with the other programs and every other run in it, so a file is a
// model's results only when its record holds that model's fingerprint. The
// readers fall back on the data file's own ".sol" and ".flx" (its extension
// replaced), and on nothing for a model without a data file.
#pragma once
#include "common/core/WorkFolder.h"
#include "parven/model/calc/CalcArrays.h"
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// Removes "tmp.sol" and "tmp.flx" of a model's folder the program holds,
// while it is at the name it was looked at under; of a driver's current
// folder by its name; none without a folder (common::RemoveTempFiles).
void RemoveTempFiles(const common::WorkFolder& folder);

// Computes the colour temperatures, then writes "tmp.sol" from the present
// temperatures, read-outs, air nodes and colour flows, its record holding the
// fingerprint. EngineError FileOpen when the file cannot be written.
void WriteSolutionFile(ShapeModel& m, const CalcMesh& mesh, const CalcArrays& calc,
                       const std::string& fingerprint);

// What a read of the solution gave.
enum class SolutionRead {
    None,        // no file that passes: the temperatures are 0
    StartValues, // the node temperatures and read-outs of another model's file (or one without a record)
    Results,     // the model's own results: its record holds the fingerprint
};

// Reads the solution: the read-outs start at 0 (largest change) and 200
// (divergences) and no result is present. A file of this grid (its grid node
// count) whose every line passes gives all node temperatures (0 for zone
// nodes it lacks) and the read-outs, so that a calculation starts from them;
// then a result is present and no flux. Only when the file's record holds
// the fingerprint are its colour lines taken too (the air temperatures of
// the used cavity colours and the colour results): another model's results
// never reach the colours. A missing file, one of another grid, one cut short
// or with a line that fails (a value that is not finite among them) leaves
// the node count's temperatures at 0 and the colours unchanged.
SolutionRead ReadSolutionFile(ShapeModel& m, CalcArrays& calc, const std::string& fingerprint);

// Writes "tmp.flx" with its record holding the fingerprint: a line for every
// node whose heat-flux density is not 0. EngineError FileOpen when the file
// cannot be written.
void WriteFluxFile(const ShapeModel& m, const CalcArrays& calc, const std::string& fingerprint);

// Reads the heat-flux densities of the nodes: all 0, then those the file
// names when its record holds the fingerprint (true then); flux is present
// afterwards.
bool ReadFluxFile(const ShapeModel& m, CalcArrays& calc, const std::string& fingerprint);

} // namespace parven
