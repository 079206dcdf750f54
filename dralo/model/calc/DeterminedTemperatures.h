// Whether the temperatures of the model are determined: every part of it
// that the calculation's terms couple reaches a known temperature.
// Otherwise the solve would give 0 °C there (or run away under a flux):
// Calc System, the batch and the driver refuse such a model before anything
// is written.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// Why the model is not calculated although the window offers Calc System
// for it, naming a colour of a part that nothing of known temperature
// reaches; "" when its temperatures are determined. Decided on the pixels,
// with the coefficients the run computes (a rule's where the colour has
// one): meshed pixels whose conductivity is above 0 conduct to the meshed
// pixels they meet across a side or a corner; a side of such a pixel on a
// BC_SIMPL, BC_SKY or BC_NOSKY colour whose surface coefficient is above 0
// meets a known temperature, and on a cavity colour it couples to the
// cavity's air (BC_FREE, BC_FRE_S) or radiation (BC_FREE, BC_SKY,
// BC_NOSKY, TRANSMAT, where the pixel's emissivity is above 0), which a sky
// cavity ties to its radiant temperature; a borderline BC of a temperature
// fixes the line where its colours meet. A section none of whose pixels
// conducts is refused too, and so is one in which a heat flux lands on a
// face of a material whose conductivity is 0 with nothing else there to
// take it (naming the material).
std::string UndeterminedTemperaturesRefusal(const BitmapModel& m);

} // namespace dralo
