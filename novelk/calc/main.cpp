// novelk-calc [--no-calc] [--save OUT] FILE
// Reads FILE as File Open does (the program folder's "Novelk.prm",
// "MatColor.rgb" and start-up model "Novelk.nvk" first, as at start-up; the
// shipped ones, said, where the folder lacks them; a section or a bitmap
// through Import Data, its results named after it), runs Calc System on it as
// the program's command does (every question answered Yes, and printed with
// that answer; result files in the current folder; FILE itself is never
// written) and writes the results report beside FILE as the batch
// calculation does (its texts from the program folder's "Novelk.str"),
// unless --no-calc (a file there that no earlier report of FILE wrote as it
// stands, another model's, or something not the user's own record at the
// name of the report's record, is left as it is and named, "not written:
// ...", and the run fails, as it does where the record cannot be written,
// OUT saved all the same); with --save it writes the model as Save does, with the
// values the surface rules derived, and beside it the model's own results
// (this run's, or those saved beside FILE) or none (in a folder that takes
// no new file, said; where they are damaged, said, and the run fails). Messages go to standard
// error; the exit status is 0 on success, 3 (kExitNotConverged) when the
// calculation ended at its iteration or cycle limit short of its criteria
// (results written).
#include "common/core/DriverStartup.h"
#include "common/core/EngineError.h"
#include "common/core/ReportFiles.h"
#include "common/core/StartupFiles.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/files/ColourFiles.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/SavedResults.h"
#include "novelk/model/files/SectionImport.h"
#include "novelk/model/files/ParameterFile.h"
#include "novelk/model/reports/ReportStrings.h"
#include "novelk/model/reports/TextReports.h"
#include "novelk/model/store/ColourQueries.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The start-up model of the program folder.
constexpr const char* kStartupModel = "Novelk.nvk";

// Start-up as the program's: the parameter file, the display colours and the
// start-up model, whose colours and settings every model starts from. A
// faulty start-up model is said, and the display colours alone are the start
// colours.
void StartEngine(novelk::Engine& engine, const std::string& folder)
{
    novelk::ReadParameterFile(engine.parameters, engine.output, folder);
    try {
        novelk::ReadStartupModel(engine.model, engine.run, engine.parameters, folder,
                                 folder + "/" + kStartupModel, engine.host);
    } catch (const common::EngineError& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
    }
    engine.model.dataFilePath.clear();
}

// What the file gave: its blocks, and, when it is to be calculated, whether
// a cell they paint has a conductive colour.
common::ReadContent ContentOf(novelk::Engine& engine, bool calculate)
{
    common::ReadContent content;
    content.parts = engine.model.blocks.count;
    if (calculate && content.parts > 0) {
        // The calculation makes the node numbers beside the raster: a grid
        // whose two do not fit is refused before either is made.
        novelk::RequireMemory(novelk::GridArrayBytes(engine.model));
        novelk::RasteriseBlocks(engine.model, engine.run, engine.host);
        for (const std::uint16_t c : engine.run.cells.colour)
            content.conductive |=
                c < novelk::kColourCount && novelk::IsConductiveType(engine.model.colours[c].type);
    }
    return content;
}

// Opens, calculates and saves one model with the engine the caller owns; the
// report's headings come from the string table.
int Run(novelk::Engine& engine, const platform::StringTable& strings, const common::DriverArguments& args,
        const std::string& programFolder)
{
    // The driver works in the current folder by its name.
    engine.run.workFolder = common::RunFolder::Current();
    const bool imported = novelk::OpenModelFile(engine.model, engine.run, engine.parameters, args.file,
                                                programFolder, engine.host);
    novelk::RemoveTempResultFiles(common::WorkFolder::CurrentFolder());
    // An imported model has no file of Novelk's own: the run names its
    // results and report after FILE, beside it, so that they are never
    // taken for those of a Novelk model of the same name there, and writes
    // no model (only --save does).
    if (imported)
        engine.model.dataFilePath = args.file;
    if (common::RefusesEmptyModel("novelk-calc", args.file, ContentOf(engine, args.calculate), args.calculate))
        return common::kExitFailure;
    // The window offers no Calc System for it.
    if (args.calculate &&
        common::RefusesUncalculableModel("novelk-calc", args.file, novelk::CalcSystemRefusal(engine.model)))
        return common::kExitFailure;
    if (!imported)
        novelk::LoadSavedResults(engine.model, engine.run, engine.host);
    // The report kept or not written is named; the model is saved all the
    // same, and the run fails.
    bool reportFailed = false;
    if (args.calculate) {
        if (const int colour = novelk::FindUndescribedColour(engine.model); colour >= 0)
            return common::RefuseUndefinedColour("novelk-calc", args.file, colour, kStartupModel);
        if (novelk::RunCalcSystem(engine.model, engine.run, engine.history, engine.host) !=
            novelk::CalcResult::Done)
            return common::kExitFailure;
        const novelk::CurrentOutputSettings& o = engine.output;
        // A file of another model at the report's name is left as it was;
        // the host has named it ("not written: ...").
        common::ReportFiles files(engine.model.dataFilePath, novelk::kReportProgram, engine.host);
        novelk::ReportContext report{engine.model, engine.run, strings, {o.dect, o.decq, o.decv}, &files};
        if (!novelk::WriteResultsReport(report, engine.host)) {
            if (files.Kept().empty())
                std::fprintf(stderr, "cannot write %s\n",
                             novelk::ReportFilePath(engine.model.dataFilePath, "_RES.txt").c_str());
            reportFailed = true;
        }
        // The record of the report kept or not written (named) is a file
        // the run was to write and did not.
        reportFailed = reportFailed || !files.AllWritten();
    }
    if (!args.saveTo.empty()) {
        // Beside it the model's own results, as Save keeps them, and no other
        // model's; a save that cannot change them writes nothing.
        const novelk::SavedModel saved =
            novelk::SaveModelWithResults(engine.model, engine.run, imported ? std::string() : args.file,
                                         args.saveTo, common::KeepOtherResultFile);
        if (!saved.note.empty())
            std::fprintf(stderr, "%s\n", saved.note.c_str());
        // Other results beside it, its own not kept as they are damaged, or
        // a file at a result's name kept (the user's own).
        if (saved.stale || saved.resultsDamaged || !saved.kept.empty())
            return common::kExitFailure;
    }
    if (reportFailed)
        return common::kExitFailure;
    // The host has printed why the calculation fell short of its criteria.
    return engine.run.unmetCriteria.empty() ? common::kExitSuccess : common::kExitNotConverged;
}

// The driver, and the result files that reading a model removes.
const common::DriverName kDriver{"novelk-calc", {"tmp.sol", "tmp.flx", "tmp.vwf"}, {".nvk"}};

} // namespace

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, kDriver, [](const common::DriverStart& start) {
        novelk::NullEngineHost host(true);
        // The driver's one engine, for the life of the run.
        novelk::Engine engine(host);
        {
            const common::StartupFolder startup(start.programFolder, common::ShippedStartupFiles(), "novelk-calc");
            StartEngine(engine, startup.Path());
        }
        // Without the string file the report would lack its headings, so the
        // run stops first.
        platform::StringTable strings;
        std::string why;
        if (start.args.calculate && !novelk::LoadNovelkStrings(strings, start.programFolder, &why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return static_cast<int>(common::kExitFailure);
        }
        // A message of the calculation names the model it is about.
        host.messageFile = start.args.file;
        return Run(engine, strings, start.args, start.programFolder);
    });
}
