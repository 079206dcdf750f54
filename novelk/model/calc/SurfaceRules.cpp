// Surface and cavity rules of the colours.
#include "novelk/model/calc/SurfaceRules.h"

#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/store/EngineHost.h"

#include <cmath>

namespace novelk {

namespace {

// Each span views the first n widths of the axis's own vector without copying them, so the model's
// axes must stay unchanged while the returned widths are in use.
kernels::CellWidths WidthsOf(const ModelStore& m)
{
    kernels::CellWidths w;
    for (std::size_t a = 0; a < 3; ++a)
        w[a] = std::span<const float>(m.axes[a].widths.data(), m.axes[a].n);
    return w;
}

} // namespace

bool IsConRule(const ColourRecord& c)
{
    // A CEN_CON rule is recognised by type and rule number together: BC_FREE only with rule 7,
    // BC_SKY or BC_NOSKY only with rule 1; CavityRuleInput measures no cavity for it.
    return (c.type == BC_FREE && c.rule == 7) || ((c.type == BC_SKY || c.type == BC_NOSKY) && c.rule == 1);
}

kernels::CavitySize MeasureColourCavity(const ModelStore& m, const RunState& run, int colour)
{
    const ColourRecord& c = m.colours[std::size_t(colour)];
    // The cavity is measured in the run's current cell raster, so a raster older than the model's
    // blocks gives the sizes of the old geometry.
    return kernels::MeasureColourCavity(CellGridOf(run), WidthsOf(m), m.gridUnit, colour, c.rule);
}

int CountAdiabaticCavitySides(const ModelStore& m, const RunState& run, int colour)
{
    return kernels::CountAdiabaticCavitySides(CellGridOf(run), colour, m.colours[std::size_t(colour)].rule,
                                              [&m](int beyond) {
                                                  const ColourRecord& n = m.colours[std::size_t(beyond)];
                                                  return (n.type == BC_SIMPL || n.type == BC_FRE_S) &&
                                                         n.hGlobal == 0 && n.flux == 0;
                                              });
}

bool HasCavityRule(const ColourRecord& c)
{
    // Rule 0 means no rule; BC_SIMPL and BC_FRE_S rules are not cavity rules here, since
    // ApplySimpleRules gives them their fixed coefficients.
    return c.rule != 0 && (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == EQUIMAT);
}

kernels::CavityInput CavityRuleInput(const ModelStore& m, const RunState& run, int colour,
                                     bool resultsPresent)
{
    const ColourRecord& c = m.colours[std::size_t(colour)];
    kernels::CavityInput in = kernels::CavityInputOf(c, c.type == EQUIMAT, IsConRule(c));
    // Default pair: the model's assumed difference dtas and a mean of 10 °C, kept unless results
    // replace it below.
    in.temperatures = {m.calc.airspaceDeltaT, 10.0};
    // A colour without cells has no result range (lowest above highest):
    // it keeps the assumed difference instead of a meaningless one.
    if (resultsPresent && c.lowestTemperature <= c.highestTemperature)
        in.temperatures = kernels::CavityTemperatureDifference(in.conRule, c.airTemperature,
                                                               c.lowestTemperature, c.highestTemperature);
    // A CEN_CON rule takes no geometry, so only other rules get a size, and only an EQUIMAT cavity
    // also gets its adiabatic side count.
    if (!in.conRule) {
        in.size = MeasureColourCavity(m, run, colour);
        if (in.equivalentMaterial)
            in.adiabaticSides = CountAdiabaticCavitySides(m, run, colour);
    }
    return in;
}

namespace {

// The fixed coefficients of the used simple surfaces' rules; true when one
// moved.
bool ApplySimpleRules(ModelStore& m)
{
    bool changed = false;
    for (ColourRecord& c : m.colours)
        if (c.inUse && c.rule != 0 && (c.type == BC_SIMPL || c.type == BC_FRE_S))
            changed = kernels::ApplySurfaceRuleCoefficient(c) || changed;
    return changed;
}

void TellChange(EngineHost& host, bool inEdit)
{
    // The table refills in every case; only outside an edit is the model marked here, because
    // within one the edit marks it after saving its own undo record.
    host.RefillColours();
    if (!inEdit)
        host.SetModified(true);
}

} // namespace

bool ApplySimpleSurfaceRules(ModelStore& m, EngineHost& host)
{
    const bool changed = ApplySimpleRules(m);
    if (changed)
        TellChange(host, false);
    return changed;
}

bool ApplySurfaceRules(ModelStore& m, RunState& run, EngineHost& host, bool rebuildRaster, bool resultsPresent,
                       bool inEdit)
{
    // Without rebuildRaster the raster already held by run is used as it stands, because
    // CavityRuleInput reads it for every cavity rule but CEN_CON.
    if (rebuildRaster)
        RasteriseBlocks(m, run, host);
    // The simple rules come first, so both kinds of change feed the one changed flag and the one
    // refill at the end.
    bool changed = ApplySimpleRules(m);
    for (int colour = 0; colour < kColourCount; ++colour) {
        ColourRecord& c = m.colours[std::size_t(colour)];
        if (!c.inUse || !HasCavityRule(c))
            continue;
        const kernels::CavityInput in = CavityRuleInput(m, run, colour, resultsPresent);
        // As in ApplySimpleRules, the stored result comes before || so every cavity colour is
        // stored even after an earlier one changed.
        changed = kernels::StoreCavityCoefficient(c, in.equivalentMaterial, kernels::ComputeCavityCoefficient(in)) ||
                  changed;
    }
    // Records whether these CEN values came from assumed temperatures, and that they match the
    // last calculation only when no value moved.
    run.cenWithoutResults = !resultsPresent;
    run.cenValuesCurrent = !changed;
    if (changed)
        TellChange(host, inEdit);
    return changed;
}

// Three ranges with separate fits: below 0 °C, 0 to 40 °C, and above 40 °C. At exactly 0 the
// middle form gives exp(0), so 610.96 Pa.
double SaturationVapourPressure(double t)
{
    if (t < 0)
        return 610.96 * std::exp(0.08236 * t - 0.00030151 * t * t + 1.3002e-6 * t * t * t);
    if (t <= 40)
        return 610.96 * std::exp(0.07263 * t - 0.00029507 * t * t + 9.2011e-7 * t * t * t);
    // theta is 273.16 over the absolute temperature. At t = 0 every term but the constant
    // vanishes, and 101325 · 10^-2.2195983 is about 611 Pa, close to the other forms' 610.96.
    const double theta = 273.16 / (t + 273.16);
    const double x = 10.79586 * (1 - theta) + 5.02808 * std::log10(theta) +
                     1.50474e-4 * (1 - std::pow(10.0, -8.29692 * (1 / theta - 1))) +
                     4.2873e-4 * (std::pow(10.0, 4.76955 * (1 - theta)) - 1) - 2.2195983;
    return 101325 * std::pow(10.0, x);
}

} // namespace novelk
