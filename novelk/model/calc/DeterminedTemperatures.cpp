// The groups of coupled unknowns of a calculation, each of which must reach
// a known temperature.
#include "novelk/model/calc/DeterminedTemperatures.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/ZoneRadiation.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/SurfaceRules.h"
#include "novelk/model/calc/SystemCheck.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace novelk {

namespace {

// The unknowns of the check: the grid unknowns, then per zone its air node
// and its radiation (the radiation nodes with the closure node, all coupled
// to each other through the view factors).
struct Unknowns {
    kernels::Index grid = 0;
    kernels::Index zones = 0;

    kernels::Index Total() const { return grid + 2 * zones; }
    kernels::Index Air(int zone) const { return grid + zone; }
    kernels::Index Radiation(int zone) const { return grid + zones + zone; }
};

} // namespace

void RequireDeterminedTemperatures(const ModelStore& m, const RunState& run)
{
    const std::vector<CavityZone>& zones = run.calc.zones;
    const Unknowns u{run.gridUnknowns, kernels::Index(zones.size())};
    // Every calculation gives a simple surface its rule's coefficient; the
    // cycles apply the cavities' rules only to a model with rule colours of
    // the cavities and the recalculation set: otherwise a cavity takes its
    // own hcon (an EQUIMAT colour its lamb) whatever its rule.
    const bool rules = HasLongWaveColours(m) && m.calc.recalcCen != 0;
    const auto colour = [&](int c) -> const ColourRecord& { return m.colours[std::size_t(c)]; };
    // The value each cavity rule gives where the cycles apply the rules, as
    // the first cycle computes it without results.
    std::array<std::optional<double>, kColourCount> ruled{};
    if (rules)
        for (int c = 0; c < kColourCount; ++c)
            if (colour(c).inUse && HasCavityRule(colour(c)))
                ruled[std::size_t(c)] =
                    kernels::ComputeCavityCoefficient(CavityRuleInput(m, run, c, false)).value;
    const auto conducts = [&](int c) {
        const ColourRecord& r = colour(c);
        return IsConductiveType(r.type) &&
               (r.type == EQUIMAT ? ruled[std::size_t(c)].value_or(r.lambda) : r.lambda) > 0;
    };
    const kernels::CellGrid cells = CellGridOf(run);
    int undetermined = -1;
    try {
        // The heat the BCs put on each grid unknown (none is kept where
        // they put none), and heat they put where the system has no unknown
        // for it.
        std::vector<double> heat;
        if (ImposesHeat(m)) {
            heat.assign(std::size_t(u.grid), 0.0);
            if (const std::optional<DroppedHeat> dropped = AddImposedHeat(m, run, heat))
                throw DroppedHeatError(m, *dropped);
        }
        kernels::CouplingGroups groups(u.Total());
        const bool conducting = kernels::AddBlockGridCouplings(
            groups, cells, NodeGridOf(run), conducts, [&](int c) { return !IsConductiveType(colour(c).type); },
            conducts,
            [&](int c) {
                const ColourRecord& r = colour(c);
                kernels::SurfaceCoupling s;
                const bool simple = r.type == BC_SIMPL || r.type == BC_FRE_S;
                s.couples = kernels::RunSurfaceCoefficient(simple ? r.hGlobal : r.hConvective, r.rule, simple,
                                                           ruled[std::size_t(c)]) > 0;
                s.known = r.type != BC_FREE && r.type != BC_FRE_S;
                if (!s.known) {
                    const int z = run.calc.zoneOfColour[std::size_t(c)];
                    // A cavity's air without a zone is held at 0 °C.
                    s.known = z < 0 || z >= u.zones;
                    s.to = s.known ? -1 : u.Air(z);
                }
                return s;
            });
        // With linear radiation (and before a first solution) h_r is the
        // fixed hrbl; the law of the black body gives one above 0 later.
        if (m.calc.linearRadiation == 0 || m.calc.hrBlack > 0)
            for (std::size_t z = 0; z < zones.size(); ++z) {
                if (zones[z].type == BC_FRE_S)
                    continue;
                bool radiates = false;
                for (const ZoneFace& f : zones[z].faces)
                    // A face radiates where its solid conducts (as the
                    // cycles take it: FaceRadiationEmissivity).
                    if (f.area > 0 && conducts(f.solidColour) &&
                        kernels::FaceEmissivity(colour(f.solidColour).epsilon,
                                                f.solidColour == f.cavityColour) > 0) {
                        radiates = true;
                        kernels::CoupleCornersTo(groups, f.corners, u.Radiation(int(z)));
                    }
                // A sky zone's remainder sees its radiant temperature.
                if (radiates && zones[z].type == BC_SKY)
                    groups.Fix(u.Radiation(int(z)));
            }
        // The colour of unknown n for a message.
        const auto colourOf = [&](kernels::Index n) {
            if (n < u.grid)
                return ColourOfRow(m, run, n);
            const int z = int(n < u.Radiation(0) ? n - u.Air(0) : n - u.Radiation(0));
            const auto& of = run.calc.zoneOfColour;
            return int(std::find(of.begin(), of.end(), z) - of.begin());
        };
        // Where no cell conducts, no known temperature reaches one.
        if (!conducting) {
            undetermined = kernels::FirstCellColour(cells, [&](int c) { return IsConductiveType(colour(c).type); });
        } else {
            // Heat on an unknown whose group reaches no known temperature has
            // no way out: on a grid unknown, or on a zone's air.
            for (std::size_t n = 0; n < heat.size(); ++n)
                if (heat[n] != 0 && !groups.Fixed(kernels::Index(n)))
                    throw EngineError::HeatWithoutWayOut(colourOf(kernels::Index(n)));
            for (std::size_t z = 0; z < zones.size(); ++z)
                if (zones[z].airHeatInput != 0 && !groups.Fixed(u.Air(int(z))))
                    throw EngineError::HeatWithoutWayOut(colourOf(u.Air(int(z))));
            const std::optional<kernels::Index> n = groups.FirstUndetermined();
            if (!n)
                return;
            undetermined = colourOf(*n);
        }
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    throw EngineError::NoBoundary(undetermined);
}

} // namespace novelk
