// What an earlier build's report definition file shows (see EarlierDefinition.h).
#include "dralo/model/reports/EarlierDefinition.h"

#include "common/core/LineEnds.h"
#include "dralo/model/files/ModelFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/Text1252.h"

#include <system_error>

namespace dralo {

namespace {

// A report definition is a few hundred bytes: a larger file is none of ours.
constexpr std::uint64_t kLargestDefinition = 1 << 20;

} // namespace

std::optional<std::filesystem::file_time_type> EarlierListingTime(const std::string& dataFilePath,
                                                                  const common::ReportFiles& files,
                                                                  const std::string& key)
{
    const std::string path = ReplaceExtension(dataFilePath, ".bri");
    if (files.Records(path))
        return std::nullopt;
    std::error_code ec;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
    std::string bri;
    if (ec || !platform::ReadRegularFile(path, bri, kLargestDefinition))
        return std::nullopt;
    // The lines are in Windows-1252 on disk.
    const std::string title = std::filesystem::path(dataFilePath).stem().string();
    const std::string dat = "TDAT " + title + "_DAT.txt", listed = "T" + key + " " + title + "_" + key + ".txt";
    bool hasDat = false, hasListed = false;
    common::TextLines lines(bri);
    for (std::string_view read; lines.Next(read);) {
        const std::string line = platform::Cp1252ToUtf8(read);
        hasDat = hasDat || line == dat;
        hasListed = hasListed || line == listed;
    }
    if (!hasDat || !hasListed)
        return std::nullopt;
    return written;
}

} // namespace dralo
