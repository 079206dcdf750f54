// The rules of Dralo's command dialogs that need no window: which fields of
// Calculation Parameters are enabled, and the two emissivities a cavity
// colour keeps in its name.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// Present colours of another type than MATERIAL, BC_SIMPL and BC_FRE_S
// with a rule.
bool HasRuleColourPresent(const BitmapModel& m);

// The enabled fields of Calculation Parameters for the colours the model
// has, linear radiation and the recalculation before each cycle.
struct CalcParamEnabling {
    bool cycles, linear, hrBlack, viewFactor, rays, recalc, solution, airspace, symmetry;
    bool operator==(const CalcParamEnabling&) const = default;
};
CalcParamEnabling EnableCalcParams(bool radiating, bool ruleColours, bool linear, bool recalc);

// The emissivities of a cavity's sides from its name ("e1=%f e2=%f"); both
// 0.9 when the name holds no such pair or a value lies outside 0.001..1.
void ParseCavityEmissivities(const std::string& name, float& e1, float& e2);
// The name that keeps them: "e1=%.2f  e2=%.2f".
std::string CavityEmissivitiesName(float e1, float e2);

} // namespace dralo
