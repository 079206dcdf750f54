// The ventilation network: flows of air (constant or a "V" function of time)
// from an environment or a cavity into cavities whose air temperature is
// free. The cavities that receive air are the nodes of a small dense system
// whose air temperatures follow from the heat the flows carry, the
// convection at the cavity surfaces, the air's capacity and the convective
// sources. Within a time step the network and the thermal field are solved
// in turn until the network's temperatures settle; meanwhile the thermal
// solve takes each network cavity's air temperature as fixed.
#pragma once
#include "common/kernels/SystemGroups.h"

#include <cstddef>
#include <vector>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// The network of a run: one row per receiving cavity (its air node), the
// right-hand sides of the pass and of the previous step, and the flows'
// inflow temperatures. Each row holds its M coefficients, then the solution
// of the pass, of the previous and the second previous step and of the last
// pass.
struct VentilationNetwork {
    enum Column : int { kSolution = 0, kPrevious = 1, kPrevious2 = 2, kLastPass = 3 };
    int size = 0;               // M
    std::vector<double> values; // M rows of M + 4 doubles
    std::vector<double*> rows;  // into values
    std::vector<double> rhs, keptRhs;
    // The system of the last pass as it was assembled, before the
    // elimination: M rows of the M coefficients and the right-hand side.
    std::vector<double> assembled;
    // Per flow: its inflow temperature now and at the end of the last step.
    std::vector<double> inflow, inflowPrevious;

    VentilationNetwork() = default;
    // The rows point into the values: a copy would point into the original.
    VentilationNetwork(const VentilationNetwork&) = delete;
    VentilationNetwork& operator=(const VentilationNetwork&) = delete;
    VentilationNetwork(VentilationNetwork&&) = default;
    VentilationNetwork& operator=(VentilationNetwork&&) = default;

    double& At(int row, int column) { return rows[static_cast<std::size_t>(row)][column]; }
    double& Value(int row, int which) { return At(row, size + which); }
};

// Cycles per time step allowed to a model with ventilation flows.
constexpr int kVentilationCycleLimit = 100000;

// Checks every flow in order (from a colour that is not conductive, to a
// BC_FREE or BC_FRE_S colour); the first bad one ends the run with error 7,
// which names its number (1-based).
void CheckVentilationFlows(ModelStore& model);

// Per run, before the node numbering: gives the cavities that flows touch
// air nodes of their own, numbers the receiving cavities and allocates the
// network.
void PrepareVentilationNetwork(ModelStore& model, VentilationNetwork& network);
// How one pass of the network ended.
enum class VentilationPass {
    GoingOn,   // the cavities' air temperatures are now held for the next thermal solve
    Settled,   // every node within mxdt of the previous pass (or no network)
    Diverging, // every node jumped by 1e6 or more; the thermal solution is zeroed
};
// One pass of the network. A group of its nodes that neither a flow of air
// of known temperature nor a surface nor the air's capacity reaches raises
// NoBoundary, or HeatWithoutWayOut where heat is put into it, naming the
// colour of its first node (kernels::SystemGroups); another singular system
// raises error 8.
VentilationPass StepVentilationNetwork(ModelStore& model, RunState& run, EngineHost& host);
// End of a time step: the network's time levels move on.
void EndVentilationStep(ModelStore& model, RunState& run);
void FreeVentilationMatrix(VentilationNetwork& network);

// The air temperature of a cavity colour: its air node's, else the
// network's, else the colour's own value (temp for BC_FRE_S, tair else).
double ColourAirTemperature(ModelStore& model, RunState& run, int colour);

// Gives the air node of every colour whose air the network holds the fixed
// row of that temperature (diagonal 1, right-hand side temp or tair, no
// couplings).
void AssembleBoundaryColourRows(ModelStore& model, RunState& run);
// Whether the thermal system holds the air of some node of the network at
// the network's value (AssembleBoundaryColourRows).
bool HoldsNetworkAir(const ModelStore& model, const RunState& run);
// Into groups that hold the thermal system as assembled (its matrix and
// right-hand side): the system of the network's last pass in place of each
// air row the thermal system holds at the network's value, so that the two
// are checked as the one system they solve in turn. The held row takes the
// network row's terms, the surfaces' corners couple to it by their
// convection instead of to the held temperature, and its couplings to other
// nodes of the network join their held rows; a flow from air outside the
// network stays air of known temperature.
void AddHeldNetwork(ModelStore& model, RunState& run, kernels::SystemGroups& groups);

// The messages of a run that the network ends early: divergence, or the
// cycle limit reached without the network settling (time t in seconds).
void ReportVentilationDiverging(EngineHost& host, long long t);
void ReportVentilationNotSettled(EngineHost& host, long long t);

} // namespace gelmar
