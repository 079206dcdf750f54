// The solar state's inputs of a run, the node powers of the assembly and the
// "Calc Solar Fluxes" run (see SolarRun.h).
#include "gelmar/model/calc/SolarRun.h"

#include "common/core/MemoryNeeds.h"
#include "common/core/TempFiles.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/RunFileSpace.h"
#include "gelmar/model/calc/TransientRun.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SolarFlux.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gelmar {

namespace {

// True as soon as one in-use colour has type BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT or BC_FRE_S; only
// then does a run load view factors and collect solar zones.
bool HasZoneColours(ModelStore& model)
{
    for (const ColourRecord& c : model.colours)
        if (c.inUse && (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY || c.type == TRANSMAT ||
                        c.type == BC_FRE_S))
            return true;
    return false;
}

float ReflectionOfColour(ModelStore& model, RunState& run, int colour, float angleDegrees)
{
    // A colour index outside the table reflects nothing rather than reading past the colour
    // records.
    if (colour < 0 || colour >= kColourCount)
        return 0.0f;
    const ColourRecord& c = model.colours[colour];
    const int table = c.working.function[kFnReflection];
    // A colour whose reflection function did not resolve keeps its factor.
    return table < 0 ? c.solarReflection : EvaluatePropertyTable(model, run.functions, table, angleDegrees);
}

// Copies a radiation zone's model faces for the solar code; a BC_FRE_S zone, or one with no
// matched file zone, keeps every fileFaceOfFace at -1 and gets no file faces or view factors.
SolarZone CopyZone(RunState& run, const RadiationZone& zone, const RadiationZone* file)
{
    SolarZone s;
    s.type = zone.type;
    s.faces.reserve(zone.faces.size());
    for (const RadiatingFace& f : zone.faces) {
        SolarZoneFace z;
        z.geometry = f.geometry;
        for (int a = 0; a < 3; ++a)
            z.cell[a] = f.cell[a];
        z.zoneColour = f.zoneColour;
        z.ownerColour = f.ownerColour;
        z.area = f.area;
        z.corners = f.cornerPoints;
        s.faces.push_back(z);
    }
    s.fileFaceOfFace.assign(zone.faces.size(), -1);
    if (zone.type == BC_FRE_S || !file)
        return s;
    const std::vector<RadiatingFace>& all = run.radiation.fileFaces;
    const int first = file->firstFace;
    // Clamps the file zone's faces to what fileFaces holds: firstFace 10, faceCount 8 and 15 faces
    // read give min(8, 5) = 5; a firstFace past the end gives 0.
    const int count = std::max(0, std::min(file->faceCount, static_cast<int>(all.size()) - first));
    for (int n = 0; n < count; ++n) {
        const RadiatingFace& f = all[static_cast<std::size_t>(first + n)];
        s.fileFaces.push_back(f.geometry);
        s.fileAreas.push_back(f.area);
        s.fileOwnerColours.push_back(f.ownerColour);
    }
    // Matches to file faces of another zone (or none) stay unmatched: the
    // exchange reads view factors within one zone only.
    for (std::size_t f = 0; f < zone.faces.size(); ++f) {
        // fileFace indexes all file faces; subtracting firstFace makes it an index into this
        // zone's file faces.
        const int local = zone.faces[f].fileFace - first;
        if (zone.faces[f].fileFace >= 0 && local >= 0 && local < count)
            s.fileFaceOfFace[f] = local;
    }
    // One view factor per pair of distinct file faces, count·(count−1)/2: 4 faces give 6 doubles;
    // the memory is checked before the vector grows.
    const std::size_t packed =
        static_cast<std::size_t>(count) * static_cast<std::size_t>(std::max(0, count - 1)) / 2;
    common::RequireMemory<EngineError>(common::ArrayBytes(packed, sizeof(double)));
    s.viewFactors.assign(packed, 0.0);
    // A shorter file matrix leaves the remaining factors at 0; a longer one is cut to the packed
    // size.
    std::copy_n(file->matrix.begin(), std::min(packed, file->matrix.size()), s.viewFactors.begin());
    return s;
}

} // namespace

// Must follow the node numbering, whose cell-colour and node-index arrays it copies; the hooks
// capture model and run by reference, so they hold only while both live. Resetting sourcesLeftOut
// lets the assembly add solar node powers again.
void SetSolarRunInputs(ModelStore& model, RunState& run)
{
    FreeSolarTables(run.solar);
    run.solar.sourcesLeftOut = false;
    for (int a = 0; a < 3; ++a)
        run.solar.grid.n[a] = model.axes[a].n;
    run.solar.grid.cellColours = run.work.cellColours;
    run.solar.grid.nodeIndex = run.work.nodeIndex;
    run.solar.grid.gridNodes = static_cast<std::int32_t>(run.work.gridNodeCount);
    run.solar.hooks.evaluate = [&model, &run](int f, double t) { return EvaluateFunction(model, run.functions, f, t); };
    run.solar.hooks.reflectionAt = [&model, &run](int colour, float angle) {
        return ReflectionOfColour(model, run, colour, angle);
    };
}

void CollectSolarZones(ModelStore& model, RunState& run)
{
    std::vector<SolarZone>& zones = run.solar.zones;
    zones.clear();
    // Without zone colours the solar state keeps no zones, even if radiation zones exist.
    if (!HasZoneColours(model))
        return;
    zones.reserve(run.radiation.zones.size());
    // One solar zone per radiation zone, in the same order, so a zone index means the same zone in
    // both.
    for (std::size_t z = 0; z < run.radiation.zones.size(); ++z)
        zones.push_back(CopyZone(run, run.radiation.zones[z], MatchedFileZone(run.radiation, z)));
}

void AddSolarNodeSources(RunState& run, double* b)
{
    // After ClearSolarFluxColumn the assembly adds no solar power; among these functions only
    // SetSolarRunInputs clears the flag.
    if (run.solar.sourcesLeftOut)
        return;
    for (const SolarNodeSource& s : SolarNodeSourceList(run.solar)) {
        // Nodes outside the grid rows are skipped, so zone rows and bad indices never take solar
        // power.
        if (s.node >= 0 && s.node < run.solar.grid.gridNodes)
            b[s.node] += static_cast<double>(s.power) + static_cast<double>(s.previous);
    }
}

bool AnySolarNodePower(RunState& run)
{
    if (run.solar.sourcesLeftOut)
        return false;
    const auto list = SolarNodeSourceList(run.solar);
    return std::any_of(list.begin(), list.end(), [](const SolarNodeSource& s) { return s.power != 0.0f; });
}

void ClearSolarFluxColumn(RunState& run)
{
    // Only sets the flag; the node-source list itself stays as it is.
    run.solar.sourcesLeftOut = true;
}

// The order matters: the node numbering comes before SetSolarRunInputs, the view factors before
// CollectSolarZones, and the disk check runs as a callback inside PrepareSolarSurfaces.
void RunSolarFluxCalculation(ModelStore& model, RunState& run, EngineHost& host, bool& began)
{
    ModelStore& m = model;
    StartRun(m, run);
    // The solar files this run writes record the model as it is now.
    BindStepFilesToModel(model, run);
    FindSolarFunctions(model, run, true);
    ResolveFunctionReferences(model, run.functions);
    LoadPropertyTables(model, run.functions);
    RasteriseBlocks(model, run);
    BuildSiteRotation(model, run.sun);
    BuildNodeNumbering(model, run, host);
    SetSolarRunInputs(model, run);
    if (HasZoneColours(model))
        LoadViewFactors(model, run, host);
    CollectSolarZones(model, run);
    host.ShowNodeCount(run.work.gridNodeCount);
    CheckSolarContacts(model, run.solar);
    PrepareSolarSurfaces(model, run, host, true,
                         [&model, &run, &host] { CheckRunFilesFitDisk(model, run, host, RunKind::SolarFluxes); });
    SizeOutputBuffer(model, run);
    // Set only after every check that can refuse the model, just before the first step.
    began = true;

    const int step = std::max(1, m.timeStep);
    run.stepLength = 0;
    long long t = 0;
    // t runs from 0 through calcDuration inclusive: duration 10 with time step 3 computes t = 0,
    // 3, 6, 9, leaving t at 12 after the loop.
    for (long long n = 0; t <= m.calcDuration; ++n) {
        run.calcTime = static_cast<std::int32_t>(t);
        run.step = static_cast<std::int32_t>(n);
        host.ShowTimeStep(t, 0, m.calcDuration);
        EvaluateColourFunctions(model, run.functions, FunctionClockOf(run), true);
        ComputeSolarFluxesForStep(model, run, host, t, n);
        // t / step counts the steps, so a report frequency of 2 writes rows at steps 0, 2, 4 and
        // so on.
        if (HasReportItems(model) && (t / step) % std::max(1, m.reportFrequency) == 0)
            FormatReportRow(model, run);
        t += step;
        // stepLength is 0 for the first step and the time step thereafter.
        run.stepLength = step;
    }
    // Leaves calcTime at the last step computed: 12 − 3 = 9 in the example above.
    run.calcTime = static_cast<std::int32_t>(t - step);

    // In the run's working folder: never a file of the folder a dialog showed last.
    run.workFolder.Remove("view.tmp");
    FreePropertyTables(run.functions);
}

} // namespace gelmar
