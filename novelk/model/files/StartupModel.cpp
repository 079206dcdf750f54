// The start-up model and the colours every later model starts from.
#include "novelk/model/files/ColourFiles.h"
#include "novelk/model/files/DataFile.h"

namespace novelk {

void ReadStartupModel(ModelStore& m, RunState& run, ProgramParameters& parameters,
                      const std::string& programFolder, const std::string& startupPath, EngineHost& host)
{
    LoadMaterialColours(m, programFolder);
    KeepStartColours(parameters, m);
    if (!startupPath.empty()) {
        ReadDataFile(m, run, parameters, startupPath, ReadMode::Open, host);
        KeepStartColours(parameters, m);
    }
    m.dataFilePath.clear();
}

} // namespace novelk
