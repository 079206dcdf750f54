// The results of the last calculation as the output windows, the line
// values and the reports see them: read back from the files the calculation
// left ("tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"), never taken from the
// calculation's own arrays, so that they show whatever the files hold.
#pragma once
#include "common/core/RunFolder.h"
#include "dralo/model/store/BitmapModel.h"
#include "dralo/model/store/Errors.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dralo {

struct ResultPoint {
    std::int32_t x = 0, y = 0; // 1/16 pixel
    float temperature = 0.0f;  // °C
    float flux = 0.0f;         // W/m²
};

struct ResultTriangle {
    std::array<std::int32_t, 3> v{};
    std::array<float, 3> flow{}; // heat-flow function at the corners, W/m
    std::uint8_t colour = 0;
    std::uint8_t contour = 0; // bit k: the side from corner k lies on a contour
};

// A border edge of a free cavity (its B lines) or an outer edge of one (A
// lines), with the cavity's colour.
struct RadiationEdge {
    std::int32_t start = 0, end = 0;
    std::uint8_t colour = 0;
};

struct MeshResults {
    std::vector<ResultPoint> points;
    std::vector<ResultTriangle> triangles;
    std::vector<RadiationEdge> radiationEdges; // sorted by start point
    // Every border edge between the mesh and a zone that is not meshed, with
    // the zone's colour, sorted by start point: the outlines of those zones.
    std::vector<RadiationEdge> zoneBorders;
    std::int32_t borderEdges = 0;
    std::int32_t zones = 0;
    // Read-outs of the solution file.
    std::int32_t equations = 0;
    float largestChange = 0.0f, objectDivergence = 200.0f, nodeDivergence = 200.0f;
};

// Reads the model's result files (those whose owner record is the model's
// as it stands, ResultOwner.h) in order into `r`, and into the colour table
// the air temperatures, temperature ranges and heat flows. All are read
// from one place: the working folder ("tmp.tri", "tmp.sol", "tmp.flw",
// "tmp.flx") when its solution is the model's, else beside the data file
// (its name with the file's extension) when the solution there is. The
// mesh must be the one the solution's record names: made from the model as
// it stands, or a kept mesh that does not say what it was made from.
// A solution of another model, another run's or without a record is none:
// EngineError ResultFile, as a missing solution or mesh is. The first file
// that fails ends the reading with its EngineError, which names the file: a
// file that cannot be opened FileOpen, a line that breaks the rules or
// counts that do not match Syntax, memory that cannot be had Memory (the
// arrays then freed). Flow and flux files that are not the solution's run's
// count as none (a calculation stopped by Esc leaves none).
void ReadResults(BitmapModel& m, const common::RunFolder& workFolder, MeshResults& r);

// Whether the model has a solution of its own (ReadResults' rule).
bool SolutionFileExists(const BitmapModel& m, const common::RunFolder& workFolder);
// The results of a finished run of the model: its solution and the heat
// flows of the same run (a run stopped by Esc leaves at most a solution to
// start the next run from).
bool FinishedResultsExist(const BitmapModel& m, const common::RunFolder& workFolder);

// Frees the arrays.
void FreeFillBuffers(MeshResults& r);

} // namespace dralo
