// The arrays a calculation keeps beside the model: the node counts, the
// temperatures of the present solution and of the last cycle, the boundary
// flows of the final heat balance, the heat-flux densities of the surface
// nodes, the air node of each cavity colour, the solver's read-outs and the
// working folder of the result files.
#pragma once
#include "common/core/EngineHost.h"
#include "common/core/RunFolder.h"
#include "parven/model/store/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace parven {

struct CalcArrays {
    std::int32_t nodeCount = 0;     // N: the grid nodes, then the zone nodes
    std::int32_t gridNodeCount = 0; // G: a flow to a node at or above G leaves the object
    std::vector<double> temperature; // °C, N values
    std::vector<double> previous;    // the temperatures at the start of the cycle
    // Per grid node, the flow from the surroundings into the object (W) of a
    // heat balance of the final temperatures; the colour flows take them.
    std::vector<double> boundaryFlows;
    std::vector<float> flux; // heat-flux density per node, W/m2
    // The air node of the zone of each BC_FREE and BC_FRE_S colour, -1 where
    // the colour has none.
    std::array<std::int32_t, kColourCount> airNode = MakeNoAirNodes();
    common::SolverReadouts readouts;
    bool resultsPresent = false; // a temperature field exists
    bool fluxPresent = false;    // node heat fluxes exist
    // Where "tmp.sol" and "tmp.flx" lie: the run state's working folder.
    common::RunFolder workFolder;

    static std::array<std::int32_t, kColourCount> MakeNoAirNodes()
    {
        std::array<std::int32_t, kColourCount> nodes;
        nodes.fill(-1);
        return nodes;
    }
};

} // namespace parven
