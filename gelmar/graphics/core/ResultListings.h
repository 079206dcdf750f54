// The result listings of the text output: the time-step results per colour,
// the temperatures in corner nodes and in node BCs (from the loaded time
// step), the report file the calculation wrote, and the view factors
// between radiating colours.
#pragma once
#include "common/core/ReportFiles.h"
#include "gelmar/graphics/core/ListingDataFile.h"

#include <functional>
#include <string>
#include <string_view>

namespace gelmar {

class LoadedResults;
struct ModelStore;
struct ViewFactorSummary;

// The numbers of decimals of the listings.
struct ListingDecimals {
    int temperature = 2;
    int flow = 2;
    int viewFactor = 4;
};

void WriteResultsListing(ListingWriter& out, const ModelStore& m, const LoadedResults& results,
                         const ListingDecimals& decimals);
void WriteCornerNodesListing(ListingWriter& out, const ModelStore& m, const LoadedResults& results,
                             const ListingDecimals& decimals);
void WriteNodeBcsListing(ListingWriter& out, const ModelStore& m, const LoadedResults& results,
                         const ListingDecimals& decimals);

// The report file line by line (Windows-1252 on disk), its first line in bold
// after an empty line; a missing file gives an empty listing. False, with
// the listing empty, when the file is there but cannot be read as a report:
// no regular file, or damaged (it gives more than its size). Throws
// std::bad_alloc when the file is larger than the memory left. With
// standingOf, a file read that is not the model's report as it stands is
// not listed: the page says that there is no report of this model, and
// why (the model changed since its report was written; or a file of another
// model, the user's, or one changed since the run wrote it).
bool WriteReportOutputListing(
    ListingWriter& out, const std::string& reportPath,
    const std::function<common::ReportFiles::Standing(std::string_view bytes)>& standingOf = {});

// fileName: the view-factor file's name as shown. summary: null when no
// summary could be read (then only the title and the file line).
void WriteViewFactorsListing(ListingWriter& out, const std::string& fileName,
                             const ViewFactorSummary* summary, const ListingDecimals& decimals);
// The listing of a model without a view-factor file that a calculation of
// it takes: the title and kernels::kNoViewFactorsOfModel.
void WriteNoViewFactorsListing(ListingWriter& out);

// The data-file path with its last three characters replaced (the report
// file "txt", the view-factor file "vwf"); empty for a shorter path.
std::string ReplaceLastThree(const std::string& path, const char* extension);

} // namespace gelmar
