// The view-factor run: zones, the pair loop of each zone with its row
// operations, and the file.
#include "gelmar/model/radiation/ViewFactorDriver.h"
#include "gelmar/model/RunState.h"

#include "common/kernels/ViewFactorZone.h"
#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <new>
#include <string>

namespace gelmar {

namespace {

// Writes the value as decimal text into the progress read-out `item`.
void Show(EngineHost& host, int item, long long value)
{
    host.SetProgressText(item, std::to_string(value));
}

// Copies the ray count, minimum view factor and grid unit from the model. The kernel picks the
// thin axis from the three cell counts. When it returns a non-negative axis, that axis's first
// cell width becomes the thin width, or 0 when it has no widths; otherwise the width keeps its
// default.
kernels::ViewFactorSettings SettingsOfModel(ModelStore& model)
{
    kernels::ViewFactorSettings s;
    s.rays = model.rays;
    s.vwfc = model.minViewFactor;
    s.grun = model.gridUnit;
    s.thinAxis = kernels::SelectThinAxis(model.axes[0].n, model.axes[1].n, model.axes[2].n);
    if (s.thinAxis >= 0) {
        const GridAxis& axis = model.axes[static_cast<std::size_t>(s.thinAxis)];
        s.thinWidth = axis.widths.empty() ? 0.0 : axis.widths.front();
    }
    return s;
}

} // namespace

// Mode 0 sums the faces and packed pair counts of all zones, shows the three totals and returns
// without the pairs-done line. Mode 1 also shows the current zone, but only while `progressZone`
// indexes a zone. Mode 1, mode 2 and any other mode end by showing `progressPairsDone`.
void UpdateViewFactorProgress(RadiationSet& radiation, EngineHost& host, int mode)
{
    const RadiationSet& r = radiation;
    if (mode == 0) {
        long long faces = 0, pairs = 0;
        for (const RadiationZone& zone : r.zones) {
            faces += static_cast<long long>(zone.faces.size());
            pairs += static_cast<long long>(kernels::PackedSize(zone.faces.size()));
        }
        Show(host, kProgressTotalZones, static_cast<long long>(r.zones.size()));
        Show(host, kProgressTotalFaces, faces);
        Show(host, kProgressTotalPairs, pairs);
        return;
    }
    if (mode == 1 && r.progressZone < r.zones.size()) {
        const std::size_t n = r.zones[r.progressZone].faces.size();
        // The zone number is shown 1-based: `progressZone` 0 reads as zone 1.
        Show(host, kProgressZone, static_cast<long long>(r.progressZone + 1));
        Show(host, kProgressZoneFaces, static_cast<long long>(n));
        Show(host, kProgressZonePairs, static_cast<long long>(kernels::PackedSize(n)));
    }
    Show(host, kProgressPairsDone, static_cast<long long>(r.progressPairsDone));
}

// Collects the faces (passing true) and returns before allocating or writing anything when there
// is no zone. Each zone's matrix then goes through the pair loop, row normalisation, unseen
// fractions and division by face area in that order, each step working on the previous step's
// result. An Esc abort throws from any step, so the file is written only after every zone has
// finished.
void ComputeViewFactors(ModelStore& model, RunState& run, EngineHost& host, const kernels::CellGrid& cells, unsigned threads)
{
    if (CollectRadiatingFaces(model, run.radiation, host, cells, true) == 0)
        return;
    RadiationSet& r = run.radiation;
    try {
        // Both the size check and the zero-filled assigns sit inside the try, so an allocation
        // failure in either ends as the engine's memory error instead of a bare `bad_alloc`.
        kernels::RequirePackedMatrices(r.zones, [](const RadiationZone& zone) { return zone.faces.size(); });
        for (RadiationZone& zone : r.zones)
            zone.matrix.assign(kernels::PackedSize(zone.faces.size()), 0.0);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    // The totals appear once, before any zone starts.
    UpdateViewFactorProgress(run.radiation, host, 0);

    const kernels::ViewFactorSettings settings = SettingsOfModel(model);
    const auto check = [&host] { CheckEscAbort(host); };
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        RadiationZone& zone = r.zones[z];
        // The counters are reset per zone, so the pairs-done read-out counts the current zone's
        // pairs only.
        r.progressZone = z;
        r.progressPairsDone = 0;
        UpdateViewFactorProgress(run.radiation, host, 1);
        const std::vector<kernels::ViewFactorFace> faces = FaceGeometry(zone.faces);
        const std::vector<double> areas = FaceAreas(zone.faces);
        kernels::PairLoopOptions options;
        options.threads = threads;
        std::size_t shown = 0;
        // The loop reports after each chunk of 2000 pairs: the Esc check, and
        // the pair read-out every 10000 pairs.
        options.poll = [&](std::size_t done) {
            CheckEscAbort(host);
            r.progressPairsDone = done;
            // Updates only when the count crosses a multiple of 10000. For example, `shown` 8000
            // and `done` 10000 give 0 against 1, so it updates and `shown` becomes 10000; `done`
            // 12000 then gives 1 against 1, so it does not.
            if (done / 10000 != shown / 10000) {
                shown = done;
                UpdateViewFactorProgress(run.radiation, host, 2);
            }
        };
        kernels::ComputeZoneViewFactors(faces, settings, zone.matrix, options);
        // The last chunk may not cross a 10000 boundary, so the count is set to the zone's full
        // pair count and shown once more.
        r.progressPairsDone = kernels::PackedSize(faces.size());
        UpdateViewFactorProgress(run.radiation, host, 2);
        // `check` lets Esc interrupt the row operations as well as the pair loop.
        kernels::NormaliseViewFactorRows(zone.matrix, areas, check);
        std::vector<double> unseen(faces.size(), 0.0);
        kernels::SetUnseenFractions(zone.matrix, areas, unseen, check);
        // The unseen fractions go back onto the zone's faces, because the file writer takes each
        // face's `unseen` from there.
        for (std::size_t f = 0; f < faces.size(); ++f)
            zone.faces[f].unseen = unseen[f];
        kernels::DivideByFaceArea(zone.matrix, areas, check);
    }
    WriteViewFactorFile(run);
}

// Frees the calculation work arrays before the run and again once `RunGuarded` returns, whatever
// outcome it reports. The steps run in dependency order: grid lengths checked, blocks rasterised,
// nodes numbered, then the view factors over the cell colours as they then stand. It uses the
// default thread count, 0.
WorkOutcome RunViewFactorWindow(ModelStore& model, RunState& run, EngineHost& host)
{
    FreeWorkArrays(run, WorkGroup::Calculation);
    const WorkOutcome outcome = RunGuarded([&host, &model, &run] {
        CheckGridLengths(model);
        RasteriseBlocks(model, run);
        BuildNodeNumbering(model, run, host);
        const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n,
                                      run.work.cellColours};
        ComputeViewFactors(model, run, host, cells);
    });
    FreeWorkArrays(run, WorkGroup::Calculation);
    return outcome;
}

} // namespace gelmar
