// What Parven's listings share: the names of the colour types and surface
// rules, the head of every listing (its title in bold and the data file's
// name), the three leading fields of a colour row and the grid-unit column.
#pragma once
#include "common/core/ReportSink.h"
#include "parven/model/store/ShapeModel.h"

#include <string>
#include <string_view>

namespace parven {

// The string `id` of the program's string table.
std::string ListingString(unsigned id);

// "MATERIAL", "BC_SIMPL", ... "TRANSMAT"; "" for a type outside 0..7.
std::string_view ColourTypeName(int type);
// The name of surface rule `rule` in the list of the colour type; "" for a
// type without rules or a rule outside its list.
std::string_view SurfaceRuleName(int type, int rule);

// The data file's name without folder and extension, and ".pvn".
std::string DataFileName(const ShapeModel& m);
// The string "PARVEN data file", ": ", the data file's name, "\n\n".
std::string DataFileLine(const ShapeModel& m);
// The title (a string of the table) in bold, then the data-file line.
void WriteListingHead(common::ReportSink& out, unsigned titleId, const ShapeModel& m);

// Colour n's number "%d" padded to 3, "  " and its type name padded to 8.
std::string ColourNumberAndType(int n, const ColourRecord& c);
// "  " and the first 15 characters of the name, blanks as "_", padded to 15.
std::string ColourNameField(const ColourRecord& c);
// The text padded with blanks to n characters, or cut there.
std::string Field(std::string text, std::size_t n);

// The grid-unit label of the model centred in a column of ten.
std::string UnitColumn(const ShapeModel& m);

} // namespace parven
