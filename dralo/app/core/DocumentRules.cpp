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

std::string BatchFailureList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts)
{
    std::string list;
    for (const BatchEntry& e : entries) {
        if (e.outcome == BatchOutcome::Calculated)
            continue;
        const auto index = static_cast<std::size_t>(e.outcome) - 1;
        list += "\n" + e.path + ": " + (index < outcomeTexts.size() ? outcomeTexts[index] : std::string());
    }
    return list.empty() ? list : std::string(heading) + list;
}

} // namespace dralo
