// The rules over the kernels' cavity formulas, with the radiative term of an
// EQUIMAT cavity as the product of its factors.
#include "parven/model/radiation/SurfaceRules.h"

#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FillColumns.h"

#include <cmath>

namespace parven {

namespace {

// The lambda captures the fill table by reference, so the returned access is only usable while
// mesh lives.
kernels::CellColourAccess ColoursOf(const MeshState& mesh)
{
    const FillColumnTable& fill = mesh.fill;
    return kernels::CellColourAccess(fill.nx, fill.ny, fill.nz,
                                     [&fill](int i, int j, int k) { return GetCellColour(fill, i, j, k); });
}

bool IsConRule(const ColourRecord& c)
{
    // A free boundary with rule 7, or a sky or no-sky boundary with rule 1, takes the convective
    // form; CavityRuleInput then measures no cavity size for it.
    return (c.type == BC_FREE && c.rule == 7) || ((c.type == BC_SKY || c.type == BC_NOSKY) && c.rule == 1);
}

// A simple boundary's rule: true when hglo moved by more than 0.001.
bool ApplySimpleRule(ColourRecord& c)
{
    // Rules outside 1..3 leave hglo untouched and report no change.
    if (c.rule < 1 || c.rule > 3)
        return false;
    const float h = float(kernels::SurfaceRuleCoefficient(c.rule));
    // The change is judged before hglo is overwritten; the new value is stored even when it moved
    // by 0.001 or less.
    const bool changed = std::abs(h - c.hglo) > 0.001f;
    c.hglo = h;
    return changed;
}

bool ApplyCavityRule(ShapeModel& m, const MeshState& mesh, int colour, bool temperaturesKnown)
{
    ColourRecord& c = m.colours[std::size_t(colour)];
    const bool equimat = c.type == EQUIMAT;
    const kernels::CavityCoefficient r =
        kernels::ComputeCavityCoefficient(CavityRuleInput(m, mesh, colour, temperaturesKnown));
    // EQUIMAT colours carry their result in lamb with the finer tolerance 0.0001; every other type
    // uses hcon with 0.001.
    float& value = equimat ? c.lamb : c.hcon;
    const double step = equimat ? 0.0001 : 0.001;
    // Within tolerance the old value is kept: hcon 5.0 against a result of 5.0008 stays 5.0 and
    // reports no change; a NaN result also lands here.
    if (!(std::abs(r.value - value) > step))
        return false;
    value = float(r.value);
    return true;
}

} // namespace

kernels::CavitySize MeasureColourCavity(const ShapeModel& m, const MeshState& mesh, int colour, int rule)
{
    if (rule < 1 || rule > 12)
        return {};
    // CellVolume widens box by each cell's fitted corners while adding its volume.
    CornerBox box;
    double volume = 0;
    const FillColumnTable& fill = mesh.fill;
    for (int i = 0; i < fill.nx; ++i)
        for (int j = 0; j < fill.ny; ++j)
            for (int k = 0; k < fill.nz; ++k)
                if (GetCellColour(fill, i, j, k) == colour)
                    volume += CellVolume(m, mesh, i, j, k, box);
    // No cell of the colour, or no positive volume, gives the default size, which also keeps the
    // ratio below from dividing by a zero box.
    if (!(volume > 0))
        return {};
    const double l[3] = {box.hi[0] - box.lo[0], box.hi[1] - box.lo[1], box.hi[2] - box.lo[2]};
    // s scales the box to the cells' filled share; a 2 × 1 × 1 box holding volume 0.5 gives s =
    // 0.5, so its extents become 1, 0.5 and 0.5.
    const double s = std::sqrt(volume / (l[0] * l[1] * l[2]));
    const double scal = m.settings.scal;
    return {scal * s * l[kernels::CavityHeatAxis(rule)], scal * s * l[kernels::CavityWidthAxis(rule)]};
}

int CountAdiabaticSides(const ShapeModel& m, const MeshState& mesh, int colour)
{
    // A neighbouring colour counts as closing a side when it is a simple or free-simple boundary
    // with zero hglo and zero flux.
    return kernels::CountAdiabaticCavitySides(ColoursOf(mesh), colour, m.colours[std::size_t(colour)].rule,
                                              [&m](int other) {
                                                  const ColourRecord& c = m.colours[std::size_t(other)];
                                                  return (c.type == BC_SIMPL || c.type == BC_FRE_S) &&
                                                         c.hglo == 0 && c.flux == 0;
                                              });
}

bool HasCavityRule(const ColourRecord& c)
{
    return c.rule != 0 && c.type != MATERIAL && c.type != TRANSMAT && c.type != BC_SIMPL &&
           c.type != BC_FRE_S;
}

kernels::CavityInput CavityRuleInput(const ShapeModel& m, const MeshState& mesh, int colour,
                                     bool temperaturesKnown)
{
    const ColourRecord& c = m.colours[std::size_t(colour)];
    const bool equimat = c.type == EQUIMAT;
    kernels::CavityInput in;
    in.equivalentMaterial = equimat;
    in.conRule = IsConRule(c);
    in.rule = c.rule;
    in.con1 = c.con1, in.con2 = c.con2, in.con3 = c.con3;
    in.radiation = kernels::CavityRadiationForm::ProductOfFactors;
    // A colour without node temperatures (lowest above highest) has none to go by.
    if (temperaturesKnown && c.minTemperature <= c.maxTemperature)
        in.temperatures =
            kernels::CavityTemperatureDifference(in.conRule, c.tair, c.minTemperature, c.maxTemperature);
    else
        in.temperatures = {m.settings.dtas, 10.0};
    // Convective rules get neither a size nor side count; only EQUIMAT colours count their closed
    // sides.
    if (!in.conRule) {
        in.size = MeasureColourCavity(m, mesh, colour, c.rule);
        if (equimat)
            in.adiabaticSides = CountAdiabaticSides(m, mesh, colour);
    }
    return in;
}

bool ApplySimpleSurfaceRules(ShapeModel& m)
{
    bool changed = false;
    for (ColourRecord& c : m.colours)
        if (c.inUse && (c.type == BC_SIMPL || c.type == BC_FRE_S))
            changed = ApplySimpleRule(c) || changed;
    return changed;
}

bool ApplySurfaceRules(ShapeModel& m, const MeshState& mesh, bool temperaturesKnown)
{
    // Simple rules first, then each of the kColourCount colours' cavity rules, with the same
    // call-before-|| order keeping every rule applied.
    bool changed = ApplySimpleSurfaceRules(m);
    for (int colour = 0; colour < kColourCount; ++colour) {
        const ColourRecord& c = m.colours[std::size_t(colour)];
        if (c.inUse && HasCavityRule(c))
            changed = ApplyCavityRule(m, mesh, colour, temperaturesKnown) || changed;
    }
    return changed;
}

} // namespace parven
