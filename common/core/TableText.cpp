// The texts of the programs' table cells (see TableText.h).
#include "common/core/TableText.h"

#include <charconv>
#include <cstdio>

namespace common {

std::string FormatCellValue(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string ExactFloatText(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace common
