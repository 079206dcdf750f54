// The calculation commands and the work of their progress windows.
#include "novelk/model/calc/CalcSystem.h"

#include "common/core/ListingText.h"
#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/kernels/FiniteValues.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/calc/DeterminedTemperatures.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/calc/Solver.h"
#include "novelk/model/calc/SurfaceRules.h"
#include "novelk/model/calc/SystemCheck.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/calc/Zones.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/EngineHost.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace novelk {

namespace {

// Runs the work, catching what ends it early.
template <class Work> WorkOutcome Guarded(Work&& work)
{
    return common::RunGuarded<EngineError>(std::forward<Work>(work));
}

// Every grid interval must have a finite positive length (width times grid unit).
void CheckGridLengths(const ModelStore& m)
{
    if (const std::optional<kernels::GridLengthFault> fault = kernels::FindGridLengthFault(m.axes, m.gridUnit))
        throw EngineError::GridLength(*fault, m.rcl != 0);
}

// The model's values and result files are single precision: a value beyond
// that range in the equations, the temperatures, the heat flows or the
// heat-flux densities stops the run, naming the cycle, before any result
// file takes it (the heat flows: WriteSolutionFile; the densities:
// ComputeFaceFluxes). A start vector beyond it is never read
// (ReadSolutionFile).
void CheckEquationsFinite(const RunState& run, int cycle)
{
    if (!kernels::EquationsFiniteAsFloat(run.calc.matrix.get(), run.calc.rhs))
        throw EngineError::NotFinite(ErrorCode::NotFiniteAssembly, cycle);
}

void CheckTemperaturesFinite(const RunState& run, int cycle)
{
    if (!kernels::AllFiniteAsFloat(run.temperature))
        throw EngineError::NotFinite(ErrorCode::NotFiniteSolve, cycle);
}

constexpr const char* kUnmetHeading = "The calculation did not meet its criteria.\n";

// The solver's read-outs against their limits.
std::string ReadoutsAgainstLimits(const ModelStore& m, const common::SolverReadouts& r)
{
    using common::FormatGeneral;
    return "largest change " + FormatGeneral(r.largestChange) + " °C (at most " +
           FormatGeneral(m.calc.maxDeltaT) + "), object divergence " + FormatGeneral(r.objectDivergence) +
           " % (at most " + FormatGeneral(m.calc.maxObjectDivergence) + "), node divergence " +
           FormatGeneral(r.nodeDivergence) + " % (at most " + FormatGeneral(m.calc.maxNodeDivergence) + ").";
}

// Why a calculation ended short of its criteria, or "" when it met them: the
// last cycle's solve at its iteration limit, or the cycles at their limit
// without settling.
std::string UnmetCriteria(const ModelStore& m, const RunState& run, int cycles, bool settled, bool solved)
{
    using common::FormatGeneral;
    const common::SolverReadouts& r = run.readouts;
    std::string why;
    if (!solved)
        why = "The solve of cycle " + std::to_string(run.cycle) + " stopped at its limit of " +
              std::to_string(m.calc.iterations) + " iterations: " + ReadoutsAgainstLimits(m, r);
    if (cycles > 1 && !settled) {
        if (!why.empty())
            why += "\n";
        why +=
            "The calculation stopped at its limit of " + std::to_string(cycles) +
            " cycles before the temperatures and the surface-rule values settled: the last cycle changed a "
            "temperature by " +
            FormatGeneral(r.cycleChange) + " °C (at most " + FormatGeneral(m.calc.maxCycleChange) + ").";
    }
    if (!why.empty())
        why = kUnmetHeading + why;
    return why;
}

// What the results of a solve that Esc interrupted say of themselves.
std::string InterruptedSolve(const ModelStore& m, const RunState& run)
{
    return kUnmetHeading + std::string("The solve of cycle ") + std::to_string(run.cycle) +
           " was interrupted by Esc: " + ReadoutsAgainstLimits(m, run.readouts);
}

// `began` is set once the run has changed the model (a cycle's rules) or
// its system has passed the check that can refuse it.
void CalculateCycles(ModelStore& m, RunState& run, EngineHost& host, bool& began)
{
    CheckGridLengths(m);
    // A simple surface's rule gives its coefficient before anything reads
    // it, whatever the cycles apply: a file with a rule and hglo 0 runs at
    // the rule's value, as it does once an edit has applied the rules.
    ApplySimpleSurfaceRules(m, host);
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    FreeWorkArrays(run, WorkGroup::Solver, host);
    // The raster and the node numbers are made only when both fit.
    RequireMemory(GridArrayBytes(m));
    RasteriseBlocks(m, run, host);
    BuildNodeNumbering(m, run, host);
    // The cavities' own faults are said first.
    if (HasViewFactorColours(m))
        PrepareRadiationZones(m, run, host);
    RequireDeterminedTemperatures(m, run);
    host.ShowNodeCount(run.unknowns);
    BuildMatrixStructure(m, run, host);
    ClearNodeTemperatures(run);
    ReadSolutionFile(m, run);

    run.readouts.cycleChange = 0;
    bool cycleTest = false, settled = false, solved = true;
    const bool rules = HasLongWaveColours(m) && m.calc.recalcCen != 0;
    const bool nonLinear = HasRadiatingColours(m) && m.calc.linearRadiation == 0;
    const int cycles = CalculationCycleCount(m);
    for (int cycle = 1; cycle <= cycles && !settled; ++cycle) {
        run.cycle = cycle;
        if (run.resultsLoaded) {
            SavePreviousTemperatures(run);
            cycleTest = true;
        }
        host.ShowCycle(cycle);
        bool rulesChanged = false;
        if (rules) {
            if (run.resultsLoaded)
                ComputeColourExtremes(m, run);
            if (ApplySurfaceRules(m, run, host, false, run.resultsLoaded)) {
                rulesChanged = true;
                began = true;
                ComputeCavityAirConductances(m, run);
            }
        }
        // Before the first solution, a non-linear radiation run's
        // coefficients are hrbl and the rules' values come from the assumed
        // temperature difference: start values, which a later cycle with
        // temperatures replaces.
        const bool startValues = !run.resultsLoaded && cycle < cycles && (nonLinear || rules);
        const std::optional<DroppedHeat> dropped = AssembleCoefficients(m, run, host);
        CheckEquationsFinite(run, cycle);
        DecideSystem(m, run, dropped, startValues);
        began = began || !startValues;
        FactoriseIncompleteCholesky(run, host);
        solved = RunConjugateGradient(m, run, host);
        CheckTemperaturesFinite(run, cycle);
        // The cycles end once the temperatures have settled under values
        // of the rules that the previous temperatures gave unchanged: a rule
        // value that moved asks for one more cycle with it.
        settled = cycleTest && CheckCycleChange(m, run, host) && !rulesChanged;
    }
    run.unmetCriteria = UnmetCriteria(m, run, cycles, settled, solved);
    WriteResultFiles(m, run, host);
    // The values the rules derived stay in the model, which they have marked
    // modified: the user's file changes only when the user saves.
}

void ShowError(const WorkOutcome& outcome, EngineHost& host)
{
    if (outcome.error)
        host.MessageBox(outcome.error->Message(), MessageStyle::Ok);
}

// The end of a calculation command: the history starts again from a base
// record, unless the model was refused before anything was calculated.
void RestartHistory(const WorkOutcome& outcome, const ModelStore& m, UndoHistory& history, EngineHost& host)
{
    if (history.RestartAfterCalculation(outcome.RefusedBeforeCalculation()))
        SaveUndoRecord(history, m, kUndoBaseline, 0, 0, host);
}

} // namespace

int CalculationCycleCount(const ModelStore& m)
{
    if ((HasRadiatingColours(m) && m.calc.linearRadiation == 0) ||
        (HasLongWaveColours(m) && m.calc.recalcCen == 1))
        return m.calc.cycles;
    return 1;
}

WorkOutcome RunCalculation(ModelStore& m, RunState& run, EngineHost& host)
{
    run.cycle = 0;
    // Results before the run are the model's own; after an edit there are none.
    const bool hadResults = run.resultsLoaded;
    run.resultsWritten = false;
    WorkOutcome outcome = common::RunCalculationGuarded<EngineError>(
        [&](bool& began) { CalculateCycles(m, run, host, began); });
    FreeWorkArrays(run, WorkGroup::Solver, host);
    if (!run.resultsWritten) {
        // Ended before its result files: the temperatures it started from
        // (the solution file of the model before an edit, or of another
        // model in the folder) are no result of this model, unless the model
        // had results and the file it started from records them as the
        // model's as it stands.
        if (!(hadResults && run.resultsLoaded && run.resultsOwner == CalculatedModelFingerprint(m)))
            FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    } else if (outcome.Escaped()) {
        run.unmetCriteria = InterruptedSolve(m, run);
    }
    run.cenValuesCurrent = true;
    return outcome;
}

WorkOutcome RunViewFactorWork(const ModelStore& m, RunState& run, EngineHost& host, ViewFactorRun purpose)
{
    FreeWorkArrays(run, WorkGroup::Solver, host);
    WorkOutcome outcome = Guarded([&] {
        CheckGridLengths(m);
        RasteriseBlocks(m, run, host);
        BuildNodeNumbering(m, run, host);
        // A calculation that would refuse the model writes no view factors
        // for it either (the cavities' own faults are said first).
        // The check takes the zones of the solar cavities too, whose air
        // nodes couple their faces; the view factors find their own zones.
        if (purpose == ViewFactorRun::BeforeCalculation) {
            BuildZoneFaces(m, run, false, host);
            RequireDeterminedTemperatures(m, run);
        }
        ComputeViewFactors(m, run, host);
    });
    FreeWorkArrays(run, WorkGroup::Solver, host);
    return outcome;
}

CalcResult RunCalcSystem(ModelStore& m, RunState& run, UndoHistory& history, EngineHost& host)
{
    if (m.dataFilePath.empty())
        return CalcResult::NotStarted;
    // A grid interval without a finite positive length is refused before
    // any question.
    if (const std::optional<kernels::GridLengthFault> fault = kernels::FindGridLengthFault(m.axes, m.gridUnit)) {
        host.MessageBox(EngineError::GridLength(*fault, m.rcl != 0).Message(), MessageStyle::Ok);
        return CalcResult::NotStarted;
    }
    if (IsMinimumGrid(m) &&
        host.MessageBox("Current grid is minimum grid.\nConsider grid refinement.\n\nContinue calculation ?",
                        MessageStyle::YesNo) != MessageAnswer::Yes)
        return CalcResult::NotStarted;
    WorkOutcome outcome;
    if (HasRadiatingColours(m)) {
        bool compute = true;
        // The file is offered only when it was computed for the cavity
        // faces the model has now, in Novelk's layout (or does not say what
        // for, as files written before the record came): factors of other
        // faces would leave faces without their partners, and a face line of
        // another layout reads shifted, and the run would end as if nothing
        // were amiss. Otherwise they are computed anew without a question.
        if (kernels::CalculationTakesViewFactorFile(FitOfViewFactorFile(m, run))) {
            const MessageAnswer answer =
                host.MessageBox("Recalculate view factors ?", MessageStyle::YesNoCancel);
            if (answer == MessageAnswer::Cancel) {
                RestartHistory(WorkOutcome::Aborted(), m, history, host);
                return CalcResult::NotStarted;
            }
            compute = answer == MessageAnswer::Yes;
        }
        if (compute)
            host.RunProgressWindow(ProgressWindow::ViewFactors,
                                   [&] { outcome = RunViewFactorWork(m, run, host, ViewFactorRun::BeforeCalculation); });
    }
    // Esc in the view-factor window ends the command as well: the
    // calculation would find no view factors, or stale ones.
    if (outcome.Normal())
        host.RunProgressWindow(ProgressWindow::Calculation, [&] { outcome = RunCalculation(m, run, host); });
    ShowError(outcome, host);
    if (!outcome.error && run.resultsLoaded && !run.temperature.empty())
        host.ShowTemperatures();
    if (outcome.Normal() && !run.unmetCriteria.empty())
        host.MessageBox(run.unmetCriteria, MessageStyle::Ok);
    RestartHistory(outcome, m, history, host);
    return common::ResultOf(outcome);
}

CalcResult RunCalcViewFactors(ModelStore& m, RunState& run, UndoHistory& history, EngineHost& host)
{
    if (m.dataFilePath.empty())
        return CalcResult::NotStarted;
    WorkOutcome outcome = WorkOutcome::Aborted();
    host.RunProgressWindow(ProgressWindow::ViewFactors, [&] { outcome = RunViewFactorWork(m, run, host); });
    ShowError(outcome, host);
    RestartHistory(outcome, m, history, host);
    return common::ResultOf(outcome);
}

} // namespace novelk
