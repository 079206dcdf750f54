// Dralo's document rules (see DocumentRules.h).
#include "dralo/app/core/DocumentRules.h"

#include <filesystem>

namespace dralo {

std::string DraloMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return "DRALO";
    // Only the stem is kept and ".drl" put after it, so "dir/wall.txt" shows as "DRALO -
    // wall.drl".
    std::string title = "DRALO - " + std::filesystem::path(dataFilePath).stem().string() + ".drl";
    if (modified)
        title += " *";
    return title;
}

} // namespace dralo
