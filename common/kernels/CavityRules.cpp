// CEN surface and cavity coefficients over a cell grid.
#include "common/kernels/CavityRules.h"

#include "common/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kernels {

namespace {

// Sums the widths of cells lo..hi inclusive; when lo > hi the sum is 0.
double Extent(std::span<const float> widths, int lo, int hi)
{
    double sum = 0;
    for (int c = lo; c <= hi; ++c)
        sum += widths[static_cast<std::size_t>(c)];
    return sum;
}

bool IsValidRule(int rule)
{
    // Rules run from 1 to 12; the axis tables below repeat for rules 7..12.
    return rule >= 1 && rule <= 12;
}

} // namespace

double SurfaceRuleCoefficient(int rule)
{
    // Entry 0 of the table is never used; any rule outside 1..3 gives 0.
    static const double h[4] = {0.0, 7.7, 5.0, 25.0};
    return rule >= 1 && rule <= 3 ? h[rule] : 0.0;
}

ColourCellBox FindColourCells(const CellGrid& grid, const CellWidths& widths, int colour)
{
    ColourCellBox box;
    bool any = false;
    for (int k = 0; k < grid.nz; ++k)
        for (int j = 0; j < grid.ny; ++j)
            for (int i = 0; i < grid.nx; ++i) {
                if (grid.ColourAt(i, j, k) != colour)
                    continue;
                const int p[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    // The first matching cell sets both lo and hi; later cells only widen the box.
                    box.lo[a] = any ? std::min(box.lo[a], p[a]) : p[a];
                    box.hi[a] = any ? std::max(box.hi[a], p[a]) : p[a];
                }
                any = true;
                // The volume sums the width product of each matching cell, so a colour that fills
                // only part of its bounding box has less volume than the box.
                box.volume += double(widths[0][static_cast<std::size_t>(i)]) *
                              widths[1][static_cast<std::size_t>(j)] * widths[2][static_cast<std::size_t>(k)];
            }
    // When no cell matches, the box stays as constructed by default.
    return box;
}

int CavityHeatAxis(int rule)
{
    static const int axis[6] = {0, 0, 1, 1, 2, 2};
    // (rule - 1) % 6 makes rule 9 behave like rule 3: heat axis 1, width axis 0. Only valid rules
    // may be passed.
    return axis[(rule - 1) % 6];
}

int CavityWidthAxis(int rule)
{
    static const int axis[6] = {1, 2, 0, 2, 0, 1};
    return axis[(rule - 1) % 6];
}

CavitySize MeasureColourCavity(const CellGrid& grid, const CellWidths& widths, double gridUnit, int colour,
                               int rule)
{
    CavitySize size;
    // An invalid rule, or a colour with no volume, returns the default size.
    if (!IsValidRule(rule))
        return size;
    const ColourCellBox box = FindColourCells(grid, widths, colour);
    if (box.volume <= 0)
        return size;
    double l[3];
    for (int a = 0; a < 3; ++a)
        l[a] = Extent(widths[a], box.lo[a], box.hi[a]);
    // f shrinks both lengths by one factor so that d × b × the third extent equals the colour's
    // volume. For example, a 2 × 2 × 1 bounding box holding volume 2 gives f = sqrt(2/4) ≈ 0.707.
    const double f = std::sqrt(box.volume / (l[0] * l[1] * l[2]));
    size.d = f * l[CavityHeatAxis(rule)] * gridUnit;
    size.b = f * l[CavityWidthAxis(rule)] * gridUnit;
    return size;
}

int CountAdiabaticCavitySides(const CellColourAccess& grid, int colour, int rule,
                              const std::function<bool(int colour)>& adiabatic)
{
    if (!IsValidRule(rule))
        return 0;
    // Only the box is needed here: widths of 1 stand in for the real ones.
    ColourCellBox box;
    bool any = false;
    for (int k = 0; k < grid.nz; ++k)
        for (int j = 0; j < grid.ny; ++j)
            for (int i = 0; i < grid.nx; ++i)
                if (grid.ColourAt(i, j, k) == colour) {
                    const int p[3] = {i, j, k};
                    for (int a = 0; a < 3; ++a) {
                        box.lo[a] = any ? std::min(box.lo[a], p[a]) : p[a];
                        box.hi[a] = any ? std::max(box.hi[a], p[a]) : p[a];
                    }
                    any = true;
                }
    if (box.Empty())
        return 0;
    const int axis = CavityWidthAxis(rule);
    // u and v are the two axes other than the width axis, in ascending order: width axis 0 gives 1
    // and 2, axis 1 gives 0 and 2, and axis 2 gives 0 and 1.
    const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
    int sides = 0;
    for (int side = 0; side < 2; ++side) {
        const int face = side == 0 ? box.lo[axis] : box.hi[axis];
        // The cell checked lies one step outside the colour's bounding box along the width axis.
        const int outside = side == 0 ? face - 1 : face + 1;
        bool closed = true;
        for (int a = box.lo[u]; a <= box.hi[u] && closed; ++a)
            for (int b = box.lo[v]; b <= box.hi[v] && closed; ++b) {
                int p[3];
                p[axis] = face;
                p[u] = a;
                p[v] = b;
                // Face cells of another colour do not decide whether the side is closed.
                if (grid.ColourAt(p[0], p[1], p[2]) != colour)
                    continue;
                p[axis] = outside;
                const int beyond = grid.ColourAt(p[0], p[1], p[2]);
                // A side counts only when every colour cell on its face looks onto a negative
                // colour or onto a colour that adiabatic accepts. The first open cell ends both
                // loops.
                closed = beyond < 0 || adiabatic(beyond);
            }
        sides += closed ? 1 : 0;
    }
    return sides;
}

namespace {

// The pair of "e1=%f e2=%f" at the start of the name, as read.
bool ScanCavityEmissivities(std::string_view name, float& a, float& b)
{
    // The copy gives a null-terminated string for the pointer scan.
    const std::string text(name);
    const char* p = text.c_str();
    if (text.compare(0, 3, "e1=") != 0)
        return false;
    p += 3;
    // p is handed to ScanFloat, and the whitespace skip and the "e2=" test read from where p then
    // points.
    if (!common::ScanFloat(p, a))
        return false;
    // Skips spaces and the characters '\t' through '\r'. For '\0' the difference cast to unsigned
    // char wraps far above 4, so the skip stops at the end.
    while (*p == ' ' || static_cast<unsigned char>(*p - '\t') <= 4)
        ++p;
    if (std::string_view(p).substr(0, 3) != "e2=")
        return false;
    p += 3;
    return common::ScanFloat(p, b);
}

} // namespace

bool CavityEmissivities(std::string_view name, double& e1, double& e2)
{
    // Defaults are written before parsing, so a name without the pair leaves 0.9 for both and
    // returns false.
    e1 = e2 = 0.9;
    float a = 0, b = 0;
    if (!ScanCavityEmissivities(name, a, b))
        return false;
    // Values are clamped into 0.001..1, so a typed 0 becomes 0.001 and 1.5 becomes 1.
    e1 = std::clamp(double(a), 0.001, 1.0);
    e2 = std::clamp(double(b), 0.001, 1.0);
    return true;
}

CavityEmissivityPair ReadCavityEmissivities(std::string_view name)
{
    float a = 0, b = 0;
    // Unlike CavityEmissivities, out-of-range values are refused rather than clamped. A NaN fails
    // every comparison and is refused too.
    if (!ScanCavityEmissivities(name, a, b) || !(a >= 0.001f && a <= 1.0f && b >= 0.001f && b <= 1.0f))
        return {};
    return {a, b};
}

std::string FormatCavityEmissivities(float e1, float e2)
{
    // Writes two decimals with two spaces between the terms; the scanner skips the spaces, so the
    // text reads back.
    return "e1=" + common::FormatDecimals(e1, 2) + "  e2=" + common::FormatDecimals(e2, 2);
}

CavityTemperatures CavityTemperatureDifference(bool conRule, double airTemperature, double lowest,
                                               double highest)
{
    CavityTemperatures t;
    if (conRule) {
        // Takes the larger distance of either extreme from the air temperature: air 20, lowest 5
        // and highest 30 give 15. The mean is left at its default.
        t.deltaT = std::max(std::abs(airTemperature - lowest), std::abs(highest - airTemperature));
    } else {
        // Otherwise the spread and midpoint of the extremes are used: 5 and 30 give deltaT 25 and
        // mean 17.5.
        t.deltaT = highest - lowest;
        t.mean = (highest + lowest) / 2.0;
    }
    return t;
}

CavityCoefficient ComputeCavityCoefficient(const CavityInput& in)
{
    CavityCoefficient out;
    // dT is never below kCavityDeltaTFloor, so a zero or negative difference still gives pow a
    // positive base.
    const double dT = std::max(in.temperatures.deltaT, kCavityDeltaTFloor);
    if (in.conRule) {
        out.ha = 2.0 * in.con2 * std::pow(dT, in.con3);
        out.value = out.ha;
        return out;
    }
    const double d = in.size.d, b = in.size.b;
    // Both terms are 0 when d is not positive, so no division by zero occurs.
    const double a = d > 0 ? in.con1 / d : 0.0;
    const double p = d > 0 ? in.con2 * std::pow(dT, in.con3) : 0.0;
    // When b plus the tolerance is under 0.005, only the term a is used; otherwise the larger of
    // the two terms.
    out.ha = b + in.widthTolerance < 0.005 ? a : (a > p ? a : p);
    if (!in.equivalentMaterial) {
        out.value = 2.0 * out.ha;
        return out;
    }
    // The equivalent material needs both lengths. Without them, ha is set but value keeps its
    // default.
    if (d <= 0 || b <= 0)
        return out;
    double width = b;
    // One adiabatic side doubles the width in the ratio. Two sides set r to 0 whatever the width.
    if (in.adiabaticSides == 1)
        width *= 2.0;
    const double r = in.adiabaticSides == 2 ? 0.0 : d / width;
    // The mean temperature is converted from degrees Celsius to kelvin.
    const double t = in.temperatures.mean + 273.16;
    double hr = 0;
    if (in.radiation == CavityRadiationForm::ProductOfFactors) {
        hr = 9.2782e-8 * t * t * t * (1.0 + std::sqrt(1.0 + r * r) - r);
    } else {
        double e1 = 0.9, e2 = 0.9;
        // Emissivities come from the name; a name without them leaves 0.9 for both.
        CavityEmissivities(in.name, e1, e2);
        // For example, e1 = e2 = 0.9 gives e ≈ 0.818.
        const double e = 1.0 / (1.0 / e1 + 1.0 / e2 - 1.0);
        // For example, r 0.05 (d 0.05, b 0.5 with one adiabatic side) gives f ≈ 0.976; r 0 gives f
        // = 1.
        const double f = (std::sqrt(r * r + 1.0) + 1.0 - r) / 2.0;
        hr = 4.0 * 5.67e-8 * t * t * t / (1.0 / e + 1.0 / f - 1.0);
    }
    out.value = (out.ha + hr) * d;
    // Rules 7..12 double the result.
    if (in.rule >= 7)
        out.value *= 2.0;
    return out;
}

} // namespace kernels
