// The calculation window's work and the Calc System command.
#include "dralo/model/calc/CalcSystem.h"

#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/FiniteChecks.h"
#include "dralo/model/calc/HeatFlows.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/calc/SystemCheck.h"
#include "dralo/model/check/ModelCheck.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/mesh/MeshBuild.h"
#include "dralo/model/mesh/MeshFile.h"
#include "dralo/model/mesh/SolveOrder.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/EngineHost.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace dralo {

namespace {

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b);

// The mesh steps, ending with "tmp.tri"; their arrays go when they end.
void Triangulate(BitmapModel& m, const common::RunFolder& workFolder, EngineHost& host)
{
    CheckCalculationModel(m, host);
    MeshBuild build;
    BuildMesh(m, build, host);
    WriteMeshFile(m, build.contours, build.triangles, workFolder);
}

// The air temperatures a later run reads as this one leaves them.
std::vector<std::pair<int, float>> HeldAirTemperatures(const BitmapModel& m)
{
    std::vector<std::pair<int, float>> held;
    for (int n = 0; n < kColourCount; ++n)
        if (ReadsHeldAirTemperature(m, m.colours[static_cast<std::size_t>(n)]))
            held.emplace_back(n, m.colours[static_cast<std::size_t>(n)].tair);
    return held;
}

// The values of a colour that its data file holds, which the rules of a run
// may change.
auto FileValues(const ColourRecord& c)
{
    return std::tie(c.name, c.type, c.rule, c.lamb, c.epsi, c.temp, c.hglo, c.flux, c.tair, c.hcon, c.qcon,
                    c.trad, c.con1, c.con2, c.con3, c.tric);
}

bool SameFileValues(const std::array<ColourRecord, kColourCount>& a,
                    const std::array<ColourRecord, kColourCount>& b)
{
    for (std::size_t n = 0; n < a.size(); ++n)
        if (FileValues(a[n]) != FileValues(b[n]))
            return false;
    return true;
}

// `began` is set once the model has passed the checks that can refuse it
// (the model check and the mesh), and taken back when the first cycle's
// system refuses a model whose values the run has not changed.
void Calculate(BitmapModel& m, RunState& run, EngineHost& host, bool triangulate, bool& began)
{
    const std::vector<std::pair<int, float>> heldAir = HeldAirTemperatures(m);
    const std::array<ColourRecord, kColourCount> coloursBefore = m.colours;
    FreeWorkArrays(run);
    m.lastCalc = {};
    const bool recalculate = RecalculatesRules(m);
    const int cycles = CalculationCycleCount(m);

    // A surface rule's fixed coefficient holds before the model check marks
    // the adiabatic boundaries and the mesh is made: a colour with a rule and
    // hglo 0 in its file is no adiabatic boundary, in this run or the next.
    ApplySimpleSurfaceRules(m);
    bool meshWritten = triangulate;
    if (triangulate)
        Triangulate(m, run.workFolder, host);
    ReadMeshFile(m, run.workFolder, run.mesh);
    // The mesh file names what it was made from: one of another model (put
    // there by another run since it was written or kept) is made anew.
    if (!run.mesh.source.empty() && run.mesh.source != MeshSourceFingerprint(m)) {
        Triangulate(m, run.workFolder, host);
        meshWritten = true;
        ReadMeshFile(m, run.workFolder, run.mesh);
    }
    began = true;
    run.solveNumber = OrderMeshForSolve(run.mesh);
    host.ShowTriangleCount(static_cast<long long>(run.mesh.triangles.size()));
    BuildMeshNeighbours(run.mesh, host);
    // The mesh points are the first equations; the radiation zones' nodes
    // follow them.
    run.equations = static_cast<kernels::Index>(run.mesh.points.size());
    if (!run.mesh.zoneEdges.empty())
        ComputeViewFactors(m, run.mesh, run.radiation, run.equations, run.workFolder, host);
    host.ShowNodeCount(run.equations);

    ApplyBorderlineBcs(m, run, host);
    BuildMatrixStructure(run, host);
    ClearNodeTemperatures(run);
    ReadSolutionFile(m, run);

    const CavityBoundaryNodes nodes = MeshCavityNodes(run);
    const bool linear = !HasRadiatingColours(m) || m.calc.linr != 0;
    // Every cycle the model gives runs; the last says whether they settled:
    // one whose solve still moved a temperature by more than
    // kCycleSettledChange leaves the run at its cycle limit.
    bool rulesChanged = false;
    bool solveMet = true;
    double lastChange = std::numeric_limits<double>::infinity();
    std::vector<double> before;
    // Whether a cycle's system has decided that the model has one answer: a
    // cycle of start values that held a floating part at a start
    // temperature leaves that to the cycles after it.
    bool decided = false;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        run.cycle = cycle;
        host.ShowCycle(cycle);
        if (run.solutionAvailable) {
            if (recalculate) {
                ComputeColourTemperatureRanges(m, run);
                ComputeColourFlowDirections(m, run, host);
                if (ApplySurfaceRules(m, true, &nodes)) {
                    rulesChanged = true;
                    run.solutionAvailable = true;
                    host.RefillRuleTables();
                }
            } else if (cycle == 1) {
                ApplySurfaceRules(m, false);
            }
        } else {
            ApplySurfaceRules(m, false);
        }
        // Non-linear radiation from the solution's temperatures once there is
        // one; the air couplings follow the rules' coefficients.
        UpdateViewFactors(m, run.mesh, run.radiation,
                          !linear && run.solutionAvailable ? run.temperature : std::vector<double>());
        AssembleCoefficients(m, run, host);
        CheckEquationsFinite(run);
        // Coefficients that are start values (the linear radiation of a
        // non-linear run, rules without temperatures) do not decide while a
        // cycle with temperatures follows.
        const bool startValues = !run.solutionAvailable && (!linear || recalculate) && cycle < cycles;
        kernels::Index heldRows = 0;
        try {
            heldRows = PrepareCycleSystem(m, run, startValues);
        } catch (const EngineError&) {
            // Refused by the first system that decides, the run leaves no
            // file of its own (not even the mesh), and a model whose values
            // it has not changed was refused before its calculation began.
            if (!decided) {
                if (meshWritten)
                    run.workFolder.Remove(kMeshFileName);
                if (SameFileValues(m.colours, coloursBefore))
                    began = false;
            }
            throw;
        }
        decided = decided || heldRows == 0;
        FactorIncompleteCholesky(run, host);
        // How far the solve moves the temperatures says only whether the
        // cycles settled: a single cycle keeps no copy of them.
        const bool compare = run.solutionAvailable && cycles > 1;
        if (compare)
            before = run.temperature;
        solveMet = RunConjugateGradient(m, run, host);
        CheckSolutionFinite(run);
        lastChange =
            compare ? LargestDifference(before, run.temperature) : std::numeric_limits<double>::infinity();
    }

    if (rulesChanged) {
        // The recalculated values belong to the model, which the user saves.
        host.SetModified(true);
    }
    CalcConvergence& c = m.lastCalc;
    c = {};
    c.calculated = true;
    c.cycles = cycles;
    c.cycleLimit = cycles > 1 && lastChange > kCycleSettledChange;
    c.iterationLimit = !solveMet;
    c.largestChange = run.readouts.largestChange;
    c.objectDivergence = run.readouts.objectDivergence;
    c.nodeDivergence = run.readouts.nodeDivergence;
    // The factor and the solver's vectors go before the boundary flows add
    // their own; the boundary flows are the system's last use: it goes
    // before the flow function's arrays are made.
    FreeSolverArrays(run);
    std::vector<double>().swap(before);
    ComputeColourFlowDirections(m, run, host);
    WriteSolutionFile(m, run);
    // Like the recalculated rule values, an air temperature the next run
    // reads belongs to the model, which the user saves with it: its results
    // record the model as it now stands.
    if (HeldAirTemperatures(m) != heldAir)
        host.SetModified(true);
    ComputeBoundaryFlows(m, run, host);
    FreeSystemArrays(run);
    WriteFlowFile(m, run, host);
    WriteFluxFile(m, run, host);
}

double LargestDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

} // namespace

int CalculationCycleCount(const BitmapModel& m)
{
    const int linear = HasRadiatingColours(m) ? m.calc.linr : 1;
    if (linear == 0 || (HasLongWaveColours(m) && m.calc.ccen != 0))
        return m.calc.cycl;
    return 1;
}

std::string NotConvergedText(const BitmapModel& m)
{
    const CalcConvergence& c = m.lastCalc;
    if (!c.calculated || (!c.iterationLimit && !c.cycleLimit))
        return {};
    char text[400];
    std::string out = "The calculation did not converge:";
    if (c.iterationLimit) {
        std::snprintf(
            text, sizeof text,
            " the iteration limit (%d) was reached at max dT %.3g K, object divergence %.3g %%, node "
            "divergence %.3g %% (criteria %g K, %g %%, %g %%).",
            m.calc.iter, double(c.largestChange), double(c.objectDivergence), double(c.nodeDivergence),
            double(m.calc.mxdt), double(m.calc.mxod), double(m.calc.mxnd));
        out += text;
    }
    if (c.cycleLimit) {
        std::snprintf(text, sizeof text,
                      " the cycle limit (%d) was reached while the last cycle still moved a temperature by "
                      "more than %g K.",
                      m.calc.cycl, kCycleSettledChange);
        out += text;
    }
    return out;
}

bool MeshMayBeKept(const BitmapModel& m, const common::RunFolder& workFolder)
{
    const MeshSource source = KeptMeshSource(m, workFolder);
    return source == MeshSource::Model || source == MeshSource::Unrecorded;
}

WorkOutcome RunCalculation(BitmapModel& m, RunState& run, EngineHost& host, bool triangulate)
{
    WorkOutcome outcome = common::RunCalculationGuarded<EngineError>(
        [&](bool& began) { Calculate(m, run, host, triangulate, began); });
    // The radiation coefficients' file serves one run only, however it ended.
    run.workFolder.Remove(kViewFileName);
    // A run stopped by Esc writes no heat flows; those of an earlier run no
    // longer describe the model (the mesh may be new), so the outputs say
    // there are no results. The solution stays: the next run starts from it.
    if (outcome.Escaped())
        for (const char* name : {kFlowFileName, kFluxFileName})
            run.workFolder.Remove(name);
    FreeWorkArrays(run);
    run.cycle = 0;
    return outcome;
}

CalcResult RunCalcSystem(BitmapModel& m, RunState& run, UndoHistory& undo, EngineHost& host, bool triangulate)
{
    if (m.dataFilePath.empty())
        return CalcResult::NotStarted;
    WorkOutcome outcome = WorkOutcome::Aborted();
    host.RunCalculationWindow([&] { outcome = RunCalculation(m, run, host, triangulate); });
    if (outcome.error)
        host.MessageBox(common::MessageWithFile(*outcome.error), MessageStyle::Ok);
    else if (const std::string text = NotConvergedText(m); outcome.Normal() && !text.empty())
        host.MessageBox(text, MessageStyle::Ok);
    if (undo.RestartAfterCalculation(outcome.RefusedBeforeCalculation()))
        SaveUndoRecord(undo, m, kUndoBase, 0, 0, false, host);
    return common::ResultOf(outcome);
}

} // namespace dralo
