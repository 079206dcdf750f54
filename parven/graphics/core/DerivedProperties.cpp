// The temperature factor and the derived transmittances of the Results
// listing.
#include "parven/graphics/core/DerivedProperties.h"

#include "common/core/ListingText.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/values/UValues.h"
#include "platform/core/StringTable.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace parven {

namespace {

enum : unsigned {
    IDS_TEMPERATURE_FACTOR = 540,
    IDS_TESKAN = 541,
    IDS_LINEAR_TRANSMITTANCE = 542,
    IDS_SURPLUS_TRANSMITTANCE = 543,
    IDS_EQUIVALENT_TRANSMITTANCE = 544,
};

// "%.*f" whatever the user's locale.
std::string Fixed(double value, int decimals)
{
    return common::FormatFixed(value, 0, decimals);
}

bool AnyArea(const ShapeModel& m)
{
    // Any nonzero area counts, negative ones included.
    for (const AreaRecord& a : m.areas)
        if (a.area != 0)
            return true;
    return false;
}

// The boundary temperature a colour gives to the derived properties, or
// false when it gives none: BC_SIMPL and BC_FRE_S with an h, BC_SKY.
bool DerivedTemperature(const ColourRecord& c, double& t)
{
    if (!c.inUse)
        return false;
    // BC_SIMPL and BC_FRE_S count only with h other than 0; BC_SKY counts whatever its h.
    const bool counts = ((c.type == BC_SIMPL || c.type == BC_FRE_S) && c.hglo != 0) || c.type == BC_SKY;
    if (counts)
        t = *kernels::EnvironmentTemperature(EnvironmentOf(c));
    return counts;
}

// The axis (0, 1, 2) with exactly one cell, tested x, y, z; -1 when none.
int FlatAxis(const ShapeModel& m)
{
    // The first single-cell axis wins; n {40, 1, 30} gives 1.
    for (int k = 0; k < 3; ++k)
        if (m.axes[std::size_t(k)].n == 1)
            return k;
    return -1;
}

void WritePoint(common::ReportSink& out, int n, const float* p)
{
    const std::string i = common::FormatInt(n);
    // For n 2 and p {1, 2.5, 0} the line reads "       X2=1.00 Y2=2.50 Z2=0.00".
    out.Text("       X" + i + "=" + Fixed(p[0], 2) + " Y" + i + "=" + Fixed(p[1], 2) + " Z" + i + "=" + Fixed(p[2], 2) +
             "\n");
}

void WriteRows(common::ReportSink& out, const ShapeModel& m)
{
    // Each of the three rows prints its U and A; the U points follow only when U > 0, the area
    // points only when A > 0.
    for (int k = 0; k < 3; ++k) {
        const UValueRecord& u = m.uValues[std::size_t(k)];
        out.Text("  U" + common::FormatInt(k + 1) + " = " + Fixed(u.u, 3) + " W/(m².K)\n");
        if (u.u > 0) {
            WritePoint(out, 1, u.values);
            WritePoint(out, 2, u.values + 3);
        }
        const AreaRecord& a = m.areas[std::size_t(k)];
        out.Text("  A" + common::FormatInt(k + 1) + " = " + Fixed(a.area, 2) + " m²\n");
        if (a.area > 0)
            for (int p = 0; p < 3; ++p)
                WritePoint(out, p + 1, a.points[p]);
    }
}

} // namespace

TemperatureFactor ComputeTemperatureFactor(const ShapeModel& m)
{
    struct Value {
        double t, h;
    };
    std::vector<std::pair<const ColourRecord*, Value>> values;
    TemperatureFactor r;
    for (const ColourRecord& c : m.colours) {
        if (!c.inUse)
            continue;
        const std::optional<double> t = kernels::EnvironmentTemperature(EnvironmentOf(c));
        if (!t)
            continue;
        // Simple and free colours with neither h nor flux are passed over; other types get h -1.
        if (c.type == BC_SIMPL || c.type == BC_FRE_S) {
            if (c.hglo == 0 && c.flux == 0)
                continue;
            values.push_back({&c, {*t, c.hglo}});
        } else {
            values.push_back({&c, {*t, -1}});
        }
    }
    for (const auto& [c, v] : values) {
        // te starts at 1e9 and ti at -1e9, so one pass finds both.
        r.te = std::min(r.te, v.t);
        r.ti = std::max(r.ti, v.t);
    }
    for (const auto& [c, v] : values)
        if (v.t == r.ti && c->minTemperature < r.tsi) {
            r.tsi = c->minTemperature;
            r.h = v.h;
        }
    // te -10, ti 20 and tsi 14 give f = 24/30 = 0.8.
    r.f = (r.tsi - r.te) / (r.ti - r.te);
    return r;
}

DerivedProperties ComputeDerivedProperties(const ShapeModel& m, bool cellsExist)
{
    DerivedProperties r;
    double t = 0;
    for (const ColourRecord& c : m.colours)
        if (DerivedTemperature(c, t)) {
            r.te = std::min(r.te, t);
            r.ti = std::max(r.ti, t);
        }
    // Fewer than two distinct temperatures return the defaults with te >= ti, which the writer
    // tests.
    if (r.te >= r.ti)
        return r;
    double sumI = 0, sumE = 0;
    for (const ColourRecord& c : m.colours)
        if (DerivedTemperature(c, t)) {
            // Each colour's net flow is its flow in minus its flow out.
            const double net = double(c.flowIn) - double(c.flowOut);
            if (t == r.ti)
                sumI += net;
            if (t == r.te)
                sumE += net;
        }
    // The ti side's net and the te side's opposite are averaged: sumI 50 and sumE -48 give q 49.
    r.q = (sumI - sumE) * 0.5;
    const double perKelvin = r.q / (r.ti - r.te);
    double ua = 0, area = 0;
    for (int k = 0; k < 3; ++k) {
        const double u = m.uValues[std::size_t(k)].u, a = m.areas[std::size_t(k)].area;
        ua += u * a;
        area += a;
        // Any row with both U and A positive calls for psi or dL.
        r.transmittance = r.transmittance || (u > 0 && a > 0);
    }
    // The flat axis counts only once the grid has cells.
    const int flat = cellsExist ? FlatAxis(m) : -1;
    r.linear = flat >= 0;
    if (r.linear)
        r.l = double(m.settings.scal) * double(m.axes[std::size_t(flat)].widths[0]);
    // q 49 over ti - te 30 gives 1.633 W/K; with ua 1.2 dL is 0.433, and psi divides that by l.
    r.value = r.linear ? (perKelvin - ua) / r.l : perKelvin - ua;
    r.ueq = r.q / ((r.ti - r.te) * area);
    return r;
}

void WriteTemperatureFactorText(common::ReportSink& out, const ShapeModel& m)
{
    const TemperatureFactor f = ComputeTemperatureFactor(m);
    out.Text("\n" + platform::LoadString(IDS_TEMPERATURE_FACTOR) + " = " + Fixed(f.f, 3) + "\n");
    // Colours other than BC_SIMPL and BC_FRE_S give h -1, so the TESKAN text replaces hi and Rsi.
    if (f.h < 0) {
        out.Text("  " + platform::LoadString(IDS_TESKAN) + "\n");
        return;
    }
    out.Text("  hi = " + Fixed(f.h, 2) + " W/(m².K)\n");
    // Rsi is 1/h, for example 0.13 for h 7.69, and is written only for nonzero h.
    if (f.h != 0)
        out.Text("  Rsi = " + Fixed(1 / f.h, 2) + " m².K/W\n");
}

void WriteDerivedPropertiesText(common::ReportSink& out, ShapeModel& m, const MeshState& mesh,
                                const CurrentOutputSettings& decimals)
{
    if (!AnyArea(m))
        return;
    // The rows' U values are computed into m before the derivation reads them.
    ComputeUValues(m, mesh);
    const DerivedProperties d = ComputeDerivedProperties(m, mesh.fillStage >= 2);
    if (d.te >= d.ti)
        return;
    if (d.transmittance && d.linear)
        out.Text("\n" + platform::LoadString(IDS_LINEAR_TRANSMITTANCE) + "\n" +
                 "psi = (Q/(ti-te) - U1*A1 - U2*A2 - U3*A3)/l = " + Fixed(d.value, 3) + " W/(m.K)\n");
    else if (d.transmittance)
        out.Text("\n" + platform::LoadString(IDS_SURPLUS_TRANSMITTANCE) + "\n" +
                 "dL = Q/(ti-te) - U1*A1 - U2*A2 - U3*A3 = " + Fixed(d.value, 3) + " W/K\n");
    out.Text("\n" + platform::LoadString(IDS_EQUIVALENT_TRANSMITTANCE) + "\n" +
             "Ueq = Q/((ti-te)*(A1+A2+A3)) = " + Fixed(d.ueq, 3) + " W/(m².K)\n");
    // Q and the temperatures use the current output decimals; the other figures use fixed
    // decimals.
    out.Text("  Q = " + Fixed(d.q, decimals.decq) + " W\n");
    out.Text("  ti = " + Fixed(d.ti, decimals.dect) + "°C\n");
    out.Text("  te = " + Fixed(d.te, decimals.dect) + "°C\n");
    WriteRows(out, m);
    if (d.transmittance && d.linear)
        out.Text("  l = " + common::FormatGeneral(d.l) + " m\n");
}

} // namespace parven
