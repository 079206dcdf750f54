// dralo-calc [--no-calc] [--save OUT] FILE
// Starts as the program does (the program folder's "Dralo.drl" and
// "Dralo.prm"; the shipped ones, said, where the folder lacks them), opens FILE by its extension as the
// document does (.drl with its bitmap, .bmp, .dat, .dxf), calculates it as a batch run does (a model from a
// DXF drawing prepared and its bitmap written first, unless a file of other bytes has that name: the driver
// names it and fails before anything is written; always a new mesh; the result files "tmp.tri",
// "tmp.sol", "tmp.flw" and "tmp.flx" in the current folder) unless --no-calc, then writes the text reports
// and the report definition beside the data file as a batch's Make Report does (the figures belong to the
// graphic output window: the driver writes none, so it writes no picture over a file, and its definition
// file names none; a file there that no earlier report of FILE wrote as it stands, another model's, is left
// as it is and named, "not written: ...", and the run fails, OUT saved all the same), and with --save
// writes OUT and its bitmap
// beside it (OUT with ".bmp") as Save does, both or neither,
// never over the files it read, and never over a bitmap that is not the model's (one that neither FILE
// nor OUT names and that shows another picture: named before anything is calculated or written). The input files are only read: a calculation never writes them. Messages go
// to standard error; the exit status is 0 on success, 3 (kExitNotConverged) when the calculation ended
// without meeting its criteria (iteration or cycle limit; its results and reports are written all the same
// and the line that says so is on standard error), and a failure when psi and Ueq or Uf are switched on but
// the U value of a side or panel in use cannot be computed (the reports say so in their place; the line
// naming it is on standard error).
#include "common/core/DriverStartup.h"
#include "common/core/ReportFiles.h"
#include "common/core/StartupFiles.h"
#include "dralo/model/Engine.h"
#include "dralo/model/calc/BatchRun.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/TempFiles.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Make Report's text part: the results read back, the reports and the
// definition file. A report that cannot be written is named; the others are
// written all the same.
bool MakeReport(dralo::Engine& engine, const std::string& programFolder)
{
    platform::StringTable strings;
    std::string error;
    if (!dralo::LoadDraloStrings(strings, programFolder, &error)) {
        std::fprintf(stderr, "dralo-calc: %s: %s\n", dralo::kDraloStringFile, error.c_str());
        return false;
    }
    bool ok = true;
    std::vector<std::string> uncomputed;
    // A file of another model at a report's name is left as it was; the
    // host names it ("not written: ...").
    common::ReportFiles files(engine.model.dataFilePath, dralo::kReportProgram, engine.host);
    // The figures belong to the graphic output window: the definition file
    // names none, as none is written.
    for (const dralo::EngineError& failure :
         dralo::WriteReportFiles(engine.model, engine.run.workFolder, strings, engine.session.dect,
                                 engine.session.decq, {}, files, &uncomputed)) {
        std::fprintf(stderr, "%s\n", failure.Message().c_str());
        ok = false;
    }
    ok = ok && files.AllWritten();
    // A derived value switched on that could not be given fails the run.
    for (const std::string& text : uncomputed) {
        std::fprintf(stderr, "dralo-calc: %s: %s\n", engine.model.dataFilePath.c_str(), text.c_str());
        ok = false;
    }
    return ok;
}

// A drawing's bitmap never replaces a file of other bytes (the bitmap of
// the user's model of the drawing's name, say), as no report figure does:
// the file is named, and the run stops before anything is written, since
// the reports would name that bitmap.
dralo::ReplaceFileQuestion KeepOtherFile(const std::string& input)
{
    return [input](const std::string& path) {
        std::fprintf(stderr,
                     "dralo-calc: %s already exists and is not the bitmap of %s; it is kept, and nothing is "
                     "calculated or written\n",
                     path.c_str(), input.c_str());
        return false;
    };
}

// Whether OUT or its bitmap beside it would be written over a file that was
// read (FILE or the bitmap it names), by device and inode whatever the
// names; said before anything is calculated or written.
bool SaveGoesOverInput(const dralo::Engine& engine, const std::string& input, const std::string& saveTo)
{
    const std::string bitmap = dralo::ReplaceExtension(saveTo, ".bmp");
    for (const std::string& read : {input, engine.model.ownBitmapPath})
        for (const std::string& written : {saveTo, bitmap})
            if (!read.empty() && common::IsSameFile(written, read)) {
                std::fprintf(stderr,
                             "dralo-calc: %s: not saved to %s: %s would be written over %s, which was read; "
                             "nothing is calculated or written\n",
                             input.c_str(), saveTo.c_str(), written.c_str(), read.c_str());
                return true;
            }
    return false;
}

// The bitmap beside OUT is kept where it is a file that is not the model's
// own (dralo::ReplacesOtherBitmap): said, naming it, with what the run
// then does.
dralo::ReplaceFileQuestion KeepOtherBitmap(const std::string& input, const std::string& saveTo, const char* what)
{
    return [=](const std::string& bitmap) {
        std::fprintf(stderr,
                     "dralo-calc: %s: not saved to %s: %s already exists, and it is neither the bitmap of %s nor "
                     "the one %s names; it is kept, and %s\n",
                     input.c_str(), saveTo.c_str(), bitmap.c_str(), input.c_str(), saveTo.c_str(), what);
        return false;
    };
}

// Whether the save would replace such a bitmap beside OUT; asked before the
// run writes anything.
bool SaveGoesOverOtherBitmap(const dralo::BitmapModel& m, const std::string& input, const std::string& saveTo)
{
    const std::string bitmap = dralo::ReplaceExtension(saveTo, ".bmp");
    return dralo::ReplacesOtherBitmap(m, bitmap, saveTo) &&
           !KeepOtherBitmap(input, saveTo, "nothing is calculated or written")(bitmap);
}

// Save to OUT and its bitmap beside it.
bool SaveAs(dralo::Engine& engine, const std::string& input, const std::string& saveTo)
{
    engine.model.dataFilePath = saveTo;
    engine.model.bitmapPath = dralo::ReplaceExtension(saveTo, ".bmp");
    return dralo::SaveModelFiles(engine.edits, engine.startup.colours, dralo::SavedBitmap::Kept,
                                 KeepOtherBitmap(input, saveTo, "nothing is saved"));
}

// Whether the bitmap beside OUT, which the save writes with it, can be
// written, as OUT itself was asked before the run began; said before
// anything is read.
bool SaveBitmapRefused(const std::string& input, const std::string& saveTo)
{
    const std::string bitmap = dralo::ReplaceExtension(saveTo, ".bmp");
    const std::string why = common::SaveTargetRefusal(bitmap);
    if (why.empty())
        return false;
    std::fprintf(stderr, "dralo-calc: %s: not saved to %s: its bitmap %s: %s; nothing is read or written\n",
                 input.c_str(), saveTo.c_str(), bitmap.c_str(), why.c_str());
    return true;
}

int Run(const common::DriverStart& start)
{
    if (!start.args.saveTo.empty() && SaveBitmapRefused(start.args.file, start.args.saveTo)) {
        start.notSavedNamed = true;
        return common::kExitFailure;
    }
    dralo::NullEngineHost host(true);
    dralo::Engine engine(host);
    {
        const common::StartupFolder startup(start.programFolder, common::ShippedStartupFiles(), "dralo-calc");
        dralo::StartEngine(engine, startup.Path());
    }
    engine.dxf.programFolder = start.programFolder;
    host.messages.clear();
    const common::DriverArguments& args = start.args;
    // A message of the reading or the calculation names the model it is about.
    host.messageFile = args.file;
    // The driver works in the current folder by its name.
    engine.run.workFolder = common::RunFolder::Current();
    if (!dralo::OpenModelFile(engine.edits, engine.startup, args.file, engine.dxf,
                              common::WorkFolder::CurrentFolder()))
        return common::kExitFailure;
    if (!host.messages.empty())
        return common::kExitFailure; // the file was read only in part
    common::ReadContent content{
        .partsName = "pixels", .cellName = "pixel", .parts = engine.model.pixels.size()};
    for (const dralo::ColourRecord& c : engine.model.colours)
        content.conductive |= c.present && !dralo::IsBoundaryType(c.type);
    if (common::RefusesEmptyModel("dralo-calc", args.file, content, args.calculate))
        return common::kExitFailure;
    if (!args.saveTo.empty() &&
        (SaveGoesOverInput(engine, args.file, args.saveTo) ||
         SaveGoesOverOtherBitmap(engine.model, args.file, args.saveTo))) {
        start.notSavedNamed = true;
        return common::kExitFailure;
    }
    bool converged = true;
    bool reported = true;
    if (args.calculate) {
        if (const int colour = dralo::FindUndescribedColour(engine.model); colour >= 0)
            return common::RefuseUndefinedColour("dralo-calc", args.file, colour, dralo::kDefaultDataFileName);
        // As a batch run: the result files go to the current folder.
        if (dralo::RunBatchCalculation(engine.edits, engine.run, KeepOtherFile(args.file)) !=
            dralo::CalcResult::Done)
            return common::kExitFailure;
        converged = dralo::NotConvergedText(engine.model).empty();
        // A report that could not be written, or a file kept, is named; the
        // model is saved all the same, and the run fails.
        reported = MakeReport(engine, start.programFolder);
    }
    if (!args.saveTo.empty() && !SaveAs(engine, args.file, args.saveTo)) {
        start.notSavedNamed = true;
        return common::kExitFailure;
    }
    if (!reported)
        return common::kExitFailure;
    return converged ? common::kExitSuccess : common::kExitNotConverged;
}

// The driver, and the result files that reading a model removes.
const common::DriverName kDriver{
    "dralo-calc",
    {dralo::kMeshFileName, dralo::kSolutionFileName, dralo::kFlowFileName, dralo::kFluxFileName},
    {".drl"}};

} // namespace

int main(int argc, char** argv)
{
    return common::RunDriver(argc, argv, kDriver, Run);
}
