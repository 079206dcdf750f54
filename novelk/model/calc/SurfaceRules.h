// The colours' surface and cavity rules: the fixed surface coefficients of
// BC_SIMPL and BC_FRE_S colours, and the convective coefficient of a cavity
// colour or the equivalent conductivity of an EQUIMAT cavity after the CEN
// conventions, from the cavity's geometry in the cell raster and the
// temperatures of the last result (or an assumed difference without one);
// and the saturation vapour pressure of the condensation outputs.
#pragma once
#include "common/kernels/CavityRules.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

class EngineHost;

// Applies the rule of every used colour but MATERIAL and TRANSMAT ones; with
// rebuildRaster the cell raster is built again first (it must exist
// otherwise); with resultsPresent the cavities take their temperature
// difference and mean from the colours' last result temperatures, else dtas
// and 10 °C. True when a value changed (by more than 0.001, or 0.0001 for a
// conductivity): the open Colours table refills, the model is modified and
// its CEN values are no longer those of the last calculation. Within an
// edit (inEdit) the edit's own undo record, saved after, holds the values
// and the edit marks the model: a mark set before that record would say
// that no record gives the file's model any more.
bool ApplySurfaceRules(ModelStore& m, RunState& run, EngineHost& host, bool rebuildRaster, bool resultsPresent,
                       bool inEdit = false);

// The fixed coefficients of the used BC_SIMPL and BC_FRE_S colours' rules
// (HI_NORML, HI_REDUC, HE), which depend on nothing else: every calculation
// gives them to the colours before it starts, whatever its cycles apply.
// True when one changed: the open Colours table refills and the model is
// modified.
bool ApplySimpleSurfaceRules(ModelStore& m, EngineHost& host);

// A colour whose rule is a cavity's: BC_FREE, BC_SKY, BC_NOSKY or EQUIMAT
// with a rule.
bool HasCavityRule(const ColourRecord& c);
// The input of the colour's cavity rule as ApplySurfaceRules gives it: the
// cavity's size and closed sides from the raster, its temperature
// difference and mean from its last results when resultsPresent and it has
// some, else dtas and 10 °C.
kernels::CavityInput CavityRuleInput(const ModelStore& m, const RunState& run, int colour,
                                     bool resultsPresent);

// The rule of a colour is CEN_CON (BC_FREE rule 7, BC_SKY or BC_NOSKY rule 1).
bool IsConRule(const ColourRecord& c);
// d and b of a colour's cavity for its rule (m).
kernels::CavitySize MeasureColourCavity(const ModelStore& m, const RunState& run, int colour);
// Sides of the colour's cavity across its width closed by adiabatic
// boundaries (void, outside the grid, or BC_SIMPL/BC_FRE_S with hglo and
// flux 0).
int CountAdiabaticCavitySides(const ModelStore& m, const RunState& run, int colour);

// Pa of a temperature in °C.
double SaturationVapourPressure(double t);

} // namespace novelk
