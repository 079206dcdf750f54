// The rule of the Calculation Parameters dialogs that enables the cycle
// fields: cycles are run when radiating colours meet non-linear radiation, or
// colours with a surface rule meet the recalculation of the CEN values before
// each cycle.
#pragma once

namespace common {

constexpr bool CycleControlsEnabled(bool radiating, bool nonLinear, bool ruleColours, bool recalcCen)
{
    return (radiating && nonLinear) || (ruleColours && recalcCen);
}

} // namespace common
