// The calculation sequence: the arrays of one calculation are locals of the
// run, so that they are freed however it ends.
#include "parven/model/calc/CalcSystem.h"

#include "common/core/NumberText.h"
#include "common/kernels/FiniteValues.h"
#include "common/kernels/SolverReadouts.h"
#include "common/kernels/VectorOps.h"
#include "common/kernels/ViewFactorZone.h"
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/ColourResults.h"
#include "parven/model/calc/Cycles.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/calc/SystemCheck.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/files/ModelFingerprint.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/mesh/FillGrid.h"
#include "parven/model/mesh/FitGrid.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/radiation/SurfaceRules.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/values/CornerSmoothing.h"
#include "platform/core/Memory.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <type_traits>

namespace parven {

namespace {

// The memory a calculation takes per node at most: the matrix and its
// factor, the solver's vectors and the result arrays (the peak measured over
// a whole run stays below it); a grid of more nodes than the memory left
// holds is refused before the equations are set up.
constexpr std::uint64_t kBytesPerNode = 256;

// How the heat balance judges a node: temperature differences below 1e-10 K
// are no flow, and a node's own term (its boundary and sources) counts only
// where heat flows between it and its neighbours. A model whose every node
// takes one temperature (its only boundary temperature) then balances,
// instead of being judged on what rounding leaves of flows that are none.
kernels::HeatBalanceRule BalanceRule()
{
    return {1e-10, true};
}

// One solve from the present temperatures (from 0 without a result); the
// read-outs go to the host at every step and once after the last.
void SolveConjugateGradients(const ShapeModel& m, EquationSystem& sys, CalcArrays& calc, EngineHost& host)
{
    // A start farther off than zeros (a damaged or foreign solution file)
    // would end in finite but wrong values: the solve starts cold instead.
    if (!calc.resultsPresent || kernels::StartWorseThanNone(*sys.matrix, sys.rhs, calc.temperature)) {
        std::fill(calc.temperature.begin(), calc.temperature.end(), 0.0);
        calc.readouts.largestChange = 0;
        calc.resultsPresent = true;
    }
    const ModelSettings& s = m.settings;
    const kernels::SolverLimits limits{s.iter, s.mxdt, s.mxod, s.mxnd};
    kernels::SolverHooks hooks;
    hooks.esc = kernels::EscCheckOf(host);
    hooks.balanceRule = BalanceRule();
    kernels::SolveShowingReadouts(*sys.matrix, sys.factor, sys.rhs.data(), calc.temperature.data(), sys.work,
                                  sys.solver, limits, hooks, calc.readouts, host);
}

// The stop test of the solver on its last read-outs: every one below its
// criterion.
bool SolveMetCriteria(const ShapeModel& m, const common::SolverReadouts& r)
{
    const ModelSettings& s = m.settings;
    return r.largestChange < s.mxdt && r.objectDivergence < s.mxod && r.nodeDivergence < s.mxnd;
}

// The boundary flow of every node from a balance of the final temperatures.
void BalanceFinalTemperatures(EquationSystem& sys, CalcArrays& calc, EngineHost& host)
{
    calc.boundaryFlows.assign(calc.temperature.size(), 0.0);
    kernels::ComputeHeatBalance(*sys.matrix, sys.rhs.data(), calc.temperature.data(), calc.boundaryFlows.data(),
                                BalanceRule(), kernels::EscCheckOf(host), &sys.work.team);
}

// Calc View Factors before the set-up: the zones, their node numbers, air
// terms and partner counts, and the air node of every cavity colour.
void PrepareZones(const ShapeModel& m, const CalcMesh& grid, const ZoneSet* computed, ZoneSet& zones,
                  CalcArrays& calc, EngineHost& host, int threads)
{
    zones = computed ? *computed : ComputeViewFactors(m, grid, host, threads);
    if (computed) {
        long long pairs = 0;
        for (const RadiationZone& zone : zones.zones)
            if (zone.kind != BC_FRE_S)
                pairs += static_cast<long long>(kernels::PackedSize(zone.faces.size()));
        host.ShowViewFactorCount(pairs);
    }
    CountElementNodes(zones, calc.gridNodeCount);
    UpdateCavityAirCouplings(m, zones);
    if (HasRadiatingColours(m))
        CountRadiationPartners(zones, host);
    calc.nodeCount = zones.nodeCount;
    FindAirNodes(m, zones, calc);
}

// The surface rules of a cycle, from the colours' temperatures of the last
// solve when there is one; true when they changed a colour's values, which
// then reach the tables, the views and the zones' air terms.
bool ApplyRulesOfCycle(ShapeModel& m, const MeshState& mesh, const CalcMesh& grid, ZoneSet* zones,
                       const CalcArrays& calc, EngineHost& host)
{
    if (!HasLongWaveColours(m) || m.settings.ccen != 1)
        return false;
    if (calc.resultsPresent)
        ComputeColourTemperatures(m, grid, calc.temperature);
    if (!ApplySurfaceRules(m, mesh, calc.resultsPresent))
        return false;
    host.RefillTables();
    host.UpdateAllViews();
    if (zones)
        UpdateCavityAirCouplings(m, *zones);
    return true;
}

// After the cycles: the cavities' air temperatures, the surface fluxes, the
// boundary flows and the result files, and the results into the run state.
// The files record the model as the run leaves it, with the values it gave
// the colours.
void FinishCalculation(ShapeModel& m, const MeshState& mesh, const FittedMesh& grid, const ZoneSet* zones,
                       EquationSystem& sys, CalcArrays& calc, RunState& run, EngineHost& host, int lastCycle)
{
    UpdateFreeSurfaceTemperatures(m, calc);
    const std::string fingerprint = CalculatedModelFingerprint(m);
    if (zones && HasRadiatingColours(m)) {
        ComputeHeatFlows(m, grid, *zones, calc);
        WriteFluxFile(m, calc, fingerprint);
    }
    BalanceFinalTemperatures(sys, calc, host);
    if (!kernels::AllFiniteAsFloat(calc.boundaryFlows) || !kernels::AllFiniteAsFloat(calc.temperature))
        throw EngineError::NotFinite(ErrorCode::NotFiniteResults, lastCycle);
    {
        // The heat of sources and fixed nodes is theirs, no colour's; a fixed
        // surface node takes its colour's heat from the surface terms.
        std::vector<double> flows = calc.boundaryFlows;
        std::vector<double> own(flows.size(), 0.0);
        AddHeatOfSourcesAndFixedNodes(m, grid, sys, calc.temperature, own);
        ComputeColourFlows(m, grid, flows, own, ComputeFixedCornerFlows(m, grid, sys, calc.temperature));
    }
    // The colours' flows are floats: sums beyond their range stop the run.
    for (const ColourRecord& c : m.colours)
        if (!common::FiniteAsFloat(c.flowIn) || !common::FiniteAsFloat(c.flowOut))
            throw EngineError::NotFinite(ErrorCode::NotFiniteResults, lastCycle);
    CopyResultsToGrid(m, mesh, calc.temperature);
    WriteSolutionFile(m, grid, calc, fingerprint);
    run.nodeTemperatures = std::move(calc.temperature);
    run.nodeFluxes = std::move(calc.flux);
    run.readouts = calc.readouts;
    run.colourFactors.clear();
    run.colourArea.fill(0.0f);
    if (zones) {
        run.colourFactors = zones->colourFactors;
        run.colourArea = zones->colourArea;
    }
    run.resultsPresent = true;
    run.nodeStamp = mesh.nodes.stamp;
    run.vertexValuesCurrent = false;
}

// `began` is set once the model has passed the checks that can refuse it.
// The check of the system in a cycle can refuse it too: where that is the
// first check made on the model's own equations and the run has changed
// nothing of the model before it (no surface rule of a cycle changed a
// colour), the refusal leaves the colours as they were and counts as one
// before the calculation began.
void CalculateCycles(ShapeModel& m, const MeshState& mesh, const ZoneSet* computed, RunState& run,
                     EngineHost& host, int threads, bool& began)
{
    // A simple surface's rule gives its coefficient before anything reads
    // it, whatever the cycles apply: a file with a rule and hglo 0 runs at
    // the rule's value. The model keeps it, however the run ends.
    bool rulesChanged = ApplySimpleSurfaceRules(m);
    if (rulesChanged) {
        run.rulesChangedColours = true;
        host.RefillTables();
        host.UpdateAllViews();
    }
    const FittedMesh grid(mesh);
    EquationSystem sys;
    CalcArrays calc;
    calc.workFolder = run.workFolder;
    const bool withZones = HasViewFactorColours(m);
    ZoneSet zones;
    calc.nodeCount = calc.gridNodeCount = grid.NodeCount();
    if (withZones)
        PrepareZones(m, grid, computed, zones, calc, host, threads);
    if (std::uint64_t(calc.nodeCount) * kBytesPerNode > platform::AvailableMemory())
        throw EngineError::Memory();
    SetUpEquationSystem(m, grid, sys, host, threads, withZones ? &zones : nullptr);
    RequireDeterminedTemperatures(m, mesh, grid, sys, withZones ? &zones : nullptr, calc.nodeCount);
    began = true;
    host.ShowNodeCount(calc.nodeCount);
    // Any earlier solution of this grid gives the start values; the colours
    // take its results only when it is this model's.
    calc.temperature.assign(std::size_t(calc.nodeCount), 0.0);
    const auto coloursBefore = m.colours;
    ReadSolutionFile(m, calc, CalculatedModelFingerprint(m));
    // A check of the system has passed on the model's own equations, or a
    // cycle's surface rules changed a colour: a refusal then stops a run.
    bool decided = false;

    bool cycleTest = false;
    // With one cycle there is no criterion between cycles to meet.
    const int cycles = CalculationCycleCount(m);
    bool cyclesMet = cycles == 1;
    int lastCycle = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        lastCycle = cycle;
        if (calc.resultsPresent) {
            SavePreviousTemperatures(calc);
            cycleTest = true;
        }
        host.ShowCycle(cycle);
        if (ApplyRulesOfCycle(m, mesh, grid, withZones ? &zones : nullptr, calc, host))
            rulesChanged = decided = true;
        const bool startValues = CycleHasStartValues(m, calc.resultsPresent, withZones, cycle, cycles);
        const ZoneTemperatures zt{zones, calc.temperature, calc.resultsPresent};
        const int dropped = AssembleSystem(m, grid, sys, host, withZones ? &zt : nullptr);
        // The model's values and result files are single precision: a value
        // beyond that range stops the run before a result file takes it.
        if (!kernels::EquationsFiniteAsFloat(sys.matrix.get(), sys.rhs))
            throw EngineError::NotFinite(ErrorCode::NotFiniteAssembly, cycle);
        try {
            RequireSolvableSystem(m, grid, sys, withZones ? &zones : nullptr, dropped, startValues);
        } catch (const EngineError&) {
            if (!decided) {
                m.colours = coloursBefore;
                began = false;
            }
            throw;
        }
        decided = decided || !startValues;
        sys.matrix->FixZeroDiagonals();
        sys.factor.Factorise(*sys.matrix, kernels::EscCheckOf(host), &sys.work.team);
        SolveConjugateGradients(m, sys, calc, host);
        if (!kernels::AllFiniteAsFloat(calc.temperature))
            throw EngineError::NotFinite(ErrorCode::NotFiniteSolve, cycle);
        if (cycleTest && CheckCycleConvergence(m, calc, host)) {
            cyclesMet = true;
            break;
        }
    }
    const Convergence convergence = !SolveMetCriteria(m, calc.readouts) ? Convergence::SolveCriteria
                                    : !cyclesMet                        ? Convergence::CycleLimit
                                                                        : Convergence::Met;
    // The factor and the solver's vectors are done with: freed before the
    // results make arrays of their own, so that those do not add to the
    // memory the solve needed.
    sys.factor = kernels::IncompleteCholeskyFactor{};
    for (auto* v : {&sys.work.r, &sys.work.z, &sys.work.p})
        std::remove_reference_t<decltype(*v)>().swap(*v);
    FinishCalculation(m, mesh, grid, withZones ? &zones : nullptr, sys, calc, run, host, lastCycle);
    run.rulesChangedColours = rulesChanged;
    run.convergence = convergence;
}

} // namespace

int CalculationCycleCount(const ShapeModel& m)
{
    if ((HasRadiatingColours(m) && m.settings.linr == 0) || (HasLongWaveColours(m) && m.settings.ccen == 1))
        return m.settings.cycl;
    return 1;
}

WorkOutcome EnsureFitGrid(ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    if (mesh.fillStage < 1)
        if (WorkOutcome o = FillBlocks(m, mesh, host); !o.Normal())
            return o;
    if (mesh.fillStage < 2)
        if (WorkOutcome o = FillGridFromBlocks(m, mesh, host); !o.Normal())
            return o;
    if (mesh.fillStage < 3)
        return FitGrid(m, mesh, host);
    return {};
}

WorkOutcome RunCalculation(ShapeModel& m, const MeshState& mesh, RunState& run, EngineHost& host, int threads)
{
    return common::RunCalculationGuarded<EngineError>(
        [&](bool& began) { CalculateCycles(m, mesh, nullptr, run, host, threads, began); });
}

WorkOutcome RunCalculation(ShapeModel& m, const MeshState& mesh, const ZoneSet& zones, RunState& run,
                           EngineHost& host, int threads)
{
    return common::RunCalculationGuarded<EngineError>(
        [&](bool& began) { CalculateCycles(m, mesh, &zones, run, host, threads, began); });
}

WorkOutcome RunViewFactors(const ShapeModel& m, const MeshState& mesh, ZoneSet& zones, RunState& run,
                           EngineHost& host, int threads)
{
    zones = ZoneSet{};
    ZoneSet made;
    const WorkOutcome outcome = common::RunGuarded<EngineError>([&] {
        const FittedMesh grid(mesh);
        made = ComputeViewFactors(m, grid, host, threads);
    });
    if (!outcome.Normal())
        return outcome;
    zones = std::move(made);
    run.colourFactors = zones.colourFactors;
    run.colourArea = zones.colourArea;
    return outcome;
}

bool ReadEarlierResults(ShapeModel& m, const MeshState& mesh, RunState& run)
{
    if (mesh.fillStage < 3 || HasViewFactorColours(m))
        return false;
    const FittedMesh grid(mesh);
    CalcArrays calc;
    calc.workFolder = run.workFolder;
    calc.nodeCount = calc.gridNodeCount = grid.NodeCount();
    calc.temperature.assign(std::size_t(calc.nodeCount), 0.0);
    const std::string fingerprint = CalculatedModelFingerprint(m);
    if (calc.nodeCount <= 0 || ReadSolutionFile(m, calc, fingerprint) != SolutionRead::Results)
        return false;
    ReadFluxFile(m, calc, fingerprint);
    // Without a flux file there are no node fluxes, as after a calculation.
    if (std::all_of(calc.flux.begin(), calc.flux.end(), [](float f) { return f == 0.0f; }))
        calc.flux.clear();
    CopyResultsToGrid(m, mesh, calc.temperature);
    run.nodeTemperatures = std::move(calc.temperature);
    run.nodeFluxes = std::move(calc.flux);
    run.readouts = calc.readouts;
    run.resultsPresent = true;
    run.nodeStamp = mesh.nodes.stamp;
    run.vertexValuesCurrent = false;
    return true;
}

CalcResult RunCalcSystem(ShapeModel& m, MeshState& mesh, RunState& run, UndoHistory& history, EngineHost& host)
{
    if (m.dataFilePath.empty())
        return CalcResult::NotStarted;
    WorkOutcome outcome = EnsureFitGrid(m, mesh, host);
    ZoneSet zones;
    if (outcome.Normal() && HasViewFactorColours(m))
        outcome = RunViewFactors(m, mesh, zones, run, host);
    if (outcome.Normal() && !mesh.unplacedBlocks.empty())
        host.MessageBox(UnplacedBlocksText(mesh.unplacedBlocks), MessageStyle::Ok);
    if (outcome.Normal())
        outcome = RunCalculation(m, mesh, zones, run, host);
    // A fit that failed on a cell has said so already.
    if (outcome.error && outcome.error->Code() != ErrorCode::FitGrid)
        host.MessageBox(outcome.error->Message(), MessageStyle::Ok);
    if (outcome.Normal() && run.convergence != Convergence::Met)
        host.MessageBox(NotConvergedText(m, run), MessageStyle::Ok);
    if (history.RestartAfterCalculation(outcome.RefusedBeforeCalculation()))
        SaveUndoRecord(history, m, kUndoBaseline, 0, 0, host);
    return common::ResultOf(outcome);
}

std::string NotConvergedText(const ShapeModel& m, const RunState& run)
{
    const ModelSettings& s = m.settings;
    const common::SolverReadouts& r = run.readouts;
    char text[600];
    switch (run.convergence) {
    case Convergence::Met:
        return {};
    case Convergence::SolveCriteria:
        std::snprintf(text, sizeof text,
                      "The calculation did not converge: its solve ended after %d iterations (limit %d) "
                      "with a largest temperature change of %g °C (criterion %g °C), an object divergence of "
                      "%g %% (criterion %g %%) and a node divergence of %g %% (criterion %g %%). "
                      "The results do not meet the calculation parameters.",
                      std::max(r.steps - 1, 0), s.iter, double(r.largestChange), double(s.mxdt),
                      double(r.objectDivergence), double(s.mxod), double(r.nodeDivergence), double(s.mxnd));
        break;
    case Convergence::CycleLimit:
        std::snprintf(text, sizeof text,
                      "The calculation did not converge: it stopped at its limit of %d iteration cycles "
                      "with a temperature difference between cycles of %g °C (criterion %g °C). "
                      "The results do not meet the calculation parameters.",
                      s.cycl, double(r.cycleChange), double(s.mxdc));
        break;
    }
    return text;
}

} // namespace parven
