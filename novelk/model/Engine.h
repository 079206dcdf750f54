// The engine state of one Novelk program: the settings read at start-up
// (the program parameters of "Novelk.prm" and the output settings the
// windows use now), the model, the run's state and work arrays, and the undo
// history, with the host through which the engine talks to the user. The
// program (the driver, a test, a benchmark, a fuzz target) owns one Engine
// for as long as it runs and hands its parts to the engine functions.
#pragma once
#include "common/core/WorkFolder.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/ProgramParameters.h"
#include "novelk/model/store/RunState.h"

#include <cstdint>
#include <string>

namespace novelk {

// What the text output window keeps between its openings: its page (0 input
// data, 1 results, 2 corner nodes, 3 node BCs, 4 view factors) and the file
// it last saved.
struct TextOutputMemory {
    std::int32_t listingKind = 0;
    std::string lastReportPath;
};

struct Engine {
    // A reset model with the built-in program parameters.
    explicit Engine(EngineHost& host);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineHost& host;

    // Program settings: they outlive every model.
    ProgramParameters parameters; // the defaults of "Novelk.prm"
    CurrentOutputSettings output; // what the outputs use now
    TextOutputMemory textOutput;

    ModelStore model;
    RunState run;
    UndoHistory history;
    // The folder run.workFolder names, as the program looked at it
    // (common::ExchangeWorkFolder); the current folder in the driver.
    common::WorkFolder knownWorkFolder;
};

} // namespace novelk
