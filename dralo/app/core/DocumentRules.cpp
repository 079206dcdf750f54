// Dralo's document rules (see DocumentRules.h).
#include "dralo/app/core/DocumentRules.h"

#include "common/kernels/ColourRows.h"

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
    return kernels::UsesSolidAndOtherColour(m.colours, [](const ColourRecord& c) { return c.present != 0; },
                                             {MATERIAL, EQUIMAT});
}

} // namespace dralo
