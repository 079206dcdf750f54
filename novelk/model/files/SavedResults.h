// The results kept beside a saved data file (".sol", ".flx", ".vwf"), so
// that the model opens with its results and never with another model's: the
// Save of the program and the driver's --save.
#pragma once
#include "common/core/CompanionFiles.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <string>
#include <vector>

namespace novelk {

// What a Save of the model to dataFilePath does beside it: its ".sol" and
// ".flx" become the model's own results or go. For each: the working
// folder's "tmp.sol" ("tmp.flx") is copied there when its record names the
// model as it stands, else the companion of readFrom (the data file the
// model was opened with or last saved to, when it is saved elsewhere now)
// when it is the model's; a companion already beside dataFilePath stays when
// it is the model's (ResultOwnership.h); any other is removed, never a file
// of another model copied. The ".vwf" goes along with a solution taken from
// the working folder or from readFrom when a calculation of the model as it
// stands would take it (FitOfViewFactorFileAt), and otherwise stays (Calc
// System asks before it reuses one). A ".sol" is the model's only where the
// reading takes it as its results (HoldsModelsSolution): one its record
// names the model in but that is damaged is none, and without a solution of
// the model's no ".flx" is either. unrecordedTaken, when given, tells whether the
// solution is copied from a companion of readFrom without any record;
// damaged, when given, receives the damaged solution that left the model
// without results to keep (empty when none did). A ".flx" is the model's
// only where it is whole for the model (HoldsModelsFluxes), a ".vwf" only
// where it is whole (kernels::ViewFactorFileWhole): one that is not is left
// out, named in damagedCompanions when given.
std::vector<common::CompanionChange>
ResultFileChanges(const ModelStore& m, const RunState& run, const std::string& readFrom,
                  const std::string& dataFilePath, bool* unrecordedTaken = nullptr,
                  std::string* damaged = nullptr, std::vector<std::string>* damagedCompanions = nullptr);

// After the model was written to dataFilePath: makes ResultFileChanges
// unchecked. False when a file cannot be written or removed.
bool KeepResultFiles(const ModelStore& m, RunState& run, const std::string& readFrom,
                     const std::string& dataFilePath);

// How a Save went once the model was written: what the user is to know
// (empty when the results went as planned), and whether a file of other
// results stays beside the model (common::CompanionOutcome); and whether
// the model's results were in a damaged file and so are not kept.
struct SavedModel : common::CompanionOutcome {
    bool resultsDamaged = false;
};

// The Save of the model to path with its results beside it: every result
// file it changes is checked first (common::CheckCompanionChanges), then the
// data file and the results are written as one (common::SaveWithCompanions:
// the results that go leave before the model takes its place). Throws
// EngineError (kErrorNotSaved, naming the model and the file that cannot
// change) with nothing written. Where the folder takes no new file the model
// is written in place and its results are not kept, which the note says.
// Where a ".nvk" file of path's stem (in any case) is another file than
// path, another model's (common::OtherDataFileOfStem: a Save As under
// "wall.glm" beside wall.nvk), the results of that stem are that model's:
// they stay as they are, none of this model's are kept, and the note says
// so where the model had results to keep or that stem has results. Where
// the model's results are only in a damaged file, none are kept, and the
// note names that file (resultsDamaged); so it names a heat-flux or
// view-factor file of the model's that is not whole and is not kept.
//
// A file at a result's name that is no result file of the model (its
// record names neither the model as it stands nor the model of the file
// replaced; a view-factor file that no view-factor run of this program
// wrote) is replaced or removed only where `mayGo` says so; otherwise it is
// kept and named in the note (kept), and where it is the solution's name
// the model's results are not kept beside it.
SavedModel SaveModelWithResults(const ModelStore& m, RunState& run, const std::string& readFrom,
                                const std::string& path,
                                const common::OtherResultFileQuestion& mayGo = common::KeepOtherResultFile);

} // namespace novelk
