// gelmar-calc [--no-calc] [--save OUT] FILE
// Reads FILE as File Open does (the program folder's "Gelmar.prm" and
// "MatColor.rgb" first, as at start-up), calculates it as Calc System does
// unless --no-calc, and with --save writes the model as Save does. Messages
// go to standard error; the exit status is 0 on success.
#include "common/core/DriverStartup.h"
#include "gelmar/calc/CalcCommand.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/EngineHost.h"

namespace {

// Opens, calculates and saves one model with the engine the caller owns.
int Run(gelmar::Engine& engine, const common::DriverArguments& args)
{
    gelmar::ReadDataFile(engine.model, engine.run, engine.parameters, args.file, gelmar::ReadMode::Open,
                         engine.host);
    if (args.calculate && !gelmar::CalculateModel(engine))
        return common::kExitFailure;
    if (!args.saveTo.empty())
        gelmar::WriteDataFile(engine.model, args.saveTo);
    return common::kExitSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, "gelmar-calc", [](const common::DriverStart& start) {
        gelmar::NullEngineHost host(true);
        // The driver's one engine, for the life of the run.
        gelmar::Engine engine(host);
        gelmar::ReadParameterFile(engine.parameters, engine.output, start.programFolder);
        gelmar::LoadMaterialColours(engine.model, start.programFolder);
        const int status = Run(engine, start.args);
        gelmar::FreeModel(engine);
        return status;
    });
}
