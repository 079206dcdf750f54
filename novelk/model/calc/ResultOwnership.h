// Which model the result files belong to. "tmp.sol" and "tmp.flx" of the
// working folder, and the data file's ".sol" and ".flx" that Save keeps
// beside it, begin with an owner record, "M novelk <sol|flx> <fingerprint>
// <model file>", that their readers pass over. The folder is shared with
// other runs and other programs, so results are shown, and kept at Save, only
// from a file whose record names the model as it stands; a temporary file
// without a record is no model's. A companion without any record (an
// earlier build saved it) bears the model's name and is taken as its results
// when the model is opened; it stays the results of the model as it was then.
#pragma once
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <string>
#include <string_view>

namespace novelk {

// The fingerprint of the model as a calculation takes it
// (kernels::NvkRunFingerprint over its values and its calculation settings).
std::string CalculatedModelFingerprint(const ModelStore& m);

// The record line of a result file of the format ("sol", "flx") written for
// the model of the fingerprint.
std::string ResultRecordLine(const ModelStore& m, std::string_view format, const std::string& fingerprint);

// Whether the file holds results of the model of the fingerprint: its record
// names that model, or it is the companion without any record that was taken
// as that very model's results (run.unrecordedResults).
bool IsModelsResultFile(const RunState& run, const std::string& path, std::string_view format,
                        const std::string& fingerprint);

// The file the model's results of a format are read from: the working
// folder's temporary file ("tmp.sol") when it is the model's, else the data
// file's companion when it is; empty when neither is.
std::string SelectModelsResultFile(const ModelStore& m, const RunState& run, std::string_view temp,
                                   std::string_view format, const std::string& fingerprint);

// Whether the file begins with an owner record of any program or model.
bool HasOwnerRecord(const std::string& path);

} // namespace novelk
