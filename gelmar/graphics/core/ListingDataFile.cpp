// The data-file line of Gelmar's listings (see ListingDataFile.h).
#include "gelmar/graphics/core/ListingDataFile.h"

#include <filesystem>

namespace gelmar {

std::string DataFileDisplayName(const std::string& dataFilePath)
{
    return std::filesystem::path(dataFilePath).stem().string() + ".glm";
}

std::string DataFileLine(const std::string& dataFilePath)
{
    return "GELMAR data file: " + DataFileDisplayName(dataFilePath);
}

} // namespace gelmar
