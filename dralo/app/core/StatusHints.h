// The status-bar hints of the tables: what the current cell's column means
// or, in the type and rule columns of the Colours table, what the current
// type or rule is; where a colour's first pixel lies; what to do in an
// empty list.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// The Colours table's hint for the colour in the column (2 type, 3 rule, 6
// lambda, 15..17 C1..C3); empty for the other columns.
std::string ColoursCellHint(const ColourRecord& c, int col);
// "Left top point : (x,y)" of the colour's first pixel in row order; empty
// when it has none.
std::string LeftTopPointHint(const BitmapModel& m, int colour);

inline constexpr const char* kInsertBorderlineHint = "Insert a borderline BC by selecting Edit > Insert Row";
inline constexpr const char* kInsertDistanceHint = "Insert a distance by selecting Edit > Insert Row";
inline constexpr const char* kPlaceDistanceHint = "Activate Zoom > Select, and click a point in the bitmap";

} // namespace dralo
