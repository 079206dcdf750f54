// The judgement of a cycle's assembled system.
#include "novelk/model/calc/SystemCheck.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SystemGroups.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <span>

namespace novelk {

namespace {

// The colour of zone z: the first colour it holds.
int ZoneColour(const RunState& run, int z)
{
    // zoneOfColour holds a zone per colour index (negative for none), so the lowest colour index
    // mapped to z names the zone; -1 when no colour maps to it.
    const auto& of = run.calc.zoneOfColour;
    const auto at = std::find(of.begin(), of.end(), z);
    return at == of.end() ? -1 : int(at - of.begin());
}

// Whether no grid unknown has a term: no cell conducts, so no surface and
// no zone face reaches a grid unknown either.
bool NoGridTerm(const RunState& run)
{
    // Only the first gridUnknowns diagonal entries belong to grid unknowns; the zone unknowns
    // numbered after them are not looked at.
    const auto& diagonal = run.calc.matrix->Diagonal();
    const auto grid = std::span(diagonal).first(std::size_t(run.gridUnknowns));
    // An empty grid gives false, so this test never raises NoBoundary for a model without grid
    // unknowns.
    return !grid.empty() && std::all_of(grid.begin(), grid.end(), [](double d) { return d == 0.0; });
}

// A message's location of grid point p, numbered as the tables show it.
ErrorLocation PointLocation(const ModelStore& m, const std::array<int, 3>& p)
{
    // In row, column and layer numbering, points take the doubled indices, and layers count from
    // the top. Point (1, 2, 0) with 4 cells on axis 2 becomes (2, 4, 8). Cells in Zones.cpp take
    // the odd numbers between them.
    if (m.rcl != 0)
        return {2 * p[0], 2 * p[1], 2 * (int(m.axes[2].n) - p[2]), true};
    return {p[0], p[1], p[2], false};
}

} // namespace

double KnownTemperatureMean(const ModelStore& m)
{
    double sum = 0;
    int count = 0;
    // Every known value counts once, so a BC_SKY colour weighs twice. A BC_SIMPL at 20 and a
    // BC_SKY with tair 0 and trad -10 give (20 + 0 - 10) / 3 ≈ 3.33.
    const auto add = [&](double t) {
        sum += t;
        ++count;
    };
    for (const ColourRecord& c : m.colours) {
        if (!c.inUse)
            continue;
        if (c.type == BC_SIMPL) {
            add(c.temperature);
        } else if (c.type == BC_SKY) {
            add(c.airTemperature);
            add(c.radiantTemperature);
        } else if (c.type == BC_NOSKY) {
            add(c.airTemperature);
        }
    }
    for (std::size_t r = 0; r < std::size_t(m.nodeBcs.count); ++r)
        if (m.nodeBcs[r].type == NODE_TEMP)
            add(m.nodeBcs[r].temperature);
    for (std::size_t r = 0; r < std::size_t(m.borderBcs.count); ++r)
        if (m.borderBcs[r].type == BORDER_TEMP)
            add(m.borderBcs[r].temperature);
    for (std::size_t r = 0; r < std::size_t(m.materialBcs.count); ++r)
        if (m.materialBcs[r].type == MATERIAL_TEMP)
            add(m.materialBcs[r].temperature);
    return count > 0 ? sum / count : 0.0;
}

EngineError DroppedHeatError(const ModelStore& m, const DroppedHeat& dropped)
{
    return EngineError::HeatWithoutWayOut(dropped.colour, PointLocation(m, dropped.point));
}

int ColourOfRow(const ModelStore& m, const RunState& run, kernels::Index row)
{
    // Negative rows (no row) name no colour.
    if (row < 0)
        return -1;
    if (row < run.gridUnknowns) {
        const auto& index = run.nodeIndex;
        // nodeIndex holds the unknown of each grid point, so the point is found by a linear search
        // for the row's value.
        const auto at = std::find(index.begin(), index.end(), std::int32_t(row));
        if (at == index.end())
            return -1;
        const std::size_t p = std::size_t(at - index.begin());
        // Points count x fastest, with nx and ny the point counts (cells + 1). With nx = 3, ny = 2
        // and p = 7: i = 7 % 3 = 1, j = (7 / 3) % 2 = 0, k = 7 / 3 / 2 = 1.
        const std::size_t nx = std::size_t(m.axes[0].n) + 1, ny = std::size_t(m.axes[1].n) + 1;
        return ColourAtPoint(m, run, static_cast<long long>(p % nx), static_cast<long long>(p / nx % ny),
                             static_cast<long long>(p / nx / ny));
    }
    const CalcArrays& c = run.calc;
    for (std::size_t z = 0; z < c.zones.size(); ++z) {
        const CavityZone& zone = c.zones[z];
        if (row == zone.airNode || row == zone.closureNode)
            return ZoneColour(run, int(z));
        // Radiation nodes of a zone occupy rows firstRadiationNode up to that plus the file zone's
        // nodeCount. The offset from the zone's first row picks the node within its file zone's
        // run of nodes.
        if (zone.firstRadiationNode < 0 || zone.fileZone < 0 || row < zone.firstRadiationNode)
            continue;
        const FileZone& file = c.fileZones[std::size_t(zone.fileZone)];
        if (row < zone.firstRadiationNode + file.nodeCount)
            return c.radiationNodes[std::size_t(file.firstNode + (row - zone.firstRadiationNode))].cavityColour;
    }
    return -1;
}

void DecideSystem(const ModelStore& m, RunState& run, const std::optional<DroppedHeat>& dropped, bool startValues)
{
    CalcArrays& c = run.calc;
    // Dropped heat is refused even in a start-value cycle, where no other fault is refused.
    if (dropped)
        throw DroppedHeatError(m, *dropped);
    if (startValues) {
        // Floating groups are held at the mean of the known temperatures instead of being refused,
        // so the first solution can still be made.
        kernels::HoldFloatingGroups(*c.matrix, c.rhs, KnownTemperatureMean(m));
    } else {
        // Tested before CheckSystem so that a model in which no cell conducts is named by its
        // first conductive colour rather than by a row's colour.
        if (NoGridTerm(run))
            throw EngineError::NoBoundary(kernels::FirstCellColour(
                CellGridOf(run), [&](int colour) { return IsConductiveType(m.colours[std::size_t(colour)].type); }));
        const kernels::SystemVerdict verdict = kernels::CheckSystem(*c.matrix, c.rhs);
        if (verdict.fault == kernels::SystemFault::NoKnownTemperature)
            throw EngineError::NoBoundary(ColourOfRow(m, run, verdict.row));
        if (verdict.fault == kernels::SystemFault::HeatWithoutWayOut)
            throw EngineError::HeatWithoutWayOut(ColourOfRow(m, run, verdict.row));
    }
    // Only after the judgement, since CheckSystem must still see the zero diagonals of the
    // unknowns that nothing reaches.
    c.matrix->FixZeroDiagonals();
}

} // namespace novelk
