// Import Data by extension, and the opening of a file as File Open does.
#include "parven/model/files/ImportData.h"

#include "common/core/TempFiles.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/files/SectionImport.h"

namespace parven {

bool IsSiblingFormat(const std::string& path)
{
    const std::string ext = common::LowerCaseExtension(path);
    return ext == ".nvk" || ext == ".drl";
}

ShapeModel ImportDataFile(const ProgramParameters& defaults, const ColourTable& startColours,
                          const std::string& path, const std::string& programFolder)
{
    if (common::LowerCaseExtension(path) == ".nvk")
        return ImportNovelkFile(defaults, startColours, path);
    return ImportSectionFile(defaults, startColours, path, programFolder);
}

void OpenModelFile(ShapeModel& m, MeshState& mesh, RunState& run, const ProgramParameters& defaults,
                   const ColourTable& startColours, const std::string& path, const std::string& programFolder,
                   EngineHost& host)
{
    if (!IsSiblingFormat(path)) {
        ReadDataFile(m, mesh, run, defaults, startColours, path, ReadMode::Open, host);
        return;
    }
    ShapeModel imported = ImportDataFile(defaults, startColours, path, programFolder);
    imported.session = m.session;
    // It has no file of Parven's own yet: its path is the file it came from,
    // which names it in the titles and seeds Save As.
    imported.dataFilePath = path;
    m = std::move(imported);
    mesh = MeshState{};
    ClearRun(run);
}

} // namespace parven
