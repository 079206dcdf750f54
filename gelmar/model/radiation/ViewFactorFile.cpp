// Writer and readers of the view-factor file, and the radiation set-up of a
// run. Every value of a read line is checked before it is stored: face
// numbers must follow each other, "vwfc=" pairs must lie in one zone with
// j < i, so a damaged file is a syntax error at its line and never a write
// outside the tables.
#include "gelmar/model/radiation/ViewFactorFile.h"

#include "common/core/TempFiles.h"
#include "common/kernels/ViewFactorFile.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace gelmar {


namespace {

// The name the writer always uses, and the first choice of `SelectViewFactorFile`.
constexpr const char* kWrittenFile = "tmp.vwf";
// Gelmar's face lines carry the face's orientation.
constexpr kernels::ViewFactorFileFormat kFormat{true};

// Allocation failures of the readers end as "Not enough memory".
template <typename F> void WithMemoryCheck(F&& f)
{
    // Only `bad_alloc` is converted; engine errors and every other exception thrown by `f` pass
    // through unchanged.
    try {
        f();
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

// Copies the five values the writer puts on a face line. The face's zone comes from which zone
// vector it is placed in, not from this record.
kernels::ViewFactorFileFace FileFace(const RadiatingFace& f)
{
    kernels::ViewFactorFileFace out;
    out.zoneColour = f.zoneColour;
    out.ownerColour = f.ownerColour;
    out.geometry = f.geometry;
    out.area = f.area;
    out.unseen = f.unseen;
    return out;
}

} // namespace

std::string SelectViewFactorFile(const ModelStore& model, const common::RunFolder& workFolder)
{
    // The shared result-file choice, given the working folder, the model's data-file path, the
    // written name and the extension "vwf".
    return common::SelectResultFile(workFolder, model.dataFilePath, kWrittenFile, "vwf");
}

// Rasterises the model afresh, fingerprints its cavity faces from the cell colours, face
// coordinates, colour types and area scale, and compares that fingerprint with the record in the
// chosen file.
kernels::ViewFactorFileFit FitOfViewFactorFile(const ModelStore& model, const RunState& run)
{
    const std::string path = SelectViewFactorFile(model, run.workFolder);
    // Without the memory to tell, the file is taken as one that does not say
    // what it was computed for.
    try {
        // A raster of its own: the run's cell array and results stay as they are.
        const CellRaster raster = RasteriseModel(model);
        // Every cell starts void; only non-negative raster colours are copied over, so a negative
        // raster entry stays `kVoidCell`.
        std::vector<std::uint16_t> colours(raster.colour.size(), kernels::kVoidCell);
        for (std::size_t c = 0; c < colours.size(); ++c)
            if (raster.colour[c] >= 0)
                colours[c] = static_cast<std::uint16_t>(raster.colour[c]);
        const kernels::CellGrid cells{static_cast<int>(raster.n[0]), static_cast<int>(raster.n[1]),
                                      static_cast<int>(raster.n[2]), colours};
        const std::string print = kernels::CavityFacesFingerprint(cells, FaceCoordinates(model), ColourTypes(model),
                                                                  FaceAreaScale(model));
        return kernels::CheckViewFactorFileFit(path, print, kFormat);
    } catch (const std::bad_alloc&) {
    }
    // Reached only after an allocation failure: an existing file counts as Unrecorded, an absent
    // one as Missing.
    return common::FileExists(path) ? kernels::ViewFactorFileFit::Unrecorded : kernels::ViewFactorFileFit::Missing;
}

// Gathers one vector of file faces per zone in zone order, pairs each with the zone's matrix and
// hands them to the kernel writer. The kernel's returned error, if any, is rethrown as an engine
// error.
void WriteViewFactorFile(RunState& run)
{
    const RadiationSet& r = run.radiation;
    std::vector<std::vector<kernels::ViewFactorFileFace>> faces(r.zones.size());
    std::vector<kernels::ViewFactorZoneOut> zones(r.zones.size());
    WithMemoryCheck([&] {
        for (std::size_t z = 0; z < r.zones.size(); ++z) {
            for (const RadiatingFace& f : r.zones[z].faces)
                faces[z].push_back(FileFace(f));
            // Built only after `faces[z]` is complete for this zone.
            zones[z] = {faces[z], r.zones[z].matrix};
        }
    });
    // Writing always targets the working folder, while reading may fall back to the data-file
    // path.
    const std::string path = run.workFolder.PathToWrite(kWrittenFile);
    if (const std::optional<common::EngineError> failure = kernels::WriteViewFactorFile(path, zones, kFormat))
        throw EngineError(*failure);
}

// The file tables are cleared first, so a failed read does not leave an earlier file's zones
// behind. The read status is checked only after the kernel's data have been moved into the tables.
void ReadViewFactorFile(ModelStore& model, RunState& run)
{
    RadiationSet& r = run.radiation;
    r.fileZones.clear();
    r.fileFaces.clear();
    const std::string path = SelectViewFactorFile(model, run.workFolder);
    kernels::ViewFactorFileData data;
    kernels::ViewFactorReadResult result;
    WithMemoryCheck([&] {
        result = kernels::ReadViewFactorFile(path, kFormat, data);
        for (kernels::ViewFactorFileZone& zone : data.zones) {
            RadiationZone z;
            z.firstFace = zone.firstFace;
            z.faceCount = zone.faceCount;
            // The matrix is moved out of the read data rather than copied.
            z.matrix = std::move(zone.matrix);
            r.fileZones.push_back(std::move(z));
        }
        for (const kernels::ViewFactorFileFace& face : data.faces) {
            RadiatingFace f;
            // Colour numbers are stored as 8-bit values in the run's face records.
            f.zoneColour = static_cast<std::uint8_t>(face.zoneColour);
            f.ownerColour = static_cast<std::uint8_t>(face.ownerColour);
            f.geometry = face.geometry;
            f.area = face.area;
            f.unseen = face.unseen;
            f.zone = face.zone;
            f.localIndex = face.localIndex;
            r.fileFaces.push_back(f);
        }
    });
    // NotOpened raises the file-open error with the path, and Syntax raises the syntax error with
    // the kernel's line number. Any other status returns normally.
    if (result.status == kernels::ViewFactorReadStatus::NotOpened)
        throw EngineError::FileOpen(path);
    if (result.status == kernels::ViewFactorReadStatus::Syntax)
        throw EngineError::Syntax(path, result.line);
}

// Resets every file face's link and match count first, so a repeated call does not accumulate. The
// `matched` counts of all non-BC_FRE_S zones are summed onto the file faces, so a file face
// claimed by faces of two zones counts both. Faces of BC_FRE_S zones keep whatever link they had.
void MatchFileFaces(RadiationSet& radiation)
{
    RadiationSet& r = radiation;
    for (RadiatingFace& f : r.fileFaces) {
        f.fileFace = -1;
        f.matchedCount = 0;
    }
    const std::vector<kernels::ViewFactorFace> fileGeometry = FaceGeometry(r.fileFaces);
    for (RadiationZone& zone : r.zones) {
        if (zone.type == BC_FRE_S)
            continue;
        std::vector<int> matched;
        const std::vector<int> links =
            kernels::MatchFileFaces(FaceGeometry(zone.faces), fileGeometry, &matched);
        for (std::size_t f = 0; f < zone.faces.size(); ++f)
            zone.faces[f].fileFace = links[f];
        for (std::size_t f = 0; f < matched.size(); ++f)
            r.fileFaces[f].matchedCount += matched[f];
    }
}

const RadiationZone* MatchedFileZone(RadiationSet& radiation, std::size_t zone)
{
    const RadiationSet& r = radiation;
    // Returns null for a zone index past the end, a zone without faces, or a first face whose link
    // is negative or beyond the file faces. The first face alone decides the whole zone's file
    // zone.
    if (zone >= r.zones.size() || r.zones[zone].faces.empty())
        return nullptr;
    const int link = r.zones[zone].faces.front().fileFace;
    if (link < 0 || static_cast<std::size_t>(link) >= r.fileFaces.size())
        return nullptr;
    return &r.fileZones[static_cast<std::size_t>(r.fileFaces[static_cast<std::size_t>(link)].zone)];
}

// For example, a BC_FREE zone with 1 air node whose `radiationRows` gives 6 adds 1 + 6 + 1 = 8
// rows. A BC_FRE_S zone with 1 air node adds just 1, and `radiationRows` is never called for it.
int CountZoneRows(const RadiationSet& radiation, const std::function<int(std::size_t)>& radiationRows)
{
    int rows = 0;
    for (std::size_t z = 0; z < radiation.zones.size(); ++z) {
        const RadiationZone& zone = radiation.zones[z];
        rows += zone.airNodes;
        if (zone.type == BC_FRE_S)
            continue;
        rows += radiationRows(z);
        if (zone.type == BC_FREE || zone.type == TRANSMAT)
            ++rows;
    }
    return rows;
}

void ComputeZoneConvection(ModelStore& model, RadiationSet& radiation)
{
    RadiationSet& r = radiation;
    for (std::size_t c = 0; c < r.zoneOfColour.size(); ++c)
        if (model.colours[c].inUse && model.colours[c].unlinked && r.zoneOfColour[c] >= 0)
            r.convectionSum[c] = 0;
    for (RadiationZone& zone : r.zones) {
        if (zone.type != BC_FREE && zone.type != BC_FRE_S)
            continue;
        zone.commonConvection = 0;
        for (RadiatingFace& f : zone.faces) {
            const ColourRecord& colour = model.colours[f.zoneColour];
            const double h = zone.type == BC_FRE_S ? colour.hGlobal : colour.hConvective;
            const double hA = h * f.area;
            // Set also when h*A is 0: a coefficient that fell to 0 couples nothing.
            f.convection = -0.25 * hA;
            if (hA == 0.0)
                continue;
            if (colour.unlinked)
                r.convectionSum[f.zoneColour] += hA;
            else
                zone.commonConvection += hA;
        }
    }
}

// For each file zone the kernel counts partners over its packed matrix of `faceCount` faces.
// Result i belongs to file face `firstFace + i`, and Esc is checked during the count.
void CountFacePartners(RadiationSet& r, EngineHost& host)
{
    for (const RadiationZone& zone : r.fileZones) {
        const std::vector<int> partners = kernels::CountFacePartners(
            zone.matrix, static_cast<std::size_t>(zone.faceCount), [&host] { CheckEscAbort(host); });
        for (std::size_t i = 0; i < partners.size(); ++i)
            r.fileFaces[static_cast<std::size_t>(zone.firstFace) + i].partners = partners[i];
    }
}

// Collects faces (passing false), then sets the corner nodes only when `nodeOf` is given. The file
// is read and matched only for a model with radiating colours. After that come the extra rows, the
// convection couplings, and partner counts for radiating models. An Esc abort or a read error
// throws before the later steps run.
void LoadViewFactors(ModelStore& model, RunState& run, EngineHost& host, const kernels::CellGrid& cells, const std::function<int(int, int, int)>& nodeOf)
{
    if (CollectRadiatingFaces(model, run.radiation, host, cells, false) == 0)
        return;
    if (nodeOf)
        AssignCornerNodes(run.radiation, nodeOf);
    RadiationSet& r = run.radiation;
    const bool radiating = HasRadiatingColours(model);
    if (radiating) {
        ReadViewFactorFile(model, run);
        MatchFileFaces(run.radiation);
    }
    // Added to, not assigned: `extraRows` may already hold rows from the collection step. Each
    // zone's radiation rows are the face count of its matched file zone, or 0 without a match.
    r.extraRows += CountZoneRows(r, [&r](std::size_t z) {
        const RadiationZone* file = MatchedFileZone(r, z);
        return file ? file->faceCount : 0;
    });
    ComputeZoneConvection(model, run.radiation);
    if (radiating)
        CountFacePartners(run.radiation, host);
}

ViewFactorSummary ReadViewFactorSummary(ModelStore& model, const RunState& run)
{
    ViewFactorSummary s;
    // Only the factors the calculation would use are the model's: a file of
    // other faces (another model's in the same folder, or this one's before
    // an edit) is left unread.
    s.fit = FitOfViewFactorFile(model, run);
    // A file the calculation would not take returns the summary with an empty exchange table and
    // zero areas.
    if (!kernels::CalculationTakesViewFactorFile(s.fit))
        return s;
    const std::string path = SelectViewFactorFile(model, run.workFolder);
    kernels::ViewFactorSummaryTable table;
    kernels::ViewFactorReadResult result;
    WithMemoryCheck([&] { result = kernels::ReadViewFactorSummary(path, kFormat, table); });
    // The table is copied before the status check, so a syntax error still throws after the copy.
    s.exchange = std::move(table.exchange);
    s.area = table.area;
    if (result.status == kernels::ViewFactorReadStatus::Syntax)
        throw EngineError::Syntax(path, result.line);
    return s;
}

} // namespace gelmar
