// The fingerprint of a model as a calculation takes it.
#include "gelmar/model/files/ModelFingerprint.h"

#include "gelmar/model/RunState.h"
#include "common/core/Fingerprint.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/ModelStore.h"

#include <filesystem>
#include <system_error>

namespace gelmar {

namespace {

// The value a colour's function slot drives during a run, nullptr for a
// slot that drives none of the record's own values.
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
    case kFnTransmission:
        return &c.solarTransmission;
    case kFnEmissivity:
        return &c.epsilon;
    default:
        return nullptr;
    }
}

// Leaves out of the copy the values that a run or a read-back of its steps
// sets: they follow from the rest of the model.
void ClearRunWrittenValues(ModelStore& m)
{
    FunctionTables tables;
    ResolveFunctionReferences(m, tables);
    for (ColourRecord& c : m.colours) {
        // How a colour is shown and called is no part of the calculation.
        c.red = c.green = c.blue = 0;
        c.displayColour = 0;
        c.name.clear();
        c.pattern = 1;
        for (int slot = 0; slot < kColourFunctionCount; ++slot)
            if (float* value = DrivenValue(c, slot); value && c.working.function[static_cast<std::size_t>(slot)] >= 0)
                *value = 0;
        // A surface or cavity rule sets the coefficient (or an equivalent
        // material's conductivity) from its constants.
        if (c.rule != 0 && c.type != MATERIAL && c.type != TRANSMAT) {
            c.hGlobal = 0;
            c.hConvective = 0;
            if (c.type == EQUIMAT)
                c.lambda = 0;
        }
        // A zone's air node carries the air temperature it computes.
        if (c.type == BC_FREE || c.type == BC_FRE_S)
            c.airTemperature = 0;
        if (c.type == BC_FRE_S)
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
}

} // namespace

std::string CalculatedModelFingerprint(const ModelStore& model)
{
    ModelStore m = model;
    m.title.clear();
    m.dataFilePath.clear();
    for (int a = 0; a < 3; ++a) {
        m.clipLo[a] = 0;
        m.clipHi[a] = static_cast<std::uint16_t>(m.axes[static_cast<std::size_t>(a)].n);
    }
    for (float& c : m.clipCoord)
        c = 0;
    m.viewAzimuth = m.viewAltitude = 0;
    m.tmin = m.tmax = m.tin1 = m.tin2 = m.tsin = 0;
    m.qmin = m.qmax = m.qin1 = m.qin2 = 0;
    const std::int32_t step = std::max(1, m.timeStep);
    if (m.startupDuration > 0 && m.startupDuration % step != 0)
        m.startupDuration += step - m.startupDuration % step;
    for (std::size_t f = 0; f < m.functions.count; ++f) {
        std::string& path = m.functions[f].filePath;
        std::error_code ec;
        const std::filesystem::path whole = std::filesystem::absolute(std::filesystem::path(path), ec);
        if (!path.empty() && !ec)
            path = whole.lexically_normal().string();
    }
    ClearRunWrittenValues(m);
    return common::Fingerprint().AddText(FormatDataFile(m)).Hex();
}

void BindStepFilesToModel(const ModelStore& model, RunState& run)
{
    run.stepFilesFingerprint = CalculatedModelFingerprint(model);
    run.stepFilesCurrent = true;
}

} // namespace gelmar
