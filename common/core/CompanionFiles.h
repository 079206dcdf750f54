// The files a Save changes beside the model it writes: the results a
// program keeps under the model's name (".sol", ".flx", ".vwf"), each made
// (a copy of a file the Save takes them from) or removed (results that are
// not the model's). A Save checks every one before it writes the model, so
// that one that cannot change refuses the Save with nothing written, writes
// the model and the results it keeps as one set, the results that go gone
// before the model takes its place, and names in a message after the model
// was written the companion that failed, never the model as failed. The
// results that bear the stem of another model's data file are that model's.
//
// Where the model's folder takes no new file the model is written over its
// file in place, and no companion is made there: the Save keeps no results
// beside the model and says so, and a file of a companion's name there,
// which is not the model's, must still go.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class KeyedLineWriter;

// One file beside the model that a Save changes.
struct CompanionChange {
    std::string path; // the file beside the model
    std::string from; // the file copied to path; empty: path is removed
    // Made: the file at path holds the model's results already, so where
    // no file can be made it stays as it is.
    bool modelsThere = false;
    bool Made() const { return !from.empty(); }
};

// The changes a Save can make, checked.
struct CompanionPlan {
    std::vector<CompanionChange> changes;
    // Results that were to be made beside the model are not: its folder
    // takes no new file.
    bool resultsNotKept = false;
};

// Checks, before anything is written, that the model at `model` can be
// saved (platform::SaveRefusal) and that each change can be made: a file
// removed must be one its folder lets the user remove (and no folder), a
// file made one the user may write in a folder that takes new files. Where
// the model's folder takes no new file, a change that makes a file is left
// out: the file at its name stays when it holds the model's results
// already, and is removed otherwise where one is there (resultsNotKept). Throws EngineError kErrorNotSaved, naming the model and the
// first companion that cannot change and why; a missing file that was to
// be removed is left out.
CompanionPlan CheckCompanionChanges(const std::string& model, std::vector<CompanionChange> changes);

// How the changes went once the model was written.
struct CompanionOutcome {
    // What the user is to know (empty when every change was made): the
    // results not kept, or the companion that failed and why.
    std::string note;
    // A file that is not the model's stays beside it (it could not be
    // removed, or a copy that failed could not remove the old one, or it
    // left its name on the way and could not be removed where it went).
    bool stale = false;
    // The changes that failed, by their path.
    std::vector<std::string> failed;
    // The files at the results' names kept although they are not the
    // model's (OtherResultFileQuestion answered No), which the note names.
    std::vector<std::string> kept;
};

// Makes the changes in order; a copy that fails removes the file at its
// name, so that no other results stay beside the model. The note's text
// begins "Saved: " and the model's path.
CompanionOutcome MakeCompanionChanges(const std::string& model, const CompanionPlan& plan);

// The Save of the model (the lines of its file) with the checked changes,
// as one set (platform::FileSet): the model and every copy are written
// beside their names first; then every file that goes, and the old file at
// the name of every copy, leave their names; then the model takes its
// place, then the copies. A failure on the way puts every file back; a
// stop while the files are written leaves the old model with its results,
// and one after that waits until the new model stands with its own (or the
// old one is back with its own). Throws EngineError kErrorNotSaved (the lines'
// refusal, or NotSavedError) when the set could not be written. The
// outcome's note (text beginning "Saved: " and the model's path) says what
// the user is to know: results not kept, a source that could not be read,
// a file that could not be removed.
CompanionOutcome SaveWithCompanions(const std::string& model, const KeyedLineWriter& lines,
                                    const CompanionPlan& plan);

// The data file of another model that shares the stem of the file saved
// (its results bear that stem): a regular file named as `saved` with the
// extension given in any case of its letters, and not the file saved (not
// the same name, nor the same file). Empty when there is none.
std::string OtherDataFileOfStem(const std::string& saved, std::string_view extension);

// The note of a Save that left the results of its stem to another model
// (OtherDataFileOfStem) and so kept none of its own beside it.
std::string ResultsOfOtherModelNote(const std::string& model, const std::string& other);

// The note of a Save that kept no results beside the model in a folder that
// takes no new file.
std::string ResultsNotKeptNote(const std::string& model);

// Asked before a Save replaces or removes a file at the name of one of the
// model's results that is no result file of the model (no record shows that
// the program wrote it for the model saved, or for the model of the file it
// replaces): the user's own file, another model's results. True lets it go;
// false keeps it as it is. The windows ask, No the default
// (AskReplaceOtherResultFile); the drivers keep it and name it.
using OtherResultFileQuestion = std::function<bool(const std::string& path)>;

// The question of the drivers: every such file is kept.
inline bool KeepOtherResultFile(const std::string&)
{
    return false;
}

// What the note of a Save says of the files kept at its results' names (none:
// empty): each named, and, where results of the model were to be kept there,
// that they are not.
std::string KeptOtherFilesNote(const std::vector<std::string>& kept, bool resultsNotKept);

} // namespace common
