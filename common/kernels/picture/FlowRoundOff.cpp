// Heat-flow values at round-off from a level (see FlowRoundOff.h).
#include "common/kernels/picture/FlowRoundOff.h"

#include <algorithm>
#include <cmath>

namespace kernels {

namespace {

// The smallest share of the spread taken as round-off, percent.
constexpr double kLeastDivergence = 1e-4;

} // namespace

double FlowTolerance(double spread, double objectDivergence)
{
    if (!std::isfinite(spread) || spread <= 0.0)
        return 0.0;
    const double percent = std::isfinite(objectDivergence) ? std::max(objectDivergence, kLeastDivergence)
                                                           : kLeastDivergence;
    return spread * percent / 100.0;
}

double OnFlowLevel(double v, double inc, double tolerance)
{
    if (!(inc > 0.0) || !(tolerance > 0.0) || !std::isfinite(v) || !std::isfinite(inc))
        return v;
    // A tolerance beyond the band edges' own (a thousandth of the
    // increment) would move values that lie visibly off a level.
    const double level = std::round(v / inc) * inc;
    return std::fabs(v - level) <= std::min(tolerance, 0.001 * inc) ? level : v;
}

} // namespace kernels
