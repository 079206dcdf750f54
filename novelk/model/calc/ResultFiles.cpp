// The solution and heat-flux files and the per-colour results.
#include "novelk/model/calc/ResultFiles.h"

#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/kernels/ColourResults.h"
#include "common/kernels/FiniteValues.h"
#include "common/kernels/NvkFingerprint.h"
#include "common/kernels/ResultFiles.h"
#include "novelk/model/calc/Assembly.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/calc/Zones.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <string>

namespace novelk {

namespace {

bool IsFlowColour(const ColourRecord& c)
{
    return c.type != MATERIAL && c.type != EQUIMAT;
}

bool IsAirColour(const ColourRecord& c)
{
    return c.type == BC_FREE || c.type == BC_FRE_S;
}

kernels::ColourExtremes ExtremesOf(const ColourRecord& c)
{
    kernels::ColourExtremes e;
    e.lowest = c.lowestTemperature;
    e.highest = c.highestTemperature;
    std::copy(c.lowestPoint, c.lowestPoint + 3, e.lowestPoint);
    std::copy(c.highestPoint, c.highestPoint + 3, e.highestPoint);
    return e;
}

void StoreExtremes(ColourRecord& c, const kernels::ColourExtremes& e)
{
    c.lowestTemperature = e.lowest;
    c.highestTemperature = e.highest;
    std::copy(e.lowestPoint, e.lowestPoint + 3, c.lowestPoint);
    std::copy(e.highestPoint, e.highestPoint + 3, c.highestPoint);
}

// The air node of a used BC_FREE or BC_FRE_S colour of a zone; -1 otherwise.
std::int64_t AirNodeOf(const ModelStore& m, const RunState& run, int colour)
{
    const ColourRecord& c = m.colours[std::size_t(colour)];
    const int z = run.calc.zoneOfColour[std::size_t(colour)];
    if (!c.inUse || !IsAirColour(c) || z < 0 || std::size_t(z) >= run.calc.zones.size())
        return -1;
    const std::int64_t air = run.calc.zones[std::size_t(z)].airNode;
    return air >= 0 && std::size_t(air) < run.temperature.size() ? air : -1;
}

// The store's side of a solution file.
class ModelSink : public kernels::SolutionFileSink {
  public:
    ModelSink(ModelStore& m, RunState& run) : m_m(m), m_run(run) {}
    std::span<double> Temperatures(kernels::Index) override
    {
        if (m_run.temperature.empty())
            m_run.temperature.assign(std::size_t(m_run.unknowns), 0.0);
        return m_run.temperature;
    }
    void AirTemperature(int colour, double t) override
    {
        // Only a used cavity-air colour has an air temperature to take.
        ColourRecord& c = m_m.colours[std::size_t(colour)];
        if (c.inUse && IsAirColour(c))
            c.airTemperature = static_cast<float>(t);
    }
    void Extremes(int colour, const kernels::ColourExtremes& e) override
    {
        StoreExtremes(m_m.colours[std::size_t(colour)], e);
    }
    void Flows(int colour, const kernels::ColourFlows& f) override
    {
        m_m.colours[std::size_t(colour)].flowIn = f.in;
        m_m.colours[std::size_t(colour)].flowOut = f.out;
    }

  private:
    ModelStore& m_m;
    RunState& m_run;
};

// Takes a file's temperatures, and nothing else, into a vector of its own.
class TemperatureSink : public kernels::SolutionFileSink {
  public:
    explicit TemperatureSink(std::int64_t unknowns) : m_t(std::size_t(unknowns), 0.0) {}
    std::span<double> Temperatures(kernels::Index) override { return m_t; }
    void AirTemperature(int, double) override {}
    void Extremes(int, const kernels::ColourExtremes&) override {}
    void Flows(int, const kernels::ColourFlows&) override {}
    const std::vector<double>& Values() const { return m_t; }

  private:
    std::vector<double> m_t;
};

} // namespace

void ComputeColourExtremes(ModelStore& m, RunState& run)
{
    std::array<kernels::ColourExtremes, kColourCount> extremes;
    std::array<bool, kColourCount> used{};
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c) {
        used[c] = m.colours[c].inUse != 0;
        extremes[c] = ExtremesOf(m.colours[c]);
    }
    kernels::ComputeColourExtremes(
        CellGridOf(run), NodeGridOf(run), [&](std::int32_t n) { return GetNodeValue(m, run, n); }, used,
        extremes, &run.calc.work.team);
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c)
        StoreExtremes(m.colours[c], extremes[c]);
    // The air temperature of a cavity is a result too: the rules of the next
    // cycle measure from the present one, never from the last run's.
    for (int c = 0; c < kColourCount; ++c)
        if (const std::int64_t air = AirNodeOf(m, run, c); air >= 0)
            m.colours[std::size_t(c)].airTemperature = static_cast<float>(run.temperature[std::size_t(air)]);
}

void ComputeColourHeatFlows(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc)
{
    CalcArrays& calc = run.calc;
    std::vector<double> flows;
    try {
        flows.assign(std::size_t(run.gridUnknowns), 0.0);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    // Only the flows are taken: the divergences of the read-outs stay those
    // the solver judged its stop by, as the calculation's message gave them.
    if (calc.matrix)
        kernels::ComputeHeatBalance(
            *calc.matrix, calc.rhs.data(), run.temperature.data(), flows.data(), kernels::HeatBalanceRule{},
            [&host, esc] {
                if (esc == EscPolling::On)
                    CheckEscAbort(host);
                return false;
            },
            &calc.work.team);
    // A node's balance flow holds the heat of its sources and of its
    // conduction from fixed-temperature nodes too; that heat is theirs, and
    // what is left is the heat that passes through the colour's surface. A
    // surface point of fixed temperature has no balance of its own: its
    // colour's heat comes from the surface terms themselves.
    std::vector<double> own;
    std::vector<kernels::FixedPointFlow> fixedPoints;
    if (calc.matrix) {
        try {
            own.assign(flows.size(), 0.0);
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
        AddHeatOfSourcesAndFixedNodes(m, run, own);
        fixedPoints = ComputeFixedCornerFlows(m, run);
    }
    std::array<kernels::ColourFlows, kColourCount> results;
    std::array<bool, kColourCount> reset{}, collect{};
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c) {
        const ColourRecord& r = m.colours[c];
        results[c] = {r.flowIn, r.flowOut};
        reset[c] = r.inUse && IsFlowColour(r);
        collect[c] = reset[c] && !(r.type == BC_SIMPL && r.hGlobal == 0 && r.flux == 0);
    }
    kernels::DistributeSurfaceHeatFlows(CellGridOf(run), NodeGridOf(run), flows, own, fixedPoints, reset, collect,
                                        results);
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c) {
        m.colours[c].flowIn = results[c].in;
        m.colours[c].flowOut = results[c].out;
    }
}

void WriteSolutionFile(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc)
{
    // The temperatures are the results of the model as it was calculated.
    run.resultsOwner = CalculatedModelFingerprint(m);
    // The colour results first: the heat balance may be interrupted by Esc,
    // and a calculation interrupted there leaves no new file behind.
    ComputeColourExtremes(m, run);
    ComputeColourHeatFlows(m, run, host, esc);
    for (const ColourRecord& c : m.colours)
        if (c.inUse && !(std::isfinite(c.flowIn) && std::isfinite(c.flowOut)))
            throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.cycle);
    const std::string path = run.workFolder.PathToWrite("tmp.sol");
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(ResultRecordLine(m, "sol", run.resultsOwner));
    kernels::SolutionHeader header;
    header.blocks = m.blocks.count;
    header.nodeBcs = m.nodeBcs.count;
    header.zones = static_cast<long long>(run.calc.zones.size());
    header.rows = run.unknowns;
    header.gridRows = run.gridUnknowns;
    header.largestChange = run.readouts.largestChange;
    header.objectDivergence = run.readouts.objectDivergence;
    header.nodeDivergence = run.readouts.nodeDivergence;
    kernels::PutSolutionHeader(w, header);
    kernels::PutGridTemperatures(w, NodeGridOf(run), run.temperature.data(), &run.calc.work.team);
    for (std::int64_t u = run.gridUnknowns; u < run.unknowns; ++u)
        kernels::PutZoneTemperature(w, run.temperature[std::size_t(u)]);
    for (int c = 0; c < kColourCount; ++c) {
        const std::int64_t air = AirNodeOf(m, run, c);
        if (air < 0)
            continue;
        kernels::PutAirTemperature(w, c, run.temperature[std::size_t(air)]);
    }
    for (int c = 0; c < kColourCount; ++c)
        if (m.colours[std::size_t(c)].inUse)
            kernels::PutColourExtremes(w, c, ExtremesOf(m.colours[std::size_t(c)]));
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[std::size_t(c)];
        if (r.inUse && IsFlowColour(r))
            kernels::PutColourFlows(w, c, {r.flowIn, r.flowOut});
    }
    if (!w.Close())
        throw EngineError(w.Failure());
}

void RemoveTempResultFiles(const common::WorkFolder& folder)
{
    common::RemoveTempFiles(folder, {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

void WriteResultFiles(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc)
{
    const bool radiating = HasRadiatingColours(m);
    const std::vector<FaceFlux> fluxes = radiating ? ComputeFaceFluxes(m, run) : std::vector<FaceFlux>{};
    WriteSolutionFile(m, run, host, esc);
    if (radiating)
        WriteFluxFile(m, fluxes, run);
    else
        // A flux file of an earlier calculation is none of these results:
        // it goes from the folder the run writes its solution in.
        run.workFolder.Remove("tmp.flx");
    run.resultsWritten = true;
}

namespace {

// Reads the solution file at path into the temperatures and the colour
// results; anything but Read, with every temperature 0, when it is not of
// this model's counts or holds a temperature beyond the float range. A file
// read as the model's results (exact) is refused as damaged unless its R
// line gives the model's unknowns (`rows`, where they are known: not 0) and
// its node lines are the count it gives; a start vector of another model's
// file keeps the old rule (lines beyond the count ignored, nodes without
// one at 0).
kernels::SolutionReadStatus ReadSolutionFileAt(ModelStore& m, RunState& run, const std::string& path, bool exact,
                                               std::int64_t rows)
{
    run.resultsLoaded = false;
    run.resultsOwner.clear();
    run.readouts.largestChange = 0;
    run.readouts.objectDivergence = run.readouts.nodeDivergence = 200;
    if (path.empty())
        return kernels::SolutionReadStatus::NotOpened;
    const kernels::SolutionFileChecks checks{m.blocks.count, m.nodeBcs.count, run.gridUnknowns, exact, rows};
    kernels::SolutionHeader readouts;
    ModelSink sink(m, run);
    kernels::SolutionReadStatus status;
    try {
        status = kernels::ReadSolutionFile(path, checks, readouts, sink);
    } catch (const std::bad_alloc&) {
        status = kernels::SolutionReadStatus::Rejected;
    }
    // A temperature beyond the float range is no result to show and no start
    // vector to solve on.
    if (status == kernels::SolutionReadStatus::Read && !kernels::AllFiniteAsFloat(run.temperature))
        status = kernels::SolutionReadStatus::Rejected;
    if (status != kernels::SolutionReadStatus::Read) {
        std::fill(run.temperature.begin(), run.temperature.end(), 0.0);
        return status;
    }
    run.readouts.largestChange = readouts.largestChange;
    run.readouts.objectDivergence = readouts.objectDivergence;
    run.readouts.nodeDivergence = readouts.nodeDivergence;
    run.resultsLoaded = true;
    run.fluxesLoaded = false;
    return status;
}

} // namespace

bool ReadSolutionFile(ModelStore& m, RunState& run)
{
    const std::string path = common::SelectResultFile(run.workFolder, m.dataFilePath, "tmp.sol", "sol");
    // The model's own results are refused when damaged; another model's
    // file is only a start.
    const bool own = !path.empty() && IsModelsResultFile(run, path, "sol", CalculatedModelFingerprint(m));
    // The unknowns are the model's own once its zones are numbered (as a
    // calculation numbers them before it reads its start).
    const bool numbered = !HasViewFactorColours(m) || !run.calc.zones.empty();
    if (ReadSolutionFileAt(m, run, path, own, numbered ? run.unknowns : 0) != kernels::SolutionReadStatus::Read)
        return false;
    // Any solution of the model's counts is a start; it is the model's
    // results only when its record says so.
    if (const std::string print = CalculatedModelFingerprint(m); IsModelsResultFile(run, path, "sol", print))
        run.resultsOwner = print;
    return true;
}

std::vector<FaceFlux> ComputeFaceFluxes(const ModelStore& m, const RunState& run)
{
    std::vector<FaceFlux> fluxes;
    const kernels::RadiationLaw law{m.calc.linearRadiation != 0, m.calc.hrBlack};
    for (const CavityZone& zone : run.calc.zones) {
        if (zone.type == BC_FRE_S || zone.type == TRANSMAT)
            continue;
        for (const ZoneFace& f : zone.faces) {
            const std::int64_t r = RadiationNodeUnknown(run, zone, f);
            if (r < 0)
                continue;
            const ColourRecord& cavity = m.colours[f.cavityColour];
            const double ts = FaceTemperature(m, run, f);
            const double ta = zone.airNode >= 0 ? run.temperature[std::size_t(zone.airNode)] : cavity.airTemperature;
            // A face on a solid that conducts nothing takes no term.
            const double flux = FaceSolidConducts(m, f)
                                    ? kernels::FaceHeatFlowDensity(m.colours[f.solidColour].epsilon,
                                                                   run.temperature[std::size_t(r)], ts, law,
                                                                   cavity.hConvective, ta, cavity.flux)
                                    : 0.0;
            if (!common::FiniteAsFloat(flux))
                throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.cycle);
            fluxes.push_back({f.cell[0], f.cell[1], f.cell[2], f.geometry.orientation, flux});
        }
    }
    return fluxes;
}

void WriteFluxFile(const ModelStore& m, std::span<const FaceFlux> fluxes, const RunState& run)
{
    const std::string path = run.workFolder.PathToWrite("tmp.flx");
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(ResultRecordLine(m, "flx", run.resultsOwner));
    for (const FaceFlux& f : fluxes)
        kernels::PutFluxLine(w, f.i, f.j, f.k, f.direction, f.density);
    if (!w.Close())
        throw EngineError(w.Failure());
}

void ReadFluxFile(const ModelStore& m, RunState& run)
{
    run.fluxes.clear();
    const std::string path = SelectModelsResultFile(m, run, "tmp.flx", "flx", run.resultsOwner);
    if (!path.empty()) {
        try {
            run.fluxes = kernels::ReadFluxFile(path);
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
    }
    run.fluxesLoaded = true;
}

bool HoldsModelsSolution(const ModelStore& m, const common::RunFolder& workFolder, const std::string& path)
{
    RunState scratch;
    scratch.workFolder = workFolder;
    NullEngineHost host;
    try {
        RasteriseBlocks(m, scratch, host);
        BuildNodeNumbering(m, scratch, host);
        const std::int64_t rows = CountModelUnknowns(m, scratch, host);
        const kernels::SolutionFileChecks checks{m.blocks.count, m.nodeBcs.count, scratch.gridUnknowns, true, rows};
        kernels::SolutionHeader readouts;
        TemperatureSink sink(rows);
        return kernels::ReadSolutionFile(path, checks, readouts, sink) == kernels::SolutionReadStatus::Read &&
               kernels::AllFiniteAsFloat(sink.Values());
    } catch (const EngineError&) {
    } catch (const EscAbort&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

bool HoldsModelsFluxes(const ModelStore& m, const std::string& path)
{
    RunState scratch;
    NullEngineHost host;
    try {
        const std::optional<std::vector<kernels::FluxRecord>> read =
            kernels::ReadWholeFluxFile(path, kernels::kNvkResultLetter);
        if (!read)
            return false;
        RasteriseBlocks(m, scratch, host);
        BuildNodeNumbering(m, scratch, host);
        BuildZoneFaces(m, scratch, false, host);
        // The faces ComputeFaceFluxes writes, in the order of the records.
        std::vector<std::array<int, 4>> faces;
        for (const CavityZone& zone : scratch.calc.zones)
            if (zone.type != BC_FRE_S && zone.type != TRANSMAT)
                for (const ZoneFace& f : zone.faces)
                    faces.push_back({f.cell[0], f.cell[1], f.cell[2], f.geometry.orientation});
        std::sort(faces.begin(), faces.end());
        if (faces.size() != read->size())
            return false;
        for (std::size_t n = 0; n < faces.size(); ++n) {
            const kernels::FluxRecord& r = (*read)[n];
            if (faces[n] != std::array<int, 4>{r.i, r.j, r.k, r.direction})
                return false;
        }
        return true;
    } catch (const EngineError&) {
    } catch (const EscAbort&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

void LoadSavedResults(ModelStore& m, RunState& run, EngineHost& host)
{
    run.resultsLoaded = false;
    run.resultsOwner.clear();
    run.unrecordedResults = {};
    // A view-factor file of the model's cavities that is not whole is named
    // as a damaged solution is.
    if (HasRadiatingColours(m)) {
        const std::string factors = SelectViewFactorFile(m, run);
        if (!factors.empty() && common::FileExists(factors) &&
            FitOfViewFactorFileAt(m, factors) == kernels::ViewFactorFileFit::Fits &&
            !kernels::ViewFactorFileWhole(factors, kViewFactorFileFormat))
            host.MessageBox(kernels::DamagedResultFileMessage(factors), MessageStyle::Ok);
    }
    const std::string print = CalculatedModelFingerprint(m);
    std::string path = SelectModelsResultFile(m, run, "tmp.sol", "sol", print);
    // A companion of an earlier build has no record: it bears the model's
    // name, and is taken as the results of the model as it is now.
    const std::string own = common::CompanionFilePath(m.dataFilePath, "sol");
    if (path.empty() && common::FileExists(own) && !HasOwnerRecord(own)) {
        path = own;
        run.unrecordedResults = {m.dataFilePath, print};
    }
    if (path.empty())
        return;
    kernels::SolutionReadStatus status = kernels::SolutionReadStatus::NotOpened;
    std::string damagedFluxes;
    try {
        RasteriseBlocks(m, run, host);
        BuildNodeNumbering(m, run, host);
        status = ReadSolutionFileAt(m, run, path, true, CountModelUnknowns(m, run, host));
        if (status == kernels::SolutionReadStatus::Read) {
            run.resultsOwner = print;
            ReadFluxFile(m, run);
            // Heat flows that are not whole are none of the results shown.
            const std::string fluxes = SelectModelsResultFile(m, run, "tmp.flx", "flx", print);
            if (!fluxes.empty() && !HoldsModelsFluxes(m, fluxes)) {
                run.fluxes.clear();
                damagedFluxes = fluxes;
            }
        } else {
            run.unrecordedResults = {};
        }
    } catch (const EngineError&) {
    } catch (const EscAbort&) {
    }
    // The model's own results that cannot be shown are named here, where
    // the program first looks for them.
    if (status == kernels::SolutionReadStatus::Rejected)
        host.MessageBox(kernels::DamagedResultFileMessage(path), MessageStyle::Ok);
    if (!damagedFluxes.empty())
        host.MessageBox(kernels::DamagedResultFileMessage(damagedFluxes), MessageStyle::Ok);
}

} // namespace novelk
