// What a calculation builds beside the model, and what the output windows
// read after it: the work arrays (cell colours, node numbers, the matrix and
// its vectors, the solution), the state of the time loop, the loaded tables
// of the functions, the radiation zones with their rows, the solar tables and
// the sun, and the ventilation network. The program (the application, the
// driver, a test) owns one RunState beside its model and hands it to the
// run's functions; a fresh RunState is a state without results.
#pragma once
#include "common/core/RunFolder.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ZoneEquations.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/ventilation/Ventilation.h"
#include "platform/core/DiskSpace.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gelmar {

struct RunState {
    // The folder of the run's temporary result files (common/core/RunFolder.h):
    // in the program the folder of the model's data file, whatever folder a
    // file dialog showed last, and none without one (nothing is written or
    // removed then); in the driver the current folder.
    common::RunFolder workFolder;

    WorkArrays work;

    // The time loop.
    std::int32_t calcTime = 0;   // s since the start of the calculation: the step computed or loaded
    std::int32_t step = 0;       // step counter n: 0 is the steady start-up step
    std::int32_t stepLength = 0; // s; 0 until the first step is done
    kernels::SolverState solver;
    // The last solve met the model's stopping criteria (or none was needed).
    bool lastSolveMet = true;
    // The time steps of the last run whose last solve ended at the iteration
    // limit without meeting the stopping criteria, and the first of them
    // with its read-outs.
    struct UnmetCriteria {
        std::int32_t steps = 0;
        std::int32_t firstTime = 0;
        kernels::SolverState readouts;
    } unmet;
    bool temperatureDependent = false; // decided once at the start of a run
    bool solutionValid = false;        // the solution vector holds temperatures
    bool fluxesValid = false;          // the heat-flow table belongs to the loaded step
    float commonTemperature = 0.0f;    // of the uniform start, °C
    bool uniformPending = true;
    bool uniformFailed = false;
    // A check of the run's assembled system has passed (SystemCheck.h): a
    // refusal after it stops a run that has begun.
    bool systemAccepted = false;
    // The results in memory belong to the model as it is (cleared by edits).
    bool resultsValid = false;
    // The fingerprint of the model as it is (CalculatedModelFingerprint),
    // taken when a model is opened or saved and when a run starts, with its
    // two parts: the model's values and the input files it names, whose
    // contents count as they are whenever a step file is read
    // (StepFilesOwner.h). A step file is the model's when its record holds
    // the fingerprint of the model as it stands. Every edit clears the flag,
    // and then no step file is the model's.
    bool stepFilesCurrent = false;
    std::string stepFilesFingerprint;
    std::uint64_t stepFilesValues = 0;
    std::vector<std::string> stepFilesInputs; // absolute paths
    // The rows a run of the model numbers (CountModelRows), counted once for
    // the model values above while they stand, since every step shown reads
    // a step file against them; 0 when not counted.
    std::uint64_t modelRowsValues = 0;
    kernels::Index modelRows = 0;
    // Set when a transient run starts: the step files of the working folder
    // are an earlier run's, removed just before the run writes its first
    // (RemoveEarlierStepFiles) or when it ends normally without one.
    bool earlierStepFilesPending = false;
    // The room left on a folder's file system, which a run's files must fit
    // (platform::FreeDiskRoom; a test puts blocks, a block size and file
    // entries of its own here).
    std::function<std::optional<platform::DiskRoom>(const std::string& folder)> diskRoom = platform::FreeDiskRoom;
    // The report file that the last run left as it was, a file of another
    // model, or else the record of the report left so (a link or another
    // user's file at its name; common::ReportFiles); empty when it wrote its
    // report and record or had none.
    std::string keptReportFile;
    // The record of the report could not be written (the host named why):
    // the report was written, but no later run knows it as the model's.
    bool reportRecordFailed = false;
    // The loaded step has absorbed solar fluxes.
    bool solarResults = false;
    // The last surface-rule pass changed a cavity coefficient.
    bool cavityChanged = false;

    FunctionTables functions;
    RadiationSet radiation;
    std::vector<ZoneRows> zoneRows; // of the zones of the run; empty without zones
    SolarState solar;
    SunState sun;
    VentilationNetwork network;
};

// The run's time and step as the functions are evaluated at them.
inline FunctionClock FunctionClockOf(const RunState& run)
{
    return {static_cast<double>(run.calcTime), run.stepLength == 0};
}

} // namespace gelmar
