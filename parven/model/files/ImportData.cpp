// Import Data by extension.
#include "parven/model/files/ImportData.h"

#include "common/core/TempFiles.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/files/SectionImport.h"

namespace parven {

ShapeModel ImportDataFile(const ProgramParameters& defaults, const ColourTable& startColours,
                          const std::string& path, const std::string& programFolder)
{
    if (common::LowerCaseExtension(path) == ".nvk")
        return ImportNovelkFile(defaults, startColours, path);
    return ImportSectionFile(defaults, startColours, path, programFolder);
}

} // namespace parven
