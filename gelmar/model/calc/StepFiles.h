// The result files of a transient run, one pair per saved step in the
// working folder ("tmp0002.sol", "tmp0002.flx"), their readers for the
// output windows, and the per-step results: each colour's temperature range
// and the heat flowing in and out through it, and the time-level
// bookkeeping at the end of a step.
#pragma once
#include <cstdint>
#include <string>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// "tmp" + the saved-step number (current time over save frequency × step,
// four digits) + extension, in the run's working folder: the path a reader
// opens, "" without a folder (nothing is read). A step's file is written
// only into a folder: without one the write is refused.
std::string BuildStepFileName(ModelStore& model, RunState& run, const char* extension);
// Write the current step; an open or write failure is error 2.
void WriteSolutionFile(ModelStore& model, RunState& run);
void WriteFluxFile(ModelStore& model, RunState& run);
// Reads a solution file (the current time's is BuildStepFileName(".sol"));
// true when read without a bad line (a bad line zeroes the solution). A
// file whose R line does not give the model's rows as a run of it numbers
// them now (CountModelRows), or whose node lines are not that count, is
// damaged: it is refused as a bad line is.
bool ReadSolutionFile(ModelStore& model, RunState& run, const std::string& path);
void ReadFluxFile(ModelStore& model, RunState& run);
// Every step file starts with the owner record of the model its run
// calculated (StepFilesOwner.h). The current time's results for the output
// windows: its solution file and, when that reads, its heat-flow file;
// false, reading nothing, when the step files are not the model's as it
// stands, so that no other model's results pass for the current one's (nor
// those of a file another program wrote, or one written before such
// records were, nor any after an edit of the model or a change of an input
// file it names). A step file of the model's own that cannot be read (a
// damaged one) leaves its path in `damaged`, when given, for the window
// that first looks for results to name.
bool LoadStepResults(ModelStore& model, RunState& run, std::string* damaged = nullptr);
// The current time's heat-flow file, when it is the model's.
void LoadStepFluxes(ModelStore& model, RunState& run);
// The heat-flux table for the pictures' flux passes: read at most once until
// the loaded results change (a solution read clears its loaded flag), and
// only in a model with radiating colours (else it stays empty).
void EnsureFluxTable(ModelStore& model, RunState& run);

// The number of steps whose results a run of the model saves (time 0 and
// every Save Frequency steps up to the end time; none with saving off), and
// the most bytes one saved step's solution file and heat-flow file take,
// from the run's node numbering, radiating faces and colours.
long long SavedStepCount(const ModelStore& model);
std::uint64_t SolutionFileBytes(const ModelStore& model, const RunState& run);
std::uint64_t FluxFileBytes(const ModelStore& model, const RunState& run);

void UpdateColourTemperatureRanges(ModelStore& model, RunState& run);
void ComputeColourHeatFlows(ModelStore& model, RunState& run, EngineHost& host);
void AdvanceTimeLevel(RunState& run);

} // namespace gelmar
