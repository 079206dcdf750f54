// What the mesh and calculation steps keep beside the model: the fill stage
// reached (which the 3D view shows and the next fill produces), the surface
// mesh of the blocks with its plane table and plane tree, the filled grid's
// cell colours, the fitted nodes, and the results by node with the
// solver's read-outs and the colours' view factors. A new model, an undo or a
// redo starts them afresh.
#pragma once
#include "common/core/EngineHost.h"
#include "common/core/RunFolder.h"
#include "common/kernels/BoxTree.h"
#include "parven/model/store/FillColumnTable.h"
#include "parven/model/store/MeshRecords.h"
#include "parven/model/store/NodeTable.h"
#include "parven/model/store/Records.h"

#include <array>

#include <cstdint>
#include <utility>
#include <vector>

namespace parven {

// What the last cutting of the block surfaces did: the splits made, and the
// triangles left whole because the splits descending from one triangle
// reached their limit.
struct SplitCounts {
    std::uint64_t splits = 0;
    std::uint64_t leftWhole = 0;
};

struct MeshState {
    // 0 none, 1 blocks triangulated, 2 grid filled, 3 grid fitted.
    int fillStage = 0;
    SurfaceMesh surface;
    // One plane per surface triangle as triangulated, so that every block's
    // surface stays closed for the ray casts after the cutting.
    std::vector<TrianglePlane> planes;
    // The planes by their integer bounding boxes, while Fill Blocks or Fill
    // Grid runs.
    kernels::CBoxTree planeTree;
    SplitCounts splitCounts;
    // The cell colours of the last Fill Grid, and the working copy of their
    // runs while region fills change them.
    FillColumnTable fill;
    WorkingRunTable working;
    // The numbered nodes of the last Fit Grid and their fitted positions.
    NodeTable nodes;
    // The blocks (by index) that the last Fill Grid gave no cell: they are
    // not in the calculation.
    std::vector<int> unplacedBlocks;
};

// How the last calculation ended against its criteria.
enum class Convergence {
    Met,           // the last solve met its criteria, and the cycles theirs
    SolveCriteria, // the last solve ended (at its iteration limit, or settled) short of its criteria
    CycleLimit,    // the cycles ended at their limit still changing by more than their criterion
};

struct RunState {
    // The folder of the run's temporary result files (common/core/RunFolder.h):
    // the current folder, where the driver works and where the program
    // enters the model's folder before a command that calculates or reads
    // results; none where no model's folder was entered (nothing is written
    // or read then). Clearing the results keeps it (ClearRun).
    common::RunFolder workFolder;
    bool resultsPresent = false; // node temperatures of a calculation are loaded
    std::uint64_t nodeStamp = 0; // the stamp of the node numbering they belong to
    // The results by node number: temperatures (°C) and heat flux densities
    // (W/m², empty when none were computed).
    std::vector<double> nodeTemperatures;
    std::vector<float> nodeFluxes;
    // The solver's read-outs of the solution (its heat-flow divergences).
    common::SolverReadouts readouts;
    // Colour-to-colour view factors of the solution's radiation zones (row:
    // the colour seen from, at 256·row + column; empty without zones) and
    // each colour's radiating area (model units²).
    std::vector<float> colourFactors;
    std::array<float, kColourCount> colourArea{};
    // The surface vertices hold the values of these results; every new
    // solution clears it.
    bool vertexValuesCurrent = false;
    // The surface rules of the last calculation changed a colour's values,
    // which the model now holds (the user's file has the earlier ones).
    bool rulesChangedColours = false;
    Convergence convergence = Convergence::Met;
};

// A run state without results in the same working folder.
inline void ClearRun(RunState& run)
{
    common::RunFolder folder = std::move(run.workFolder);
    run = RunState{};
    run.workFolder = std::move(folder);
}

// Whether the run's results belong to the mesh's current node numbering: an
// edit that refits or refills the grid leaves them behind.
inline bool ResultsOfMesh(const RunState& run, const MeshState& mesh)
{
    return run.resultsPresent && run.nodeStamp != 0 && run.nodeStamp == mesh.nodes.stamp;
}

} // namespace parven
