// The results kept beside a saved data file.
#include "novelk/model/files/SavedResults.h"

#include "common/core/TempFiles.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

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

std::vector<common::CompanionChange> ResultFileChanges(const ModelStore& m, const RunState& run,
                                                       const std::string& readFrom,
                                                       const std::string& dataFilePath, bool* unrecordedTaken,
                                                       std::string* damaged)
{
    const std::string print = CalculatedModelFingerprint(m);
    // A solution is the model's where its record says so and the reading
    // takes it (a damaged one, the first met, is none).
    std::string firstDamaged;
    const auto isModels = [&](const std::string& path, std::string_view format) {
        if (!IsModelsResultFile(run, path, format, print))
            return false;
        if (format != "sol" || HoldsModelsSolution(m, run.workFolder, path))
            return true;
        if (firstDamaged.empty())
            firstDamaged = path;
        return false;
    };
    std::error_code same;
    const bool elsewhere =
        !readFrom.empty() && !std::filesystem::equivalent(readFrom, dataFilePath, same);
    struct Kind {
        std::string_view temp, format;
    };
    std::vector<common::CompanionChange> changes;
    Source solution = Source::None;
    for (const Kind& k : {Kind{"tmp.sol", "sol"}, Kind{"tmp.flx", "flx"}}) {
        const std::string to = common::CompanionFilePath(dataFilePath, k.format);
        const std::string work = common::TempFilePath(run.workFolder, k.temp);
        const std::string from = elsewhere ? common::CompanionFilePath(readFrom, k.format) : std::string();
        Source source = Source::None;
        // The heat flows go only along with a solution of the model's.
        if (k.format == "flx" && solution == Source::None)
            source = Source::None;
        else if (isModels(work, k.format))
            source = Source::Work;
        else if (elsewhere && isModels(from, k.format))
            source = Source::ReadFrom;
        else if (isModels(to, k.format))
            source = Source::Own;
        if (k.format == "sol") {
            solution = source;
            if (unrecordedTaken)
                *unrecordedTaken = source == Source::ReadFrom && !HasOwnerRecord(from);
            if (damaged)
                *damaged = source == Source::None ? firstDamaged : std::string();
        }
        // A link at the companion's name is replaced, never written through.
        if (source == Source::Work || source == Source::ReadFrom)
            changes.push_back({to, source == Source::Work ? work : from, IsModelsResultFile(run, to, k.format, print)});
        else if (source == Source::None)
            changes.push_back({to, {}});
    }
    if (solution == Source::Work || solution == Source::ReadFrom) {
        const std::string from = solution == Source::Work ? common::TempFilePath(run.workFolder, "tmp.vwf")
                                                          : common::CompanionFilePath(readFrom, "vwf");
        if (IsModelsViewFactorFile(m, from))
            changes.push_back({common::CompanionFilePath(dataFilePath, "vwf"), from});
    }
    return changes;
}

namespace {

// The results of an earlier build's files taken as the model's go along to
// the new name, where they are the model's as they were before, once the
// solution is there.
void FollowUnrecordedResults(RunState& run, bool unrecordedTaken, const common::CompanionPlan& plan,
                             const common::CompanionOutcome& outcome, const std::string& dataFilePath)
{
    const std::string solution = common::CompanionFilePath(dataFilePath, "sol");
    bool copied = false;
    for (const common::CompanionChange& c : plan.changes)
        copied = copied || (c.path == solution && c.Made());
    for (const std::string& failed : outcome.failed)
        copied = copied && failed != solution;
    if (unrecordedTaken && copied)
        run.unrecordedResults.dataFile = dataFilePath;
}

} // namespace

bool KeepResultFiles(const ModelStore& m, RunState& run, const std::string& readFrom,
                     const std::string& dataFilePath)
{
    bool unrecorded = false;
    common::CompanionPlan plan;
    plan.changes = ResultFileChanges(m, run, readFrom, dataFilePath, &unrecorded);
    const common::CompanionOutcome outcome = common::MakeCompanionChanges(dataFilePath, plan);
    FollowUnrecordedResults(run, unrecorded, plan, outcome, dataFilePath);
    return outcome.failed.empty();
}

SavedModel SaveModelWithResults(const ModelStore& m, RunState& run, const std::string& readFrom,
                                const std::string& path)
{
    bool unrecorded = false;
    std::string damaged;
    std::vector<common::CompanionChange> changes =
        ResultFileChanges(m, run, readFrom, path, &unrecorded, &damaged);
    // The results that bear the stem of a file of another extension are
    // those of the data file of that stem where there is one: they stay.
    const std::string other = common::OtherDataFileOfStem(path, "nvk");
    bool leftToOther = false;
    if (!other.empty()) {
        for (const common::CompanionChange& c : changes)
            leftToOther = leftToOther || c.Made() || common::FileExists(c.path);
        changes.clear();
        unrecorded = false;
    }
    common::CompanionPlan plan;
    SavedModel saved;
    try {
        plan = common::CheckCompanionChanges(path, std::move(changes));
        static_cast<common::CompanionOutcome&>(saved) = common::SaveWithCompanions(path, DataFileLines(m), plan);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    if (leftToOther) {
        saved.note = common::ResultsOfOtherModelNote(path, other);
    } else if (!damaged.empty()) {
        // The model's results are in a file the program does not take as
        // them: none are kept, and the Save says so.
        saved.note = (saved.note.empty() ? "Saved: " + path : saved.note) + "\nThe result file " + damaged +
                     " is damaged: the model's results are not kept beside it.";
        saved.resultsDamaged = true;
    }
    FollowUnrecordedResults(run, unrecorded, plan, saved, path);
    return saved;
}

} // namespace novelk
