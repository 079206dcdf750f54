// Whether the temperatures of the model are determined: something of known
// temperature reaches the meshed colours (MATERIAL, EQUIMAT, TRANSMAT), a
// pixel of a BC_SIMPL, BC_SKY or BC_NOSKY colour beside one of theirs, or a
// borderline BC of a temperature on a line where a meshed colour meets
// another. Otherwise the solve would give 0 °C everywhere: Calc System, the
// batch and the driver refuse such a model before anything is written.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// Why the model is not calculated although the window offers Calc System
// for it; "" when its temperatures are determined. Reads the colours, the
// borderline BCs and the boundary edges of the pixels.
std::string UndeterminedTemperaturesRefusal(const BitmapModel& m);

} // namespace dralo
