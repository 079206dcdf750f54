// The steady-state system K T = b of one calculation cycle: conduction
// between the corners of every conductive cell, surface terms where a
// boundary cell meets a conductive cell, imposed powers and fluxes, and the
// radiation and air couplings of the zones. A conductance G between unknowns
// i and j adds G to both diagonals and -G to K_ij; a coupling to a fixed node
// of value T_f adds G to K_ii and G T_f to b_i.
#pragma once
#include "common/kernels/ColourResults.h"
#include "common/kernels/ZoneRadiation.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace novelk {

class EngineHost;

// The law of the radiation coefficients: the temperatures of the present
// solution when there is one and radiation is non-linear, else hrbl.
kernels::RadiationLaw RadiationLawOf(const ModelStore& m, const RunState& run);

// Heat a BC gives that the system puts on no unknown, where it has no way
// out: a node BC's power or a border-face BC's flux on grid points that are
// no node (no cell of a conductive colour touches them), a material BC's
// power density in the cells of a colour of another type, and a boundary
// colour's flux on a face of a cell whose conductive colour conducts
// nothing (lamb 0: no surface terms there).
struct DroppedHeat {
    int colour = -1;            // a colour at the place (the cell's that conducts nothing); -1 none
    std::array<int, 3> point{}; // a grid point of the place
};

// Clears the values (the temperatures stay), then conduction, boundary
// faces, powers and fluxes and zone couplings, in this order: the system
// as the model's terms give it, a row that no term reaches with a diagonal
// of 0 (SymmetricMatrix::FixZeroDiagonals makes the system solvable once
// the run has judged it). Returns the first heat dropped.
std::optional<DroppedHeat> AssembleCoefficients(const ModelStore& m, RunState& run, EngineHost& host);

// The parts, for the tests.
void AssembleCellConductances(const ModelStore& m, RunState& run, EngineHost& host);
std::optional<DroppedHeat> ApplyPowerAndFluxBcs(const ModelStore& m, RunState& run);
void AssembleZoneCouplings(const ModelStore& m, RunState& run, EngineHost& host);

// Whether a BC puts heat into the model: a node BC's power, a border-face
// BC's flux, a material BC's power density, a used boundary colour's flux,
// other than 0 (a zone's qcon aside).
bool ImposesHeat(const ModelStore& m);
// The heat the BCs put on each grid unknown, added into heat (one entry per
// grid unknown): the powers, fluxes and power densities of the node,
// border-face and material BCs and the flux of the boundary colours, as the
// system takes them. Returns the first heat that reaches no unknown.
std::optional<DroppedHeat> AddImposedHeat(const ModelStore& m, const RunState& run, std::span<double> heat);

// The heat each grid unknown takes, at the present temperatures, from the
// sources of the BCs (powers, fluxes, power densities) and by conduction from
// fixed-temperature nodes, added into heat (one entry per grid unknown): the
// heat of those BCs, no boundary colour's.
void AddHeatOfSourcesAndFixedNodes(const ModelStore& m, const RunState& run, std::span<double> heat);

// The heat a boundary colour passes through its faces into a grid point of
// fixed temperature, at the present temperatures (the air temperature of its
// zone for BC_FREE and BC_FRE_S): one entry per colour and point.
std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(const ModelStore& m, const RunState& run);

} // namespace novelk
