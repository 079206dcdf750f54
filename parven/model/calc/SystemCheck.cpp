// The checks that a calculation's temperatures are determined: the model
// read beside the assembly before the set-up, and the assembled system of
// every cycle.
#include "parven/model/calc/SystemCheck.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SystemGroups.h"
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace parven {

namespace {

// The colour a message names for a node: for a grid node the colour of a
// cell with the node at a corner, the first in cell order of the highest
// rank(colour); for a zone node the colour of its zone.
template <class Rank>
int ColourOfNode(const CalcMesh& grid, const ZoneSet* zones, std::int32_t n, Rank&& rank)
{
    int colour = -1;
    if (n < grid.NodeCount()) {
        grid.ForEachCell([&](const MeshCell& cell) {
            if (std::find(cell.nodes.begin(), cell.nodes.end(), n) == cell.nodes.end())
                return;
            if (colour < 0 || rank(cell.colour) > rank(colour))
                colour = cell.colour;
        });
    } else if (zones) {
        // The zones' nodes follow each other in zone order.
        for (const RadiationZone& zone : zones->zones)
            if (zone.firstNode >= 0 && n >= zone.firstNode && !zone.triangles.empty())
                colour = zone.triangles.front().zoneColour;
    }
    return colour;
}

// Whether a row stands for a temperature of the model: a grid node or a
// zone's air node. A zone's radiosity and remainder rows do not: where none
// of the faces they stand for emits (an emissivity of 0 all round), they
// couple to nothing but each other, and no temperature depends on them.
std::function<bool(kernels::Index)> TemperatureRows(const CalcMesh& grid, const ZoneSet* zones)
{
    std::vector<bool> air;
    if (zones)
        for (const RadiationZone& zone : zones->zones)
            if (const std::int32_t n = zone.AirNode(); n >= grid.NodeCount()) {
                if (air.size() <= std::size_t(n - grid.NodeCount()))
                    air.resize(std::size_t(n - grid.NodeCount()) + 1, false);
                air[std::size_t(n - grid.NodeCount())] = true;
            }
    return [grid = kernels::Index(grid.NodeCount()), air = std::move(air)](kernels::Index row) {
        return row < grid || (std::size_t(row - grid) < air.size() && air[std::size_t(row - grid)]);
    };
}

} // namespace

void RequireDeterminedTemperatures(const ShapeModel& m, const MeshState& mesh, const CalcMesh& grid,
                                   EquationSystem& sys, const ZoneSet* zones, std::int32_t nodeCount)
{
    std::optional<kernels::Index> undetermined;
    std::optional<std::int32_t> termless;
    bool conducting = false;
    const CouplingRules rules = CouplingRulesOf(m, mesh, zones);
    try {
        kernels::CouplingGroups groups(nodeCount);
        conducting = AddAssemblyCouplings(m, grid, sys, rules, groups);
        if (zones)
            AddZoneCouplings(m, *zones, groups);
        // Only a part that holds a temperature of the model counts: the
        // radiosities of faces that emit nothing stand for none.
        const auto counts = TemperatureRows(grid, zones);
        for (kernels::Index n = 0; !undetermined && n < groups.Size(); ++n)
            if (counts(n) && groups.Undetermined(n))
                undetermined = n;
        // Where no cell conducts, every grid node must be tied to a known
        // temperature by terms of its own.
        for (std::int32_t n = 0; !conducting && !termless && n < grid.NodeCount(); ++n)
            if (!groups.Fixed(n))
                termless = n;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    if (termless) {
        // Where no cell conducts, no known temperature reaches one.
        int colour = -1;
        grid.ForEachCell([&](const MeshCell& cell) {
            if (colour < 0 && IsConductingColour(m, std::uint16_t(cell.colour)))
                colour = cell.colour;
        });
        throw EngineError::NoBoundary(colour);
    }
    if (!undetermined)
        return;
    // A colour of the part: a cell with the node at a corner (one that
    // conducts first), or the zone the node belongs to.
    throw EngineError::NoBoundary(ColourOfNode(grid, zones, std::int32_t(*undetermined), [&](int c) {
        return rules.conducts[std::size_t(c)] ? 1 : 0;
    }));
}

bool CycleHasStartValues(const ShapeModel& m, bool resultsPresent, bool withZones, int cycle, int cycles)
{
    if (resultsPresent || cycle >= cycles)
        return false;
    return (withZones && HasRadiatingColours(m) && m.settings.linr == 0) ||
           (HasLongWaveColours(m) && m.settings.ccen == 1);
}

double MeanKnownTemperature(const ShapeModel& m)
{
    double sum = 0;
    int count = 0;
    const auto add = [&](double t) {
        sum += t;
        ++count;
    };
    for (const ColourRecord& c : m.colours) {
        if (!c.inUse)
            continue;
        if (c.type == BC_SIMPL)
            add(c.temp);
        if (c.type == BC_SKY || c.type == BC_NOSKY)
            add(c.tair);
        if (c.type == BC_SKY)
            add(c.trad);
    }
    for (std::uint32_t r = 0; r < m.borderBcs.count; ++r)
        if (m.borderBcs[r].type == BORDER_TEMP)
            add(m.borderBcs[r].temperature);
    for (std::uint32_t r = 0; r < m.materialBcs.count; ++r)
        if (m.materialBcs[r].type == MATERIAL_TEMP)
            add(m.materialBcs[r].temperature);
    return count > 0 ? sum / count : 0.0;
}

void RequireSolvableSystem(const ShapeModel& m, const CalcMesh& grid, EquationSystem& sys,
                           const ZoneSet* zones, int droppedColour, bool startValues)
{
    if (droppedColour >= 0)
        throw EngineError::HeatWithoutWayOut(droppedColour);
    kernels::SystemVerdict verdict;
    try {
        const auto counts = TemperatureRows(grid, zones);
        if (startValues) {
            kernels::HoldFloatingGroups(*sys.matrix, sys.rhs, MeanKnownTemperature(m), counts);
            return;
        }
        kernels::SystemGroups groups(sys.matrix->Pattern().RowCount());
        groups.AddMatrix(*sys.matrix);
        groups.AddRhs(sys.rhs);
        verdict = groups.Verdict(counts);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    if (!verdict.Refused())
        return;
    // A material that conducts first, then one of conductivity 0.
    const int colour = ColourOfNode(grid, zones, std::int32_t(verdict.row), [&](int c) {
        const ColourRecord& r = m.colours[std::size_t(c)];
        return IsConductingColour(m, std::uint16_t(c)) ? (r.lamb > 0 ? 2 : 1) : 0;
    });
    if (verdict.fault == kernels::SystemFault::HeatWithoutWayOut)
        throw EngineError::HeatWithoutWayOut(colour);
    throw EngineError::NoBoundary(colour);
}

} // namespace parven
