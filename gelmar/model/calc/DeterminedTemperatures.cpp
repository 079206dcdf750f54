// What fixes a temperature of a steady run.
#include "gelmar/model/calc/DeterminedTemperatures.h"

#include "common/kernels/KnownTemperature.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <optional>

namespace gelmar {

namespace {

bool IsColourNumber(int c)
{
    return c >= 0 && c < kColourCount;
}

int TypeOf(const ModelStore& m, int c)
{
    return m.colours[static_cast<std::size_t>(c)].type;
}

bool IsKnownType(int type)
{
    return type == BC_SIMPL || type == BC_SKY || type == BC_NOSKY;
}

bool IsAirType(int type)
{
    return type == BC_FREE || type == BC_FRE_S;
}

// A cavity-air colour that some flow goes to: a node of the ventilation
// network, whose air temperature the network computes.
bool InNetwork(const ModelStore& m, int c)
{
    if (!IsColourNumber(c) || !IsAirType(TypeOf(m, c)))
        return false;
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n)
        if (m.ventFlows[static_cast<std::size_t>(n)].colourTo == c)
            return true;
    return false;
}

// Whether a flow into the network brings air of a known temperature: from
// a colour of known surroundings temperature, or from a cavity colour
// outside the network that the raster gives no air node (of no cell in
// use, or its cells all overdrawn or beside no solid).
bool FlowBringsKnownAir(const ModelStore& m, const kernels::CellGrid& cells)
{
    std::optional<std::array<int, 256>> zones;
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n) {
        const VentilationFlowRecord& flow = m.ventFlows[static_cast<std::size_t>(n)];
        const int from = flow.colourFrom;
        if (!InNetwork(m, flow.colourTo) || !IsColourNumber(from) || InNetwork(m, from))
            continue;
        if (IsKnownType(TypeOf(m, from)))
            return true;
        if (!IsAirType(TypeOf(m, from)))
            continue;
        if (!m.colours[static_cast<std::size_t>(from)].inUse)
            return true;
        if (!zones)
            zones = FindColourZones(m, cells);
        if ((*zones)[static_cast<std::size_t>(from)] < 0)
            return true;
    }
    return false;
}

} // namespace

bool IsSteadyRun(const ModelStore& model)
{
    return model.startupDuration <= 0 && model.calcDuration < std::max(1, model.timeStep);
}

void RequireDeterminedTemperatures(const ModelStore& model, const RunState& run)
{
    if (!IsSteadyRun(model))
        return;
    const WorkArrays& work = run.work;
    if (std::any_of(work.nodeIndex.begin(), work.nodeIndex.end(), [](std::int32_t n) { return n <= -2; }))
        return;
    const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n, work.cellColours};
    const kernels::ColourContacts contacts = kernels::KnownTemperatureContacts(
        [&](int c) { return IsKnownType(TypeOf(model, c)); },
        [&](int c) { return IsConductiveType(TypeOf(model, c)); });
    if (kernels::ContactsMeetInGrid(cells.nx, cells.ny, cells.nz,
                                    [&](int i, int j, int k) { return cells.ColourAt(i, j, k); }, contacts))
        return;
    try {
        if (FlowBringsKnownAir(model, cells))
            return;
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    throw EngineError::NoBoundary();
}

void CheckDeterminedTemperatures(ModelStore& model, EngineHost& host)
{
    if (!IsSteadyRun(model))
        return;
    RunState scratch;
    RasteriseBlocks(model, scratch);
    BuildNodeNumbering(model, scratch, host);
    // The cavities' own faults are said first, as the view factors say them.
    const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n, scratch.work.cellColours};
    CollectRadiatingFaces(model, scratch.radiation, host, cells, true);
    RequireDeterminedTemperatures(model, scratch);
}

} // namespace gelmar
