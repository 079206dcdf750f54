// The results kept beside a saved data file.
#include "novelk/model/files/SavedResults.h"

#include "common/core/TempFiles.h"
#include "common/kernels/NvkFingerprint.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/Errors.h"

#include <filesystem>
#include <optional>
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

// The note of a result file of the model's that is not whole, and so not
// kept beside it.
std::string DamagedCompanionNote(const std::string& path)
{
    return "The result file " + path + " is damaged: it is not kept beside the model.";
}

} // namespace

std::vector<common::CompanionChange> ResultFileChanges(const ModelStore& m, const RunState& run,
                                                       const std::string& readFrom,
                                                       const std::string& dataFilePath, bool* unrecordedTaken,
                                                       std::string* damaged,
                                                       std::vector<std::string>* damagedCompanions)
{
    const std::string print = CalculatedModelFingerprint(m);
    // A solution is the model's where its record says so and the reading
    // takes it (a damaged one, the first met, is none).
    std::string firstDamaged;
    // Heat flows are the model's where they are whole for it too; those
    // that are not are named.
    const auto noteDamaged = [&](const std::string& path) {
        if (damagedCompanions)
            damagedCompanions->push_back(path);
        return false;
    };
    const auto isModels = [&](const std::string& path, std::string_view format) {
        if (!IsModelsResultFile(run, path, format, print))
            return false;
        if (format == "flx")
            return HoldsModelsFluxes(m, path) || noteDamaged(path);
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
        const std::string work = run.workFolder.PathToRead(k.temp);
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
        const std::string from = solution == Source::Work ? run.workFolder.PathToRead("tmp.vwf")
                                                          : common::CompanionFilePath(readFrom, "vwf");
        // A file of factors that is not whole is none of the results kept.
        if (IsModelsViewFactorFile(m, from) &&
            (kernels::ViewFactorFileWhole(from, kViewFactorFileFormat) || noteDamaged(from)))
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

// Whether the file at a result's name may go unasked: there is none, it
// holds the model's results, or this program wrote it for the model as it
// stands or for the model of the data file it replaces.
bool MayGoUnasked(const RunState& run, const common::CompanionChange& c, const std::string& print,
                  const std::optional<std::string>& replaced)
{
    std::error_code ec;
    if (c.modelsThere || !std::filesystem::exists(std::filesystem::symlink_status(c.path, ec)))
        return true;
    const std::string format = common::LowerCaseExtension(c.path).substr(1);
    if (format == "vwf")
        return kernels::RecordsViewFactorLayout(c.path, kViewFactorFileFormat);
    const std::optional<std::string> current = print;
    return IsModelsResultFile(run, c.path, format, print) ||
           kernels::IsNvkResultFileOf(c.path, format, {&current, &replaced});
}

// Leaves out of the changes every file at a result's name that may not go
// (mayGo says No): the files kept. Where the solution's is kept, no other
// result is made beside the model (resultsNotKept): the heat flows at their
// name go as results that are not the model's, and the view factors stay
// (a file there that is not this program's is named as kept).
std::vector<std::string> KeepOtherFiles(const ModelStore& m, const RunState& run,
                                        const std::string& dataFilePath,
                                        std::vector<common::CompanionChange>& changes,
                                        const common::OtherResultFileQuestion& mayGo, bool& resultsNotKept)
{
    const std::string print = CalculatedModelFingerprint(m);
    const std::optional<std::string> replaced = kernels::NvkFileRunFingerprintAt(dataFilePath);
    const std::string solution = common::CompanionFilePath(dataFilePath, "sol");
    std::vector<std::string> kept;
    std::vector<common::CompanionChange> going;
    for (common::CompanionChange& c : changes) {
        if (resultsNotKept && c.Made()) {
            // The view factors stay unasked; the user's file there is named.
            if (common::LowerCaseExtension(c.path) == ".vwf") {
                if (!MayGoUnasked(run, c, print, replaced))
                    kept.push_back(c.path);
                continue;
            }
            c.from.clear();
            c.modelsThere = false;
        }
        if (MayGoUnasked(run, c, print, replaced) || mayGo(c.path)) {
            going.push_back(std::move(c));
            continue;
        }
        kept.push_back(c.path);
        resultsNotKept = resultsNotKept || (c.path == solution && c.Made());
    }
    changes = std::move(going);
    return kept;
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
                                const std::string& path, const common::OtherResultFileQuestion& mayGo)
{
    bool unrecorded = false;
    std::string damaged;
    std::vector<std::string> damagedCompanions;
    std::vector<common::CompanionChange> changes =
        ResultFileChanges(m, run, readFrom, path, &unrecorded, &damaged, &damagedCompanions);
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
    // A file of the user's at a result's name goes only where mayGo says so.
    bool resultsNotKept = false;
    const std::vector<std::string> kept = KeepOtherFiles(m, run, path, changes, mayGo, resultsNotKept);
    unrecorded = unrecorded && !resultsNotKept;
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
    if (!leftToOther && !damagedCompanions.empty()) {
        if (saved.note.empty())
            saved.note = "Saved: " + path;
        for (const std::string& d : damagedCompanions)
            saved.note += "\n" + DamagedCompanionNote(d);
        saved.resultsDamaged = true;
    }
    if (!kept.empty()) {
        saved.kept = kept;
        saved.note = (saved.note.empty() ? "Saved: " + path : saved.note) + "\n" +
                     common::KeptOtherFilesNote(kept, resultsNotKept);
    }
    FollowUnrecordedResults(run, unrecorded, plan, saved, path);
    return saved;
}

} // namespace novelk
