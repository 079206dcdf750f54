// Whether a calculation's equations give its temperatures. Before the
// equations are set up the model is read for parts that nothing of known
// temperature could reach (a colour named before any value is computed);
// every cycle then checks the system it is about to solve
// (kernels::CheckSystem), before the rows that nothing reaches take unit
// diagonals: a group of nodes that nothing of known temperature reaches, or
// heat put where it has no way out, is refused, naming a colour of a cell
// at the node (a material first) or the colour of the node's zone.
#pragma once
#include "parven/model/calc/EquationSystem.h"
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <cstdint>

namespace parven {

// EngineError NoBoundary, naming a colour of the part, unless every group
// of nodes that the assembly couples reaches a known temperature
// (AddAssemblyCouplings, AddZoneCouplings): without one a group would
// solve to 0 °C, or run away under a flux. A model none of whose cells
// conducts is refused where some node has no term at all (one that neither
// a surface nor a boundary condition reaches, whose temperature nothing
// gives); where every node has one, each takes what its terms give it.
void RequireDeterminedTemperatures(const ShapeModel& m, const MeshState& mesh, const CalcMesh& grid,
                                   EquationSystem& sys, const ZoneSet* zones, std::int32_t nodeCount);

// Whether the coefficients of a cycle are start values and not the model's
// equations: a cycle before there are temperatures whose radiation
// coefficients (non-linear radiation takes hrbl until then) or surface
// rules (the CEN recalculation) the temperatures change, with a cycle
// after it to make the decision on.
bool CycleHasStartValues(const ShapeModel& m, bool resultsPresent, bool withZones, int cycle, int cycles);

// The mean of the model's known temperatures: the temperatures of its
// boundary colours of known surroundings (temp, tair and the sky's trad)
// and of its border-face and material BCs of known temperature; 0 without
// any.
double MeanKnownTemperature(const ShapeModel& m);

// The check of the system a cycle has assembled, before its zero diagonals
// become 1: EngineError HeatWithoutWayOut for heat the assembly could not
// put into the equations (droppedColour, -1 none) or put where nothing of
// known temperature takes it, EngineError NoBoundary for a group of nodes
// that nothing of known temperature reaches. With start values
// (CycleHasStartValues) such groups take MeanKnownTemperature instead, and a
// later cycle decides.
void RequireSolvableSystem(const ShapeModel& m, const CalcMesh& grid, EquationSystem& sys,
                           const ZoneSet* zones, int droppedColour, bool startValues);

} // namespace parven
