// Which model the step files of the working folder hold the results of.
// Every step file a run writes (".sol", ".flx", ".sfd", ".sfx") starts with
// the shared owner record (common/core/ResultOwner.h) of program "gelmar",
// the file's kind and the fingerprint of the model the run calculated: the
// model's values as the run takes them and what the input files it names
// held. A step file is the model's results only while its record names the
// fingerprint of the model as it stands: its values as taken when the model
// was opened, saved or calculated (an edit clears RunState::stepFilesCurrent)
// with what its input files hold now, so that a function file changed on
// disk makes the results of the earlier file no model's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gelmar {

struct ModelStore;
struct RunState;

// The letter that starts the record; the readers of every step-file kind
// pass its line by.
inline constexpr char kStepFileRecordLetter = 'M';

// The fingerprint of a model from its values' part and its input files (by
// their paths) as they are now.
std::string StepFilesFingerprint(std::uint64_t values, const std::vector<std::string>& inputs);
// That of the model the run state was last bound to, as it stands; empty
// when an edit has made the step files no model's.
std::string StepFilesFingerprintNow(const RunState& run);

// The record line of a step file of that kind ("sol", "flx", "sfd", "sfx")
// that the run writes: the fingerprint taken when the run started, and the
// data file's name for a reader of the file. Within 255 bytes whatever the
// name.
std::string StepFileRecordLine(const ModelStore& model, const RunState& run, const char* kind);
// Whether the file at path is a step file of that kind of the model whose
// fingerprint (StepFilesFingerprintNow) is given; false for an empty one.
bool IsModelsStepFile(const std::string& fingerprint, const std::string& path, const char* kind);

} // namespace gelmar
