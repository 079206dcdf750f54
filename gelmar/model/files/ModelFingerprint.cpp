// The fingerprint of a model as a calculation takes it.
#include "gelmar/model/files/ModelFingerprint.h"

#include "common/core/Fingerprint.h"
#include "common/core/NumberText.h"
#include "common/kernels/CavityRules.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"

#include <algorithm>
#include <array>
#include <new>

namespace gelmar {

namespace {

// The value a colour's function slot drives at every step, before any part
// of the run reads it, nullptr for a slot that drives none of the record's
// own values. Not the solar transmission: the solar set-up reads the fixed
// factor (which faces are opaque, the share every step passes on).
float* DrivenValue(ColourRecord& c, int slot)
{
    switch (slot) {
    case kFnLambda:
    case kFnLambdaTime:
        return &c.lambda;
    case kFnTemperature:
        return &c.temperature;
    case kFnHGlobal:
        return &c.hGlobal;
    case kFnFlux:
        return &c.flux;
    case kFnAirTemperature:
        return &c.airTemperature;
    case kFnHConvective:
        return &c.hConvective;
    case kFnQConvective:
        return &c.qConvective;
    case kFnRadiantTemperature:
        return &c.radiantTemperature;
    case kFnEmissivity:
        return &c.epsilon;
    default:
        return nullptr;
    }
}

// The parameters p1.. that each analytic shape reads (shape 0 reads its file).
constexpr int kShapeParameters[] = {0, 1, 4, 5, 6, 4, 4};

bool PaintedByABlock(const ModelStore& m, int colour)
{
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (m.blocks[b].colour == colour)
            return true;
    return false;
}

bool HasRuleColour(const ModelStore& m)
{
    return std::any_of(m.colours.begin(), m.colours.end(), [](const ColourRecord& c) {
        return c.inUse && c.rule != 0 && c.type != MATERIAL && c.type != TRANSMAT;
    });
}

// What the set-up of a run writes into the model before anything reads it,
// done to the copy as the run does it (the site data of a solar file,
// RunInputFiles): the own air node of a cavity a ventilation flow reaches,
// the surface and cavity rules at their start values (a cavity rule keeps a
// conductivity or coefficient within its tolerance of its result, and the
// adiabatic sides it counts read the fixed coefficients and fluxes of the
// surfaces beside it). A memory fault leaves the values as they are: the run
// stops at it.
void ApplyRunSetUp(ModelStore& m)
{
    VentilationNetwork network;
    PrepareVentilationNetwork(m, network);
    if (HasRuleColour(m)) {
        RunState scratch;
        try {
            ApplySurfaceRules(m, scratch, 0);
        } catch (const EngineError&) {
        } catch (const std::bad_alloc&) {
        }
    }
}

// Which colours' air temperatures the run computes itself: a cavity-air
// colour (BC_FREE, BC_FRE_S) of a ventilation network, or one in use that
// has a zone in the cell raster and so an air node. Of any other colour the
// run reads the fixed air temperature: one of no cell that a ventilation
// flow comes from, or one whose cells are all overdrawn or beside no solid,
// which only the raster tells, worked out here as the run works it out, so
// that a model opened finds its run's fingerprint. A raster that memory
// cannot hold leaves them fixed: the run stops at it.
std::array<bool, kColourCount> ComputedAirColours(ModelStore& m, const std::vector<int>& networkColours)
{
    std::array<bool, kColourCount> computed{};
    bool painted = false;
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (std::find(networkColours.begin(), networkColours.end(), n) != networkColours.end())
            computed[static_cast<std::size_t>(n)] = true;
        else if (c.inUse && (c.type == BC_FREE || c.type == BC_FRE_S))
            painted = painted || PaintedByABlock(m, n);
    }
    if (!painted)
        return computed;
    try {
        RunState scratch;
        RasteriseBlocks(m, scratch);
        const kernels::CellGrid cells{m.axes[0].n, m.axes[1].n, m.axes[2].n, scratch.work.cellColours};
        const std::array<int, 256> zones = FindColourZones(m, cells);
        for (int n = 0; n < kColourCount; ++n)
            if (m.colours[static_cast<std::size_t>(n)].inUse && zones[static_cast<std::size_t>(n)] >= 0)
                computed[static_cast<std::size_t>(n)] = true;
    } catch (const EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    return computed;
}

// Leaves out of the copy what a run never reads and what it writes itself
// after the set-up. References are resolved and the set-up applied.
void ClearWhatNoRunReads(ModelStore& m, const std::vector<int>& networkColours)
{
    const std::array<bool, kColourCount> computed = ComputedAirColours(m, networkColours);
    m.title.clear();
    m.viewAzimuth = m.viewAltitude = 0;
    m.tmin = m.tmax = m.tin1 = m.tin2 = m.tsin = 0;
    m.qmin = m.qmax = m.qin1 = m.qin2 = 0;
    m.rcl = 0;
    m.azimuthNorth = m.altitudeNorth = 0;
    for (int n = 0; n < kColourCount; ++n) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        c.red = c.green = c.blue = 0;
        c.displayColour = 0;
        c.pattern = 1;
        // An equivalent material's cavity rule reads two emissivities from
        // the name; nothing else reads a name.
        if (c.type == EQUIMAT && c.rule != 0) {
            double e1 = 0, e2 = 0;
            kernels::CavityEmissivities(c.name, e1, e2);
            c.name = common::FormatDouble(e1) + " " + common::FormatDouble(e2);
        } else {
            c.name.clear();
        }
        for (int slot = 0; slot < kColourFunctionCount; ++slot)
            if (float* value = DrivenValue(c, slot); value && c.working.function[static_cast<std::size_t>(slot)] >= 0)
                *value = 0;
        // An air node's temperature, of a zone or of a ventilation network,
        // is the run's; the fixed one counts where the run reads it.
        if (c.type == BC_FRE_S)
            c.airTemperature = 0;
        if (computed[static_cast<std::size_t>(n)] && c.type == BC_FREE)
            c.airTemperature = 0;
        if (computed[static_cast<std::size_t>(n)] && c.type == BC_FRE_S)
            c.temperature = 0;
    }
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n) {
        NodeBcRecord& r = m.nodeBcs[n];
        if (r.working.function >= 0)
            (r.type == 0 ? r.temperature : r.power) = 0;
    }
    for (std::int32_t n = 0; n < m.borderBcs.count; ++n) {
        BorderFaceBcRecord& r = m.borderBcs[n];
        if (r.working.function >= 0)
            (r.type == 0 ? r.temperature : r.flux) = 0;
    }
    for (std::int32_t n = 0; n < m.materialBcs.count; ++n) {
        MaterialBcRecord& r = m.materialBcs[n];
        if (r.working.function >= 0)
            (r.type == 0 ? r.temperature : r.power) = 0;
    }
    for (std::int32_t n = 0; n < m.ventFlowCount; ++n) {
        VentilationFlowRecord& v = m.ventFlows[static_cast<std::size_t>(n)];
        if (v.working.function >= 0)
            v.flow = 0;
    }
    // The functions no value refers to go; of the others what their shape
    // reads stays (a file's path counts by the file's contents, apart).
    std::size_t kept = 0;
    for (std::size_t f = 0; f < m.functions.count; ++f) {
        FunctionRecord r = m.functions[f];
        if (!r.inUse)
            continue;
        r.filePath.clear();
        r.fileTitle.clear();
        if (r.shape < std::size(kShapeParameters))
            std::fill(r.params + kShapeParameters[r.shape], r.params + 6, 0.0f);
        m.functions[kept++] = r;
    }
    m.functions.count = static_cast<std::uint16_t>(kept);
}

} // namespace

CalculatedModelPrint TakeCalculatedModelPrint(const ModelStore& model)
{
    ModelStore m = model;
    const std::int32_t step = std::max(1, m.timeStep);
    if (m.startupDuration > 0 && m.startupDuration % step != 0)
        m.startupDuration += step - m.startupDuration % step;
    FunctionTables tables;
    ResolveFunctionReferences(m, tables);
    // The run's steps go from the start of the start-up period to the last
    // whole step within the calculation's duration.
    const long long first = -static_cast<long long>(m.startupDuration);
    const long long last = first + (std::max(0LL, static_cast<long long>(m.calcDuration) - first) / step) * step;
    CalculatedModelPrint print;
    print.inputs = RunInputFiles(m, static_cast<double>(first), static_cast<double>(last));
    ApplyRunSetUp(m);
    std::vector<int> networkColours;
    for (int c = 0; c < kColourCount; ++c)
        if (m.colours[static_cast<std::size_t>(c)].working.ventilationNode >= 0)
            networkColours.push_back(c);
    ClearWhatNoRunReads(m, networkColours);
    m.dataFilePath.clear();
    print.values = common::Fingerprint().AddText(FormatDataFile(m)).Value();
    return print;
}

std::string CalculatedModelFingerprint(const ModelStore& model)
{
    const CalculatedModelPrint print = TakeCalculatedModelPrint(model);
    return StepFilesFingerprint(print.values, print.inputs);
}

std::string ModelFingerprintNow(const ModelStore& model, const RunState& run)
{
    if (std::string now = StepFilesFingerprintNow(run); !now.empty())
        return now;
    return CalculatedModelFingerprint(model);
}

void BindStepFilesToModel(const ModelStore& model, RunState& run)
{
    CalculatedModelPrint print = TakeCalculatedModelPrint(model);
    run.stepFilesFingerprint = StepFilesFingerprint(print.values, print.inputs);
    run.stepFilesValues = print.values;
    run.stepFilesInputs = std::move(print.inputs);
    run.stepFilesCurrent = true;
}

} // namespace gelmar
