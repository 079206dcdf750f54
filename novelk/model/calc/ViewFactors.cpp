// The view-factor run and the view-factor summary.
#include "novelk/model/calc/ViewFactors.h"

#include "common/core/TempFiles.h"
#include "common/kernels/ViewFactorZone.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/calc/Zones.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"

#include <new>
#include <optional>
#include <vector>

namespace novelk {

namespace {

kernels::ViewFactorSettings SettingsOf(const ModelStore& m)
{
    kernels::ViewFactorSettings s;
    // rays and minViewFactor go to the kernel unchanged; grun scales grid coordinates for it.
    s.rays = m.calc.rays;
    s.vwfc = m.calc.minViewFactor;
    s.grun = m.gridUnit;
    // The thin axis is chosen from the three cell counts alone. A negative result means none, and
    // otherwise its first cell's width is taken as the thin width.
    s.thinAxis = kernels::SelectThinAxis(m.axes[0].n, m.axes[1].n, m.axes[2].n);
    if (s.thinAxis >= 0)
        s.thinWidth = m.axes[std::size_t(s.thinAxis)].widths[0];
    // Rays of a pair: the larger view factor times `rays`, to the nearest whole ray.
    s.rounding = kernels::RayRounding::Nearest;
    return s;
}

} // namespace

void ComputeViewFactors(const ModelStore& m, RunState& run, EngineHost& host, unsigned threads)
{
    // skipSolarFree true leaves BC_FRE_S cavities out. Without zones the function returns before
    // writing, so no "tmp.vwf" is written by this run.
    if (BuildZoneFaces(m, run, true, host) == 0)
        return;
    const std::vector<CavityZone>& zones = run.calc.zones;
    std::vector<std::vector<double>> matrices(zones.size());
    std::vector<std::vector<kernels::ViewFactorFileFace>> faces(zones.size());
    long long faceTotal = 0, pairTotal = 0;
    try {
        // The packed sizes are checked before any allocation; a bad_alloc from that check or from
        // the assigns below becomes EngineError Memory.
        kernels::RequirePackedMatrices(zones, [](const CavityZone& zone) { return zone.faces.size(); });
        for (std::size_t z = 0; z < zones.size(); ++z) {
            // Each zone's packed matrix starts at zero before the kernel fills its pairs.
            matrices[z].assign(kernels::PackedSize(zones[z].faces.size()), 0.0);
            faceTotal += static_cast<long long>(zones[z].faces.size());
            pairTotal += static_cast<long long>(matrices[z].size());
        }
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    // The run's totals are shown once, before any zone starts.
    host.ShowViewFactorProgress(kernels::kProgressTotalZones, static_cast<long long>(zones.size()));
    host.ShowViewFactorProgress(kernels::kProgressTotalFaces, faceTotal);
    host.ShowViewFactorProgress(kernels::kProgressTotalPairs, pairTotal);

    const kernels::ViewFactorSettings settings = SettingsOf(m);
    const auto check = [&host] { CheckEscAbort(host); };
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const CavityZone& zone = zones[z];
        const std::size_t n = zone.faces.size();
        host.ShowViewFactorProgress(kernels::kProgressZone, static_cast<long long>(z + 1));
        host.ShowViewFactorProgress(kernels::kProgressZoneFaces, static_cast<long long>(n));
        host.ShowViewFactorProgress(kernels::kProgressZonePairs, static_cast<long long>(matrices[z].size()));
        // The pair count restarts at 0 for each zone.
        host.ShowViewFactorProgress(kernels::kProgressPairsDone, 0);
        std::vector<kernels::ViewFactorFace> geometry;
        std::vector<double> areas;
        // Each face's remainder starts at 0 and is set by SetUnseenFractions below.
        std::vector<double> remainders(n, 0.0);
        try {
            geometry.reserve(n);
            areas.reserve(n);
            for (const ZoneFace& f : zone.faces) {
                geometry.push_back(f.geometry);
                areas.push_back(f.area);
            }
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
        kernels::PairLoopOptions options;
        options.threads = threads;
        std::size_t shown = 0;
        // Esc is polled every 2000 pairs, the read-out every 10000.
        options.poll = [&](std::size_t done) {
            CheckEscAbort(host);
            // The read-out changes only when done crosses a multiple of 10000. From shown 0, done
            // 8000 stays in bucket 0, while done 10000 shows and sets shown to 10000; the next
            // read-out comes at 20000.
            if (done / 10000 != shown / 10000) {
                shown = done;
                host.ShowViewFactorProgress(kernels::kProgressPairsDone, static_cast<long long>(done));
            }
        };
        try {
            kernels::ComputeZoneViewFactors(geometry, settings, matrices[z], options);
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
        // The zone's full pair count is shown once its loop is over, whatever the last poll
        // showed.
        host.ShowViewFactorProgress(kernels::kProgressPairsDone, static_cast<long long>(matrices[z].size()));
        // Order matters: rows are normalised first, remainders are then taken from the normalised
        // factors, and only then is each entry divided by its face area.
        kernels::NormaliseViewFactorRows(matrices[z], areas, check);
        kernels::SetUnseenFractions(matrices[z], areas, remainders, check);
        // Esc is also checked between the repair steps.
        CheckEscAbort(host);
        kernels::DivideByFaceArea(matrices[z], areas, check);
        faces[z].reserve(n);
        for (std::size_t f = 0; f < n; ++f) {
            // One file record per face, in zone face order, pairing the face with its solid
            // colour, its area and its remainder.
            kernels::ViewFactorFileFace out;
            out.zoneColour = zone.faces[f].cavityColour;
            out.ownerColour = zone.faces[f].solidColour;
            out.geometry = zone.faces[f].geometry;
            out.area = areas[f];
            out.unseen = remainders[f];
            faces[z].push_back(out);
        }
    }
    std::vector<kernels::ViewFactorZoneOut> out(zones.size());
    for (std::size_t z = 0; z < zones.size(); ++z)
        out[z] = {faces[z], matrices[z]};
    // The file goes to the working folder under "tmp.vwf", and a write failure returns a common
    // error that is rethrown as an EngineError.
    const std::string path = run.workFolder.PathToWrite("tmp.vwf");
    if (const std::optional<common::EngineError> failure =
            kernels::WriteViewFactorFile(path, out, kViewFactorFileFormat))
        throw EngineError(*failure);
}

std::string SelectViewFactorFile(const ModelStore& m, const RunState& run)
{
    // SelectResultFile chooses between the working folder's "tmp.vwf" and the data file's ".vwf".
    return common::SelectResultFile(run.workFolder, m.dataFilePath, "tmp.vwf", "vwf");
}

kernels::ViewFactorFileFit FitOfViewFactorFile(const ModelStore& m, const RunState& run)
{
    return FitOfViewFactorFileAt(m, SelectViewFactorFile(m, run));
}

kernels::ViewFactorFileFit FitOfViewFactorFileAt(const ModelStore& m, const std::string& path)
{
    // Without the memory to tell, the file is taken as one that does not say
    // what it was computed for.
    try {
        // A raster of its own is painted from the model's blocks, so the run's raster and results
        // are left as they are.
        CellRaster raster;
        PaintBlocks(m, raster);
        const kernels::CellGrid cells{static_cast<int>(raster.n[0]), static_cast<int>(raster.n[1]),
                                      static_cast<int>(raster.n[2]), raster.colour};
        const double grun = m.gridUnit;
        // The fingerprint is taken over the model's cavity faces with grun² as the area scale, the
        // same as in BuildZoneFaces, so it can be compared with the record in the file.
        const std::string print =
            kernels::CavityFacesFingerprint(cells, ZoneFaceCoordinates(m), ColourTypes(m), grun * grun);
        return kernels::CheckViewFactorFileFit(path, print, kViewFactorFileFormat);
    } catch (const EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached only after an EngineError or a bad_alloc: an existing file counts as Unrecorded, an
    // absent one as Missing.
    return common::FileExists(path) ? kernels::ViewFactorFileFit::Unrecorded : kernels::ViewFactorFileFit::Missing;
}

kernels::ViewFactorFileFit ReadViewFactorSummary(ModelStore& m, const RunState& run,
                                                 kernels::ViewFactorSummaryTable& table)
{
    const std::string path = SelectViewFactorFile(m, run);
    // Table and sender areas are cleared first, so every early return leaves both zero.
    FreeViewFactorSummary(table);
    for (ColourRecord& c : m.colours)
        c.senderArea = 0;
    // Only the factors the calculation would use are the model's: a file of
    // other faces (another model's in the same folder, or this one's before
    // an edit) is left unread.
    const kernels::ViewFactorFileFit fit = FitOfViewFactorFile(m, run);
    if (!kernels::CalculationTakesViewFactorFile(fit))
        return fit;
    kernels::ViewFactorReadResult result;
    try {
        result = kernels::ReadViewFactorSummary(path, kViewFactorFileFormat, table);
    } catch (const std::bad_alloc&) {
        // A partly read table is freed before the memory error goes up.
        FreeViewFactorSummary(table);
        throw EngineError::Memory();
    }
    // Sender areas are copied before the Syntax test, so a bad line still leaves the colours
    // holding what the table has.
    for (std::size_t c = 0; c < std::size_t(kColourCount); ++c)
        m.colours[c].senderArea = table.area[c];
    if (result.status == kernels::ViewFactorReadStatus::Syntax)
        throw EngineError::Syntax(path, result.line);
    return fit;
}

void FreeViewFactorSummary(kernels::ViewFactorSummaryTable& table)
{
    // Assigning a value-initialised table releases whatever the old one held.
    table = kernels::ViewFactorSummaryTable{};
}

} // namespace novelk
