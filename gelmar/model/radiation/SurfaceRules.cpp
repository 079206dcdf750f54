// CEN rules of surfaces and cavities, start conductivities and zone fill.
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/RunState.h"

#include "common/kernels/FloodFill.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/ModelStore.h"

#include <cmath>

namespace gelmar {

namespace {

bool IsConAxisRule(const ColourRecord& c)
{
    // BC_FREE rule 7, or BC_SKY and BC_NOSKY rule 1. These rules skip measuring the cavity in
    // ComputeCavityRule.
    return (c.type == BC_FREE && c.rule == 7) || ((c.type == BC_SKY || c.type == BC_NOSKY) && c.rule == 1);
}

kernels::CellGrid Cells(ModelStore& model, RunState& run)
{
    // The cell array must exist before the grid refers to cellColours.
    EnsureCellArray(model, run);
    return {model.axes[0].n, model.axes[1].n, model.axes[2].n, run.work.cellColours};
}

kernels::CellWidths Widths(const ModelStore& model)
{
    kernels::CellWidths w;
    for (int a = 0; a < 3; ++a)
        w[a] = model.axes[a].widths;
    return w;
}

void ApplyCavityRule(ModelStore& model, RunState& run, int colour, const kernels::CavityTemperatures& temperatures)
{
    ColourRecord& c = model.colours[colour];
    const kernels::CellGrid cells = Cells(model, run);
    // Sets cavityChanged only when the stored coefficient changes and never clears it;
    // ApplySurfaceRules clears it.
    if (kernels::StoreCavityCoefficient(c, c.type == EQUIMAT,
                                        ComputeCavityRule(model, cells, colour, temperatures)))
        run.cavityChanged = true;
}

int AdiabaticSides(const ModelStore& model, const kernels::CellGrid& cells, int colour, int rule)
{
    return kernels::CountAdiabaticCavitySides(cells, colour, rule, [&model](int beyond) {
        const ColourRecord& n = model.colours[beyond];
        // A neighbour counts as adiabatic when it is a BC_SIMPL or BC_FRE_S colour with both
        // hGlobal and flux equal to 0.
        return (n.type == BC_SIMPL || n.type == BC_FRE_S) && n.hGlobal == 0 && n.flux == 0;
    });
}

} // namespace

CavitySize CavityDimensions(ModelStore& model, RunState& run, int colour, int rule)
{
    return kernels::MeasureColourCavity(Cells(model, run), Widths(model), model.gridUnit, colour, rule);
}

int CountAdiabaticSides(ModelStore& model, RunState& run, int colour, int rule)
{
    return AdiabaticSides(model, Cells(model, run), colour, rule);
}

bool HasCavityRule(const ColourRecord& c)
{
    return c.rule != 0 && c.type != MATERIAL && c.type != TRANSMAT && c.type != BC_SIMPL &&
           c.type != BC_FRE_S;
}

kernels::CavityTemperatures AssumedCavityTemperatures(const ModelStore& model)
{
    // The temperatures used when the rules are applied without recompute, as PrepareConductivities
    // does.
    return {model.airspaceDeltaT, 10.0};
}

kernels::CavityCoefficient ComputeCavityRule(const ModelStore& model, const kernels::CellGrid& cells,
                                             int colour, const kernels::CavityTemperatures& temperatures)
{
    const ColourRecord& c = model.colours[colour];
    kernels::CavityInput in = kernels::CavityInputOf(c, c.type == EQUIMAT, IsConAxisRule(c));
    in.temperatures = temperatures;
    // Con-axis rules need neither size nor sides. Adiabatic sides are counted for equivalent
    // material only.
    if (!in.conRule) {
        in.size = kernels::MeasureColourCavity(cells, Widths(model), model.gridUnit, colour, c.rule);
        if (in.equivalentMaterial)
            in.adiabaticSides = AdiabaticSides(model, cells, colour, c.rule);
    }
    return kernels::ComputeCavityCoefficient(in);
}

// The return value reports only surface coefficient changes (BC_SIMPL, BC_FRE_S). Cavity changes
// go to run.cavityChanged, which CavityCoefficientChanged reads.
int ApplySurfaceRules(ModelStore& model, RunState& run, int recompute)
{
    // Only the cavity rules look at cells.
    if (!run.solutionValid && HasRuleColours(model))
        RasteriseBlocks(model, run);
    bool changed = false;
    run.cavityChanged = false;
    for (int colour = 0; colour < kColourCount; ++colour) {
        ColourRecord& c = model.colours[colour];
        if (!c.inUse || c.rule == 0)
            continue;
        if (c.type == BC_SIMPL || c.type == BC_FRE_S) {
            // The call comes first so that every rule colour is applied even after changed is
            // already true.
            changed = kernels::ApplySurfaceRuleCoefficient(c) || changed;
            continue;
        }
        if (!HasCavityRule(c))
            continue;
        kernels::CavityTemperatures t = AssumedCavityTemperatures(model);
        // Recompute uses the colour's own results: air temperature, minimum and maximum.
        if (recompute)
            t = kernels::CavityTemperatureDifference(IsConAxisRule(c), c.airTemperature, c.resultMin,
                                                     c.resultMax);
        ApplyCavityRule(model, run, colour, t);
    }
    return changed ? 1 : 0;
}

bool HasRuleColours(ModelStore& model)
{
    for (const ColourRecord& c : model.colours)
        if (c.inUse && c.rule != 0 &&
            (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == EQUIMAT))
            return true;
    return false;
}

bool CavityCoefficientChanged(RunState& run)
{
    return run.cavityChanged;
}

void PrepareConductivities(ModelStore& model, RunState& run)
{
    // Rules run with the assumed temperatures first; then each conductive colour takes its
    // conductivity at 10.
    ApplySurfaceRules(model, run, 0);
    for (ColourRecord& c : model.colours)
        if (c.inUse && IsConductiveType(c.type))
            c.lambda = GetConductivityAt(model, run.functions, c, 10.0f, false);
}

void FloodFillColourZone(ModelStore& model, RunState& run, int i, int j, int k, int oldColour, int newColour,
                         std::vector<std::uint8_t>& visited, std::vector<std::int64_t>& stack)
{
    const ModelStore& m = model;
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    kernels::CellBoxIndices box;
    if (!kernels::FloodFillColourRegion(run.work.cellColours, n, {i, j, k}, oldColour, newColour, visited,
                                        stack, box))
        return;
    // The & 0xFF keeps the colour index within 0..255. When the fill reports false, cellBox is
    // left unchanged; otherwise it becomes the filled region's low and high cell per axis.
    ColourRecord& c = model.colours[newColour & 0xFF];
    for (int a = 0; a < 3; ++a) {
        c.cellBox[2 * a] = static_cast<std::uint16_t>(box.lo[a]);
        c.cellBox[2 * a + 1] = static_cast<std::uint16_t>(box.hi[a]);
    }
}

} // namespace gelmar
