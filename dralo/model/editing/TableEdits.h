// The edits Dralo's tables make to one value of the model: a colour's type,
// rule or property value, the pixel size and mesh sizes of the Measures
// table, the borderline boundary conditions, the distances, the enforced U
// values of the bitmap's borders and the graphic report definition. Each
// takes only what the data-file reader accepts, so that Save then Open gives
// the model back, changes the model only when the value is taken and says
// whether it was. The tables save the undo record, mark the document and
// refresh the windows afterwards.
#pragma once
#include "common/kernels/ColourRows.h"
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// The colour values the Colours table types, in its column order.
using kernels::ColourField;
using enum kernels::ColourField;

// The range the data file takes for a field: lambda (0: a material that
// passes no heat), h, hc and C1..C3 at least 0, epsilon 0..1, the others any
// finite number.
void ColourFieldRange(int field, double& lo, double& hi);
float& ColourFieldValue(ColourRecord& c, int field);
float ColourFieldValue(const ColourRecord& c, int field);
// Taken when finite and within the field's range.
bool SetColourField(BitmapModel& m, int colour, int field, double value);

// The type cycle of the Colours table: MATERIAL, EQUIMAT, BC_SIMPL,
// BC_FRE_S, BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT and back to MATERIAL.
int NextColourType(int type);
// The rules of a type in the table's order (EQUIMAT 0, 1, 2, 5, 3, 4, 6;
// BC_SIMPL and BC_FRE_S 0..3; BC_FREE 0, 1, 2, 4, 3; the others 0, 1) and
// the next one, 0 after the last; MATERIAL has no rule (0).
int NextColourRule(int type, int rule);
// Load Material: the colour becomes a MATERIAL with rule NIHIL, the
// material's name, its pattern (0 becomes 1) and its conductivity (0: a
// material that passes no heat); its other values stay. A material the data
// file could not give back (common::MaterialRefusal: a conductivity below 0
// or not finite, a name it cannot hold, a negative pattern) changes
// nothing: the reason then, else empty.
std::string LoadMaterialIntoColour(BitmapModel& m, int colour, const std::string& name, int pattern,
                                   double lambda);
// The colour takes the next type with rule 0.
void CycleColourType(BitmapModel& m, int colour);
// The colour's next rule; false for MATERIAL, which has none.
bool CycleColourRule(BitmapModel& m, int colour);

// The Measures table's rows: 1 one pixel, 2 the whole bitmap, then the
// present colours. The pixel count of a row across (width) or down.
std::int64_t MeasurePixels(const BitmapModel& m, int row, bool width);
// A length in metres typed in a row: the pixel size becomes metres / the
// row's pixel count; taken when the result is finite and above 0.
bool SetLengthInMetres(BitmapModel& m, int row, bool width, double metres);
// A mesh size in pixels (above 0): row 2 sets the default and every
// colour's; a colour row that colour's.
bool SetMeshSize(BitmapModel& m, int row, double pixels);

// Borderline BCs. A new reset record at k (0..nbor) while below capacity.
bool InsertBorderlineBc(BitmapModel& m, int k);
// Record k removed, the later ones moving up and checked again.
bool DeleteBorderlineBc(BitmapModel& m, int k);
// Colour 1 or 2 of record k: the record is made invalid; a number 0..255 of
// a present colour is stored, anything else clears the colour to -1; with
// the other colour set the record is checked and the colour just entered
// cleared when the pair does not meet (or repeats an earlier pair).
void SetBorderlineColour(BitmapModel& m, int k, int which, int colour);
// TEMP <-> FLUX of a valid record; false for an invalid one.
bool ToggleBorderlineKind(BitmapModel& m, int k);
// The temperature (TEMP) or heat flux (FLUX) of record k: any finite number.
bool SetBorderlineValue(BitmapModel& m, int k, double value);

// Distances. A new reset record at k (0..ndis) while below capacity.
bool InsertDistance(BitmapModel& m, int k);
bool DeleteDistance(BitmapModel& m, int k);
void ToggleDistanceMode(BitmapModel& m, int k);
// In mode SELECT: X, Y, ANY (which sets the extent FREE), X; the state
// becomes NORMAL and the four coordinates -1.
bool NextDistanceDirection(BitmapModel& m, int k);
// In mode SELECT and not ANY: MAX or FREE back to MIN with the coordinates
// cleared; MIN to MAX, where a set start point takes the extent of the
// colour under it (X: x1, x2 its leftmost and rightmost column; Y: y1, y2
// its topmost and bottommost row; no colour there clears the start).
bool ToggleDistanceExtent(BitmapModel& m, int k);
// In mode SELECT and not ANY: NORMAL <-> INVERSE.
bool ToggleDistanceState(BitmapModel& m, int k);
// The extent a distance shows: 0 MIN, 1 MAX, 2 FREE.
int DistanceExtent(const DistanceRecord& d);
// A coordinate (0 x1, 1 y1, 2 x2, 3 y2) in mode SELECT, clamped to the
// bitmap; direction Y keeps x1 = x2 and direction X y1 = y2.
bool SetDistanceCoordinate(BitmapModel& m, int k, int which, int value);
// A click on pixel (i, j) of the bitmap for distance k in mode SELECT, by
// the coordinate the Distances table's focus is on (0 x1, 1 y1, 2 x2, 3 y2,
// -1 none): X sets x1 or x2 or the row, or else takes the colour's extent
// (MAX) or its run through the pixel on the row; Y alike; ANY sets the start
// or end, or else the end when only the start is set, the nearer end when
// both are, the start otherwise. False when nothing was taken.
bool PickDistancePoint(BitmapModel& m, int k, int which, int i, int j);
// The enforced U value of a distance in mode SELECT, or of border side
// 0..3 (left, right, top, bottom): at least 0 (0: none).
bool SetDistanceEnforcedU(BitmapModel& m, int k, double value);
bool SetBorderEnforcedU(BitmapModel& m, int side, double value);
float BorderEnforcedU(const BitmapModel& m, int side);
// The length of distance k in pixels: X on one row |x2 - x1| + 1 (INVERSE:
// the width less that), Y alike, ANY the diagonal between the outer pixel
// edges; 0 when not placed or reaching outside the bitmap.
double DistanceLengthPixels(const BitmapModel& m, int k);

// The graphic report definition: bit 0 (Create) of an entry always; bits
// 1..6 only while Create is set.
bool ToggleGraphicReportFlag(BitmapModel& m, int entry, int bit);
// The fill kind 0..5 with wrap to 0.
void NextGraphicReportFill(BitmapModel& m, int entry);

} // namespace dralo
