// Questions about the colours a model uses (in-use flag set): which kinds of
// boundary condition it has, and whether a colour row differs from a fresh one.
#pragma once
#include "common/kernels/Environments.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// In use, not a MATERIAL, a conductivity other than 1, or a name: the rows
// the Colours table's List Defined shows.
bool IsColourRowNonDefault(const ColourRecord& c);
// A used colour of type BC_FREE, BC_SKY, BC_NOSKY or TRANSMAT.
bool HasRadiatingColours(const ShapeModel& m);
// The same, or BC_FRE_S.
bool HasViewFactorColours(const ShapeModel& m);
bool HasEquimatColours(const ShapeModel& m);
// A used colour whose type is not MATERIAL, TRANSMAT, BC_SIMPL or BC_FRE_S
// and whose surface rule is not 0: the rules then depend on the temperatures.
bool HasLongWaveColours(const ShapeModel& m);
// A colour's values as the environments of the derived figures read them.
kernels::EnvironmentColour EnvironmentOf(const ColourRecord& c);
// The used boundary colours give exactly two distinct environment
// temperatures and no heat flux (kernels::CountEnvironments): BC_SIMPL by
// its temperature, a BC_FRE_S room by the air temperature the calculation
// found (airCalculated: the colours hold those of a calculation of the
// model), BC_SKY by its air temperature.
kernels::EnvironmentCount CountBoundaryEnvironments(const ShapeModel& m, bool airCalculated);
bool HasTwoBoundaryTemperatures(const ShapeModel& m, bool airCalculated);

} // namespace parven
