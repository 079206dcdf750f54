// The surface rules of the colours: the fixed surface coefficients of simple
// boundaries (HI_NORML, HI_REDUC, HE), the convective coefficient of free-air
// boundaries and the equivalent conductivity of EQUIMAT cavities from their
// size (measured from the fitted cell volumes and corners), their sides
// closed by adiabatic boundaries and the colour's temperatures.
#pragma once
#include "common/kernels/CavityRules.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Thickness d and width b (m) of the cells of the colour for a CEN rule 1..12:
// the extents of the box of their fitted corners scaled by √(V / box volume).
kernels::CavitySize MeasureColourCavity(const ShapeModel& m, const MeshState& mesh, int colour, int rule);

// The colour's sides across the rule's width axis closed by void, the grid's
// outside or simple boundaries without coefficient and flux (0, 1 or 2).
int CountAdiabaticSides(const ShapeModel& m, const MeshState& mesh, int colour);

// A colour whose rule is a cavity's (a rule of a colour of another type
// than MATERIAL, TRANSMAT, BC_SIMPL and BC_FRE_S).
bool HasCavityRule(const ColourRecord& c);
// The input of the colour's cavity rule as ApplySurfaceRules gives it: its
// size and closed sides from the fitted cells, its temperature difference
// and mean from its lowest and highest temperature when temperaturesKnown
// and it has some, else `dtas` and 10 °C.
kernels::CavityInput CavityRuleInput(const ShapeModel& m, const MeshState& mesh, int colour,
                                     bool temperaturesKnown);

// The fixed coefficients of the used BC_SIMPL and BC_FRE_S colours' rules
// (HI_NORML, HI_REDUC, HE), which depend on nothing else: every calculation
// gives them to the colours before it starts, whatever its cycles apply.
// True when one moved by more than 0.001.
bool ApplySimpleSurfaceRules(ShapeModel& m);

// Writes the value every used colour's rule prescribes into its record:
// with temperatures known from the colour's lowest and highest temperature,
// else (or when the colour has none) from `dtas` and 10 °C. True when a
// value moved by more than its tolerance (0.001, 0.0001 for lamb).
bool ApplySurfaceRules(ShapeModel& m, const MeshState& mesh, bool temperaturesKnown);

} // namespace parven
