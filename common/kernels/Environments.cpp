// The environments of the derived figures (see Environments.h).
#include "common/kernels/Environments.h"

#include "common/kernels/ColourTypes.h"

#include <vector>

namespace kernels {

// BC_SIMPL gives its own temperature; BC_FRE_S, BC_SKY and BC_NOSKY give the air temperature
// field, which for BC_FRE_S holds only what a calculation stored there.
std::optional<double> EnvironmentTemperature(const EnvironmentColour& c)
{
    switch (c.type) {
    case kBcSimple:
        return c.temperature;
    case kBcFreeSolar:
    case kBcSky:
    case kBcNoSky:
        return c.airTemperature;
    default:
        return std::nullopt;
    }
}

EnvironmentCount CountEnvironments(std::span<const EnvironmentColour> used, bool airCalculated)
{
    std::vector<double> found;
    bool airMissing = false;
    for (const EnvironmentColour& c : used) {
        switch (c.type) {
        case kBcSimple:
        case kBcFreeSolar:
            // A BC_SIMPL or BC_FRE_S colour with neither h nor flux exchanges nothing, so it
            // neither counts nor rules the figures out.
            if (c.h == 0 && c.flux == 0)
                continue;
            if (c.flux != 0)
                return EnvironmentCount::NotTwo;
            // An uncalculated BC_FRE_S room is noted but the loop goes on, so a flux, a BC_NOSKY
            // or a third temperature still returns NotTwo ahead of AirNotCalculated.
            if (c.type == kBcFreeSolar && !airCalculated) {
                airMissing = true;
                continue;
            }
            break;
        case kBcSky:
            if (c.airTemperature != c.radiantTemperature || c.flux != 0)
                return EnvironmentCount::NotTwo;
            break;
        case kBcNoSky:
            return EnvironmentCount::NotTwo;
        default:
            continue;
        }
        // Only BC_SIMPL, BC_FRE_S and BC_SKY reach here, and each of them has a value, so the
        // dereference holds.
        const double t = *EnvironmentTemperature(c);
        bool known = false;
        // Duplicates are found by exact equality: temperatures 20, 0, 20 leave found = {20, 0},
        // which gives Two.
        for (const double f : found)
            known = known || f == t;
        if (!known)
            found.push_back(t);
    }
    if (found.size() > 2)
        return EnvironmentCount::NotTwo;
    if (airMissing)
        return EnvironmentCount::AirNotCalculated;
    return found.size() == 2 ? EnvironmentCount::Two : EnvironmentCount::NotTwo;
}

} // namespace kernels
