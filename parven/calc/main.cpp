// parven-calc [--no-calc] [--save OUT] FILE
// Starts as the program does (the program folder's "Parven.prm",
// "MatColor.rgb" and colour scale), reads FILE as File Open does (a Novelk
// ".nvk" or Dralo ".drl" data file imported, any other read as Parven's), and with
// --save writes the model to OUT as Save As does (STL blocks whose geometry
// no longer matches their files written beside OUT first; an OUT ending in
// ".nvk" gets a copy in Novelk's format, and earlier results beside it that
// are not that model's and could not go are named, failing the run). Unless --no-calc
// it then runs Calc System (the fill stages it needs and the calculation,
// "tmp.sol" in the current folder). FILE is never written: the values the
// surface rules give the colours stay in the model, and only --save writes a
// model. Messages go to standard error, the blocks the fill could not place
// among them; the exit status is 0 on success, 1 when the file could not be
// read or saved or was read only in part (an STL file missing), or the
// calculation failed, 3 when the calculation ended at its iteration or cycle
// limit without meeting its criteria (its results are written, and the
// message says which limit and which read-outs). The progress of the run
// goes to standard error too (ProgressHost.h).
#include "common/core/DriverStartup.h"
#include "common/core/EngineError.h"
#include "common/core/TempFiles.h"
#include "parven/calc/ProgressHost.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/files/ImportData.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/Engine.h"

#include <cstdio>

namespace {
// The driver, and the result files that reading a model removes.
// Save As writes Novelk's format, as a copy, to a name of that extension.
const common::DriverName kDriver{"parven-calc", {"tmp.sol", "tmp.flx"}, {".pvn", ".nvk"}};
} // namespace

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, kDriver, [](const common::DriverStart& start) {
        parven::ProgressHost host;
        parven::Engine engine(host);
        parven::StartEngine(engine, start.programFolder);
        host.messages.clear();
        // The driver works in the current folder by its name.
        engine.run.workFolder = common::RunFolder::Current();
        // A message of the reading or the calculation names the model it is about.
        host.messageFile = start.args.file;
        try {
            parven::OpenModelFile(engine.model, engine.mesh, engine.run, engine.parameters, engine.startColours,
                                  start.args.file, start.programFolder, host);
        } catch (const common::EngineError& e) {
            // Said after the name of the file read, which an import's
            // message (of the bitmap a section names, say) may not give.
            host.Tell(common::MessageWithFile(e));
            return int(common::kExitFailure);
        }
        parven::RemoveTempFiles(common::WorkFolder::CurrentFolder());
        common::ReadContent content{.parts = engine.model.blocks.count};
        for (std::size_t b = 0; b < engine.model.blocks.count; ++b)
            content.conductive |= parven::IsConductingColour(engine.model, engine.model.blocks[b].colour);
        if (common::RefusesEmptyModel("parven-calc", start.args.file, content, start.args.calculate))
            return int(common::kExitFailure);
        if (common::LowerCaseExtension(start.args.saveTo) == ".nvk") {
            // Saved; earlier results that could not go, and files at their
            // names that are not results and stay, are named, and fail the run.
            const common::CompanionOutcome saved = parven::ExportNovelkFile(
                engine.model, engine.startColours, start.args.saveTo, common::KeepOtherResultFile);
            if (!saved.note.empty())
                std::fprintf(stderr, "%s\n", saved.note.c_str());
            if (saved.stale || !saved.kept.empty())
                return int(common::kExitFailure);
        } else if (!start.args.saveTo.empty()) {
            // Saved; a hidden name the Save left on the way is named, and
            // fails the run.
            const parven::SavedDataFile saved =
                parven::SaveDataFile(engine.model, engine.startColours, start.args.saveTo);
            engine.model.dataFilePath = start.args.saveTo;
            if (!saved.note.empty()) {
                std::fprintf(stderr, "%s\n", saved.note.c_str());
                return int(common::kExitFailure);
            }
        }
        if (!host.messages.empty())
            return int(common::kExitFailure);
        if (!start.args.calculate)
            return int(common::kExitSuccess);
        if (parven::RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host) !=
            parven::CalcResult::Done)
            return int(common::kExitFailure);
        return int(engine.run.convergence == parven::Convergence::Met ? common::kExitSuccess
                                                                      : common::kExitNotConverged);
    });
}
