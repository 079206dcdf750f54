// The texts of the programs' table cells: values in a printf format, and the
// text an in-place editor starts from.
#pragma once
#include <string>

namespace common {

// The value in a printf format of one float conversion ("%.3f", "%g").
std::string FormatCellValue(const char* format, double value);
// The shortest text that reads back as exactly the stored float.
std::string ExactFloatText(float value);

} // namespace common
