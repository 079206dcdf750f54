// Novelk's document rules (see DocumentRules.h).
#include "novelk/app/core/DocumentRules.h"

#include "common/core/TempFiles.h"

#include <filesystem>

namespace novelk {

void RemoveTempResultFiles(const common::WorkFolder& folder)
{
    if (folder.IsModelFolder())
        common::RemoveTempFiles(folder.Name(), {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

std::string NovelkMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return {};
    return "NOVELK - " + std::filesystem::path(dataFilePath).stem().string() + ".nvk" + (modified ? " *" : "");
}

std::string BatchOutcomeList(std::string_view heading, const std::vector<BatchEntry>& entries,
                             const std::vector<std::string>& outcomeTexts)
{
    std::string text(heading);
    for (const BatchEntry& e : entries) {
        const auto k = static_cast<std::size_t>(e.outcome);
        text += "\n" + std::filesystem::path(e.path).filename().string() + ": " +
                (k < outcomeTexts.size() ? outcomeTexts[k] : std::string());
        if (!e.note.empty())
            text += "\n" + e.note;
    }
    return text;
}

} // namespace novelk
