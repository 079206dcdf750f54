// The fingerprint of what a calculation reads and the owner record of the
// result files.
#include "dralo/model/results/ResultOwner.h"

#include "common/core/Fingerprint.h"
#include "common/kernels/CavityRules.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dralo {

namespace {

void AddColour(common::Fingerprint& f, const BitmapModel& m, int n, const ColourRecord& c)
{
    // A value the colour's rule sets is the rule's, whatever it held.
    const float* ruleSet = RuleSetValue(c);
    auto input = [&](const float& value) { f.Add(&value == ruleSet ? 0.0f : value); };
    f.Add(n).Add(c.present).Add(c.type).Add(c.rule);
    input(c.lamb);
    input(c.epsi);
    input(c.temp);
    input(c.hglo);
    input(c.flux);
    // A free cavity's air temperature is its air node's in the last solution
    // (the solution file's writer and reader set it); a large cavity's rule
    // reads it as the last run left it, which the fingerprint taken after
    // the run then holds.
    f.Add(c.type != BC_FREE && c.type != BC_FRE_S ? c.tair : ReadsHeldAirTemperature(m, c) ? c.tair : 0.0f);
    input(c.hcon);
    input(c.qcon);
    input(c.trad);
    input(c.con1);
    input(c.con2);
    input(c.con3);
    input(c.tric);
    // Before the rules run, the mesh takes an adiabatic boundary from the
    // values the colour holds.
    f.Add(IsAdiabaticBoundary(c) ? 1 : 0);
    // Whether its flow runs mostly along y, as the last run left it, where
    // a rule computed once without a solution takes it.
    if (ReadsHeldFlowDirection(m, c))
        f.Add(std::abs(c.flowY) > std::abs(c.flowX) ? 1 : 0);
    if (c.type == EQUIMAT) {
        double e1 = 0, e2 = 0;
        kernels::CavityEmissivities(c.name, e1, e2);
        f.Add(e1).Add(e2);
    }
}

} // namespace

std::string CalculationFingerprint(const BitmapModel& m)
{
    common::Fingerprint f;
    f.AddText("dralo calculation 1");
    f.Add(m.width).Add(m.height).Add(m.pixels.size());
    f.AddBytes(m.pixels.data(), m.pixels.size());
    f.Add(m.pixs).Add(m.tris);
    const CalcParameters& p = m.calc;
    f.Add(p.rays).Add(p.cycl).Add(p.iter).Add(p.linr).Add(p.ccen).Add(p.usol).Add(p.bsym);
    f.Add(p.strm).Add(p.hrbl).Add(p.vwfc).Add(p.mxdt).Add(p.mxod).Add(p.mxnd).Add(p.dtas);
    const std::array<bool, kColourCount> read = CalculatedColours(m);
    for (int n = 0; n < kColourCount; ++n)
        if (read[static_cast<std::size_t>(n)])
            AddColour(f, m, n, m.colours[static_cast<std::size_t>(n)]);
    const int borderlines = std::clamp(m.nbor, 0, kBorderlineBcCapacity);
    f.Add(borderlines);
    for (int k = 0; k < borderlines; ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
        f.Add(r.bor1).Add(r.bor2).Add(r.bory).Add(r.bort).Add(r.borq);
    }
    return f.Hex();
}

std::string ResultsFingerprint(const std::string& calculation, const std::string& meshRecord)
{
    return common::Fingerprint().AddText(calculation).AddText(meshRecord).Hex();
}

common::ResultOwner ResultFileOwner(const std::string& resultsFingerprint, const char* format)
{
    return {kOwnerProgram, format, resultsFingerprint};
}

std::string ResultOwnerLine(const BitmapModel& m, const std::string& resultsFingerprint, const char* format)
{
    return common::OwnerRecordLine(kOwnerRecordLetter, ResultFileOwner(resultsFingerprint, format),
                                   std::filesystem::path(m.dataFilePath).filename().string());
}

} // namespace dralo
