// What fixes a temperature of a run's steady start, read from the model
// before the run: the groups of unknowns that the assembly couples, each of
// which must reach a known temperature.
#include "gelmar/model/calc/DeterminedTemperatures.h"

#include "common/kernels/KnownTemperature.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>

namespace gelmar {

namespace {

bool IsColourNumber(int c)
{
    return c >= 0 && c < kColourCount;
}

bool IsKnownType(int type)
{
    return type == BC_SIMPL || type == BC_SKY || type == BC_NOSKY;
}

bool IsAirType(int type)
{
    return type == BC_FREE || type == BC_FRE_S;
}

// Whether the colour's cells conduct: a conductive type whose conductivity
// is above 0 (an EQUIMAT colour's rule gives it, `ruled`).
bool Conducts(const ColourRecord& c, std::optional<double> ruled)
{
    if (!IsConductiveType(c.type))
        return false;
    if (c.type == EQUIMAT && ruled)
        return *ruled > 0;
    return c.lambda > 0;
}

// Whether the surface coefficient a boundary colour's faces take is above 0:
// the run applies the rules before it starts (a cavity's, `ruled`).
bool SurfaceCouples(const ColourRecord& c, std::optional<double> ruled)
{
    const bool simple = c.type == BC_SIMPL || c.type == BC_FRE_S;
    return kernels::RunSurfaceCoefficient(simple ? c.hGlobal : c.hConvective, c.rule, simple, ruled) > 0;
}

// Whether a function gives a colour a value the check reads: a
// conductivity, a coefficient, an emissivity, a heat or the air's capacity.
bool DrivenByFunction(const ColourRecord& c)
{
    const bool air = c.type == BC_FREE || c.type == BC_FRE_S;
    for (const FunctionName* f : {&c.lambdaFunc, &c.lambda2Func, &c.hGlobalFunc, &c.hConvectiveFunc,
                                  &c.emissivityFunc, &c.fluxFunc, &c.qConvectiveFunc})
        if (!f->IsNone())
            return true;
    return air && !c.heatCapacityFunc.IsNone();
}

// Whether the model puts heat anywhere at the run's start: a flux, a heat
// into the air, a power or flux BC, the sun.
bool PutsHeat(const ModelStore& m)
{
    for (const ColourRecord& c : m.colours)
        if (c.inUse && (c.solar || (!IsConductiveType(c.type) && c.flux != 0) ||
                        (IsAirType(c.type) && c.qConvective != 0)))
            return true;
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[n].type == 1 && (m.nodeBcs[n].power != 0 || !m.nodeBcs[n].powerFunc.IsNone()))
            return true;
    for (std::int32_t n = 0; n < m.borderBcs.count; ++n)
        if (m.borderBcs[n].type == 1 && (m.borderBcs[n].flux != 0 || !m.borderBcs[n].fluxFunc.IsNone()))
            return true;
    for (std::int32_t n = 0; n < m.materialBcs.count; ++n)
        if (m.materialBcs[n].type == 1 && (m.materialBcs[n].power != 0 || !m.materialBcs[n].powerFunc.IsNone()))
            return true;
    return false;
}

// Whether the check reads the system of the run's steady start as the run
// assembles it: no function or control moves a value it reads, and no heat
// is put anywhere (where the run's system refuses such a model, nothing of
// known temperature reaches a part, and the check says so of a part it
// finds). A rule that every cycle computes anew may: the temperatures scale
// the terms of its coefficient, but never make one of them 0, so that it is
// above 0 at the start exactly where it is at any temperature.
bool ReadsTheStartAsItStands(ModelStore& m)
{
    for (const ColourRecord& c : m.colours)
        if (c.inUse && DrivenByFunction(c))
            return false;
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n)
        if (!m.ventFlows[static_cast<std::size_t>(n)].flowFunc.IsNone())
            return false;
    return m.controls.count == 0 && !PutsHeat(m);
}

// A cavity-air colour that some flow goes to: a node of the ventilation
// network, whose air temperature the network computes.
bool InNetwork(const ModelStore& m, int c)
{
    if (!IsColourNumber(c) || !IsAirType(m.colours[static_cast<std::size_t>(c)].type))
        return false;
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n)
        if (m.ventFlows[static_cast<std::size_t>(n)].colourTo == c)
            return true;
    return false;
}

// The unknowns of the check: the grid nodes, then one air node per colour
// (the own air node of an unlinked colour or of a node of the network), then
// per zone its common air node and its radiation (the radiosity rows with
// the extra node, all coupled to each other through the view factors).
struct Unknowns {
    kernels::Index grid = 0;
    kernels::Index zones = 0;

    kernels::Index Total() const { return grid + kColourCount + 2 * zones; }
    kernels::Index OwnAir(int colour) const { return grid + colour; }
    kernels::Index CommonAir(int zone) const { return grid + kColourCount + zone; }
    kernels::Index Radiation(int zone) const { return grid + kColourCount + zones + zone; }
};

// The air node of a cavity-air colour; -1 when the run gives it none (a
// colour of no zone: its faces see a fixed air temperature).
kernels::Index AirOf(const ModelStore& m, const RunState& run, const Unknowns& u, int colour)
{
    if (!IsColourNumber(colour))
        return -1;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    const int zone = run.radiation.zoneOfColour[static_cast<std::size_t>(colour)];
    if (!c.inUse || !IsAirType(c.type) || zone < 0 || zone >= u.zones)
        return -1;
    return c.unlinked || InNetwork(m, colour) ? u.OwnAir(colour) : u.CommonAir(zone);
}

void AddZoneRadiation(const ModelStore& m, const RunState& run, const Unknowns& u, kernels::CouplingGroups& groups)
{
    // With linear radiation (and before a first solution) h_r is the fixed
    // hrbl; the law of the black body gives one above 0 later.
    if (m.linearRadiation != 0 && m.hrBlack <= 0)
        return;
    for (std::size_t z = 0; z < run.radiation.zones.size(); ++z) {
        const RadiationZone& zone = run.radiation.zones[z];
        if (zone.type == BC_FRE_S)
            continue;
        const kernels::Index rows = u.Radiation(static_cast<int>(z));
        bool radiates = false;
        for (const RadiatingFace& f : zone.faces) {
            const ColourRecord& owner = m.colours[f.ownerColour];
            if (f.area <= 0 || f.ownerColour == f.zoneColour || !(owner.epsilon > 0))
                continue;
            radiates = true;
            kernels::CoupleCornersTo(groups, f.cornerNodes, rows);
        }
        // A sky zone's remainder sees its radiant temperature.
        if (radiates && zone.type == BC_SKY)
            groups.Fix(rows);
    }
}

// The heat capacity of a colour's air per volume: a flow of it carries
// heat only where this is above 0.
bool CarriesHeat(const ColourRecord& c)
{
    return c.density * c.heatCapacity != 0;
}

// The flows of the ventilation network: into a node of the network from
// another (coupled), or from air of known temperature (a colour of known
// surroundings, or a cavity that has no air node and keeps its own). A flow
// of 0 carries nothing.
void AddVentilationFlows(const ModelStore& m, const RunState& run, const Unknowns& u, kernels::CouplingGroups& groups)
{
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n) {
        const VentilationFlowRecord& flow = m.ventFlows[static_cast<std::size_t>(n)];
        const kernels::Index to = AirOf(m, run, u, flow.colourTo);
        if (to < 0 || !IsColourNumber(flow.colourFrom) || flow.flow == 0)
            continue;
        const int type = m.colours[static_cast<std::size_t>(flow.colourFrom)].type;
        const kernels::Index from = AirOf(m, run, u, flow.colourFrom);
        // The air that carries the heat: the network's own, else the air
        // that enters it.
        if (!CarriesHeat(m.colours[static_cast<std::size_t>(from >= 0 && InNetwork(m, flow.colourFrom)
                                                                 ? flow.colourFrom
                                                                 : flow.colourTo)]))
            continue;
        if (from >= 0)
            groups.Couple(to, from);
        else if (IsKnownType(type) || IsAirType(type))
            groups.Fix(to);
    }
}

// A colour of the group of unknown n for the message.
int ColourOfUnknown(const RunState& run, const kernels::CellGrid& cells, const Unknowns& u,
                    const std::array<bool, kColourCount>& conducts, kernels::Index n)
{
    if (n < u.grid) {
        const kernels::NodeGrid nodes{cells.nx, cells.ny, cells.nz, run.work.nodeIndex};
        return kernels::ColourAtNode(cells, nodes, n, [&](int c) { return conducts[std::size_t(c)]; });
    }
    if (n < u.CommonAir(0))
        return static_cast<int>(n - u.grid);
    const int zone = static_cast<int>(n < u.Radiation(0) ? n - u.CommonAir(0) : n - u.Radiation(0));
    const auto& zones = run.radiation.zoneOfColour;
    return static_cast<int>(std::find(zones.begin(), zones.end(), zone) - zones.begin());
}

// EngineError NoBoundary, naming a colour, unless every group of unknowns
// that the assembly couples reaches a known temperature. Needs the run's
// raster, node numbers and zones.
void RequireDeterminedTemperatures(const ModelStore& model, const RunState& run)
{
    const ModelStore& m = model;
    const WorkArrays& work = run.work;
    const kernels::CellGrid cells{m.axes[0].n, m.axes[1].n, m.axes[2].n, work.cellColours};
    const kernels::NodeGrid nodes{cells.nx, cells.ny, cells.nz, work.nodeIndex};
    const Unknowns u{work.gridNodeCount, static_cast<kernels::Index>(run.radiation.zones.size())};
    int undetermined = -1;
    try {
        kernels::CouplingGroups groups(u.Total());
        // What each colour's cells add, once per colour.
        std::array<bool, kColourCount> conducts{}, conductive{};
        std::array<kernels::SurfaceCoupling, kColourCount> surfaces{};
        for (int c = 0; c < kColourCount; ++c) {
            const ColourRecord& colour = m.colours[static_cast<std::size_t>(c)];
            // The value a cavity rule gives at the run's start, as the run
            // computes it.
            std::optional<double> ruled;
            if (colour.inUse && HasCavityRule(colour))
                ruled = ComputeCavityRule(m, cells, c, AssumedCavityTemperatures(m)).value;
            conducts[std::size_t(c)] = Conducts(colour, ruled);
            conductive[std::size_t(c)] = IsConductiveType(colour.type);
            kernels::SurfaceCoupling& s = surfaces[std::size_t(c)];
            s.couples = !conductive[std::size_t(c)] && SurfaceCouples(colour, ruled);
            s.to = IsAirType(colour.type) ? AirOf(m, run, u, c) : -1;
            // A cavity's air without a node of its own is held at a fixed
            // temperature.
            s.known = s.to < 0;
        }
        const auto isConductive = [&](int c) { return conductive[std::size_t(c)]; };
        // A model none of whose cells conducts is determined where its
        // surfaces reach each node: the group check says so.
        kernels::AddBlockGridCouplings(
            groups, cells, nodes, [&](int c) { return conducts[std::size_t(c)]; },
            [&](int c) { return !conductive[std::size_t(c)]; }, isConductive,
            [&](int c) { return surfaces[std::size_t(c)]; });
        AddZoneRadiation(m, run, u, groups);
        AddVentilationFlows(m, run, u, groups);
        if (const std::optional<kernels::Index> n = groups.FirstUndetermined())
            undetermined = ColourOfUnknown(run, cells, u, conducts, *n);
        else
            return;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    throw EngineError::NoBoundary(undetermined);
}

} // namespace

void CheckDeterminedTemperatures(ModelStore& model, EngineHost& host)
{
    // Any other model is left to the check of the run's own system.
    if (!ReadsTheStartAsItStands(model))
        return;
    RunState scratch;
    RasteriseBlocks(model, scratch);
    BuildNodeNumbering(model, scratch, host);
    // The cavities' own faults are said first, as the view factors say them;
    // the zones of every cavity, solar ones too, give the air nodes.
    const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n, scratch.work.cellColours};
    if (CollectRadiatingFaces(model, scratch.radiation, host, cells, false) > 0)
        AssignCornerNodes(scratch.radiation,
                          [&](int i, int j, int k) { return GetNodeIndex(model, scratch.work, i, j, k); });
    RequireDeterminedTemperatures(model, scratch);
}

} // namespace gelmar
