// Whose results the files "tmp.sol", "tmp.flw" and "tmp.flx" hold. The
// working folder is shared by every model and every run in it (the window,
// dralo-calc, a batch, the other programs), so each of the three files
// starts with an owner record,
//
//   M dralo <sol|flw|flx> <fingerprint> <data file name>
//
// on a line that none of their readers takes (their keys are other
// letters), and the outputs, the reports and the Results page take a file
// only when its record is the open model's: the fingerprint of the model as
// it stands, with the record of the mesh file the run read. A file without
// the record is no model's.
#pragma once
#include "common/core/ResultOwner.h"
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

inline constexpr char kOwnerRecordLetter = 'M';
inline constexpr const char* kOwnerProgram = "dralo";
// The kinds of the result files, as their records name them.
inline constexpr const char* kSolutionFormat = "sol";
inline constexpr const char* kFlowFormat = "flw";
inline constexpr const char* kFluxFormat = "flx";

// 16 hexadecimal digits over every value a calculation reads: the bitmap's
// size and pixels (the colours present, their statistics and boundary edges
// follow from them), the pixel size, the default mesh size and every
// calculation parameter, the borderline BCs in use, and of each colour that
// is present (in the pixels or by its flag) its type, rule, values and mesh
// size, whether it is an adiabatic boundary and, for EQUIMAT, the two
// emissivities its name may hold. Two values a run writes back are read by
// a later run as the run left them, and count where they are read, as the
// model holds them when the fingerprint is taken (after the run, for its
// result files): a large free cavity's air temperature when the rules are
// recalculated from the solution, and whether a direction rule's flow runs
// mostly along y when they are not. Left out: what no calculation reads (the
// title, the file names, the display and report settings, distances and
// graphic report entries, names, display colours and patterns, colours not
// present, the bitmap view's settings) and what a run writes back into the
// model before it is read again (the value a colour's rule sets, the air
// temperature of any other free cavity, temperature ranges, heat flows, the
// flow directions the cycles compute anew, radiation zones, triangle counts,
// the model check's marks, the borderline BCs' validity).
std::string CalculationFingerprint(const BitmapModel& m);

// What a run's result files record: the model's CalculationFingerprint with
// the record of the mesh file the run read (empty for a mesh file without
// one), so that the files are taken only with that mesh beside them.
std::string ResultsFingerprint(const std::string& calculation, const std::string& meshRecord);

// The owner of a result file of this kind with the fingerprint.
common::ResultOwner ResultFileOwner(const std::string& resultsFingerprint, const char* format);

// The record line a writer puts first; the name is the data file's.
std::string ResultOwnerLine(const BitmapModel& m, const std::string& resultsFingerprint, const char* format);

} // namespace dralo
