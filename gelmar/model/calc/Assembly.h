// Assembly of the node system A·x = b of one cycle of one time step. Step 0
// is a steady state; later steps follow the trapezoidal rule in increment
// form, b = -b' + capacity term + f + f', with b' the previous step's
// right-hand side.
#pragma once
#include "common/kernels/ColourResults.h"

#include <span>
#include <vector>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// Fills the matrix and right-hand side for the step counter given (the run's
// own counter, or 0 for the steady assembly of the heat-flow balance), as
// the terms give them: a row that no term reaches keeps a diagonal of 0.
void AssembleSystem(ModelStore& model, RunState& run, EngineHost& host, int stepCounter);
// AssembleSystem, then a unit diagonal for each row that no term reaches
// (an assembly that is not solved, such as the read-out of the heat flows).
void AssembleEquations(ModelStore& model, RunState& run, EngineHost& host, int stepCounter);
// Builds the matrix pattern from the conduction and zone links, sizing every
// row from its real number of links, and allocates the matrix and vectors.
void BuildMatrixPattern(ModelStore& model, RunState& run, EngineHost& host);

// The heat each grid node takes, at the present temperatures, from the
// sources of the BCs (powers, fluxes, power densities) and by conduction from
// fixed-temperature nodes, added into heat (one entry per grid node): the
// heat of those BCs, no boundary colour's.
void AddHeatOfSourcesAndFixedNodes(ModelStore& model, RunState& run, std::span<double> heat);

// The heat a boundary colour passes through its faces into a grid point of
// fixed temperature, at the present temperatures: one entry per colour and
// point.
std::vector<kernels::FixedPointFlow> ComputeFixedCornerFlows(ModelStore& model, RunState& run);

} // namespace gelmar
