// The groups of the section that the calculation's terms couple, each of
// which must reach a known temperature, found on the pixels before the mesh.
#include "dralo/model/calc/DeterminedTemperatures.h"

#include "common/kernels/KnownTemperature.h"
#include "dralo/model/mesh/MeshPoints.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/rules/SurfaceRules.h"

#include <array>
#include <bitset>
#include <new>
#include <utility>
#include <vector>

namespace dralo {

namespace {

// What each colour adds to the terms, with the values the run computes: the
// rules always run before the first assembly.
struct ColourTerms {
    std::array<bool, kColourCount> conducts{};   // meshed, conductivity (or its rule's) above 0
    std::array<bool, kColourCount> surface{};    // boundary colour whose surface coefficient is above 0
    std::array<bool, kColourCount> radiates{};   // zone of radiation nodes (BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT)
    std::array<bool, kColourCount> zone{};       // of a zone (BC_FREE .. TRANSMAT) that no adiabatic mark cuts
    std::array<std::bitset<kColourCount>, kColourCount> fixedLine{}; // a borderline BC of a temperature
    std::array<std::bitset<kColourCount>, kColourCount> fluxLine{};  // a borderline BC of a heat flux
    bool radiation = false;                      // a radiation coefficient above 0
};

ColourTerms TermsOf(const BitmapModel& m)
{
    ColourTerms t;
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        const float* ruled = RuleSetValue(c);
        const bool simple = c.type == BC_SIMPL || c.type == BC_FRE_S;
        t.conducts[std::size_t(n)] = IsMeshedType(c.type) && (ruled || c.lamb > 0);
        if (simple)
            t.surface[std::size_t(n)] = ruled ? kernels::SurfaceRuleCoefficient(c.rule) > 0 : c.hglo > 0;
        else if (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY)
            t.surface[std::size_t(n)] = ruled || c.hcon > 0;
        t.radiates[std::size_t(n)] = c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT;
        t.zone[std::size_t(n)] =
            c.type >= BC_FREE && c.type <= TRANSMAT && !(c.type == BC_FRE_S && IsAdiabaticBoundary(c));
    }
    // With linear radiation (and before a first solution) the coefficient is
    // hrbl; the law of the black body gives one above 0 later.
    t.radiation = m.calc.linr == 0 || m.calc.hrbl > 0;
    // A borderline BC of a temperature fixes the points of the line where
    // its colours meet; of two records of one pair the first counts.
    std::array<std::bitset<kColourCount>, kColourCount> seen{};
    for (int k = 0; k < m.nbor; ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
        if (r.bor1 < 0 || r.bor1 >= kColourCount || r.bor2 < 0 || r.bor2 >= kColourCount)
            continue;
        const std::size_t a = std::size_t(r.bor1), b = std::size_t(r.bor2);
        if (seen[a][b])
            continue;
        seen[a][b] = seen[b][a] = true;
        if (r.bory == kBorderlineTemp)
            t.fixedLine[a][b] = t.fixedLine[b][a] = true;
        else if (r.bory == kBorderlineFlux)
            t.fluxLine[a][b] = t.fluxLine[b][a] = true;
    }
    return t;
}

// The unknowns: one per colour for the air and radiation of its zone
// (0..255), then one per run of conducting pixels along a row, whose mesh
// points conduction couples; runs of two rows that meet, across a side or a
// corner, share mesh points.
class SectionGroups {
  public:
    SectionGroups(const BitmapModel& m, const ColourTerms& t) : m_(m), t_(t), groups_(kColourCount) {}

    void Scan();
    // A colour of a part that nothing of known temperature reaches: of a
    // run's first pixel, else of a zone, or a meshed colour where no pixel
    // conducts, or one whose face takes nothing but a heat flux; -1 when
    // there is none.
    int UndeterminedColour();

  private:
    // The pixel of colour c (of run r, -1 when it does not conduct) beside
    // one of colour o (of run ro) across a side.
    void Side(int c, kernels::Index r, int o, kernels::Index ro);
    // The side of a meshed pixel of colour c that does not conduct: a heat
    // flux on it (the boundary colour's or a borderline BC's) that nothing
    // else there takes (no conducting pixel across it, no surface
    // coefficient, no radiation, no fixed temperature) has no temperature
    // that balances it.
    void FaceWithoutConduction(int c, int o, kernels::Index ro, bool radiation);
    void Pair(int a, kernels::Index ra, int b, kernels::Index rb);
    void CoupleRuns(kernels::Index a, kernels::Index b);

    const BitmapModel& m_;
    const ColourTerms& t_;
    kernels::CouplingGroups groups_;
    std::vector<std::uint8_t> runColour_;
    std::pair<kernels::Index, kernels::Index> lastCoupled_{-1, -1};
    int fluxOnlyColour_ = -1;
};

void SectionGroups::FaceWithoutConduction(int c, int o, kernels::Index ro, bool radiation)
{
    const ColourRecord& other = m_.colours[std::size_t(o)];
    const bool flux = t_.fluxLine[std::size_t(c)][std::size_t(o)] || (!IsMeshedType(other.type) && other.flux != 0);
    if (fluxOnlyColour_ >= 0 || !flux || !IsMeshedType(m_.colours[std::size_t(c)].type) || ro >= 0)
        return;
    if (!t_.surface[std::size_t(o)] && !radiation && !t_.fixedLine[std::size_t(c)][std::size_t(o)])
        fluxOnlyColour_ = c;
}

void SectionGroups::CoupleRuns(kernels::Index a, kernels::Index b)
{
    if (lastCoupled_ == std::make_pair(a, b))
        return;
    lastCoupled_ = {a, b};
    groups_.Couple(a, b);
}

void SectionGroups::Side(int c, kernels::Index r, int o, kernels::Index ro)
{
    if (r >= 0 && t_.fixedLine[std::size_t(c)][std::size_t(o)])
        groups_.Fix(r);
    const ColourRecord& other = m_.colours[std::size_t(o)];
    const bool surface = t_.surface[std::size_t(o)];
    // Radiation through the surface resistance of the solid's emissivity.
    const bool radiation = t_.radiation && t_.radiates[std::size_t(o)] && m_.colours[std::size_t(c)].epsi > 0;
    if (r < 0) {
        FaceWithoutConduction(c, o, ro, radiation);
        return;
    }
    switch (other.type) {
    case BC_SIMPL:
        if (surface)
            groups_.Fix(r);
        break;
    case BC_SKY:
    case BC_NOSKY:
        if (surface)
            groups_.Fix(r);
        if (radiation) {
            groups_.Couple(r, o);
            // The sky's share of what a sky zone's faces see.
            if (other.type == BC_SKY)
                groups_.Fix(o);
        }
        break;
    case BC_FREE:
    case BC_FRE_S:
        if (surface || radiation)
            groups_.Couple(r, o);
        break;
    case TRANSMAT:
        // The faces of a transparent zone: the points lie on the cells of
        // both sides.
        if (radiation) {
            groups_.Couple(r, o);
            if (ro >= 0)
                groups_.Couple(ro, o);
        }
        break;
    default:
        break;
    }
}

void SectionGroups::Pair(int a, kernels::Index ra, int b, kernels::Index rb)
{
    if (a == b)
        return;
    if (t_.zone[std::size_t(a)] && t_.zone[std::size_t(b)])
        groups_.Couple(a, b);
    Side(a, ra, b, rb);
    Side(b, rb, a, ra);
}

void SectionGroups::Scan()
{
    const std::int64_t w = m_.width, h = m_.height;
    std::vector<kernels::Index> above(std::size_t(w), -1), here(std::size_t(w), -1);
    for (std::int64_t y = 0; y < h; ++y) {
        const std::uint8_t* row = m_.pixels.data() + y * w;
        const std::uint8_t* up = y > 0 ? row - w : nullptr;
        for (std::int64_t x = 0; x < w; ++x) {
            if (!t_.conducts[row[x]]) {
                here[std::size_t(x)] = -1;
                continue;
            }
            if (x > 0 && here[std::size_t(x - 1)] >= 0) {
                here[std::size_t(x)] = here[std::size_t(x - 1)];
                continue;
            }
            const kernels::Index run = groups_.Add();
            // A run's own points are coupled to each other.
            groups_.Couple(run, run);
            runColour_.push_back(row[x]);
            here[std::size_t(x)] = run;
        }
        for (std::int64_t x = 0; x < w; ++x) {
            const kernels::Index r = here[std::size_t(x)];
            if (x + 1 < w)
                Pair(row[x], r, row[x + 1], here[std::size_t(x + 1)]);
            if (!up)
                continue;
            Pair(up[x], above[std::size_t(x)], row[x], r);
            if (r < 0)
                continue;
            for (std::int64_t d = -1; d <= 1; ++d)
                if (x + d >= 0 && x + d < w && above[std::size_t(x + d)] >= 0)
                    CoupleRuns(r, above[std::size_t(x + d)]);
        }
        std::swap(above, here);
    }
}

int SectionGroups::UndeterminedColour()
{
    // Where no pixel conducts, no known temperature reaches one.
    if (runColour_.empty()) {
        for (const std::uint8_t c : m_.pixels)
            if (IsMeshedType(m_.colours[c].type))
                return c;
        return -1;
    }
    for (kernels::Index a = kColourCount; a < groups_.Size(); ++a)
        if (groups_.Undetermined(a))
            return runColour_[std::size_t(a - kColourCount)];
    for (kernels::Index a = 0; a < kColourCount; ++a)
        if (groups_.Undetermined(a))
            return int(a);
    return fluxOnlyColour_;
}

} // namespace

std::string UndeterminedTemperaturesRefusal(const BitmapModel& m)
{
    if (m.width <= 0 || m.height <= 0 || m.pixels.size() < std::size_t(m.width) * std::size_t(m.height))
        return {};
    const ColourTerms terms = TermsOf(m);
    int colour = -1;
    try {
        SectionGroups groups(m, terms);
        groups.Scan();
        colour = groups.UndeterminedColour();
    } catch (const std::bad_alloc&) {
        // The calculation's own arrays would not fit either: it says so.
        return {};
    }
    if (colour < 0)
        return {};
    return kernels::UndeterminedTemperaturesText(colour, "pixel", "borderline BC");
}

} // namespace dralo
