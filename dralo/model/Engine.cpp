// The program's start.
#include "dralo/model/Engine.h"

namespace dralo {

void StartEngine(Engine& engine, const std::string& programFolder)
{
    engine.dxf.programFolder = programFolder;
    // The start-up model is taken only after StartUp has filled the model from the program
    // folder's files.
    StartUp(engine.model, engine.parameters, engine.session, programFolder, engine.host);
    engine.startup = StartupModel(engine.model);
}

} // namespace dralo
