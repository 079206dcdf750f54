// Gelmar's temperature profile: the shared profile graph (see
// ProfileGraph.h) of the loaded temperatures, its title numbering the line's
// ends as grid indices or, in a cylindrical model, as R, C, L.
#pragma once
#include "common/kernels/picture/ProfileGraph.h"
#include "gelmar/graphics/core/PictureWalkers.h"

namespace gelmar {

using kernels::ProfileLine;
using kernels::ProfileScales;

// What the line dialog starts from (see kernels::PrepareProfileLine).
int PrepareProfileLine(ProfileLine& line, const ModelStore& model);

// Draws the graph over the context's width x height. False, drawing nothing,
// for an empty line (the window then switches the profile off). Esc is polled
// between the steps and at every grid point of the curve.
bool DrawTemperatureProfile(PictureContext& context, const ProfileLine& line);

} // namespace gelmar
