// Gelmar's listings: written through the shared listing writer, each naming
// the data file it lists.
#pragma once
#include "common/core/ListingWriter.h"

#include <string>

namespace gelmar {

using common::ListingWriter;

// The name of the file the model was read from, without its folder:
// "<name>.glm" for a Gelmar data file (in any case) or a model without a
// file, the file's own name for another program's file ("wall.nvk").
std::string DataFileDisplayName(const std::string& dataFilePath);
// "GELMAR data file: <name>" (without a line end).
std::string DataFileLine(const std::string& dataFilePath);

} // namespace gelmar
