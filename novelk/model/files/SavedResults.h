// The results kept beside a saved data file (".sol", ".flx", ".vwf"), so
// that the model opens with its results and never with another model's: the
// Save of the program and the driver's --save.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <string>

namespace novelk {

// After the model was written to dataFilePath: its ".sol" and ".flx" become
// the model's own results or go. For each: the working folder's "tmp.sol"
// ("tmp.flx") when its record names the model as it stands, else the
// companion of readFrom (the data file the model was opened with or last
// saved to, when it is saved elsewhere now) when it is the model's; a
// companion already beside dataFilePath stays when it is the model's
// (ResultOwnership.h); any other is removed, never a file of another model
// copied. The ".vwf" goes along with a solution taken from the working
// folder or from readFrom when a calculation of the model as it stands
// would take it (FitOfViewFactorFileAt), and otherwise stays (Calc System
// asks before it reuses one). False when a file cannot be written or removed.
bool KeepResultFiles(const ModelStore& m, RunState& run, const std::string& readFrom,
                     const std::string& dataFilePath);

} // namespace novelk
