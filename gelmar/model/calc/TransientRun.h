// The transient run of "Calc System": prepares the tables of the
// calculation, numbers the nodes, builds the matrix and marches from the
// start-up time to the end time, solving each step in one or more cycles and
// writing results at the save and report frequencies.
#pragma once
#include <string>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

// What a prepared run needs, decided once before its first step, and where
// the march stands.
struct RunPlan {
    bool ventilated = false; // the ventilation network is stepped in the cycles
    int cycles = 1;          // cycles per time step (1 after the steady step without ventilation)
    int recompute = 0;       // the rules are recomputed in every cycle when not 0
    int timeStep = 1;        // s
    long long time = 0;      // s, the time of the next step (negative during the start-up)
    bool diverged = false;   // the ventilation network diverged: no further step
    bool unsettled = false;  // the network did not settle in a step: no further step
};

// The start every run makes, the transient run and the solar-flux run: the
// grid's cell lengths checked, step 0, the sky-view rays seeded afresh and
// every work array freed.
void StartRun(const ModelStore& model, RunState& run);
// The tables of the calculation, the node numbering, the matrix and the
// cleared field; the start-up duration rounded up to whole time steps.
RunPlan PrepareTransientRun(ModelStore& model, RunState& run, EngineHost& host);
// Whether the plan has a further time step.
bool TransientStepDue(const ModelStore& model, const RunPlan& plan);
// One time step in its cycles, with the files and report row it writes.
void StepTransientRun(ModelStore& model, RunState& run, EngineHost& host, RunPlan& plan);
// The time of the last step computed, the report file, and the run's tables
// freed.
void FinishTransientRun(ModelStore& model, RunState& run, EngineHost& host, const RunPlan& plan);
// Prepare, every due step, finish. Failures leave by EngineError, Esc by
// EscAbort.
void RunTransientCalculation(ModelStore& model, RunState& run, EngineHost& host);
// What the last run says when the last solve of some of its time steps ended
// at the iteration limit without meeting the model's stopping criteria:
// the limit, how many steps, the first of them with its read-outs, and the
// criteria. Empty when every step met them.
std::string UnmetCriteriaMessage(const ModelStore& model, const RunState& run);

// The clean-up of a transient run on every path out of its scope: the
// calculation's work arrays are freed; a run that was not marked finished
// (an error or Esc) also writes the report rows it has, frees the
// ventilation matrix, the property tables and the function-file data, sets
// the calculation time back one step, to the last step completed, and
// leaves no solution in memory (the field of the step cut short is none).
class TransientRunCleanup {
public:
    TransientRunCleanup(ModelStore& model, RunState& run, EngineHost& host) : model_(model), run_(run), host_(host)
    {
    }
    ~TransientRunCleanup();
    TransientRunCleanup(const TransientRunCleanup&) = delete;
    TransientRunCleanup& operator=(const TransientRunCleanup&) = delete;
    void MarkFinished() { finished_ = true; }

private:
    ModelStore& model_;
    RunState& run_;
    EngineHost& host_;
    bool finished_ = false;
};
// Cycles per time step of a model without ventilation flows: cycl when a
// material depends on temperature, radiation is non-linear or the rules are
// recomputed; else 1.
int CyclesPerStep(ModelStore& model, bool temperatureDependent);

} // namespace gelmar
