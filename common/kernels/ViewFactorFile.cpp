// Writer and readers of the view-factor file.
#include "common/kernels/ViewFactorFile.h"

#include "common/core/Fingerprint.h"
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/kernels/ResultFiles.h"
#include "common/kernels/ViewFactorZone.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

namespace kernels {

namespace {

constexpr std::string_view kFileKeys = "nzon=zone=nfac=face=box =vwfc=geom=";
enum FileKey { kNzon, kZone, kNfac, kFace, kBox, kVwfc, kGeom };
constexpr std::string_view kSummaryKeys = "nfac=face=vwfc=geom=";
// The record of what the factors were computed from; it comes before the
// first face line.
constexpr std::string_view kSourceKeys = "geom=face=";
enum SourceKey { kSrcGeom, kSrcFace };
enum SummaryKey { kSumNfac, kSumFace, kSumVwfc, kSumGeom };

// The two words of a "geom=" line: the faces' fingerprint and the layout
// (empty when the line names none).
struct SourceRecord {
    std::string_view fingerprint;
    std::string_view layout;
};

// Splits the value on spaces and tabs: "abc oriented" gives fingerprint "abc" and layout
// "oriented", and "abc" alone gives an empty layout. Both layout names are non-empty, so a cleared
// layout matches no reader's layout.
SourceRecord ParseSourceRecord(std::string_view value)
{
    // Skips leading blanks, takes the text up to the next blank and consumes it from value; once
    // value runs out it returns an empty word.
    auto word = [&value] {
        const std::size_t start = value.find_first_not_of(" \t");
        value.remove_prefix(start == std::string_view::npos ? value.size() : start);
        const std::size_t end = std::min(value.find_first_of(" \t"), value.size());
        const std::string_view w = value.substr(0, end);
        value.remove_prefix(end);
        return w;
    };
    SourceRecord r;
    r.fingerprint = word();
    r.layout = word();
    // A third word is no record of ours.
    if (!word().empty())
        r.layout = {};
    return r;
}

// Whether a "geom=" line lets a reader of the format go on: it names the
// reader's layout.
bool SourceOfLayout(std::string_view value, const ViewFactorFileFormat& format)
{
    return ParseSourceRecord(value).layout == ViewFactorLayoutName(format);
}

// The fields of a face line after its number.
struct FaceFields {
    int zoneColour = 0, ownerColour = 0, orientation = 0;
    double area = 0, unseen = 0;
};

// The && chain scans the fields in file order and stops at the first failure. Colours must lie in
// 0..255 and the orientation in 0..6. The orientation is read only in the oriented layout and
// otherwise stays 0. Area and unseen are taken as scanned, without a range check.
bool ScanFaceFields(const char*& p, const ViewFactorFileFormat& format, FaceFields& f)
{
    return common::ScanInt(p, f.zoneColour) && f.zoneColour >= 0 && f.zoneColour <= 255 &&
           common::ScanInt(p, f.ownerColour) && f.ownerColour >= 0 && f.ownerColour <= 255 &&
           (!format.orientation ||
            (common::ScanInt(p, f.orientation) && f.orientation >= 0 && f.orientation <= 6)) &&
           common::ScanDouble(p, f.area) && common::ScanDouble(p, f.unseen);
}

// Checks the order of a file's lines as they arrive: one nzon, zone lines numbered 1.. in order,
// an nfac equal to their face total, then alternating face and box lines. vwfc lines are accepted
// only once Finish has sized the matrices.
class FileReader {
  public:
    FileReader(const ViewFactorFileFormat& format, ViewFactorFileData& data) : m_format(format), m_data(data) {}
    bool Line(int key, const char* p);
    bool Finish();

  private:
    const ViewFactorFileFormat& m_format;
    ViewFactorFileData& m_data;
    // -1 until the nzon line is seen; a second nzon line is refused.
    int m_zones = -1;      // from "nzon="
    int m_zonesRead = 0;   // "zone=" lines so far
    long long m_total = 0; // faces of the zones read so far
    // -1 until the nfac line is seen; zone lines after it are refused.
    int m_faces = -1;      // from "nfac="
    int m_facesDone = 0;   // faces with their box line
    bool m_boxPending = false;
    // Only moves forward, because faces arrive in zone order.
    std::size_t m_current = 0; // zone of the next face
    bool m_matrices = false;
};

bool FileReader::Line(int key, const char* p)
{
    switch (key) {
    case kNzon: {
        // A zone holds at least one of the 256 colours.
        int n = 0;
        if (m_zones >= 0 || !common::ScanInt(p, n) || n < 1 || n > 256)
            return false;
        m_zones = n;
        m_data.zones.assign(static_cast<std::size_t>(n), ViewFactorFileZone{});
        return true;
    }
    case kZone: {
        int z = 0, count = 0;
        // Zone numbers must follow 1, 2, ... with none after nfac. The running total is summed in
        // long long before the INT_MAX test, so firstFace and faceCount always fit an int.
        if (m_zones < 0 || m_faces >= 0 || !common::ScanInt(p, z) || z != m_zonesRead + 1 || z > m_zones ||
            !common::ScanInt(p, count) || count < 0 || m_total + count > INT_MAX)
            return false;
        ViewFactorFileZone& zone = m_data.zones[static_cast<std::size_t>(z - 1)];
        zone.firstFace = static_cast<int>(m_total);
        zone.faceCount = count;
        m_total += count;
        ++m_zonesRead;
        return true;
    }
    case kNfac: {
        int n = 0;
        // Accepted only after the last zone line and only when it repeats the face total: zones of
        // 3 and 2 faces need nfac=5.
        if (m_zonesRead != m_zones || m_faces >= 0 || !common::ScanInt(p, n) || n != m_total)
            return false;
        m_faces = n;
        return true;
    }
    case kFace: {
        int n = 0;
        FaceFields fields;
        // Face numbers run 1, 2, ... up to nfac. A face line while the previous face still waits
        // for its box is refused.
        if (m_faces < 0 || m_boxPending || !common::ScanInt(p, n) || n != m_facesDone + 1 || n > m_faces ||
            !ScanFaceFields(p, m_format, fields))
            return false;
        // Skips zones whose faces are all read, including zones of 0 faces. For zones of 0 and 2
        // faces, face 1 lands in the second zone. Since m_facesDone < m_faces, a zone with room
        // always remains, so the loop stays in range.
        while (m_facesDone >= m_data.zones[m_current].firstFace + m_data.zones[m_current].faceCount)
            ++m_current;
        ViewFactorFileFace f;
        f.zoneColour = fields.zoneColour;
        f.ownerColour = fields.ownerColour;
        f.geometry.orientation = fields.orientation;
        f.area = fields.area;
        f.unseen = fields.unseen;
        f.zone = static_cast<int>(m_current);
        f.localIndex = m_facesDone - m_data.zones[m_current].firstFace;
        m_data.faces.push_back(f);
        m_boxPending = true;
        return true;
    }
    case kBox: {
        // Six floats in the order xmin xmax ymin ymax zmin zmax, the order the writer's box lines
        // use.
        float v[6];
        for (float& x : v)
            if (!common::ScanFloat(p, x))
                return false;
        if (!m_boxPending)
            return false;
        ViewFactorFileFace& f = m_data.faces.back();
        for (std::size_t a = 0; a < 3; ++a) {
            f.geometry.lo[a] = v[2 * a];
            f.geometry.hi[a] = v[2 * a + 1];
        }
        m_boxPending = false;
        // With the last box the matrices are sized, so the vwfc lines that follow have a place to
        // land. Here every face has its box, so Finish's checks pass.
        if (++m_facesDone == m_faces)
            Finish();
        return true;
    }
    case kGeom:
        // Before every other line, and of this layout.
        return m_zones < 0 && SourceOfLayout(p, m_format);
    case kVwfc: {
        int i = 0, j = 0;
        double factor = 0;
        // A pair comes once, with i > j >= 1. Because m_matrices is set only after every face is
        // read, i - 1 and j - 1 index read faces.
        if (!m_matrices || !common::ScanInt(p, i) || !common::ScanInt(p, j) || !common::ScanDouble(p, factor) ||
            j < 1 || j >= i || i > m_faces)
            return false;
        const ViewFactorFileFace& fi = m_data.faces[static_cast<std::size_t>(i - 1)];
        const ViewFactorFileFace& fj = m_data.faces[static_cast<std::size_t>(j - 1)];
        // A matrix covers one zone; a pair of faces from different zones is refused.
        if (fi.zone != fj.zone)
            return false;
        ViewFactorFileZone& zone = m_data.zones[static_cast<std::size_t>(fi.zone)];
        // Stored in the zone's packed lower triangle under the faces' local indices, the row being
        // face i.
        zone.matrix[PackedIndex(static_cast<std::size_t>(fi.localIndex), static_cast<std::size_t>(fj.localIndex))] =
            factor;
        return true;
    }
    default:
        return true;
    }
}

// Once every face is read: the zones' matrices. False when the file ended
// before its faces did.
bool FileReader::Finish()
{
    // Finish runs both from the last box line and again at the file's end; the second call only
    // reports success.
    if (m_matrices)
        return true;
    // Refuses a file without nfac, or one that ends before its last face or box line.
    if (m_faces < 0 || m_facesDone != m_faces || m_boxPending)
        return false;
    // The faces are in the file, their pairs are not: a file of a few
    // megabytes can describe matrices of any size.
    RequirePackedMatrices(m_data.zones, [](const ViewFactorFileZone& zone) { return zone.faceCount; });
    // Zero-filled: pairs the file leaves out, which the writer does for zero factors, read back as
    // 0.
    for (ViewFactorFileZone& zone : m_data.zones)
        zone.matrix.assign(PackedSize(static_cast<std::size_t>(zone.faceCount)), 0.0);
    m_matrices = true;
    return true;
}

std::string Int(long long v)
{
    return std::to_string(v);
}

// What a face adds to the fingerprint of the faces: its two colours, its
// orientation and bounds, its area.
void AddFace(common::Fingerprint& print, int zoneColour, int ownerColour, const ViewFactorFace& geometry,
             double area)
{
    print.Add(zoneColour).Add(ownerColour).Add(geometry.orientation);
    for (std::size_t a = 0; a < 3; ++a)
        print.Add(geometry.lo[a]).Add(geometry.hi[a]);
    print.Add(area);
}

} // namespace

std::string_view ViewFactorLayoutName(const ViewFactorFileFormat& format)
{
    return format.orientation ? "oriented" : "plain";
}

// Hashes the zone count, then each zone's face count followed by its faces. Equal fingerprints
// therefore also need equal zone splits.
std::string ViewFactorFacesFingerprint(std::span<const ViewFactorZoneOut> zones)
{
    common::Fingerprint print;
    print.Add(zones.size());
    for (const ViewFactorZoneOut& zone : zones) {
        print.Add(zone.faces.size());
        for (const ViewFactorFileFace& f : zone.faces)
            AddFace(print, f.zoneColour, f.ownerColour, f.geometry, f.area);
    }
    return print.Hex();
}

// Returns an empty string when the cavity's zones or faces cannot be found. CheckViewFactorFileFit
// never reports Fits for an empty fingerprint.
std::string CavityFacesFingerprint(const CellGrid& cells, const GridCoordinates& coordinates,
                                   std::span<const int> colourTypes, double areaScale)
{
    const RadiationZoneMap map = FindRadiationZones(cells, colourTypes, false);
    if (map.fault.error != CavityError::None)
        return {};
    const ZoneFaces collected = CollectZoneFaces(cells, coordinates, colourTypes, map, areaScale);
    if (collected.fault.error != CavityError::None)
        return {};
    // The fingerprint the file's writer takes of these faces.
    common::Fingerprint print;
    print.Add(collected.zones.size());
    for (const std::vector<CollectedFace>& zone : collected.zones) {
        print.Add(zone.size());
        for (const CollectedFace& c : zone)
            AddFace(print, c.zoneColour, c.ownerColour, c.geometry, c.area);
    }
    return print.Hex();
}

// Reads only geom and face lines. A face line before any geom line, or the end of the file, means
// the file carries no record (Unrecorded). A file that does not open is Missing.
ViewFactorFileFit CheckViewFactorFileFit(const std::string& path, std::string_view fingerprint,
                                         const ViewFactorFileFormat& format)
{
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        return ViewFactorFileFit::Missing;
    for (;;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(kSourceKeys, 5, key);
        if (status != common::LineStatus::Line || key == kSrcFace)
            return ViewFactorFileFit::Unrecorded;
        if (key == kSrcGeom) {
            const SourceRecord record = ParseSourceRecord(reader.ValueView());
            // Fits needs both the fingerprint and the layout name to match; anything else is
            // Differs.
            return !fingerprint.empty() && record.fingerprint == fingerprint &&
                           record.layout == ViewFactorLayoutName(format)
                       ? ViewFactorFileFit::Fits
                       : ViewFactorFileFit::Differs;
        }
    }
}

// Looks at the first geom or face line alone; true only when it is a geom line naming this
// format's layout.
bool RecordsViewFactorLayout(const std::string& path, const ViewFactorFileFormat& format)
{
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        return false;
    int key = -1;
    return reader.ReadKeywordLine(kSourceKeys, 5, key) == common::LineStatus::Line && key == kSrcGeom &&
           SourceOfLayout(reader.ValueView(), format);
}

// True only when the whole file reads, its faces match the recorded fingerprint where that can be
// compared, and every face's row of factors sums as its unseen share requires.
bool ViewFactorFileWhole(const std::string& path, const ViewFactorFileFormat& format)
{
    ViewFactorFileData data;
    try {
        if (ReadViewFactorFile(path, format, data).status != ViewFactorReadStatus::Read)
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The record first: the faces read must be those it names.
    std::string recorded;
    {
        common::KeywordLineReader reader;
        int key = -1;
        if (!reader.Open(path))
            return false;
        if (reader.ReadKeywordLine(kSourceKeys, 5, key) == common::LineStatus::Line && key == kSrcGeom)
            recorded = std::string(ParseSourceRecord(reader.ValueView()).fingerprint);
    }
    std::vector<ViewFactorZoneOut> zones;
    for (const ViewFactorFileZone& z : data.zones) {
        // Each zone's faces must lie within the faces read before they are taken as a span.
        if (z.firstFace < 0 || z.faceCount < 0 ||
            static_cast<std::size_t>(z.firstFace) + static_cast<std::size_t>(z.faceCount) > data.faces.size())
            return false;
        zones.push_back(
            {std::span<const ViewFactorFileFace>(data.faces)
                 .subspan(static_cast<std::size_t>(z.firstFace), static_cast<std::size_t>(z.faceCount)),
             z.matrix});
    }
    // A layout without the orientation leaves out a part of what the
    // record counts, and a file written before the record came has none:
    // there the reader's counts and the sums tell.
    if (!recorded.empty() && format.orientation && ViewFactorFacesFingerprint(zones) != recorded)
        return false;
    // The file holds each factor divided by the area of its row's face;
    // the run's sums are over area times factor.
    for (const ViewFactorZoneOut& zone : zones) {
        const std::size_t n = zone.faces.size();
        // A zone whose matrix is shorter than its packed size returns at once: true for a zone of
        // 0 or 1 face, which has no pairs, false otherwise.
        if (zone.matrix.size() < PackedSize(n))
            return n < 2;
        std::vector<double> areas(n), scaled(zone.matrix.begin(), zone.matrix.end());
        for (std::size_t i = 0; i < n; ++i)
            areas[i] = zone.faces[i].area;
        // Multiplies each lower entry by the area of its row's face; rows of zero or negative area
        // keep the stored value. Row 0 has no lower entries, so the loop starts at 1.
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (areas[i] > 0.0)
                    scaled[PackedIndex(i, j)] *= areas[i];
        for (std::size_t i = 0; i < n; ++i) {
            const double sum = ViewFactorRowSum(scaled, areas, i);
            const double unseen = zone.faces[i].unseen;
            // A face with no unseen share needs a sum of at least 0.9999 (less 1e-9). Otherwise
            // sum plus unseen must equal 1 within 1e-9: sum 0.7 with unseen 0.3 fits, with unseen
            // 0.2 it does not.
            const bool fits = unseen == 0.0 ? sum >= 0.9999 - 1e-9 : std::fabs(1.0 - sum - unseen) <= 1e-9;
            if (!fits)
                return false;
        }
    }
    return true;
}

bool CalculationTakesViewFactorFile(ViewFactorFileFit fit)
{
    // Files without a record are also taken, as there is no fingerprint to tell them apart.
    return fit == ViewFactorFileFit::Fits || fit == ViewFactorFileFit::Unrecorded;
}

std::optional<common::EngineError> WriteViewFactorFile(const std::string& path,
                                                       std::span<const ViewFactorZoneOut> zones,
                                                       const ViewFactorFileFormat& format)
{
    ResultFileWriter out;
    if (!out.Open(path))
        return out.Failure();
    long long total = 0;
    // Written first, so that the checks, which stop at the first geom or face line, find the
    // record.
    out.Line("geom=" + ViewFactorFacesFingerprint(zones) + " " + std::string(ViewFactorLayoutName(format)));
    out.Line("nzon=" + Int(static_cast<long long>(zones.size())));
    for (std::size_t z = 0; z < zones.size(); ++z) {
        out.Line("zone=" + Int(static_cast<long long>(z + 1)) + " " + Int(static_cast<long long>(zones[z].faces.size())));
        total += static_cast<long long>(zones[z].faces.size());
    }
    out.Line("nfac=" + Int(total));
    long long number = 0;
    for (const ViewFactorZoneOut& zone : zones) {
        for (const ViewFactorFileFace& f : zone.faces) {
            std::string line = "face=" + Int(++number) + " " + Int(f.zoneColour) + " " + Int(f.ownerColour);
            if (format.orientation) {
                line += ' ';
                line += Int(f.geometry.orientation);
            }
            out.Line(line + " " + common::FormatDouble(f.area) + " " + common::FormatDouble(f.unseen));
            std::string box = "box =";
            for (std::size_t a = 0; a < 3; ++a) {
                if (a > 0)
                    box += " ";
                box += common::FormatFloat(f.geometry.lo[a]) + " " + common::FormatFloat(f.geometry.hi[a]);
            }
            out.Line(box);
        }
    }
    long long offset = 0;
    for (const ViewFactorZoneOut& zone : zones) {
        const std::size_t n = zone.faces.size();
        // A zone whose matrix is too short writes no vwfc lines. Face numbers are global, offset
        // plus local index plus 1, matching the reader's numbering of face lines.
        for (std::size_t i = 1; i < n && zone.matrix.size() >= PackedSize(n); ++i)
            for (std::size_t j = 0; j < i; ++j) {
                const double v = zone.matrix[PackedIndex(i, j)];
                // Zero factors are left out; the reader's zero-filled matrices give them back.
                if (v != 0.0)
                    out.Line("vwfc=" + Int(offset + static_cast<long long>(i) + 1) + " " +
                             Int(offset + static_cast<long long>(j) + 1) + " " + common::FormatDouble(v));
            }
        offset += static_cast<long long>(n);
    }
    if (!out.Close())
        return out.Failure();
    return std::nullopt;
}

ViewFactorReadResult ReadViewFactorFile(const std::string& path, const ViewFactorFileFormat& format,
                                        ViewFactorFileData& data)
{
    // Cleared at the start and again on failure, so a failed read never leaves part of a file in
    // data.
    data = ViewFactorFileData{};
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path))
        return {ViewFactorReadStatus::NotOpened, 0};
    FileReader file(format, data);
    bool good = true;
    for (;;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(kFileKeys, 5, key);
        if (status == common::LineStatus::End)
            break;
        if (common::IsRefused(status)) {
            good = false;
            break;
        }
        // Lines whose key is not among kFileKeys (key -1) are passed over.
        if (key >= 0 && !file.Line(key, reader.Value())) {
            good = false;
            break;
        }
    }
    // Catches a file that ended before nfac or before its last face.
    if (good)
        good = file.Finish();
    if (good)
        return {};
    data = ViewFactorFileData{};
    // The line counter tells which line stopped the read.
    return {ViewFactorReadStatus::Syntax, reader.LineCounter()};
}

ViewFactorReadResult ReadViewFactorSummary(const std::string& path, const ViewFactorFileFormat& format,
                                           ViewFactorSummaryTable& table)
{
    // Totals per owner colour: exchange is 256 by 256, row-major, indexed by owner colour a times
    // 256 plus owner colour b, and area sums face areas per owner colour. Zone and box lines are
    // not read here.
    table.exchange.assign(256 * 256, 0.0);
    table.area.fill(0.0);
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path))
        return {ViewFactorReadStatus::NotOpened, 0};
    struct Face {
        int owner;
        double area;
    };
    std::vector<Face> faces;
    int count = -1;
    bool good = true;
    for (;;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(kSummaryKeys, 5, key);
        if (status == common::LineStatus::End)
            break;
        const char* p = reader.Value();
        if (common::IsRefused(status)) {
            good = false;
        } else if (key == kSumNfac) {
            // One nfac, not negative, and before any face line.
            good = count < 0 && common::ScanInt(p, count) && count >= 0;
        } else if (key == kSumFace) {
            int n = 0;
            FaceFields f;
            good = count >= 0 && common::ScanInt(p, n) && n == static_cast<int>(faces.size()) + 1 && n <= count &&
                   ScanFaceFields(p, format, f);
            if (good) {
                faces.push_back({f.ownerColour, f.area});
                // ScanFaceFields keeps the owner colour in 0..255, so the index stays inside the
                // array.
                table.area[static_cast<std::size_t>(f.ownerColour)] += f.area;
            }
        } else if (key == kSumGeom) {
            // A geom line is taken only before nfac and only when it names this layout.
            good = count < 0 && SourceOfLayout(p, format);
        } else if (key == kSumVwfc) {
            int i = 0, j = 0;
            double factor = 0;
            good = common::ScanInt(p, i) && common::ScanInt(p, j) && common::ScanDouble(p, factor) && j >= 1 &&
                   j < i && i <= static_cast<int>(faces.size());
            if (good) {
                const Face& a = faces[static_cast<std::size_t>(i - 1)];
                const Face& b = faces[static_cast<std::size_t>(j - 1)];
                // The file holds each pair once; A_i F_ij = A_j F_ji is the
                // exchange seen from either face, so it counts in both
                // orders, also when the two faces have one colour.
                const double exchange = a.area * factor;
                table.exchange[std::size_t(a.owner) * 256 + std::size_t(b.owner)] += exchange;
                table.exchange[std::size_t(b.owner) * 256 + std::size_t(a.owner)] += exchange;
            }
        }
        if (!good)
            break;
    }
    if (good)
        return {};
    // On failure the table is reset to an empty value-initialised table, not left holding the
    // zero-filled sizes set at the start.
    table = ViewFactorSummaryTable{};
    return {ViewFactorReadStatus::Syntax, reader.LineCounter()};
}

} // namespace kernels
