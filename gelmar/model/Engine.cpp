// The engine state of a program and its life cycle.
#include "gelmar/model/Engine.h"

namespace gelmar {

Engine::Engine(EngineHost& h) : host(h)
{
    ResetEngineState(*this);
    startupSettings = TakeCalcSettings(model);
}

void ResetEngineState(Engine& e)
{
    e.history.Clear();
    // A new run state in the same working folder, with the same source of
    // the disk's room.
    const common::RunFolder workFolder = e.run.workFolder;
    auto diskRoom = std::move(e.run.diskRoom);
    e.run = RunState{};
    e.run.workFolder = workFolder;
    e.run.diskRoom = std::move(diskRoom);
    ResetView(e.view, e.parameters);
    e.model.colours = e.startupColours;
    ResetModel(e.model, e.parameters);
}

void KeepStartupColours(Engine& e)
{
    e.startupColours = e.model.colours;
    e.startupSettings = TakeCalcSettings(e.model);
}

void ResetModel(Engine& e)
{
    FreeWorkArrays(e.run, WorkGroup::AfterEdit);
    FreeWorkArrays(e.run, WorkGroup::Calculation);
    e.run.solutionValid = false;
    e.run.calcTime = 0;
    e.run.solarResults = false;
    e.run.resultsValid = false;
    ResetView(e.view, e.parameters);
    ResetModel(e.model, e.parameters);
}

void FreeModel(Engine& e)
{
    FreeWorkArrays(e.run, WorkGroup::AfterEdit);
    FreeWorkArrays(e.run, WorkGroup::Calculation);
    FreeFaceList(e.view);
    e.view.outlines.Free();
    FreeModel(e.model);
}

} // namespace gelmar
