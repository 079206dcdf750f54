// The fingerprint of a data file's model as the block program reads it.
#include "common/kernels/NvkFingerprint.h"

#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"

#include <cstdint>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

namespace kernels {

namespace {

// The calculation settings by key, each scanned as the block program's
// reader scans its field: "%d" for an integer, "%f" for a real.
struct CalcKey {
    std::string_view key;
    // Each entry sets exactly one of `integer` and `real`; the scan below takes the integer branch
    // whenever `integer` is set and writes through `real` otherwise.
    std::int32_t NvkCalcParameters::*integer = nullptr;
    float NvkCalcParameters::*real = nullptr;
    bool viewFactors = false; // read only where view factors are traced
};

using P = NvkCalcParameters;
// The order here only decides which missing or unscannable setting ends the scan first.
// NvkRunFingerprint adds the fields of `calc` in its own fixed order, so reordering this table
// leaves every fingerprint unchanged.
constexpr CalcKey kCalcKeys[] = {
    {"linr=", &P::linearRadiation},       {"hrbl=", nullptr, &P::hrBlack},
    {"vwfc=", nullptr, &P::minViewFactor, true}, {"rays=", &P::rays, nullptr, true},
    {"cycl=", &P::cycles},                {"iter=", &P::iterations},
    {"mxdt=", nullptr, &P::maxDeltaT},    {"mxod=", nullptr, &P::maxObjectDivergence},
    {"mxnd=", nullptr, &P::maxNodeDivergence}, {"mxdc=", nullptr, &P::maxCycleChange},
    {"ccen=", &P::recalcCen},             {"dtas=", nullptr, &P::airspaceDeltaT},
};

} // namespace

std::optional<std::string> NvkFileRunFingerprint(const NvkModel& m)
{
    for (const NvkColour& c : m.colours)
        if (c.inUse && !c.described)
            return std::nullopt;
    const bool viewFactors = NvkTracesViewFactors(m);
    NvkCalcParameters calc;
    for (const CalcKey& k : kCalcKeys) {
        const NvkSetting* s = FindNvkSetting(m, k.key);
        if (!s) {
            // `vwfc` or `rays` may be absent only when no radiating colour is in use.
            // NvkRunFingerprint then leaves both out, so their start-up values in `calc` never
            // reach the hash.
            if (k.viewFactors && !viewFactors)
                continue;
            return std::nullopt;
        }
        const char* p = s->values.c_str();
        bool scanned = false;
        if (k.integer) {
            int value = 0;
            // The value is stored even when the scan fails. The early return that follows discards
            // `calc` in that case.
            scanned = common::ScanInt(p, value);
            calc.*k.integer = value;
        } else {
            float value = 0;
            scanned = common::ScanFloat(p, value);
            calc.*k.real = value;
        }
        if (!scanned)
            return std::nullopt;
    }
    return NvkRunFingerprint(m, calc);
}

std::optional<std::string> NvkFileRunFingerprintAt(const std::string& dataFile)
{
    if (!common::FileExists(dataFile))
        return std::nullopt;
    // Reader errors and allocation failure both end in no fingerprint; any other exception passes
    // to the caller.
    try {
        NvkModel m;
        ReadNvkModel(m, dataFile);
        return NvkFileRunFingerprint(m);
    } catch (const common::EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

bool IsNvkResultFileOf(const std::string& path, std::string_view format,
                       std::initializer_list<const std::optional<std::string>*> fingerprints)
{
    // An empty fingerprint matches no file, so a model that tells no fingerprint never claims a
    // result file.
    for (const std::optional<std::string>* print : fingerprints)
        if (*print && common::FileRecordsOwner(path, kNvkResultLetter, NvkResultOwner(format, **print)))
            return true;
    return false;
}

NvkResultChanges OtherModelsNvkResults(const std::string& dataFile,
                                       const std::optional<std::string>& fingerprint,
                                       const common::OtherResultFileQuestion& mayGo)
{
    NvkResultChanges out;
    // This reads the data file as it stands before the save, so it is the fingerprint of the model
    // being replaced.
    const std::optional<std::string> replaced = NvkFileRunFingerprintAt(dataFile);
    for (const char* format : {"sol", "flx"}) {
        const std::string path = common::CompanionFilePath(dataFile, format);
        std::error_code ec;
        // `symlink_status` counts a link at the name, even a dangling one, without following it.
        // An error leaves the status as not found, so the name is skipped.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            continue;
        // Results of the model being written are neither changed nor reported as kept.
        if (IsNvkResultFileOf(path, format, {&fingerprint}))
            continue;
        // `mayGo` is asked only about files that are not results of either model.
        if (IsNvkResultFileOf(path, format, {&replaced}) || mayGo(path))
            out.changes.push_back({path, {}});
        else
            out.kept.push_back(path);
    }
    return out;
}

bool RemoveOtherModelsNvkResults(const std::string& dataFile, const std::optional<std::string>& fingerprint,
                                 const common::OtherResultFileQuestion& mayGo)
{
    common::CompanionPlan plan;
    // Kept files are dropped here, so only the listed changes are made.
    plan.changes = OtherModelsNvkResults(dataFile, fingerprint, mayGo).changes;
    // This is also true when there was nothing to change.
    return common::MakeCompanionChanges(dataFile, plan).failed.empty();
}

} // namespace kernels
