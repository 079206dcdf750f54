// The owner record of Gelmar's step files (see StepFilesOwner.h).
#include "gelmar/model/StepFilesOwner.h"

#include "common/core/Fingerprint.h"
#include "common/core/ResultOwner.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/ModelStore.h"

#include <filesystem>

namespace gelmar {

namespace {

// The program name in every record written or checked here, beside the file's kind and the
// fingerprint.
constexpr const char* kProgram = "gelmar";

} // namespace

std::string StepFilesFingerprint(std::uint64_t values, const std::vector<std::string>& inputs)
{
    common::Fingerprint print;
    // Values first, then input file contents, so a changed input file changes the hex string even
    // when the values are the same.
    print.Add(values);
    AddInputFileContents(print, inputs);
    return print.Hex();
}

std::string StepFilesFingerprintNow(const RunState& run)
{
    // Empty after an edit or before any fingerprint was taken; otherwise it is recomputed from the
    // stored values and the input files as they are now.
    if (!run.stepFilesCurrent || run.stepFilesFingerprint.empty())
        return {};
    return StepFilesFingerprint(run.stepFilesValues, run.stepFilesInputs);
}

std::string StepFileRecordLine(const ModelStore& model, const RunState& run, const char* kind)
{
    // Writes the fingerprint stored at run start, not a fresh one, and only the data file's name
    // without its folder.
    return common::OwnerRecordLine(kStepFileRecordLetter, {kProgram, kind, run.stepFilesFingerprint},
                                   std::filesystem::path(model.dataFilePath).filename().string());
}

bool IsModelsStepFile(const std::string& fingerprint, const std::string& path, const char* kind)
{
    // An empty fingerprint matches no file, so after an edit no step file counts as the model's.
    return !fingerprint.empty() &&
           common::FileRecordsOwner(path, kStepFileRecordLetter, {kProgram, kind, fingerprint});
}

} // namespace gelmar
