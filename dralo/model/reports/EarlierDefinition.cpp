// What an earlier build's report definition file shows (see EarlierDefinition.h).
#include "dralo/model/reports/EarlierDefinition.h"

#include "common/core/LineEnds.h"
#include "dralo/model/files/ModelFiles.h"
#include "platform/core/Text1252.h"

#include <string_view>

namespace dralo {

namespace {

// A report definition is a few hundred bytes: a larger file is none of ours.
constexpr std::uint64_t kLargestDefinition = 1 << 20;

// The key of the one text report that no definition lists: the flow
// directions.
constexpr std::string_view kUnlistedKey = "DIR";

} // namespace

std::optional<std::filesystem::file_time_type> EarlierListingTime(const std::string& dataFilePath,
                                                                  const common::ReportFiles& files,
                                                                  const std::string& key)
{
    const std::string path = ReplaceExtension(dataFilePath, ".bri");
    if (files.Records(path))
        return std::nullopt;
    // Only a definition of the user's own that no one else may write.
    const std::optional<common::VouchingFile> bri = common::ReadVouchingFile(path, kLargestDefinition);
    if (!bri)
        return std::nullopt;
    // The lines are in Windows-1252 on disk.
    const std::string title = std::filesystem::path(dataFilePath).stem().string();
    const std::string dat = "TDAT " + title + "_DAT.txt", listed = "T" + key + " " + title + "_" + key + ".txt";
    // The direction table has no line of its own: that build wrote it in
    // the same Make Report, before the definition.
    bool hasDat = false, hasListed = key == kUnlistedKey;
    common::TextLines lines(bri->bytes);
    for (std::string_view read; lines.Next(read);) {
        const std::string line = platform::Cp1252ToUtf8(read);
        hasDat = hasDat || line == dat;
        hasListed = hasListed || line == listed;
    }
    if (!hasDat || !hasListed)
        return std::nullopt;
    return bri->written;
}

} // namespace dralo
