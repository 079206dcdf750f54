// The surface and cavity rules.
#include "dralo/model/rules/SurfaceRules.h"

#include "common/kernels/CavityRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/PixelLengths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dralo {

namespace {

// A rule counts only when the type lies in the table's range, the rule number is 1 to 6 and the
// keyword table has a non-empty entry for that pair; both ranges are checked before the table is
// indexed.
bool IsDefinedRule(const ColourRecord& c)
{
    return c.type >= 0 && c.type < kColourTypeCount && c.rule > 0 && c.rule < 7 &&
           !kRuleKeywords[static_cast<std::size_t>(c.type)][static_cast<std::size_t>(c.rule)].empty();
}

// CEN_CON: the large cavity of BC_FREE and the surface convection of BC_SKY
// and BC_NOSKY.
bool IsLargeCavityRule(const ColourRecord& c)
{
    return (c.type == BC_FREE && c.rule == CEN_CON_FREE) ||
           ((c.type == BC_SKY || c.type == BC_NOSKY) && c.rule == CEN_CON);
}

// Rules whose heat-flow direction comes from the temperature field.
bool IsDirectionRule(const ColourRecord& c)
{
    return (c.type == EQUIMAT && (c.rule == CEN_DIR_I || c.rule == CEN_DIR_E)) ||
           (c.type == TRANSMAT && c.rule == CEN_DIR_I_TRANSMAT) || (c.type == BC_FREE && c.rule == CEN_DIR_I_FREE);
}

// An outside neighbour takes part unless it is an adiabatic boundary colour.
bool IsSideNeighbourActive(const BitmapModel& m, std::int32_t x, std::int32_t y)
{
    // A negative colour takes no part, so it never makes a side non-adiabatic.
    const int c = GetPixelColour(m, x, y);
    return c >= 0 && !IsAdiabaticBoundary(m.colours[static_cast<std::size_t>(c)]);
}

// Whether a side of the colour's box is adiabatic: the pixels of the colour
// on row (column) `at` look one step outwards by (dx, dy).
bool IsAdiabaticSide(const BitmapModel& m, int colour, bool row, std::int32_t at, int dx, int dy)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    const std::int32_t from = row ? c.minX : c.minY, to = row ? c.maxX : c.maxY;
    // A row side steps out only in y and a column side only in x, so only that coordinate is
    // checked against the bitmap.
    const std::int32_t outX = row ? 0 : at + dx, outY = row ? at + dy : 0;
    // A side on the bitmap's edge is adiabatic exactly when bsym is set; for example, a colour
    // with minY 0 looking up by dy -1 gets outY -1 and returns bsym != 0.
    if ((row && (outY < 0 || outY >= m.height)) || (!row && (outX < 0 || outX >= m.width)))
        return m.calc.bsym != 0;
    for (std::int32_t i = from; i <= to; ++i) {
        const std::int32_t x = row ? i : at, y = row ? at : i;
        // Pixels of other colours on the row are passed over; a single pixel of the colour with an
        // active neighbour outside makes the whole side non-adiabatic.
        if (GetPixelColour(m, x, y) == colour && IsSideNeighbourActive(m, x + dx, y + dy))
            return false;
    }
    return true;
}

} // namespace

bool HasLongWaveColours(const BitmapModel& m)
{
    for (const ColourRecord& c : m.colours)
        if (c.present && c.type != MATERIAL && c.type != BC_SIMPL && c.type != BC_FRE_S && c.rule != NIHIL)
            return true;
    return false;
}

bool RecalculatesRules(const BitmapModel& m)
{
    // Rules are recalculated only when ccen is set and at least one present colour carries a
    // long-wave rule.
    return HasLongWaveColours(m) && m.calc.ccen != 0;
}

bool ReadsHeldAirTemperature(const BitmapModel& m, const ColourRecord& c)
{
    // The held air temperature counts only for a present BC_FREE colour with CEN_CON_FREE, when
    // the solution is used (usol) and the rules are recalculated.
    return c.present && c.type == BC_FREE && IsLargeCavityRule(c) && m.calc.usol != 0 && RecalculatesRules(m);
}

bool ReadsHeldFlowDirection(const BitmapModel& m, const ColourRecord& c)
{
    // The held flow direction is read only when the rules are not recalculated, because a
    // recalculation computes the direction anew.
    return c.present && IsDirectionRule(c) && !RecalculatesRules(m);
}

// The result points into `c` itself, because AddColour finds the rule-set value by comparing
// addresses; nullptr means no value of the colour is the rule's.
const float* RuleSetValue(const ColourRecord& c)
{
    if (c.type == MATERIAL || !IsDefinedRule(c))
        return nullptr;
    if (c.type == EQUIMAT || c.type == TRANSMAT)
        return &c.lamb;
    if (c.type == BC_SIMPL || c.type == BC_FRE_S)
        return &c.hglo;
    return &c.hcon;
}

bool UpdateRuleOrientation(BitmapModel& m)
{
    bool changed = false;
    for (ColourRecord& c : m.colours) {
        if (!c.present || c.type != EQUIMAT)
            continue;
        const int before = c.rule;
        // Only EQUIMAT colours move: with flowAxis 2 an Xy rule steps up one rule number, and with
        // flowAxis 1 a Yx rule steps down one.
        if (c.flowAxis == 2 && (c.rule == CEN_Xy_I || c.rule == CEN_Xy_E))
            ++c.rule;
        else if (c.flowAxis == 1 && (c.rule == CEN_Yx_I || c.rule == CEN_Yx_E))
            --c.rule;
        changed = changed || c.rule != before;
    }
    return changed;
}

bool ComputeCavityTemperatures(const BitmapModel& m, int colour, CavityTemperatures& t)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    const double lo = c.lowestTemperature, hi = c.highestTemperature;
    // `!(lo <= hi)` also turns away NaN; the sentinel values mean that no solution temperature
    // reached the colour.
    if (!(lo <= hi) || lo >= kNoLowestTemperature || hi <= kNoHighestTemperature)
        return false; // no solution temperatures for this colour
    const kernels::CavityTemperatures k = kernels::CavityTemperatureDifference(IsLargeCavityRule(c), c.tair, lo, hi);
    t.deltaT = k.deltaT;
    t.mean = k.mean;
    return true;
}

namespace {

// The cavity's b and d as ComputeCavityDimensions gives them, kept nowhere.
CavityDimensions MeasureCavityDimensions(const BitmapModel& m, int colour, bool withSolution,
                                         const CavityBoundaryNodes* nodes)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    const double pixs = PixelSize(m);
    // The box of the colour's pixels and the pixel count, both scaled by the pixel size, give w, t
    // and the area.
    double w = (static_cast<double>(c.maxX) - c.minX + 1) * pixs;
    double t = (static_cast<double>(c.maxY) - c.minY + 1) * pixs;
    const double area = static_cast<double>(c.pixelCount) * pixs * pixs;
    const double fx = c.flowX, fy = c.flowY;
    if (IsDirectionRule(c)) {
        // With a solution, the boundary nodes are projected onto the flow direction (fx, fy) and
        // across it; the two spans, times the pixel size over 16, become w along the flow and t
        // across it.
        if (withSolution && (fx != 0 || fy != 0)) {
            std::vector<MeshPoint> points;
            if (nodes && *nodes)
                (*nodes)(colour, points);
            if (points.empty()) {
                // When no nodes are given, the box is swapped unless fx is exactly 1; for example,
                // fx 0 and fy 1 swaps it.
                if (fx != 1.0)
                    std::swap(w, t);
            } else {
                double alongLo = std::numeric_limits<double>::max(), alongHi = -alongLo;
                double acrossLo = alongLo, acrossHi = -alongLo;
                for (const MeshPoint& p : points) {
                    const double along = fx * p.first + fy * p.second;
                    const double across = fx * p.second - fy * p.first;
                    alongLo = std::min(alongLo, along);
                    alongHi = std::max(alongHi, along);
                    acrossLo = std::min(acrossLo, across);
                    acrossHi = std::max(acrossHi, across);
                }
                w = (alongHi - alongLo) * pixs / 16.0;
                t = (acrossHi - acrossLo) * pixs / 16.0;
            }
        } else if (std::abs(fy) > std::abs(fx)) {
            std::swap(w, t);
        }
    } else if (c.rule != 1 && c.rule != 3) {
        std::swap(w, t);
    }
    CavityDimensions dims;
    if (!(area > 0 && w > 0 && t > 0 && std::isfinite(area * w / t)))
        return dims; // a cavity without extent: nothing can be derived
    // b * d equals the area and b / d equals w / t; for example, area 20, w 10 and t 2 give b 10
    // and d 2.
    dims.b = std::sqrt(area * w / t);
    dims.d = area / dims.b;
    dims.valid = true;
    return dims;
}

} // namespace

CavityDimensions ComputeCavityDimensions(BitmapModel& m, int colour, bool withSolution,
                                         const CavityBoundaryNodes* nodes, double deltaT)
{
    const CavityDimensions dims = MeasureCavityDimensions(m, colour, withSolution, nodes);
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // Only direction rules keep b, d and deltaT in the colour; the others leave those fields as
    // they were.
    if (dims.valid && IsDirectionRule(c)) {
        c.cavityB = static_cast<float>(dims.b);
        c.cavityD = static_cast<float>(dims.d);
        c.cavityDeltaT = static_cast<float>(deltaT);
    }
    return dims;
}

int CountAdiabaticCavitySides(const BitmapModel& m, int colour)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // Only rules 1 to 4 have sides to count: Yx rules test the left and right columns, and the
    // rest test the top and bottom rows.
    if (c.rule < 1 || c.rule > 4)
        return 0;
    if (c.rule == CEN_Yx_I || c.rule == CEN_Yx_E)
        return (IsAdiabaticSide(m, colour, false, c.minX, -1, 0) ? 1 : 0) +
               (IsAdiabaticSide(m, colour, false, c.maxX, 1, 0) ? 1 : 0);
    return (IsAdiabaticSide(m, colour, true, c.minY, 0, -1) ? 1 : 0) +
           (IsAdiabaticSide(m, colour, true, c.maxY, 0, 1) ? 1 : 0);
}

namespace {

// The values of the colour's rule from the cavity's dimensions (which
// CEN_CON does not use).
CavityValues CavityValuesOf(const BitmapModel& m, int colour, const CavityTemperatures& t,
                            const CavityDimensions& dims)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    CavityValues v;
    // The air's coefficient is the CEN one every program uses: here b is
    // the cavity's thickness along the heat flow and d its width across it.
    kernels::CavityInput air;
    air.conRule = IsLargeCavityRule(c);
    air.con1 = c.con1;
    air.con2 = c.con2;
    air.con3 = c.con3;
    air.temperatures.deltaT = t.deltaT;
    air.widthTolerance = kPixelLengthTolerance * PixelSize(m);
    if (air.conRule) {
        // A large-cavity coefficient needs only con1 to con3 and deltaT, so no dimensions are set.
        v.ha = kernels::ComputeCavityCoefficient(air).ha;
        v.valid = std::isfinite(v.ha);
        return v;
    }
    if (!dims.valid)
        return v;
    double d = dims.d;
    // The cavity's b and d go to the kernel crosswise.
    air.size.d = dims.b;
    air.size.b = dims.d;
    const kernels::CavityCoefficient coefficient = kernels::ComputeCavityCoefficient(air);
    v.ha = coefficient.ha;
    if (c.type == BC_FREE) {
        // For BC_FREE, the kernel's value covering both faces replaces ha, and no radiation or
        // conductivity is formed.
        v.ha = coefficient.value; // both faces
        v.valid = std::isfinite(v.ha);
        return v;
    }
    if (c.type == EQUIMAT) {
        double e1, e2;
        kernels::CavityEmissivities(c.name, e1, e2);
        // This is the effective emissivity of the two faces; for example, e1 = e2 = 0.9 gives
        // about 0.818.
        const double e = 1.0 / (1.0 / e1 + 1.0 / e2 - 1.0);
        const int adiabatic = CountAdiabaticCavitySides(m, colour);
        // One adiabatic side doubles d, and two sides make r 0, so the view factor term
        // (sqrt(r²+1)+1-r)/2 becomes 1.
        if (adiabatic == 1)
            d *= 2.0;
        const double r = adiabatic == 2 ? 0.0 : dims.b / d;
        // The mean is taken to kelvin, so hr grows with the cube of the absolute temperature.
        const double tk = t.mean + 273.16;
        v.hr = (std::sqrt(r * r + 1.0) + 1.0 - r) / 2.0 * tk * tk * tk * e * 2.268e-7;
    }
    // The equivalent conductivity is the total coefficient times the thickness b; E rules double
    // it.
    v.lambda = (v.ha + v.hr) * dims.b;
    if (c.rule == CEN_Xy_E || c.rule == CEN_Yx_E || c.rule == CEN_DIR_E)
        v.lambda *= 2.0;
    v.valid = std::isfinite(v.lambda) && std::isfinite(v.ha);
    return v;
}

} // namespace

CavityValues ComputeCavityConductivity(BitmapModel& m, int colour, const CavityTemperatures& t, bool withSolution,
                                       const CavityBoundaryNodes* nodes)
{
    // Large-cavity rules skip ComputeCavityDimensions, so their stored cavity fields are never
    // touched.
    if (IsLargeCavityRule(m.colours[static_cast<std::size_t>(colour)]))
        return CavityValuesOf(m, colour, t, {});
    return CavityValuesOf(m, colour, t, ComputeCavityDimensions(m, colour, withSolution, nodes, t.deltaT));
}

bool StoreRuleResult(BitmapModel& m, int colour, const CavityValues& v)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // An invalid result never overwrites the colour.
    if (!v.valid)
        return false;
    if (c.type == EQUIMAT || c.type == TRANSMAT) {
        // The colour is written, and true returned, only when the change passes 0.0001 for lamb or
        // 0.001 for hcon, which keeps repeated passes from reporting changes for rounding.
        if (std::abs(v.lambda - c.lamb) > 0.0001) {
            c.lamb = static_cast<float>(v.lambda);
            return true;
        }
    } else if (std::abs(v.ha - c.hcon) > 0.001) {
        c.hcon = static_cast<float>(v.ha);
        return true;
    }
    return false;
}

bool ApplySimpleSurfaceRules(BitmapModel& m)
{
    bool changed = false;
    for (ColourRecord& c : m.colours) {
        if (!c.present || (c.type != BC_SIMPL && c.type != BC_FRE_S) || !IsDefinedRule(c))
            continue;
        // BC_SIMPL and BC_FRE_S take hglo from the rule number alone, with no temperatures or
        // dimensions.
        const auto h = static_cast<float>(kernels::SurfaceRuleCoefficient(c.rule));
        if (std::abs(c.hglo - h) > 0.001f) {
            c.hglo = h;
            changed = true;
        }
    }
    return changed;
}

bool ApplySurfaceRules(BitmapModel& m, bool withSolution, const CavityBoundaryNodes* nodes)
{
    // Orientation is updated first, so the rule values below are computed for the updated rule
    // number.
    bool changed = withSolution && UpdateRuleOrientation(m);
    // The call stands before `||` so that it runs even when `changed` is already true.
    changed = ApplySimpleSurfaceRules(m) || changed;
    for (int n = 0; n < kColourCount; ++n) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (!c.present || c.type == MATERIAL || c.type == BC_SIMPL || c.type == BC_FRE_S || !IsDefinedRule(c))
            continue;
        // The default uses dtas as the temperature difference and 10 as the mean; solution
        // temperatures replace it only with a solution, usol set and a temperature range found for
        // the colour.
        CavityTemperatures t{m.calc.dtas, 10.0};
        if (withSolution && m.calc.usol) {
            CavityTemperatures fromSolution;
            if (ComputeCavityTemperatures(m, n, fromSolution))
                t = fromSolution;
        }
        const CavityValues v = ComputeCavityConductivity(m, n, t, withSolution, nodes);
        // StoreRuleResult stands first so that every colour is stored, whatever `changed` holds.
        changed = StoreRuleResult(m, n, v) || changed;
    }
    return changed;
}

} // namespace dralo
