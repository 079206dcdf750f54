// The derived figures of the reports and the Results page.
#include "novelk/model/reports/DerivedFigures.h"

#include "novelk/model/areas/Areas.h"
#include "novelk/model/calc/SurfaceRules.h"
#include "novelk/model/store/ColourQueries.h"

namespace novelk {

namespace {

bool IsSurfaceType(int type)
{
    return type == BC_SIMPL || type == BC_FRE_S;
}

bool IsSkyType(int type)
{
    return type == BC_SKY || type == BC_NOSKY;
}

// The environment temperature of a candidate colour (BC_SIMPL and BC_FRE_S
// with an h, BC_SKY and BC_NOSKY); false for the others. withFluxOnly also
// admits surface colours without h that carry a flux (the temperature
// factor's candidates). A BC_FRE_S room's is the air temperature the
// calculation found.
bool CandidateTemperature(const ColourRecord& c, bool withFluxOnly, double& t)
{
    // A colour that is not in use is never a candidate, whatever its type.
    if (!c.inUse)
        return false;
    // A surface colour with hGlobal 0 is dropped unless withFluxOnly is set and it carries a flux.
    // For example, BC_SIMPL with h 0 and flux 5 is left out of the environments but counts for the
    // temperature factor.
    if (IsSurfaceType(c.type) && c.hGlobal == 0 && !(withFluxOnly && c.flux != 0))
        return false;
    // Other types become candidates only when EnvironmentTemperature gives a value. When it does
    // not, t keeps its old value and false is returned.
    const std::optional<double> environment = kernels::EnvironmentTemperature(EnvironmentOf(c));
    if (environment)
        t = *environment;
    return environment.has_value();
}

void FindExtremes(const ModelStore& m, bool withFluxOnly, double& ti, double& te)
{
    // The sentinels start the wrong way round so that the first candidate sets both values. With
    // no candidates, ti = -1e9 < te = 1e9 is false under te < ti, so Defined() fails.
    ti = -1.0e9;
    te = 1.0e9;
    for (const ColourRecord& c : m.colours) {
        double t = 0;
        if (!CandidateTemperature(c, withFluxOnly, t))
            continue;
        ti = std::max(ti, t);
        te = std::min(te, t);
    }
}

Environments ComputeEnvironments(const ModelStore& m)
{
    Environments env;
    FindExtremes(m, false, env.ti, env.te);
    double warm = 0, cold = 0;
    for (const ColourRecord& c : m.colours) {
        double t = 0;
        if (!CandidateTemperature(c, false, t))
            continue;
        const double net = static_cast<double>(c.flowIn) - c.flowOut;
        // t and the extremes come from the same function, so exact equality picks out the colours
        // at the two extremes. Colours at other temperatures add nothing to Q.
        if (t == env.ti)
            warm += net;
        else if (t == env.te)
            cold += net;
    }
    // Q halves the net flow into the warm colours minus that into the cold ones. For example, warm
    // +10 W and cold -10 W give Q = 10 W.
    env.q = 0.5 * (warm - cold);
    return env;
}

TemperatureFactor ComputeTemperatureFactor(const ModelStore& m)
{
    TemperatureFactor f;
    FindExtremes(m, true, f.ti, f.te);
    // Without te < ti among its candidates the factor returns with defined false and colour -1.
    if (!(f.te < f.ti))
        return f;
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        double t = 0;
        if (!CandidateTemperature(c, true, t) || t != f.ti)
            continue;
        // Among the warm-side candidates, the one with the lowest lowestTemperature wins. On a tie
        // the strict < keeps the first colour index.
        if (f.colour < 0 || c.lowestTemperature < f.tsiMin) {
            f.colour = n;
            f.tsiMin = c.lowestTemperature;
            // -1 marks a sky colour, whose h the report cannot show as a number.
            f.h = IsSkyType(c.type) ? -1.0 : double(c.hGlobal);
        }
    }
    f.defined = true;
    // For example, tsiMin 17, te 0 and ti 20 give f = 17/20 = 0.85.
    f.f = (f.tsiMin - f.te) / (f.ti - f.te);
    // This is the ratio of saturation pressures at the coldest surface and at ti. It is the
    // humidity of air at ti above which that surface condenses.
    f.relativeHumidity = 100.0 * SaturationVapourPressure(f.tsiMin) / SaturationVapourPressure(f.ti);
    return f;
}

// The first axis with a single cell, -1 when none has.
int FlatAxis(const ModelStore& m)
{
    // Only the three axes are checked, in x, y, z order, so the first single-cell axis is the one
    // taken.
    for (int a = 0; a < 3; ++a)
        if (m.axes[std::size_t(a)].n == 1)
            return a;
    return -1;
}

} // namespace

void RefreshAreasAndUValues(ModelStore& m)
{
    ComputeAreas(m);
    ComputeElementUValues(m);
}

DerivedFigures ComputeDerivedFigures(const ModelStore& m)
{
    DerivedFigures d;
    d.env = ComputeEnvironments(m);
    d.factor = ComputeTemperatureFactor(m);

    Transmittance& t = d.transmittance;
    for (int i = 0; i < kAreaRecords; ++i) {
        t.area[std::size_t(i)] = m.areas[std::size_t(i)].value;
        t.u[std::size_t(i)] = GetElementUValue(m, i);
        // An element enters ΣU·A only when both its U and its area are above 0. An area without a
        // U still counts in areaSum below.
        t.used[std::size_t(i)] = t.u[std::size_t(i)] > 0 && t.area[std::size_t(i)] > 0;
        t.anyUsed = t.anyUsed || t.used[std::size_t(i)];
        if (t.used[std::size_t(i)])
            t.sumUA += t.u[std::size_t(i)] * t.area[std::size_t(i)];
    }
    t.flatAxis = FlatAxis(m);
    if (t.flatAxis >= 0)
        t.length = double(m.gridUnit) * m.axes[std::size_t(t.flatAxis)].widths[0];
    const double areaSum = t.area[0] + t.area[1] + t.area[2];
    const bool anyArea = t.area[0] > 0 || t.area[1] > 0 || t.area[2] > 0;
    // For example, Q 10 W, ti 20 and te 0 give a conductance of 0.5 W/K. With ΣU·A 0.3 W/K, dL is
    // 0.2 W/K, and with l = 1 m, psi is 0.2 W/(m.K).
    if (d.env.Defined() && anyArea) {
        const double conductance = d.env.q / (d.env.ti - d.env.te);
        t.defined = true;
        t.deltaL = conductance - t.sumUA;
        if (t.length > 0)
            t.psi = t.deltaL / t.length;
        // Ueq divides by the sum of all three areas, whether or not each has a U.
        t.ueq = conductance / areaSum;
    }

    // The element's U needs A1 above 0 and subtracts only the flanking elements 2 and 3 that are
    // used.
    if (d.env.Defined() && t.area[0] > 0) {
        double flanking = 0;
        for (int i = 1; i < kAreaRecords; ++i)
            if (t.used[std::size_t(i)])
                flanking += t.u[std::size_t(i)] * t.area[std::size_t(i)];
        d.element.defined = true;
        d.element.u = (d.env.q / (d.env.ti - d.env.te) - flanking) / t.area[0];
    }
    return d;
}

} // namespace novelk
