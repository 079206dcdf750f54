// gelmar-calc [--no-calc] [--save OUT] FILE
// Reads FILE as File Open does (the program folder's "Gelmar.prm",
// "MatColor.rgb" and default model "Gelmar.glm" first, as at start-up; the
// shipped ones, said, where the folder lacks them), calculates it as Calc System does
// unless --no-calc, and with --save writes the model as Save does. Messages
// go to standard error, each after the name of the file it is about; the
// exit status is 0 on success, 3 when the calculation ended without meeting
// its stopping criteria (the results and a saved model are written). A
// report file of another model at the report's name ("<model>.txt" that no
// earlier report of FILE wrote as it stands), or something not the user's
// own record at the name of the report's record, is left as it is and named
// ("not written: ..."), and the run fails, as it does where the record
// cannot be written; OUT is saved all the same.
#include "common/core/DriverStartup.h"
#include "common/core/EngineError.h"
#include "common/core/MemoryNeeds.h"
#include "common/core/StartupFiles.h"
#include "gelmar/calc/CalcCommand.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The default model of the program folder.
constexpr const char* kStartupModel = "Gelmar.glm";

// Start-up as the program's: the parameter file, the display colours and the
// default model. A faulty default model is said and leaves what the reader
// made of it.
void StartEngine(gelmar::Engine& engine, const std::string& folder)
{
    gelmar::ReadParameterFile(engine.parameters, engine.output, folder);
    gelmar::LoadMaterialColours(engine.model, folder);
    try {
        gelmar::ReadDataFile(engine.model, engine.run, engine.parameters, folder + "/" + kStartupModel,
                             gelmar::ReadMode::Open, engine.host);
    } catch (const common::EngineError& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
    }
    engine.model.dataFilePath.clear();
    gelmar::KeepStartupColours(engine);
}

// What the file gave: its blocks, and, when it is to be calculated, whether
// a cell they paint has a conductive colour.
common::ReadContent ContentOf(const gelmar::ModelStore& model, bool calculate)
{
    common::ReadContent content;
    content.parts = model.blocks.count;
    if (calculate && content.parts > 0) {
        // The calculation makes the node numbers beside the raster: a grid
        // whose two do not fit is refused before either is made.
        common::RequireMemory<gelmar::EngineError>(
            common::BlockGridArrayBytes(model.axes[0].n, model.axes[1].n, model.axes[2].n));
        for (const std::int16_t c : gelmar::RasteriseModel(model).colour)
            content.conductive |= c >= 0 && gelmar::IsConductiveType(model.colours[c].type);
    }
    return content;
}

// Opens, calculates and saves one model with the engine the caller owns.
int Run(gelmar::Engine& engine, const common::DriverArguments& args)
{
    gelmar::ResetEngineState(engine);
    // The driver works in the current folder by its name.
    engine.run.workFolder = common::RunFolder::Current();
    gelmar::ReadDataFile(engine.model, engine.run, engine.parameters, args.file, gelmar::ReadMode::Open,
                         engine.host);
    gelmar::RemoveTempFiles(common::WorkFolder::CurrentFolder());
    if (common::RefusesEmptyModel("gelmar-calc", args.file, ContentOf(engine.model, args.calculate), args.calculate))
        return common::kExitFailure;
    if (args.calculate) {
        // The window offers no Calc System for it.
        if (common::RefusesUncalculableModel("gelmar-calc", args.file, gelmar::CalcSystemRefusal(engine.model)))
            return common::kExitFailure;
        if (const int colour = gelmar::FindUndescribedColour(engine.model); colour >= 0)
            return common::RefuseUndefinedColour("gelmar-calc", args.file, colour, kStartupModel);
        if (!gelmar::CalculateModel(engine))
            return common::kExitFailure;
        // The program says nothing of a run that ended normally; here a run
        // that saves no step solutions would pass for one that wrote them.
        if (!engine.model.saveResults)
            std::fprintf(
                stderr,
                "gelmar-calc: %s: no result file written: step solutions are not saved (Save Frequency)\n",
                args.file.c_str());
    }
    if (!args.saveTo.empty())
        gelmar::WriteDataFile(engine.model, args.saveTo);
    // The report's file of another model, or its record, was left as it
    // was, or the record could not be written: named, and a file the run
    // was to write and did not; the model is saved all the same.
    if (!engine.run.keptReportFile.empty() || engine.run.reportRecordFailed)
        return common::kExitFailure;
    // The message of criteria not met went to standard error; the results
    // are written.
    return args.calculate && engine.run.unmet.steps > 0 ? common::kExitNotConverged : common::kExitSuccess;
}

// The driver, the result files that reading a model removes, and what it saves.
const common::DriverName kDriver{"gelmar-calc", {"tmp.sol", "tmp.flx", "tmp.vwf"}, {".glm"}};

} // namespace

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, kDriver, [](const common::DriverStart& start) {
        gelmar::NullEngineHost host(true);
        // The driver's one engine, for the life of the run.
        gelmar::Engine engine(host);
        {
            const common::StartupFolder startup(start.programFolder, common::ShippedStartupFiles(), "gelmar-calc");
            StartEngine(engine, startup.Path());
        }
        // A message of the reading or the calculation names the model it is about.
        host.messageFile = start.args.file;
        const int status = Run(engine, start.args);
        gelmar::FreeModel(engine);
        return status;
    });
}
