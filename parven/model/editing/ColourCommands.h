// The Colours table's commands over the model: the three list modes and
// the rows they show, the Type, CEN-rule and Raster clicks, the display
// colour, typed names and numbers, Make Property Global, Load Material,
// Recalc CEN Values and Split Colour. Columns are the table's: 2 type,
// 3 CEN rule, 4 name, 5 pattern, 6 mesh size, 7 raster, 8 lambda,
// 9 epsilon, 10 temperature, 11 h, 12 q, 13 air temperature, 14 hc, 15 Pc,
// 16 radiation temperature, 17..19 C1..C3. The window records the undo
// snapshot after each change (PickColour's included, so that Redo brings it
// back) and marks the document with the change flag the functions name.
#pragma once
#include "parven/model/editing/EditResult.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

enum ColourListMode : int {
    kListAll = 0,     // all 256 colours
    kListPresent = 1, // the colours blocks use
    kListDefined = 2, // the colours whose record differs from a fresh one
};

// Whether the colour is listed in the mode; the colour of table row `row`
// (0-based, -1 when none); the row of a colour (the listed colours below
// it; -1 when it is not listed); the number of listed colours.
bool IsColourListed(const ShapeModel& m, int colour, int mode);
int ColourOfRow(const ShapeModel& m, int mode, int row);
int RowOfColour(const ShapeModel& m, int mode, int colour);
int ListedColourCount(const ShapeModel& m, int mode);

// The CEN-rule cell's text: the rule's name in the type's list, blank for a
// type without rules or a rule outside the list.
std::string ColourRuleText(const ColourRecord& c);

// Type click: MATERIAL, EQUIMAT, BC_SIMPL, BC_FRE_S, BC_FREE, BC_SKY,
// BC_NOSKY, TRANSMAT and back; a type with a rule list starts at rule 0.
// True (change flag 1) when the step crossed between the material and the
// boundary types.
bool CycleColourType(ShapeModel& m, int colour);
// CEN-rule click: the next rule, 0 after the last or from a rule outside the
// list; false for a type without rules.
bool CycleColourRule(ShapeModel& m, int colour);
// Raster click: NORMAL and SWELL.
void ToggleRasterMode(ShapeModel& m, int colour);
// The colour dialog's choice as the display colour.
void PickColour(ShapeModel& m, int colour, int red, int green, int blue);
// A hatch pattern (at least 1).
EditResult SetColourPattern(ShapeModel& m, int colour, int pattern);

// A typed name: one line of Windows-1252 text the data file holds back.
EditResult SetColourName(ShapeModel& m, int colour, const std::string& name);
// A typed number of columns 6 and 8..19: finite, a mesh size above 0
// ("The width must be greater than 0.") and a conductivity not below 0
// (kConductivityNotPositive); else refused.
EditResult SetColourNumber(ShapeModel& m, int colour, int column, double value);
inline constexpr char kConductivityNotPositive[] = "The thermal conductivity must not be negative.";
// The value a number column holds (0 for other columns).
float ColourNumber(const ColourRecord& c, int column);
// The change flag of an edit of the column: 1 for the type and the mesh size.
bool ColumnChangesMesh(int column);

// Make Property Global: the colour's field of the column (2..19) into all 256 colours.
EditResult MakePropertyGlobal(ShapeModel& m, int colour, int column);

// Load Material: a MATERIAL of rule 0 with the material's name, pattern (1
// for 0) and conductivity (0: a material that passes no heat). A material
// the data file could not give back (common::MaterialRefusal) is refused
// and nothing changes. changeFlag: the colour was neither MATERIAL nor
// EQUIMAT before.
EditResult LoadMaterial(ShapeModel& m, int colour, const std::string& name, int pattern, double lambda,
                        bool& changeFlag);

// Recalc CEN Values: the surface rules applied; true when values changed.
bool RecalcCenValues(ShapeModel& m, const MeshState& mesh, bool resultsLoaded);

// Split Colour with the first new colour and the minimum volume (stored):
// needs a filled grid and a colour in use; "Not enough free colours" is said
// through the host.
EditResult SplitColourCommand(ShapeModel& m, MeshState& mesh, EngineHost& host, int colour, int firstNew,
                              double minimumVolume);

} // namespace parven
