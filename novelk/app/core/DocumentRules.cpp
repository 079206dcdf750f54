// Novelk's document rules (see DocumentRules.h).
#include "novelk/app/core/DocumentRules.h"

#include <filesystem>

namespace novelk {

std::string NovelkMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return {};
    // Only the stem is kept and ".nvk" is always added. "models/wall.dat" modified gives "NOVELK -
    // wall.nvk *".
    return "NOVELK - " + std::filesystem::path(dataFilePath).stem().string() + ".nvk" + (modified ? " *" : "");
}

std::string BatchOutcomeList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts)
{
    std::string text(heading);
    for (const BatchEntry& e : entries) {
        // The outcome's enum value indexes outcomeTexts. A value beyond the list leaves nothing
        // after the colon.
        const auto k = static_cast<std::size_t>(e.outcome);
        // Only the file name, with its extension, is listed, not its folder.
        text += "\n" + std::filesystem::path(e.path).filename().string() + ": " +
                (k < outcomeTexts.size() ? outcomeTexts[k] : std::string());
        if (!e.note.empty())
            text += "\n" + e.note;
    }
    return text;
}

} // namespace novelk
