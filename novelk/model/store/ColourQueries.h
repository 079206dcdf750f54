// Questions the other parts ask of the colour table. A used colour is one
// whose in-use flag is set.
#pragma once
#include "novelk/model/store/ModelStore.h"

#include <string>

namespace novelk {

// The first used colour that no `colr` line described (it would be
// calculated with the built-in values), -1 when every one was described.
int FindUndescribedColour(const ModelStore& m);
// Why Calc System is not offered for the model: "" when the used colours
// include one of type MATERIAL or EQUIMAT and one of another type. The
// window greys the command otherwise; the driver and Batch Calculation
// refuse the model with this text.
std::string CalcSystemRefusal(const ModelStore& m);
// A used colour of type BC_FREE, BC_SKY, BC_NOSKY or TRANSMAT.
bool HasRadiatingColours(const ModelStore& m);
// A used colour of type BC_FREE, BC_SKY, BC_NOSKY, BC_FRE_S or TRANSMAT (the
// view-factor run is needed; without one the run keeps no radiation zones).
bool HasViewFactorColours(const ModelStore& m);
// A used EQUIMAT colour.
bool HasEquimatColours(const ModelStore& m);
// A used colour whose type is not MATERIAL, TRANSMAT, BC_SIMPL or BC_FRE_S
// with a non-zero rule.
bool HasLongWaveColours(const ModelStore& m);
// The used BC_SIMPL colours carry exactly two distinct temperatures.
bool HasTwoSimpleBcTemperatures(const ModelStore& m);
// The used boundary colours describe exactly two environment temperatures:
// BC_SIMPL and BC_FRE_S by `temp` (none when h and flux are 0; a flux makes
// the answer false), BC_SKY by `tair` (false when it differs from `trad` or
// has a flux), BC_NOSKY always false.
bool HasTwoBoundaryTemperatures(const ModelStore& m);

} // namespace novelk
