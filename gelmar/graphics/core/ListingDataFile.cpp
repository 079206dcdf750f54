// The data-file line of Gelmar's listings (see ListingDataFile.h).
#include "gelmar/graphics/core/ListingDataFile.h"

#include "common/core/DataFileName.h"

namespace gelmar {

std::string DataFileDisplayName(const std::string& dataFilePath)
{
    // A model read from another program's file is not the Gelmar model of
    // its name: the listings name the file read, as the report does.
    return common::ReportedDataFileName(dataFilePath, ".glm");
}

std::string DataFileLine(const std::string& dataFilePath)
{
    return "GELMAR data file: " + DataFileDisplayName(dataFilePath);
}

} // namespace gelmar
