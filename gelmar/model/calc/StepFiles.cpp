// Solution and heat-flow files, per-colour step results and time levels.
#include "gelmar/model/calc/StepFiles.h"

#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/kernels/ResultFiles.h"
#include "platform/core/FileAccess.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/calc/SolarRun.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

namespace gelmar {

namespace {

// The functions of time at the read-back time: the current values follow
// their functions as during the run. A function file that can no longer be
// read leaves those values at their fixed numbers; the solution still shows.
void PrepareFunctionsForReadBack(ModelStore& model, RunState& run)
{
    ResolveFunctionReferences(model, run.functions);
    try {
        CollectFunctionFiles(model, run.functions);
        LoadPropertyTables(model, run.functions);
    } catch (const EngineError&) {
        FreeFunctionFileData(run.functions);
    }
    EvaluateColourFunctions(model, run.functions, FunctionClockOf(run), false);
}

std::string S(long long v)
{
    return std::to_string(v);
}

bool IsBoundaryResultColour(const ColourRecord& c)
{
    return c.type != MATERIAL && c.type != EQUIMAT;
}

kernels::CellGrid CellsOfModel(ModelStore& model, RunState& run)
{
    return {model.axes[0].n, model.axes[1].n, model.axes[2].n, run.work.cellColours};
}

kernels::NodeGrid NodesOfModel(ModelStore& model, RunState& run)
{
    return {model.axes[0].n, model.axes[1].n, model.axes[2].n, run.work.nodeIndex};
}

// "tmp" + the saved-step number + extension.
std::string StepFileNameOnly(ModelStore& model, RunState& run, const char* extension)
{
    const long long every =
        static_cast<long long>(std::max(1, model.saveFrequency)) * std::max(1, model.timeStep);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%04lld%s", "tmp", run.calcTime / every, extension);
    return buf;
}

// The path the current step's file is written to: refused without a folder.
std::string StepFileToWrite(ModelStore& model, RunState& run, const char* extension)
{
    return run.workFolder.PathToWrite(StepFileNameOnly(model, run, extension));
}

} // namespace

std::string BuildStepFileName(ModelStore& model, RunState& run, const char* extension)
{
    return run.workFolder.PathToRead(StepFileNameOnly(model, run, extension));
}

void WriteSolutionFile(ModelStore& model, RunState& run)
{
    const std::string path = StepFileToWrite(model, run, ".sol");
    RemoveEarlierStepFiles(run.workFolder, run.earlierStepFilesPending);
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(StepFileRecordLine(model, run, "sol"));
    const ModelStore& m = model;
    const WorkArrays& work = run.work;
    const kernels::SolverState& s = run.solver;
    kernels::SolutionHeader header;
    header.blocks = m.blocks.count;
    header.nodeBcs = m.nodeBcs.count;
    header.zones = ZoneCount(run);
    header.rows = work.rowCount;
    header.gridRows = work.gridNodeCount;
    header.largestChange = s.largestChange;
    header.objectDivergence = s.objectDivergence;
    header.nodeDivergence = s.nodeDivergence;
    kernels::PutSolutionHeader(w, header);
    kernels::PutGridTemperatures(w, NodesOfModel(model, run), work.solution.data(), &run.work.solverWork.team);
    for (kernels::Index n = work.gridNodeCount; n < work.rowCount; ++n)
        kernels::PutZoneTemperature(w, work.solution[n]);
    for (int c = 0; c < kColourCount; ++c) {
        double air = 0;
        if (m.colours[c].inUse && ColourAirNodeTemperature(model, run, c, air))
            kernels::PutAirTemperature(w, c, air);
    }
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[c];
        if (!r.inUse)
            continue;
        kernels::ColourExtremes e;
        e.lowest = r.resultMin;
        e.highest = r.resultMax;
        std::copy(r.working.lowestPoint, r.working.lowestPoint + 3, e.lowestPoint);
        std::copy(r.working.highestPoint, r.working.highestPoint + 3, e.highestPoint);
        kernels::PutColourExtremes(w, c, e);
    }
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[c];
        if (r.inUse && IsBoundaryResultColour(r))
            kernels::PutColourFlows(w, c, {r.resultValue1, r.resultValue2});
    }
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[n].type == 0)
            w.Line("B " + S(n) + " " + kernels::FormatShortG(m.nodeBcs[n].temperature));
    for (std::int32_t n = 0; n < m.borderBcs.count; ++n) {
        const BorderFaceBcRecord& r = m.borderBcs[n];
        if (r.type == 0 && r.colour1 >= 0 && r.colour2 >= 0)
            w.Line("F " + S(n) + " " + kernels::FormatShortG(r.temperature));
    }
    if (!w.Close())
        throw EngineError(w.Failure());
}

void WriteFluxFile(ModelStore& model, RunState& run)
{
    const std::vector<FaceHeatFlow> flows = ZoneFaceFlows(model, run);
    const std::string path = StepFileToWrite(model, run, ".flx");
    RemoveEarlierStepFiles(run.workFolder, run.earlierStepFilesPending);
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(StepFileRecordLine(model, run, "flx"));
    for (const FaceHeatFlow& f : flows)
        kernels::PutFluxLine(w, f.i, f.j, f.k, f.direction, f.density);
    if (!w.Close())
        throw EngineError(w.Failure());
}

namespace {

// The store's side of a solution file: temperatures into the solution,
// colour results into the colour records, and the B and F lines (the
// temperatures of the fixed node and border-face BCs at that step).
class StoreSink : public kernels::SolutionFileSink {
  public:
    StoreSink(ModelStore& model, RunState& run) : model(model), run(run) {}

    std::span<double> Temperatures(kernels::Index) override
    {
        if (run.work.solution.empty())
            AllocWorkArray(model, run, WorkArrayKind::Solution);
        return run.work.solution;
    }
    void AirTemperature(int colour, double t) override
    {
        ColourRecord& r = model.colours[colour];
        r.airTemperature = static_cast<float>(t);
        if (r.type == BC_FRE_S)
            r.temperature = static_cast<float>(t);
    }
    void Extremes(int colour, const kernels::ColourExtremes& e) override
    {
        ColourRecord& r = model.colours[colour];
        r.resultMin = e.lowest;
        r.resultMax = e.highest;
        std::copy(e.lowestPoint, e.lowestPoint + 3, r.working.lowestPoint);
        std::copy(e.highestPoint, e.highestPoint + 3, r.working.highestPoint);
    }
    void Flows(int colour, const kernels::ColourFlows& f) override
    {
        model.colours[colour].resultValue1 = f.in;
        model.colours[colour].resultValue2 = f.out;
    }
    bool ExtraLine(int key, const char* p) override
    {
        int a = 0;
        float x = 0;
        if (!common::ScanInt(p, a) || !common::ScanFloat(p, x) || a < 0)
            return false;
        if (key == 0 && a < model.nodeBcs.count) {
            model.nodeBcs[a].temperature = x;
            return true;
        }
        if (key == 1 && a < model.borderBcs.count) {
            model.borderBcs[a].temperature = x;
            return true;
        }
        return false;
    }

  private:
    ModelStore& model;
    RunState& run;
};

} // namespace

namespace {

// The model's rows as a run numbers them, counted again only when the model
// has changed since they were last counted: a zone model's count collects its
// radiating faces over the whole grid.
kernels::Index ModelRows(ModelStore& model, RunState& run)
{
    if (!run.stepFilesCurrent)
        return CountModelRows(model, run);
    if (run.modelRows == 0 || run.modelRowsValues != run.stepFilesValues) {
        run.modelRows = CountModelRows(model, run);
        run.modelRowsValues = run.stepFilesValues;
    }
    return run.modelRows;
}

} // namespace

bool ReadSolutionFile(ModelStore& model, RunState& run, const std::string& path)
{
    run.solutionValid = false;
    run.solver.largestChange = 0.0f;
    run.solver.objectDivergence = run.solver.nodeDivergence = 200.0f;
    const ModelStore& m = model;
    // A step file is read only as the results of the model it records: one
    // whose R line does not give the model's rows, or whose node lines are
    // not that count, is damaged.
    const kernels::SolutionFileChecks checks{m.blocks.count, m.nodeBcs.count, run.work.gridNodeCount, true,
                                             ModelRows(model, run)};
    kernels::SolutionHeader readouts;
    StoreSink sink(model, run);
    const kernels::SolutionReadStatus status = kernels::ReadSolutionFile(path, checks, readouts, sink, "BF");
    if (status == kernels::SolutionReadStatus::NotOpened)
        return false;
    if (status == kernels::SolutionReadStatus::Rejected) {
        ClearSolution(run);
        return false;
    }
    run.solver.largestChange = readouts.largestChange;
    run.solver.objectDivergence = readouts.objectDivergence;
    run.solver.nodeDivergence = readouts.nodeDivergence;
    PrepareFunctionsForReadBack(model, run);
    run.solutionValid = true;
    run.fluxesValid = false;
    return true;
}

namespace {

void LoadStepFluxesOf(ModelStore& model, RunState& run, const std::string& fingerprint)
{
    if (IsModelsStepFile(fingerprint, BuildStepFileName(model, run, ".flx"), "flx"))
        ReadFluxFile(model, run);
}

} // namespace

bool LoadStepResults(ModelStore& model, RunState& run, std::string* damaged)
{
    const std::string fingerprint = StepFilesFingerprintNow(run);
    const std::string path = BuildStepFileName(model, run, ".sol");
    if (!IsModelsStepFile(fingerprint, path, "sol"))
        return false;
    if (!ReadSolutionFile(model, run, path)) {
        if (damaged)
            *damaged = path;
        return false;
    }
    LoadStepFluxesOf(model, run, fingerprint);
    return true;
}

void LoadStepFluxes(ModelStore& model, RunState& run)
{
    LoadStepFluxesOf(model, run, StepFilesFingerprintNow(run));
}

void ReadFluxFile(ModelStore& model, RunState& run)
{
    bool opened = false;
    std::vector<HeatFlowRecord> kept;
    try {
        kept = kernels::ReadFluxFile(BuildStepFileName(model, run, ".flx"), &opened);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    if (!opened)
        return;
    run.work.heatFlows = std::move(kept);
    run.fluxesValid = true;
}

void EnsureFluxTable(ModelStore& model, RunState& run)
{
    if (run.fluxesValid)
        return;
    run.work.heatFlows.clear();
    if (HasRadiatingColours(model))
        LoadStepFluxes(model, run);
    run.fluxesValid = true;
}

long long SavedStepCount(const ModelStore& model)
{
    if (!model.saveResults || model.calcDuration < 0)
        return 0;
    const long long step = std::max(1, model.timeStep), frequency = std::max(1, model.saveFrequency);
    return model.calcDuration / step / frequency + 1;
}

namespace {

// The owner record's line (at most 255 characters and its line end) and the
// header lines after it.
constexpr std::uint64_t kRecordAndHeaderBytes = 257 + 256;

// The characters of a line's three grid indices, each after a blank.
std::uint64_t IndexChars(const ModelStore& model)
{
    std::uint64_t chars = 0;
    for (const GridAxis& axis : model.axes)
        chars += std::to_string(axis.n).size() + 1;
    return chars;
}

} // namespace

std::uint64_t SolutionFileBytes(const ModelStore& model, const RunState& run)
{
    // A grid node's line: "N", a temperature of "%.10f" (up to four digits
    // before the point and a sign) and its three grid indices; a further
    // row's: "N" and its temperature; CRLF ends.
    const std::uint64_t grid = run.work.gridNodeCount, rows = std::max(run.work.rowCount, run.work.gridNodeCount);
    std::uint64_t bytes = kRecordAndHeaderBytes + grid * (20 + IndexChars(model)) + (rows - grid) * 20;
    // A colour's extremes, flows and air temperature; the fixed BCs' lines.
    for (const ColourRecord& c : model.colours)
        bytes += c.inUse ? 160 : 0;
    return bytes + 24 * static_cast<std::uint64_t>(model.nodeBcs.count + model.borderBcs.count);
}

std::uint64_t FluxFileBytes(const ModelStore& model, const RunState& run)
{
    // A line for every radiating face: its cell, direction and flow density.
    std::uint64_t faces = 0;
    for (const RadiationZone& zone : run.radiation.zones)
        faces += zone.faces.size();
    return kRecordAndHeaderBytes + faces * (IndexChars(model) + 18);
}

void UpdateColourTemperatureRanges(ModelStore& model, RunState& run)
{
    UpdateZoneAirTemperatures(model, run);
    std::array<kernels::ColourExtremes, kColourCount> extremes;
    std::array<bool, kColourCount> used{};
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = model.colours[c];
        used[c] = r.inUse != 0;
        extremes[c].lowest = r.resultMin;
        extremes[c].highest = r.resultMax;
        std::copy(r.working.lowestPoint, r.working.lowestPoint + 3, extremes[c].lowestPoint);
        std::copy(r.working.highestPoint, r.working.highestPoint + 3, extremes[c].highestPoint);
    }
    kernels::ComputeColourExtremes(
        CellsOfModel(model, run), NodesOfModel(model, run), [&model, &run](std::int32_t n) { return GetNodeValue(model, run.work, n, 0); }, used, extremes,
        &run.work.solverWork.team);
    for (int c = 0; c < kColourCount; ++c) {
        ColourRecord& r = model.colours[c];
        r.resultMin = extremes[c].lowest;
        r.resultMax = extremes[c].highest;
        std::copy(extremes[c].lowestPoint, extremes[c].lowestPoint + 3, r.working.lowestPoint);
        std::copy(extremes[c].highestPoint, extremes[c].highestPoint + 3, r.working.highestPoint);
    }
}

void ComputeColourHeatFlows(ModelStore& model, RunState& run, EngineHost& host)
{
    EvaluateColourFunctions(model, run.functions, FunctionClockOf(run), false);
    ClearSolarFluxColumn(run);
    AssembleEquations(model, run, host, 0);
    const kernels::Index grid = run.work.gridNodeCount;
    std::vector<double> flows(grid, 0.0);
    kernels::ComputeHeatBalance(*run.work.matrix, run.work.rhs.data(), run.work.solution.data(), flows.data(),
                                kernels::HeatBalanceRule{}, [&host] {
                                    CheckEscAbort(host);
                                    return false;
                                },
                                &run.work.solverWork.team);
    // A node's balance flow holds the heat of its sources and of its
    // conduction from fixed-temperature nodes too; that heat is theirs. A
    // surface point of fixed temperature has no balance of its own: its
    // colour's heat comes from the surface terms themselves.
    std::vector<double> own(grid, 0.0);
    AddHeatOfSourcesAndFixedNodes(model, run, own);
    const std::vector<kernels::FixedPointFlow> fixedPoints = ComputeFixedCornerFlows(model, run);
    std::array<kernels::ColourFlows, kColourCount> results;
    std::array<bool, kColourCount> reset{}, collect{};
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = model.colours[c];
        results[c] = {r.resultValue1, r.resultValue2};
        reset[c] = r.inUse && IsBoundaryResultColour(r);
        collect[c] = IsBoundaryResultColour(r) &&
                     !((r.type == BC_SIMPL || r.type == BC_FRE_S) && r.hGlobal == 0 && r.flux == 0);
    }
    kernels::DistributeSurfaceHeatFlows(CellsOfModel(model, run), NodesOfModel(model, run), flows, own, fixedPoints,
                                        reset, collect, results);
    for (int c = 0; c < kColourCount; ++c) {
        model.colours[c].resultValue1 = results[c].in;
        model.colours[c].resultValue2 = results[c].out;
    }
}

void AdvanceTimeLevel(RunState& run)
{
    WorkArrays& w = run.work;
    w.keptRhs = w.rhs;
    if (run.step >= 1)
        w.previous2 = w.previous;
    w.previous = w.solution;
    AdvanceZoneFaces(run.radiation);
}

} // namespace gelmar
