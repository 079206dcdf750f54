// The rules of Dralo's command dialogs (see DialogRules.h).
#include "dralo/app/core/DialogRules.h"

#include "common/core/CalcParamRules.h"

#include <cstdio>

namespace dralo {

bool HasRuleColourPresent(const BitmapModel& m)
{
    // Returns at the first colour that matches.
    for (const ColourRecord& c : m.colours)
        if (c.present && c.rule > 0 && c.type != MATERIAL && c.type != BC_SIMPL && c.type != BC_FRE_S)
            return true;
    return false;
}

CalcParamEnabling EnableCalcParams(bool radiating, bool ruleColours, bool linear, bool recalc)
{
    CalcParamEnabling e{};
    // The shared rule gets non-linear radiation as its second argument, not the linear flag.
    e.cycles = common::CycleControlsEnabled(radiating, !linear, ruleColours, recalc);
    e.linear = e.hrBlack = radiating;
    // View factor and rays apply only to non-linear radiation.
    e.viewFactor = e.rays = radiating && !linear;
    // The solution field needs both rule colours and the recalculation.
    e.solution = ruleColours && recalc;
    e.recalc = e.airspace = e.symmetry = ruleColours;
    return e;
}

void ParseCavityEmissivities(const std::string& name, float& e1, float& e2)
{
    // Defaults first, so each early return leaves both at 0.9.
    e1 = e2 = 0.9f;
    float a = 0, b = 0;
    // Both fields must match: "e1=0.5" alone gives 1 and keeps the defaults. The space in the
    // format matches any run of whitespace, so the two spaces CavityEmissivitiesName writes read
    // back.
    if (std::sscanf(name.c_str(), "e1=%f e2=%f", &a, &b) != 2)
        return;
    // Written as negated ranges, so a NaN also keeps the defaults.
    if (!(a >= 0.001f && a <= 1.0f) || !(b >= 0.001f && b <= 1.0f))
        return;
    e1 = a;
    e2 = b;
}

std::string CavityEmissivitiesName(float e1, float e2)
{
    char text[64];
    // Two decimals: 0.9 and 0.85 give "e1=0.90  e2=0.85".
    std::snprintf(text, sizeof text, "e1=%.2f  e2=%.2f", e1, e2);
    return text;
}

} // namespace dralo
