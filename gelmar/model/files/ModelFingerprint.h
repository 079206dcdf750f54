// The fingerprint of a model as a calculation takes it, which the step files
// of a run record so that their results are shown only for that model
// (StepFilesOwner.h): two files of the same content give the same
// fingerprint whatever their names and folders, and any change the
// calculation would see gives another.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gelmar {

struct ModelStore;
struct RunState;

// The two parts of the fingerprint: the model's values and the input files
// it names, whose contents count as they are when a step file is read.
struct CalculatedModelPrint {
    // Over the data file's lines of the model as its run takes it once the
    // set-up has written into it (the site data of a solar data file, the
    // own air node of a ventilated cavity, the coefficients and equivalent
    // conductivities the surface and cavity rules give at the start, the
    // start-up time in whole steps), leaving out what no run reads (the
    // title, the view angles, the colour-scale limits, the
    // row/column/layer display, the older orientation keys the reader
    // converts, the colours' display colours, patterns and names but for
    // the emissivities an equivalent-material cavity rule reads from its
    // name, the functions no value refers to, the parameters a function's
    // shape does not use, the paths of function files) and the values a run
    // or a read-back writes into the model after the set-up (a value
    // driven by a function of time, a zone's computed air temperature), so
    // that a model saved after its run keeps the fingerprint its run
    // recorded.
    std::uint64_t values = 0;
    // The function files the run reads (RunInputFiles).
    std::vector<std::string> inputs;
};
CalculatedModelPrint TakeCalculatedModelPrint(const ModelStore& model);
// 16 hexadecimal digits over both parts, the input files by what they hold
// now.
std::string CalculatedModelFingerprint(const ModelStore& model);
// From now on the step files whose record holds the model's fingerprint are
// the model's (until an edit clears the run's flag).
void BindStepFilesToModel(const ModelStore& model, RunState& run);
// The fingerprint of the model as it stands: the run's while no edit cleared
// its flag (StepFilesFingerprintNow), else taken anew, so that an edit of
// what no run reads (the title) leaves the model's report its own.
std::string ModelFingerprintNow(const ModelStore& model, const RunState& run);

} // namespace gelmar
