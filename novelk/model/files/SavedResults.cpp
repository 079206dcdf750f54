// The results kept beside a saved data file.
#include "novelk/model/files/SavedResults.h"

#include "common/core/TempFiles.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/calc/ViewFactors.h"
#include "platform/core/FileAccess.h"

#include <filesystem>
#include <system_error>

namespace novelk {

namespace {

enum class Source { Work, ReadFrom, Own, None };

// Whether the view-factor file at path goes along as the model's: only
// one that a calculation of the model as it stands would take (another
// model's in the same folder, or the factors of the cavities before an
// edit, are never kept as the model's).
bool IsModelsViewFactorFile(const ModelStore& m, const std::string& path)
{
    return kernels::CalculationTakesViewFactorFile(FitOfViewFactorFileAt(m, path));
}

} // namespace

bool KeepResultFiles(const ModelStore& m, RunState& run, const std::string& readFrom,
                     const std::string& dataFilePath)
{
    const std::string print = CalculatedModelFingerprint(m);
    std::error_code same;
    const bool elsewhere =
        !readFrom.empty() && !std::filesystem::equivalent(readFrom, dataFilePath, same);
    struct Kind {
        std::string_view temp, format;
    };
    Source solution = Source::None;
    bool unrecordedTaken = false;
    for (const Kind& k : {Kind{"tmp.sol", "sol"}, Kind{"tmp.flx", "flx"}}) {
        const std::string to = common::CompanionFilePath(dataFilePath, k.format);
        const std::string work = common::TempFilePath(run.workFolder, k.temp);
        const std::string from = elsewhere ? common::CompanionFilePath(readFrom, k.format) : std::string();
        Source source = Source::None;
        if (IsModelsResultFile(run, work, k.format, print))
            source = Source::Work;
        else if (elsewhere && IsModelsResultFile(run, from, k.format, print))
            source = Source::ReadFrom;
        else if (IsModelsResultFile(run, to, k.format, print))
            source = Source::Own;
        if (k.format == "sol")
            solution = source;
        std::error_code ec;
        if (source == Source::Work || source == Source::ReadFrom) {
            const std::string& copied = source == Source::Work ? work : from;
            unrecordedTaken = unrecordedTaken || (source == Source::ReadFrom && !HasOwnerRecord(copied));
            // A link at the companion's name is replaced, never written through.
            if (!platform::CopyRegularFile(copied, to))
                return false;
        } else if (source == Source::None) {
            std::filesystem::remove(to, ec);
        }
        if (ec)
            return false;
    }
    // The results of an earlier build's files taken as the model's go along
    // to the new name, where they are the model's as they were before.
    if (unrecordedTaken)
        run.unrecordedResults.dataFile = dataFilePath;
    if (solution == Source::Work || solution == Source::ReadFrom) {
        const std::string from = solution == Source::Work ? common::TempFilePath(run.workFolder, "tmp.vwf")
                                                          : common::CompanionFilePath(readFrom, "vwf");
        if (IsModelsViewFactorFile(m, from) &&
            !platform::CopyRegularFile(from, common::CompanionFilePath(dataFilePath, "vwf")))
            return false;
    }
    return true;
}

} // namespace novelk
