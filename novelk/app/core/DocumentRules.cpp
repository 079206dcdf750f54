// Novelk's document rules (see DocumentRules.h).
#include "novelk/app/core/DocumentRules.h"

#include "common/core/TempFiles.h"
#include "common/kernels/ColourRows.h"
#include "platform/core/FileAccess.h"

#include <filesystem>
#include <system_error>

namespace novelk {

void RemoveTempResultFiles(const std::string& workFolder)
{
    common::RemoveTempFiles(workFolder, {"tmp.sol", "tmp.flx", "tmp.vwf"});
}

std::string NovelkMainTitle(const std::string& dataFilePath, bool modified)
{
    if (dataFilePath.empty())
        return {};
    return "NOVELK - " + std::filesystem::path(dataFilePath).stem().string() + ".nvk" + (modified ? " *" : "");
}

bool IsImportExtension(const std::string& path)
{
    const std::string ext = common::LowerCaseExtension(path);
    return ext == ".dat" || ext == ".drl" || ext == ".bmp";
}

bool CanCalculate(const ModelStore& m)
{
    return kernels::UsesSolidAndOtherColour(m.colours, [](const ColourRecord& c) { return c.inUse != 0; },
                                             kernels::kBlockSolidTypes);
}

bool KeepResultFiles(const std::string& workFolder, const std::string& readFrom,
                     const std::string& dataFilePath, bool results)
{
    struct Kind {
        std::string_view temp, ext;
        bool ownOnly; // none but the model's own may lie beside it
    };
    const Kind kinds[] = {{"tmp.sol", "sol", true}, {"tmp.flx", "flx", true}, {"tmp.vwf", "vwf", false}};
    std::error_code same;
    const bool sameFile = !readFrom.empty() && std::filesystem::equivalent(readFrom, dataFilePath, same);
    for (const Kind& k : kinds) {
        const std::string to = common::CompanionFilePath(dataFilePath, k.ext);
        std::string from;
        if (results) {
            from = common::TempFilePath(workFolder, k.temp);
            if (!common::FileExists(from)) {
                // Results opened with the file stay beside it, and go with
                // the model to a new name.
                if (sameFile)
                    continue;
                from = readFrom.empty() ? std::string() : common::CompanionFilePath(readFrom, k.ext);
            }
            if (!common::FileExists(from))
                from.clear();
        }
        std::error_code ec;
        if (!from.empty()) {
            // A link at the companion's name is replaced, never written through.
            if (!platform::CopyRegularFile(from, to))
                return false;
        } else if (k.ownOnly) {
            std::filesystem::remove(to, ec);
        }
        if (ec)
            return false;
    }
    return true;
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
