// The time loop of the transient calculation.
#include "gelmar/model/calc/TransientRun.h"

#include "common/core/MemoryNeeds.h"
#include "common/core/TempFiles.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/calc/RunFileSpace.h"
#include "gelmar/model/calc/SolarRun.h"
#include "gelmar/model/calc/Solver.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/calc/SystemCheck.h"
#include "gelmar/model/controls/Controls.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/solar/SolarFlux.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"
#include "platform/core/FileAccess.h"

#include <cstdio>
#include <optional>
#include <string>
#include <filesystem>
#include <system_error>

namespace gelmar {

namespace {

bool IsFrequencyStep(ModelStore& model, long long t, int frequency)
{
    const long long step = model.timeStep;
    return t >= 0 && (t / step) % std::max(1, frequency) == 0;
}

} // namespace

int CyclesPerStep(ModelStore& model, bool temperatureDependent)
{
    const bool nonLinearRadiation = model.linearRadiation == 0 && HasRadiatingColours(model);
    const bool rules = model.recalcCen != 0 && HasRuleColours(model);
    return temperatureDependent || nonLinearRadiation || rules ? std::max(1, model.cycles) : 1;
}

void StartRun(const ModelStore& model, RunState& run)
{
    CheckGridLengths(model);
    run.step = 0;
    run.solar.skyRays.Seed(1);
    FreeAllWorkArrays(run);
    // No report row yet: a run that fails before its first keeps the
    // earlier report.
    run.work.reportFill = 0;
    run.keptReportFile.clear();
    run.reportRecordFailed = false;
}

RunPlan PrepareTransientRun(ModelStore& model, RunState& run, EngineHost& host)
{
    ModelStore& m = model;
    StartRun(m, run);
    // The step files this run writes record the model as it is now; the
    // earlier ones stay until it writes its first, so that a run that fails
    // or is stopped before loses none of them.
    BindStepFilesToModel(model, run);
    run.earlierStepFilesPending = true;
    CheckVentilationFlows(model);
    FindSolarFunctions(model, run, true);
    ResolveFunctionReferences(model, run.functions);
    CollectFunctionFiles(model, run.functions);
    LoadPropertyTables(model, run.functions);
    PrepareVentilationNetwork(model, run.network);
    // The raster and the node numbers are made only when both fit.
    common::RequireMemory<EngineError>(common::BlockGridArrayBytes(m.axes[0].n, m.axes[1].n, m.axes[2].n));
    RasteriseBlocks(model, run);
    PrepareConductivities(model, run);
    BuildSiteRotation(model, run.sun);

    BuildNodeNumbering(model, run, host);
    SetSolarRunInputs(model, run);
    LoadViewFactors(model, run, host);
    CollectSolarZones(model, run);
    host.ShowNodeCount(run.work.gridNodeCount);
    BuildMatrixPattern(model, run, host);
    CheckSolarContacts(model, run.solar);
    // The run's files are held against the disk once the sunlit nodes are
    // known; their file is written with the first step's results, once the
    // system of the steady start has been accepted.
    PrepareSolarSurfaces(
        model, run, host, true,
        [&model, &run, &host] { CheckRunFilesFitDisk(model, run, host, RunKind::Transient); }, false);
    EvaluateControls(model, run);
    SizeOutputBuffer(model, run);

    // Whether a material depends on temperature is decided here, once: the
    // solver and the cycle count use this answer for the whole run.
    RunPlan plan;
    plan.ventilated = HasVentilationFlows(model);
    run.temperatureDependent = !plan.ventilated && HasTemperatureDependentMaterials(model, run.functions);
    plan.cycles = plan.ventilated ? kVentilationCycleLimit : CyclesPerStep(model, run.temperatureDependent);
    plan.recompute = HasRuleColours(model) ? m.recalcCen : 0;

    plan.timeStep = std::max(1, m.timeStep);
    if (m.startupDuration % plan.timeStep != 0)
        m.startupDuration += plan.timeStep - m.startupDuration % plan.timeStep;
    ClearSolution(run);
    // The cleared field is no solution: the first solve starts from zero and
    // the rules do not read ranges of an earlier run.
    run.solutionValid = false;
    run.uniformPending = true;
    run.uniformFailed = false;
    run.systemAccepted = false;
    run.stepLength = 0;
    run.step = 0;
    run.unmet = {};
    plan.time = -static_cast<long long>(m.startupDuration);
    return plan;
}

bool TransientStepDue(const ModelStore& model, const RunPlan& plan)
{
    return plan.time <= model.calcDuration && !plan.diverged && !plan.unsettled;
}

void StepTransientRun(ModelStore& model, RunState& run, EngineHost& host, RunPlan& plan)
{
    ModelStore& m = model;
    const long long t = plan.time;
    const bool ventilated = plan.ventilated;
    const int n = run.step;
    run.calcTime = static_cast<std::int32_t>(t);
    host.ShowTimeStep(t, m.startupDuration, m.calcDuration);
    EvaluateColourFunctions(model, run.functions, FunctionClockOf(run), true);
    if (n > 0 && ApplyControls(model, run))
        EvaluateColourFunctions(model, run.functions, FunctionClockOf(run), false);
    ComputeZoneConvection(model, run.radiation);
    // The step's solar file is written once its system has been accepted.
    ComputeSolarFluxesForStep(model, run, host, t, n, false);

    bool settled = false;
    run.lastSolveMet = true;
    // The last cycle's coefficients were start values and held what would
    // float: a cycle with the model's own follows, which decides.
    bool held = false;
    for (int cycle = 1; (cycle <= plan.cycles || held) && !settled; ++cycle) {
        host.ShowCycle(cycle);
        if (run.solutionValid && plan.recompute != 0) {
            UpdateColourTemperatureRanges(model, run);
            ApplySurfaceRules(model, run, 1);
            ComputeZoneConvection(model, run.radiation);
        }
        if (ventilated && (n > 0 || cycle > 1)) {
            const VentilationPass network = StepVentilationNetwork(model, run, host);
            if (network == VentilationPass::Diverging) {
                plan.diverged = true;
                break;
            }
            if (network == VentilationPass::Settled && cycle > 1) {
                settled = true;
                break;
            }
        }
        AssembleSystem(model, run, host, n);
        CheckEquationsFinite(run.work, run);
        // Whether the system has one answer, before a row that no term
        // reaches takes a unit diagonal.
        held = CheckAssembledSystem(model, run, IsStartValueCycle(model, run, ventilated, plan.recompute), n > 0) > 0;
        run.work.matrix->FixZeroDiagonals();
        if (!ventilated && n > 0)
            AdvanceTimeLevel(run);
        // A field held at a start temperature is no uniform start.
        if (!run.uniformFailed && cycle == 1 && held)
            run.uniformFailed = true;
        if (!run.uniformFailed && cycle == 1) {
            settled = UniformStart(model, run);
            if (settled)
                break;
            run.uniformFailed = true;
        }
        FactoriseIncompleteCholesky(run, host);
        // With ventilation only the steady step ends on a settled field,
        // and not before the network has had its first pass.
        settled = SolveConjugateGradient(model, run, host) == 0 && (!ventilated || (n == 0 && cycle > 1)) && !held;
        CheckSolutionFinite(run.work, run);
    }
    if (n == 0)
        WriteDeferredSunlitNodesFile(model, run);
    SaveSolarFluxFile(model, run, t);
    if (plan.diverged) {
        // The step is not completed: the time stays on it.
        ReportVentilationDiverging(host, t);
        return;
    }
    // The step's last solve ended at the iteration limit short of the
    // criteria: the run says so when it ends.
    if (!run.lastSolveMet && run.unmet.steps++ == 0) {
        run.unmet.firstTime = static_cast<std::int32_t>(t);
        run.unmet.readouts = run.solver;
    }
    // A network that never settles ends the run after this step.
    plan.unsettled = ventilated && !settled;
    if (plan.unsettled)
        ReportVentilationNotSettled(host, t);

    if (ventilated || n == 0) {
        AdvanceTimeLevel(run);
        EndVentilationStep(model, run);
    }
    UpdateColourTemperatureRanges(model, run);
    ComputeColourHeatFlows(model, run, host);
    CheckColourResultsFinite(m, run);
    host.ShowStepTemperatures();
    if (m.saveResults && IsFrequencyStep(model, t, m.saveFrequency)) {
        WriteSolutionFile(model, run);
        if (HasRadiatingColours(model))
            WriteFluxFile(model, run);
    }
    if (HasReportItems(model) && IsFrequencyStep(model, t, m.reportFrequency))
        FormatReportRow(model, run);
    if (!ventilated && n == 0)
        plan.cycles = 1;
    plan.time = t + plan.timeStep;
    run.step = n + 1;
    run.stepLength = plan.timeStep;
}

void FinishTransientRun(ModelStore& model, RunState& run, EngineHost& host, const RunPlan& plan)
{
    // A run that wrote no step file ends with none of the earlier ones.
    RemoveEarlierStepFiles(run.workFolder, run.earlierStepFilesPending);
    // The time of the last step computed: a diverged step stays on its own.
    run.calcTime = static_cast<std::int32_t>(plan.diverged ? plan.time : plan.time - plan.timeStep);

    // In the run's working folder: never a file of the folder a dialog showed last.
    run.workFolder.Remove("view.tmp");
    if (HasReportItems(model))
        WriteReportOutputFile(model, run, host);
    FreeVentilationMatrix(run.network);
    FreePropertyTables(run.functions);
    FreeFunctionFileData(run.functions);
}

void RunTransientCalculation(ModelStore& model, RunState& run, EngineHost& host)
{
    RunPlan plan = PrepareTransientRun(model, run, host);
    while (TransientStepDue(model, plan))
        StepTransientRun(model, run, host, plan);
    FinishTransientRun(model, run, host, plan);
}

std::string UnmetCriteriaMessage(const ModelStore& model, const RunState& run)
{
    const RunState::UnmetCriteria& u = run.unmet;
    if (u.steps == 0)
        return {};
    const kernels::SolverState& s = u.readouts;
    char text[512];
    std::snprintf(text, sizeof text,
                  // A line of its own for the first step's time, so that a
                  // message box never wraps it inside "at 0 s:".
                  "Stopping criteria not met within %d iterations in %d time step(s),\nthe first at %d s:\n"
                  "max dT %g \xC2\xB0"
                  "C, obj. div. %g %%, node div. %g %% "
                  "(criteria %g \xC2\xB0"
                  "C, %g %%, %g %%).",
                  model.iterations, u.steps, u.firstTime, double(s.largestChange), double(s.objectDivergence),
                  double(s.nodeDivergence), double(model.maxDeltaT), double(model.maxObjectDivergence),
                  double(model.maxNodeDivergence));
    return text;
}

TransientRunCleanup::~TransientRunCleanup()
{
    if (!finished_) {
        // The earlier step files stay when the run wrote none of its own.
        run_.earlierStepFilesPending = false;
        // A failure while writing the report of a failed run must not replace
        // the first error, nor leave a destructor by an exception; without a
        // row of results the earlier report stays as it was.
        try {
            if (HasReportItems(model_) && ReportBufferFill(run_.work) > 0)
                WriteReportOutputFile(model_, run_, host_);
        } catch (...) {
        }
        FreeVentilationMatrix(run_.network);
        FreePropertyTables(run_.functions);
        FreeFunctionFileData(run_.functions);
        run_.calcTime -= model_.timeStep;
        // The field of a step cut short is no result: what the run finished
        // is in its step files.
        run_.solutionValid = false;
        run_.fluxesValid = false;
    }
    FreeWorkArrays(run_, WorkGroup::Calculation);
}

} // namespace gelmar
