// What every program's Load Material checks before the focused colour takes
// a material of the material database: only what the program's data file
// takes back is stored, so that Save and Open give the colour again.
#pragma once
#include <limits>
#include <string>

namespace common {

// Why the material cannot be loaded, empty when it can: its conductivity
// must be a finite number not below 0 (0 is a material that passes no heat)
// and not above `largestConductivity`, where the program's Colours table has
// a limit; its name one the data file holds back (TextValueFits); its
// pattern number one the data files take (0 or more; 0 becomes 1 in the
// colour).
std::string MaterialRefusal(const std::string& name, int pattern, double conductivity,
                            double largestConductivity = std::numeric_limits<double>::infinity());
// Why a further value of the material (its density, specific heat or a solar
// factor, named by `what`) cannot be loaded: it is not a finite number.
// Empty when it can.
std::string MaterialValueRefusal(const char* what, double value);

} // namespace common
