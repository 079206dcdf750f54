// The check-and-run sequences of "Calc System" and "Calc Solar Fluxes"
// and their error messages.
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/RunState.h"

#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/calc/DeterminedTemperatures.h"
#include "gelmar/model/calc/TransientRun.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/GridLines.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ViewFactorDriver.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/calc/SolarRun.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"

#include "common/core/Fingerprint.h"
#include "common/core/TempFiles.h"
#include "gelmar/model/files/DataFile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gelmar {

void ShowCalcErrorMessage(EngineHost& host, const EngineError& error)
{
    if (error.Code() != ErrorCode::Bitmap)
        host.MessageBox(error.Message(), MessageStyle::Ok);
}

void FinishCalcCommand(ModelStore& model, UndoHistory& history, EngineHost& host, const WorkOutcome& outcome, std::initializer_list<ErrorCode> mapped)
{
    if (outcome.HasError() &&
        (mapped.size() == 0 || std::find(mapped.begin(), mapped.end(), CodeOf(outcome)) != mapped.end()))
        ShowCalcErrorMessage(host, *outcome.error);
    if (history.RestartAfterCalculation(outcome.RefusedBeforeCalculation()))
        SaveUndoRecord(history, model, kUndoBaseline, 0, 0, host);
}

namespace {

// The model's values as its data file gives them.
std::uint64_t ModelValuesPrint(const ModelStore& model)
{
    return common::Fingerprint().AddText(FormatDataFile(model)).Value();
}

bool IsSystemRefusal(const EngineError& e)
{
    return e.Code() == ErrorCode::NoBoundary || e.Code() == ErrorCode::HeatWithoutWayOut;
}

} // namespace

WorkOutcome RunCalculationWindow(ModelStore& model, RunState& run, EngineHost& host)
{
    // Declared before the run so that its clean-up follows the outcome on
    // every path.
    TransientRunCleanup cleanup(model, run, host);
    return common::RunCalculationGuarded<EngineError>([&host, &model, &run, &cleanup](bool& began) {
        RunPlan plan = PrepareTransientRun(model, run, host);
        const std::uint64_t prepared = ModelValuesPrint(model);
        began = true;
        try {
            while (TransientStepDue(model, plan))
                StepTransientRun(model, run, host, plan);
        } catch (const EngineError& e) {
            // The system of the steady start refused the model before the
            // run changed any value of it: refused before it began.
            if (IsSystemRefusal(e) && !run.systemAccepted && ModelValuesPrint(model) == prepared)
                began = false;
            throw;
        }
        FinishTransientRun(model, run, host, plan);
        cleanup.MarkFinished();
    });
}

namespace {

// The clean-up of a solar flux run on every path out of its scope: the
// calculation's work arrays are freed; a run that was not marked finished
// (an error or Esc) also frees the property tables and sets the calculation
// time back one step.
class SolarFluxRunCleanup {
  public:
    SolarFluxRunCleanup(ModelStore& model, RunState& run) : model_(model), run_(run) {}
    ~SolarFluxRunCleanup()
    {
        if (!finished_) {
            FreePropertyTables(run_.functions);
            run_.calcTime -= model_.timeStep;
        }
        FreeWorkArrays(run_, WorkGroup::Calculation);
    }
    SolarFluxRunCleanup(const SolarFluxRunCleanup&) = delete;
    SolarFluxRunCleanup& operator=(const SolarFluxRunCleanup&) = delete;
    void MarkFinished() { finished_ = true; }

  private:
    ModelStore& model_;
    RunState& run_;
    bool finished_ = false;
};

} // namespace

WorkOutcome RunSolarFluxWindow(ModelStore& model, RunState& run, EngineHost& host)
{
    // Declared before the run so that its clean-up follows the outcome on
    // every path.
    SolarFluxRunCleanup cleanup(model, run);
    return common::RunCalculationGuarded<EngineError>([&host, &model, &run, &cleanup](bool& began) {
        RunSolarFluxCalculation(model, run, host, began);
        cleanup.MarkFinished();
    });
}

namespace {

// A grid interval without a finite positive length is refused before any
// question or run.
bool GridLengthsRefused(ModelStore& model, EngineHost& host)
{
    const std::optional<GridLengthFault> fault = FindGridLengthFault(model);
    if (!fault)
        return false;
    ShowCalcErrorMessage(host, GridLengthError(model, *fault));
    return true;
}

} // namespace

CalcResult RunCalcSolarFluxes(ModelStore& model, RunState& run, UndoHistory& history, EngineHost& host)
{
    if (model.dataFilePath.empty())
        return CalcResult::NotStarted;
    if (GridLengthsRefused(model, host))
        return CalcResult::Failed;
    WorkOutcome outcome;
    if (HasRadiatingColours(model)) {
        outcome = PrepareViewFactorFile(model, run, host);
        if (outcome.Escaped()) {
            FinishCalcCommand(model, history, host, outcome);
            return CalcResult::NotStarted;
        }
    }
    if (!outcome.HasError())
        outcome = RunSolarFluxDialog(model, run, host);
    FinishCalcCommand(model, history, host, outcome);
    return common::ResultOf(outcome);
}

WorkOutcome RunProgressWork(ModelStore& model, RunState& run, EngineHost& host, ProgressWindow window)
{
    switch (window) {
    case ProgressWindow::Calculation:
        return RunCalculationWindow(model, run, host);
    case ProgressWindow::ViewFactors:
        return RunViewFactorWindow(model, run, host);
    case ProgressWindow::SolarFluxes:
        return RunSolarFluxWindow(model, run, host);
    }
    return WorkOutcome::Aborted();
}

namespace {

WorkOutcome RunInProgressWindow(ModelStore& model, RunState& run, EngineHost& host, ProgressWindow window)
{
    return host.RunProgressWindow(window, model, run, [&model, &run, &host, window] {
        return RunProgressWork(model, run, host, window);
    });
}

} // namespace

WorkOutcome RunCalculationDialog(ModelStore& model, RunState& run, EngineHost& host)
{
    return RunInProgressWindow(model, run, host, ProgressWindow::Calculation);
}
WorkOutcome RunViewFactorDialog(ModelStore& model, RunState& run, EngineHost& host)
{
    return RunInProgressWindow(model, run, host, ProgressWindow::ViewFactors);
}
WorkOutcome RunSolarFluxDialog(ModelStore& model, RunState& run, EngineHost& host)
{
    return RunInProgressWindow(model, run, host, ProgressWindow::SolarFluxes);
}

WorkOutcome PrepareViewFactorFile(ModelStore& model, RunState& run, EngineHost& host)
{
    // The file is offered only when it was computed for the cavity faces the
    // model has now, in Gelmar's layout (or does not say what for, as files
    // written before the record came): factors of other faces would leave
    // faces without their partners, and a face line of another layout reads
    // shifted, and the run would end as if nothing were amiss. Otherwise
    // they are computed anew without a question.
    if (kernels::CalculationTakesViewFactorFile(FitOfViewFactorFile(model, run))) {
        const MessageAnswer answer =
            host.MessageBox("Recalculate view factors ?", MessageStyle::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return WorkOutcome::Aborted();
        if (answer != MessageAnswer::Yes)
            return WorkOutcome::Done();
    }
    // Esc in the view-factor window ends Calc System: the run would find no
    // view factors (or stale ones) to read.
    return RunViewFactorDialog(model, run, host);
}

CalcResult RunCalcSystem(ModelStore& model, RunState& run, UndoHistory& history, EngineHost& host)
{
    if (model.dataFilePath.empty())
        return CalcResult::NotStarted;
    if (GridLengthsRefused(model, host))
        return CalcResult::Failed;
    if (IsMinimumGrid(model) &&
        host.MessageBox(
            "Current grid is minimum grid.\nConsider grid refinement.\n\nContinue calculation ?",
            MessageStyle::YesNo) != MessageAnswer::Yes)
        return CalcResult::NotStarted;
    WorkOutcome outcome;
    if (HasRadiatingColours(model)) {
        // A run that would be refused computes no view factors first.
        outcome = RunGuarded([&model, &host] { CheckDeterminedTemperatures(model, host); });
        if (outcome.Normal())
            outcome = PrepareViewFactorFile(model, run, host);
        if (outcome.Escaped()) {
            FinishCalcCommand(model, history, host, outcome);
            return CalcResult::NotStarted;
        }
    }
    if (!outcome.HasError())
        outcome = RunCalculationDialog(model, run, host);
    FinishCalcCommand(model, history, host, outcome);
    if (outcome.Normal() && !run.work.solution.empty())
        host.ShowStepTemperatures();
    // A run that ended short of its criteria says so: its results are not
    // what was asked.
    if (outcome.Normal())
        if (const std::string unmet = UnmetCriteriaMessage(model, run); !unmet.empty())
            host.MessageBox(unmet, MessageStyle::Ok);
    return common::ResultOf(outcome);
}

} // namespace gelmar
