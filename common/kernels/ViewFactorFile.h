// The view-factor file of the block programs: written by a view-factor run,
// read back by every calculation that radiates and matched to the faces of
// the model, and read once more for the per-colour summary of the text
// output. Every value of a read line is checked before it is kept: face
// numbers follow each other, "vwfc=" pairs lie in one zone with j < i, so a
// damaged file is a syntax error at its line and never a write outside the
// tables.
//
//   geom=<fingerprint> <layout>              the faces the factors were computed for
//   nzon=<zones>
//   zone=<zone> <faces>                      one per zone, zones from 1
//   nfac=<faces>
//   face=<n> <cavity colour> <solid colour> [<orientation>] <area m2> <remainder>
//   box =<xmin> <xmax> <ymin> <ymax> <zmin> <zmax>   after its face line
//   vwfc=<i> <j> <F_ij>                      j < i, one zone, non-zero only
//
// Face numbers run from 1 through all zones in zone order. Whether face lines
// carry the face's orientation is the program's choice of format; the
// "geom=" line names it ("oriented" or "plain"), since a face line of the
// one layout reads as a face line of the other with its values shifted. The
// "geom=" line comes first; its key starts with a letter no other key of the
// file has. A file without it (written before it came) reads as it always
// did; one whose "geom=" line names another layout, or none (as the files
// of the builds before the layout was named), is never read as this
// layout's.
#pragma once
#include "common/core/EngineError.h"
#include "common/kernels/RadiationZones.h"
#include "common/kernels/ViewFactor.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kernels {

struct ViewFactorFileFormat {
    bool orientation = true; // face lines carry the orientation field
};
// The layout's name on the "geom=" line.
std::string_view ViewFactorLayoutName(const ViewFactorFileFormat& format);

struct ViewFactorFileFace {
    int zoneColour = 0;      // the cavity colour
    int ownerColour = 0;     // the solid colour
    ViewFactorFace geometry{}; // bounds in grid coordinates; orientation 0 when the file holds none
    double area = 0;         // m2
    double unseen = 0;       // remainder: 1 - the sum of its view factors
    int zone = 0;            // index of its zone
    int localIndex = 0;      // index within its zone
};

struct ViewFactorFileZone {
    int firstFace = 0;
    int faceCount = 0;
    // Packed lower triangle of its faces' view factors, entry (i, j), j < i,
    // at i(i-1)/2 + j.
    std::vector<double> matrix;
};

struct ViewFactorFileData {
    std::vector<ViewFactorFileZone> zones;
    std::vector<ViewFactorFileFace> faces;
};

// A zone to write: its faces and the packed matrix of their view factors.
struct ViewFactorZoneOut {
    std::span<const ViewFactorFileFace> faces;
    std::span<const double> matrix;
};

// What a file's factors were computed from: a fingerprint, in 16 hexadecimal
// digits, of its zones' faces (the count per zone; of each face its two
// colours, orientation, bounds and area). The matrices and the remainders
// are not part of it.
std::string ViewFactorFacesFingerprint(std::span<const ViewFactorZoneOut> zones);

// The same fingerprint of the faces a view-factor run finds now over these
// cells (BC_FRE_S cavities are not part of a view-factor run); empty when
// the cells hold a cavity fault, which the run itself then reports.
std::string CavityFacesFingerprint(const CellGrid& cells, const GridCoordinates& coordinates,
                                   std::span<const int> colourTypes, double areaScale);

// Whether the file at path was computed for the faces of the fingerprint in
// the format's layout: Missing when it cannot be opened, Unrecorded for a
// file that does not say what it was computed from (one written before the
// record came), Differs for other faces, another layout or a record that
// names no layout.
enum class ViewFactorFileFit { Missing, Unrecorded, Fits, Differs };
ViewFactorFileFit CheckViewFactorFileFit(const std::string& path, std::string_view fingerprint,
                                         const ViewFactorFileFormat& format);

// Whether the file begins with the record of a view-factor run of the
// format's layout ("geom=" naming it): a file the program's own run wrote,
// for whichever model.
bool RecordsViewFactorLayout(const std::string& path, const ViewFactorFileFormat& format);

// Whether the file is whole as its view-factor run wrote it: it reads in the
// format's layout, its record names the faces its face lines give (in a
// layout with the orientation; no face or box line is missing or changed),
// and every face's factors sum with its
// remainder to 1, as the run set them (no factor line the calculation reads
// is missing or changed).
bool ViewFactorFileWhole(const std::string& path, const ViewFactorFileFormat& format);

// Whether a calculation takes a file of this fit as the model's view
// factors: one computed for the model's faces as they stand, or one that
// does not say what it was computed for (as the files written before the
// record came). Every other use of the file (the listings, the reports,
// the copy that Save keeps) takes the file by the same rule, so that none
// shows or keeps factors the calculation would not use.
bool CalculationTakesViewFactorFile(ViewFactorFileFit fit);

// What a listing of the view factors says where the model has no file that
// a calculation takes.
inline constexpr std::string_view kNoViewFactorsOfModel = "There are no view factors of this model.";

// Writes the file (numbers in their shortest exact form) with the
// fingerprint of the faces written. Gives why it could not be written
// (ResultFileWriter::Failure); none when it was.
[[nodiscard]] std::optional<common::EngineError> WriteViewFactorFile(const std::string& path,
                                                                     std::span<const ViewFactorZoneOut> zones,
                                                                     const ViewFactorFileFormat& format);

enum class ViewFactorReadStatus { Read, NotOpened, Syntax };
struct ViewFactorReadResult {
    ViewFactorReadStatus status = ViewFactorReadStatus::Read;
    int line = 0; // the line of a syntax error
};

// Reads the file into data (emptied first, and left empty after a syntax
// error, which a "geom=" line of another layout or of none is too). Throws
// std::bad_alloc when the tables cannot be had.
ViewFactorReadResult ReadViewFactorFile(const std::string& path, const ViewFactorFileFormat& format,
                                        ViewFactorFileData& data);

// View factors summed per pair of solid colours, for the text output.
struct ViewFactorSummaryTable {
    // 256 x 256, A_i*F_ij at (colour of i) * 256 + (colour of j): every pair
    // of faces in both orders, two faces of one colour twice on the diagonal.
    std::vector<double> exchange;
    std::array<double, 256> area{}; // radiating area per solid colour, m2
};
// Reads the summary from the "nfac=", "face=" and "vwfc=" lines; the table
// is zeroed first (and emptied after a syntax error, which a "geom=" line of
// another layout or of none is too). A missing file leaves it zero with
// status NotOpened.
ViewFactorReadResult ReadViewFactorSummary(const std::string& path, const ViewFactorFileFormat& format,
                                           ViewFactorSummaryTable& table);

} // namespace kernels
