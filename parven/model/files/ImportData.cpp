// Import Data by extension.
#include "parven/model/files/ImportData.h"

#include "parven/model/files/NovelkFiles.h"
#include "parven/model/files/SectionImport.h"

#include <cctype>
#include <filesystem>

namespace parven {

std::string LowerCaseExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

ShapeModel ImportDataFile(const ProgramParameters& defaults, const ColourTable& startColours,
                          const std::string& path, const std::string& programFolder)
{
    if (LowerCaseExtension(path) == ".nvk")
        return ImportNovelkFile(defaults, startColours, path);
    return ImportSectionFile(defaults, startColours, path, programFolder);
}

} // namespace parven
