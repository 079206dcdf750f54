// The listings of files: the report the calculation wrote and the view
// factors summed per pair of colours.
#include "common/core/LineEnds.h"
#include "common/core/ListingText.h"
#include "gelmar/graphics/core/ResultListings.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/FileAccess.h"
#include "platform/core/StringTable.h"
#include "platform/core/Text1252.h"

#include <cerrno>
#include <filesystem>


namespace gelmar {

namespace {

enum : unsigned {
    IDS_VIEW_FACTORS_TITLE = 510,
    IDS_VIEW_FACTORS = 512,
    IDS_VIEW_FACTORS_UNITS = 513,
};

} // namespace

bool WriteReportOutputListing(ListingWriter& out, const std::string& reportPath,
                              const std::function<common::ReportFiles::Standing(std::string_view bytes)>& standingOf)
{
    // The report is written whole from a text built in memory, so none is
    // larger than the memory a program can have: a larger file is refused
    // as memory that cannot be had.
    std::string bytes;
    if (!platform::ReadRegularFile(reportPath, bytes, platform::kBoundByMemory))
        return errno == ENOENT;
    // The bytes read are those judged, so that the page never lists a file
    // that changed between the two.
    using Standing = common::ReportFiles::Standing;
    if (const Standing standing = standingOf ? standingOf(bytes) : Standing::ModelsReport;
        standing != Standing::ModelsReport) {
        const std::string name = std::filesystem::path(reportPath).filename().string();
        out.Title("GELMAR - Report Output");
        if (standing == Standing::BeforeTheModelChanged)
            out.Text("There is no report of this model as it stands: " + name +
                     " is its report from before it, or a file it reads, was changed.\n");
        else
            out.Text("There is no report of this model: " + name +
                     " is a file of another model, or changed since this program wrote it.\n");
        return true;
    }
    // Whole lines of any length; only the line end goes (any of the line
    // ends that LineEnds.h reads alike), and a last line without one is
    // kept whole.
    bool first = true;
    common::TextLines lines(bytes);
    for (std::string_view text; lines.Next(text);) {
        const std::string line = platform::Cp1252ToUtf8(text);
        if (first) {
            out.Text("\n");
            out.Bold(line);
            out.Text("\n");
            out.StartRows(2);
            first = false;
        } else {
            out.Row(line);
        }
    }
    return true;
}

void WriteViewFactorsListing(ListingWriter& out, const std::string& fileName,
                             const ViewFactorSummary* summary, const ListingDecimals& decimals)
{
    out.Title(platform::LoadString(IDS_VIEW_FACTORS_TITLE));
    out.Text("View factor file: " + fileName + "\n\n");
    if (!summary || summary->exchange.size() < static_cast<std::size_t>(kColourCount) * kColourCount)
        return;
    out.Heading(IDS_VIEW_FACTORS);
    out.Underlined(platform::LoadString(IDS_VIEW_FACTORS_UNITS));
    out.StartRows(7);
    for (int i = 0; i < kColourCount; ++i) {
        const double area = summary->area[static_cast<std::size_t>(i)];
        if (!(area > 0))
            continue;
        for (int j = 0; j < kColourCount; ++j) {
            const double exchange = summary->exchange[static_cast<std::size_t>(i * kColourCount + j)];
            if (exchange == 0)
                continue;
            out.Row(common::FormatInt(i, 3) + "     " + common::FormatInt(j, 3) +
                    common::FormatGeneral(area, 12) + "     " +
                    common::FormatFixed(exchange / area, 0, decimals.viewFactor));
        }
    }
}

void WriteNoViewFactorsListing(ListingWriter& out)
{
    out.Title(platform::LoadString(IDS_VIEW_FACTORS_TITLE));
    out.Text(std::string(kernels::kNoViewFactorsOfModel) + "\n");
}

} // namespace gelmar
