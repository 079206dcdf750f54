// The engine state of one program: the settings read at start-up (the
// parameter defaults, the output settings and the colour scale), the model,
// the windows' view state, the run's state and work arrays, and the undo
// history, with the host through which the engine talks to the user. The
// program (the application, the driver, a test, a fuzz target) owns one
// Engine for as long as it runs and hands its parts to the engine functions.
#pragma once
#include "common/core/WorkFolder.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/CalcSettings.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/store/ViewState.h"

namespace gelmar {

struct Engine {
    // A reset engine (ResetEngineState) with the built-in parameter defaults.
    explicit Engine(EngineHost& host);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineHost& host;

    // Program settings: they outlive every model.
    ProgramParameters parameters;        // the defaults of "Gelmar.prm"
    CurrentOutputSettings output;   // what the output windows use now
    bool parametersChanged = false; // "Gelmar.prm" is written at exit
    ColourScale colourScale;
    // The colour table as start-up left it (the colour file and the default
    // model): every model read, new or imported starts from it, so that no
    // colour of an earlier model lingers in the next one.
    std::array<ColourRecord, kColourCount> startupColours{};
    // The calculation settings start-up left (the parameter defaults and the
    // default model): an imported model takes them.
    CalcSettings startupSettings;

    ModelStore model;
    ViewState view;
    RunState run;
    UndoHistory history;
    // The folder run.workFolder names, as the program looked at it
    // (common::ExchangeWorkFolder); the current folder in the driver.
    common::WorkFolder knownWorkFolder;
};

// The one life cycle of a model: File New, File Open, every batch file, each
// test and each fuzz input start from here. The undo history is cleared, the
// run's results and work arrays go, the view and the model are reset from
// the parameter defaults and the colours return to the start-up table. The process-wide objects that remain
// beside the engines are the error code (the windows' view of the last failure, which the engine never reads)
// and, in the application, its window registry (the 3D view, the progress windows and their bar, the isoflux
// flag); the host is the program's own, handed to the engine functions.
void ResetEngineState(Engine& engine);
// Keeps the model's colour table and calculation settings as the start-up
// ones (after the colour file and the default model were read).
void KeepStartupColours(Engine& engine);
// File New's reset of an engine's results, view and model (the undo history
// is the command's own), and the freeing of its arrays before a model is
// read or the program ends.
void ResetModel(Engine& engine);
void FreeModel(Engine& engine);

} // namespace gelmar
