// The engine's start-up and File New.
#include "parven/model/store/Engine.h"

#include "parven/model/files/ColourFiles.h"
#include "parven/model/files/ParameterFile.h"
#include "parven/model/store/Errors.h"

namespace parven {

Engine::Engine(EngineHost& h) : host(h), startColours(DefaultColourTable())
{
    // The body runs after every member is built, so the reset reads the default parameters and the
    // built-in colours.
    ResetModel(model, parameters, startColours);
}

void StartEngine(Engine& engine, const std::string& programFolder)
{
    ReadParameterFile(engine.parameters, engine.output, programFolder);
    engine.startColours = LoadMaterialColours(programFolder);
    // Only the colour scale's failure is caught and told, so start-up goes on; failures of the two
    // reads above leave the function.
    try {
        LoadColourScale(programFolder, false, engine.colourScale);
    } catch (const EngineError& e) {
        engine.host.Tell(e.Message());
    }
    // Done last, so the model starts from the colours just loaded.
    NewModel(engine);
}

void NewModel(Engine& engine)
{
    ClearUndoHistory(engine.history);
    ResetModel(engine.model, engine.parameters, engine.startColours);
    engine.model.dataFilePath.clear();
    engine.mesh = MeshState{};
    engine.run = RunState{};
}

} // namespace parven
