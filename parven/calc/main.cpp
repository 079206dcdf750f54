// parven-calc [--no-calc] [--save OUT] FILE
// Starts as the program does (the program folder's "Parven.prm",
// "MatColor.rgb" and colour scale), reads FILE as File Open does, and with
// --save writes the model to OUT as Save As does (STL blocks whose geometry
// no longer matches their files written beside OUT first). Unless --no-calc
// it then runs Calc System (the fill stages it needs and the calculation,
// "tmp.sol" in the current folder), and writes FILE again when the surface
// rules changed a colour's values. Messages go to standard error; the exit
// status is 0 on success, 1 when the file could not be read or saved or was
// read only in part (an STL file missing), or the calculation failed.
#include "common/core/DriverStartup.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/store/Engine.h"

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, "parven-calc", [](const common::DriverStart& start) {
        parven::NullEngineHost host(true);
        parven::Engine engine(host);
        parven::StartEngine(engine, start.programFolder);
        host.messages.clear();
        parven::ReadDataFile(engine.model, engine.mesh, engine.run, engine.parameters, engine.startColours,
                             start.args.file, parven::ReadMode::Open, host);
        if (!start.args.saveTo.empty()) {
            parven::SaveDataFile(engine.model, engine.startColours, start.args.saveTo);
            engine.model.dataFilePath = start.args.saveTo;
        }
        if (host.messages.empty() && start.args.calculate) {
            if (parven::RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host) !=
                parven::CalcResult::Done)
                return int(common::kExitFailure);
            parven::SaveRuleChangedColours(engine.model, engine.startColours, engine.run);
        }
        return int(host.messages.empty() ? common::kExitSuccess : common::kExitFailure);
    });
}
