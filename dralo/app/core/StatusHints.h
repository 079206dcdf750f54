// The status-bar hints of the tables: what the current cell's column means
// or, in the type and rule columns of the Colours table, what the current
// type or rule is; where a colour's first pixel lies; what to do in an
// empty list.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <string>

namespace dralo {

// The Colours table's hint for the colour in the column: the colour's type
// (2) and rule (3), what the other columns hold.
std::string ColoursCellHint(const ColourRecord& c, int col);
// The Measures table's hint for the cell: row 1 the pixel size, row 2 the
// bitmap's sizes and default mesh size, a colour row its surrounding
// rectangle, area, zones and mesh size, and in its number and swatch columns
// where its first pixel lies (LeftTopPointHint); `colour` is the row's.
std::string MeasuresCellHint(const BitmapModel& m, int row, int colour, int col);
// The Borderline BCs table's hint for the column: the two colours, the kind
// and the value.
std::string BorderlineCellHint(int col);
// "Left top point : (x,y)" of the colour's first pixel in row order; empty
// when it has none.
std::string LeftTopPointHint(const BitmapModel& m, int colour);

inline constexpr const char* kInsertBorderlineHint = "Insert a borderline BC by selecting Edit > Insert Row";
inline constexpr const char* kInsertDistanceHint = "Insert a distance by selecting Edit > Insert Row";
inline constexpr const char* kPlaceDistanceHint = "Activate Zoom > Select, and click a point in the bitmap";

} // namespace dralo
