// The data file's name as Gelmar's listings print it.
#include "gelmar/graphics/core/ListingWriter.h"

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
