// The text output's listings of Gelmar: the shared listing document
// (common/core/ListingWriter.h) and the data file's name as they print it.
#pragma once
#include "common/core/ListingWriter.h"

#include <string>

namespace gelmar {

using common::ListingWriter;

// The texts the listings print with the data file: its name without folder
// and extension, with ".glm".
std::string DataFileDisplayName(const std::string& dataFilePath);
// "GELMAR data file: <name>.glm" (without a line end).
std::string DataFileLine(const std::string& dataFilePath);

} // namespace gelmar
