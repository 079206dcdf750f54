// The model store's arrays, colour operations and life cycle.
#include "gelmar/model/store/ModelStore.h"

#include "common/kernels/AxisLines.h"
#include "common/kernels/BlockRows.h"
#include "common/kernels/ColourRows.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/store/SettingKeys.h"

#include <cmath>

namespace gelmar {

const char* ColourTypeName(int type)
{
    const char* name = kernels::ColourTypeName(type);
    // A null from the kernel's table becomes an empty string, so callers can print the result
    // without a check.
    return name ? name : "";
}

const char* RuleName(int type, int rule)
{
    return kernels::RuleName(type, rule);
}

// ---- array trios ----

bool GrowBlockArray(ModelStore& m, std::size_t n)
{
    // The block count is capped at kMaxCount16; a larger request fails before Grow is called,
    // which leaves the array as it was.
    return n <= kMaxCount16 && m.blocks.Grow(n);
}
void FreeBlockArray(ModelStore& m)
{
    m.blocks.Free();
}

void InitBlock(ModelStore& m, std::size_t i, int colour)
{
    // The kernel fills the record from the model's rows/columns/layers mode and the z line count;
    // the colour it stored is then marked in use, so the colour table sees every colour a block
    // carries.
    kernels::InitBlockRecord(m.blocks[i], colour, m.rcl != 0, m.axes[2].n);
    m.colours[m.blocks[i].colour].inUse = 1;
}

bool GrowGridLineArrays(ModelStore& m, std::size_t n)
{
    return kernels::GrowGridAxes(m.axes, m.gridCapacity, n);
}

void FreeGridLineArrays(ModelStore& m)
{
    kernels::FreeGridAxes(m.axes, m.gridCapacity);
}

bool GrowBorderBcArray(ModelStore& m, std::size_t n)
{
    return m.borderBcs.Grow(n);
}
void FreeBorderBcArray(ModelStore& m)
{
    m.borderBcs.Free();
}
void InitBorderBc(ModelStore& m, std::size_t i)
{
    m.borderBcs[i] = BorderFaceBcRecord{};
}

bool GrowMaterialBcArray(ModelStore& m, std::size_t n)
{
    return m.materialBcs.Grow(n);
}
void FreeMaterialBcArray(ModelStore& m)
{
    m.materialBcs.Free();
}
void InitMaterialBc(ModelStore& m, std::size_t i)
{
    m.materialBcs[i] = MaterialBcRecord{};
}

bool GrowNodeBcArray(ModelStore& m, std::size_t n)
{
    return m.nodeBcs.Grow(n);
}
void FreeNodeBcArray(ModelStore& m)
{
    m.nodeBcs.Free();
}
void InitNodeBc(ModelStore& m, std::size_t i)
{
    m.nodeBcs[i] = NodeBcRecord{};
}

bool GrowFunctionArray(ModelStore& m, std::size_t n)
{
    return n <= kMaxCount16 && m.functions.Grow(n);
}
void ClearFunctionRecord(ModelStore& m, std::size_t f)
{
    // Only the body is cleared: the name is kept, so a reference by name still finds this record.
    FunctionRecord& r = m.functions[f];
    const FunctionName name = r.name;
    r = FunctionRecord{};
    r.name = name;
}

bool GrowControlArray(ModelStore& m, std::size_t n)
{
    return n <= kMaxCount16 && m.controls.Grow(n);
}
void FreeControlArray(ModelStore& m)
{
    m.controls.Free();
}
void InitControl(ModelStore& m, std::size_t n)
{
    m.controls[n] = ControlRecord{};
}

bool GrowOutputNodeArray(ModelStore& m, std::size_t n)
{
    return m.outputNodes.Grow(n);
}
bool GrowOutputBlockArray(ModelStore& m, std::size_t n)
{
    return m.outputBlocks.Grow(n);
}
bool GrowReportItemArray(ModelStore& m, std::size_t n)
{
    return m.reportItems.Grow(n);
}

void InitVentilationFlow(ModelStore& m, std::size_t n)
{
    m.ventFlows[n] = VentilationFlowRecord{};
}

// ---- colour operations ----

bool IsColourDefined(const ColourRecord& c)
{
    // A colour counts as defined when it is in use or differs from the defaults (type MATERIAL,
    // lambda 1, no name); an unused colour with lambda 0.5 is defined.
    return c.inUse || c.type != MATERIAL || c.lambda != 1.0f || !c.name.empty();
}

int FindUndescribedColour(const ModelStore& m)
{
    // Blocks are walked in order and the first block whose colour is not described gives the
    // result; -1 means every block's colour is described, or there are no blocks.
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (!m.colours[m.blocks[b].colour].described)
            return m.blocks[b].colour;
    return -1;
}

int FindFreeColour(const ModelStore& m, int start)
{
    // The start is masked to 0..255 and the search wraps, so start 254 checks 254, 255, 0, 1 and
    // on; when every colour is in use, the masked start comes back although it is in use.
    start &= 0xFF;
    for (int k = 0; k < kColourCount; ++k) {
        const int c = (start + k) % kColourCount;
        if (!m.colours[c].inUse)
            return c;
    }
    return start;
}

void CopyColourProperties(ModelStore& m, int target, int source)
{
    // The type, rule, name, physical values, function references and solar values are copied; the
    // display colour, the in-use and described flags and the working values stay the target's own.
    ColourRecord& t = m.colours[target];
    const ColourRecord& s = m.colours[source];
    t.type = s.type;
    t.rule = s.rule;
    t.name = s.name;
    t.pattern = s.pattern;
    t.lambda = s.lambda;
    t.epsilon = s.epsilon;
    t.density = s.density;
    t.heatCapacity = s.heatCapacity;
    t.temperature = s.temperature;
    t.hGlobal = s.hGlobal;
    t.flux = s.flux;
    t.airTemperature = s.airTemperature;
    t.hConvective = s.hConvective;
    t.qConvective = s.qConvective;
    t.radiantTemperature = s.radiantTemperature;
    t.con1 = s.con1;
    t.con2 = s.con2;
    t.con3 = s.con3;
    t.lambdaFunc = s.lambdaFunc;
    t.lambda2Func = s.lambda2Func;
    t.heatCapacityFunc = s.heatCapacityFunc;
    t.temperatureFunc = s.temperatureFunc;
    t.hGlobalFunc = s.hGlobalFunc;
    t.fluxFunc = s.fluxFunc;
    t.airTemperatureFunc = s.airTemperatureFunc;
    t.hConvectiveFunc = s.hConvectiveFunc;
    t.qConvectiveFunc = s.qConvectiveFunc;
    t.radiantTemperatureFunc = s.radiantTemperatureFunc;
    t.reflectionFunc = s.reflectionFunc;
    t.transmissionFunc = s.transmissionFunc;
    t.emissivityFunc = s.emissivityFunc;
    t.solar = s.solar;
    t.solarReflection = s.solarReflection;
    t.solarTransmission = s.solarTransmission;
}

namespace {
bool AnyColourInUseOfType(const ModelStore& model, bool withSolar)
{
    for (const ColourRecord& c : model.colours) {
        if (!c.inUse)
            continue;
        // Only colours in use count; BC_FRE_S counts as well only when solar is asked for.
        if (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT ||
            (withSolar && c.type == BC_FRE_S))
            return true;
    }
    return false;
}
} // namespace

bool HasRadiatingColours(const ModelStore& model)
{
    return AnyColourInUseOfType(model, false);
}

std::string CalcSystemRefusal(const ModelStore& model)
{
    return kernels::UncalculableColoursText(model.colours, [](const ColourRecord& c) { return c.inUse != 0; },
                                            kernels::kBlockSolidTypes);
}

bool HasVentilationFlows(const ModelStore& model)
{
    return model.ventFlowCount > 0;
}

bool IsAirTemperatureFixed(const ModelStore& model, int colour)
{
    // A colour outside 0..kColourCount-1 gives false instead of an index past the table.
    return colour >= 0 && colour < kColourCount && model.colours[static_cast<std::size_t>(colour)].working.airFixed != 0;
}

bool HasRadiatingOrSolarColours(const ModelStore& model, bool& solarResults)
{
    const bool found = AnyColourInUseOfType(model, true);
    // solarResults is cleared when nothing radiates and left as it was when something does.
    if (!found)
        solarResults = false;
    return found;
}

void SetDisplayColour(ColourRecord& c, int red, int green, int blue)
{
    c.red = static_cast<std::uint8_t>(red);
    c.green = static_cast<std::uint8_t>(green);
    c.blue = static_cast<std::uint8_t>(blue);
    c.displayColour = RGB(red, green, blue);
}

// ---- grid ----

void ComputeGridCoordinates(ModelStore& m)
{
    kernels::ComputeGridCoordinates(m.axes);
}

void ComputeModelExtent(ModelStore& m)
{
    kernels::ComputeGridExtent(m.axes, m.extent, m.centre, m.halfDiagonal);
}

// ---- life cycle ----

ModelStore::ModelStore()
{
    // The constructor only sets the settings; the arrays stay empty until ResetModel grows them.
    ResetSettings(*this, ProgramParameters{});
}

void ResetModel(ModelStore& m, const ProgramParameters& p)
{
    m.title.clear();
    // Only these four flags are reset; every other colour property carries over into the new
    // model.
    for (ColourRecord& c : m.colours) {
        c.inUse = 0;
        c.insertGuard = 0;
        c.clipShow = 1;
        c.unlinked = 0;
    }
    // These are the starting capacities; the counts are set to 0 below, so the arrays have room
    // but hold no entries.
    GrowGridLineArrays(m, 200);
    GrowBlockArray(m, 1000);
    GrowNodeBcArray(m, 100);
    GrowBorderBcArray(m, 100);
    GrowOutputNodeArray(m, 100);
    GrowOutputBlockArray(m, 100);
    GrowReportItemArray(m, 100);
    GrowControlArray(m, 100);

    ResetSettings(m, p);

    m.blocks.count = 0;
    m.blockBase = 0;
    m.nodeBcs.count = 0;
    m.borderBcs.count = 0;
    m.materialBcs.count = 0;
    m.functions.count = 0;
    m.ventFlowCount = 0;
    m.outputNodes.count = 0;
    m.outputBlocks.count = 0;
    m.reportItems.count = 0;
    m.controls.count = 0;
    // Each axis starts with no grid lines and the origin at 0.
    for (int k = 0; k < 3; ++k) {
        m.axes[k].n = 0;
        m.origin[k] = 0;
    }

    // A new model starts with exactly one sun obstacle, with the values shown, so sunObstacleCount
    // is 1 and not 0.
    m.sunObstacles[0] = SunObstacleRecord{-180.0f, 180.0f, 0.0f, 5.0f};
    m.sunObstacleCount = 1;
}

void FreeModel(ModelStore& m)
{
    m.reportItems.Free();
    m.outputBlocks.Free();
    m.outputNodes.Free();
    m.materialBcs.Free();
    m.borderBcs.Free();
    m.nodeBcs.Free();
    m.blocks.Free();
    for (GridAxis& a : m.axes) {
        // Swapping with empty vectors releases the grid storage, where clear() would keep the
        // capacity; gridCapacity is zeroed next so that a later grow starts from nothing.
        std::vector<float>().swap(a.widths);
        std::vector<float>().swap(a.coords);
        std::vector<std::uint8_t>().swap(a.flags);
        a.n = 0;
    }
    m.gridCapacity = 0;
}

} // namespace gelmar

namespace gelmar {
double SnapToLengthQuantum(double value)
{
    // Values are snapped to a quantum of 0.001 by the shared kernel.
    return kernels::SnapToLengthQuantum(value, 0.001);
}
} // namespace gelmar
