// The fingerprint of a model as a calculation takes it, which the step files
// of a run record so that their results are shown only for that model: two
// files of the same content give the same fingerprint whatever their names,
// and any change the calculation would see gives another.
#pragma once
#include <string>

namespace gelmar {

struct ModelStore;
struct RunState;

// 16 hexadecimal digits over the data file's lines of the model, leaving out
// what no calculation reads (the title, the clip box, the view angles, the
// colour-scale limits, the colours' names, display colours and patterns) and the values a run or a read-back writes into
// the model itself (a value driven by a function of time, a coefficient or
// conductivity a surface or cavity rule sets, a zone's air temperature, the
// start-up time raised to whole steps), so that a model saved after its run
// keeps the fingerprint its run recorded. Function files count by their
// whole paths, whatever folder the program was started in.
std::string CalculatedModelFingerprint(const ModelStore& model);
// From now on the step files whose record holds the model's fingerprint are
// the model's (until an edit clears the run's flag).
void BindStepFilesToModel(const ModelStore& model, RunState& run);

} // namespace gelmar
