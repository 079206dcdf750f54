// Gelmar's listings: written through the shared listing writer, each naming
// the data file it lists.
#pragma once
#include "common/core/ListingWriter.h"

#include <string>

namespace gelmar {

using common::ListingWriter;

// The data file's name without folder and extension, with ".glm".
std::string DataFileDisplayName(const std::string& dataFilePath);
// "GELMAR data file: <name>.glm" (without a line end).
std::string DataFileLine(const std::string& dataFilePath);

} // namespace gelmar
