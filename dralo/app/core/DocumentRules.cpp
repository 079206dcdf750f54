// Dralo's document rules (see DocumentRules.h).
#include "dralo/app/core/DocumentRules.h"

#include <filesystem>

namespace dralo {

std::string DraloMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return "DRALO";
    std::string title = "DRALO - " + std::filesystem::path(dataFilePath).stem().string() + ".drl";
    if (modified)
        title += " *";
    return title;
}

bool CanCalculate(const BitmapModel& m)
{
    bool solid = false, other = false;
    for (const ColourRecord& c : m.colours) {
        if (!c.present)
            continue;
        if (c.type == MATERIAL || c.type == EQUIMAT)
            solid = true;
        else
            other = true;
    }
    return solid && other;
}

} // namespace dralo
