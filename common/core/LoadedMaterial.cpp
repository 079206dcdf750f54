// The checks of Load Material (see LoadedMaterial.h).
#include "common/core/LoadedMaterial.h"

#include "common/core/KeyedLineWriter.h"

#include <cmath>
#include <cstdio>

namespace common {

namespace {

constexpr const char* kCannotLoad = "The material cannot be loaded: ";

} // namespace

std::string MaterialRefusal(const std::string& name, int pattern, double conductivity,
                            double largestConductivity)
{
    // The conductivity is checked before the name and the pattern, and only the first failure is
    // told. !(c >= 0) also catches NaN.
    if (!(conductivity >= 0) || !std::isfinite(conductivity) || conductivity > largestConductivity) {
        // With the default infinite limit there is no upper number to name.
        if (std::isinf(largestConductivity))
            return std::string(kCannotLoad) + "its conductivity must be a finite number not below 0.";
        char text[120];
        std::snprintf(text, sizeof text, "%sits conductivity must lie between 0 and %g.", kCannotLoad,
                      largestConductivity);
        return text;
    }
    if (!TextValueFits(name))
        return kTextValueDoesNotFit;
    if (pattern < 0)
        return std::string(kCannotLoad) + "its pattern number must not be negative.";
    return {};
}

std::string MaterialValueRefusal(const char* what, double value)
{
    // NaN and both infinities are refused, and any finite value passes.
    if (std::isfinite(value))
        return {};
    return std::string(kCannotLoad) + "its " + what + " must be a finite number.";
}

} // namespace common
