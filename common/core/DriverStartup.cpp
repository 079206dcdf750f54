// Parsing a driver's command line and running its body.
#include "common/core/DriverStartup.h"

#include "common/core/EngineError.h"
#include "common/core/FileRefusal.h"
#include "common/core/SetAsideResults.h"
#include "common/core/TempFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/Folders.h"
#include "platform/core/HeldFolder.h"
#include "platform/core/StopSignals.h"
#include "platform/core/WrittenFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: %s [--no-calc] [--save OUT] FILE\n";

// Whether the path lies in the folder or in a folder below it, by their
// names made absolute.
bool LiesIn(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// A path made absolute as the note of written files makes it.
fs::path Absolute(const std::string& path)
{
    std::error_code ec;
    return fs::absolute(fs::path(path), ec).lexically_normal();
}

// The files the run wrote that stand as it wrote them, and those it
// removed (platform/core/WrittenFiles.h), but none under the name of a
// folder that another folder has replaced (`replaced`): that name leads
// elsewhere now.
std::vector<platform::NotedFile> NotedFiles(const std::vector<std::string>& replaced)
{
    std::vector<platform::NotedFile> noted;
    for (platform::NotedFile& file : platform::NotedFiles())
        if (std::none_of(replaced.begin(), replaced.end(), [&file](const std::string& folder) {
                return LiesIn(fs::path(file.path), Absolute(folder));
            }))
            noted.push_back(std::move(file));
    return noted;
}

// One line on standard output per file the run wrote or removed.
void PrintNotedFiles(const std::vector<platform::NotedFile>& noted)
{
    for (const platform::NotedFile& file : noted)
        std::printf("%s\n", file.line.c_str());
}

// The line that names OUT as not saved, and why.
std::string NotSavedLine(const char* driver, const DriverArguments& args, const std::string& why)
{
    return std::string(driver) + ": " + args.file + ": not saved to " + args.saveTo + ": " + why + "\n";
}

} // namespace

bool ParseDriverArguments(int argc, char** argv, const char* driver, DriverArguments& out)
{
    out = DriverArguments{};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help") {
            out.help = true;
            return true;
        }
    bool good = true;
    for (int i = 1; i < argc && good; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-calc")
            out.calculate = false;
        else if (arg == "--save" && i + 1 < argc)
            out.saveTo = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && out.file.empty())
            out.file = arg;
        else
            good = false;
    }
    if (good && !out.file.empty())
        return true;
    std::fprintf(stderr, kUsage, driver);
    return false;
}

int RefuseUndefinedColour(const char* driver, const std::string& file, int colour, const char* startupModel)
{
    std::fprintf(stderr,
                 "%s: %s uses colour %d, which neither it nor the start-up model \"%s\" defines; it is not "
                 "calculated\n",
                 driver, file.c_str(), colour, startupModel);
    return kExitFailure;
}

bool RefusesEmptyModel(const char* driver, const std::string& file, const ReadContent& content,
                       bool calculate)
{
    if (content.parts == 0)
        std::fprintf(stderr, "%s: %s gives no %s: it holds no model to calculate; nothing is written\n",
                     driver, file.c_str(), content.partsName);
    else if (calculate && !content.conductive)
        std::fprintf(
            stderr,
            "%s: %s gives no nodes to calculate: it has no %s of a conductive colour (MATERIAL, EQUIMAT "
            "or TRANSMAT); nothing is written\n",
            driver, file.c_str(), content.cellName);
    else
        return false;
    return true;
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string SaveTargetRefusal(const std::string& path)
{
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(path), ec).parent_path();
    if (ec || !fs::is_directory(folder, ec))
        return std::string(fs::exists(folder, ec) ? "its folder is no folder (" : "its folder does not exist (") +
               folder.string() + ")";
    const platform::FileSave refusal = platform::SaveRefusal(path);
    if (refusal.ownerOnly)
        return "it belongs to another user, and its folder lets only a file's owner replace it";
    if (refusal.refused) {
        const FileRefusal decided = DecideFileRefusal(path, refusal);
        return decided == FileRefusal::None
                   ? std::string("it is a file you may not write (") + std::strerror(refusal.error) + ")"
                   : FileRefusalClause(decided, refusal);
    }
    if (refusal.linked)
        return "its folder cannot be written (" + folder.string() +
               "), so it would be written in place, and it has another name (a hard link) that would change "
               "with it";
    if (!refusal)
        return "its folder cannot be written (" + folder.string() + ": " + std::strerror(refusal.error) +
               ") and no file of that name is there to write in place";
    return {};
}

bool RefusesUncalculableModel(const char* driver, const std::string& file, const std::string& why)
{
    if (why.empty())
        return false;
    std::fprintf(stderr, "%s: %s: %s Nothing is written.\n", driver, file.c_str(), why.c_str());
    return true;
}

namespace {

// Whether --save may write to the path; says why not on standard error.
bool SaveTargetFits(const char* driver, const DriverArguments& args,
                    const std::vector<std::string>& extensions)
{
    const std::string& path = args.saveTo;
    std::error_code ec;
    if (path.back() == '/' || fs::is_directory(path, ec)) {
        std::fprintf(stderr,
                     "%s: %s: not saved to %s: it names a folder, not a file; nothing is read or written\n",
                     driver, args.file.c_str(), path.c_str());
        return false;
    }
    if (extensions.empty())
        return true;
    const std::string extension = LowerCaseExtension(path);
    for (const std::string& e : extensions)
        if (extension == e)
            return true;
    std::string names;
    for (std::size_t i = 0; i < extensions.size(); ++i)
        names += (i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ") + extensions[i];
    std::fprintf(stderr,
                 "%s: %s: not saved to %s: %s saves a file ending in %s; nothing is read or written\n",
                 driver, args.file.c_str(), path.c_str(), driver, names.c_str());
    return false;
}

// Whether --save can write the path at all: it can be saved
// (SaveTargetRefusal) and it is not the file the run reads. Says why not on
// standard error; asked before the model is read, so that a run whose save
// would fail writes nothing (no results, no reports) instead of failing at
// its end.
bool SaveTargetWritable(const char* driver, const DriverArguments& args)
{
    const std::string& path = args.saveTo;
    std::string why = SaveTargetRefusal(path);
    if (why.empty() && IsSameFile(path, args.file))
        why = "it is the file read, which the driver never writes";
    if (why.empty())
        return true;
    std::fprintf(stderr, "%s: %s: not saved to %s: %s; nothing is read or written\n", driver, args.file.c_str(),
                 path.c_str(), why.c_str());
    return false;
}

using HeldFolders = std::vector<std::unique_ptr<platform::HeldFolder>>;

// The folders of OUT and FILE, held from before OUT is checked to the end of
// the run: whoever may write the folder above one of them may put another
// folder, or a link to the user's own, at its name meanwhile, and every file
// the run saves or writes beside the model goes into the folder checked
// (platform/core/HeldFolder.h). A bare name's folder is the current one,
// which the process holds itself; a folder that both name is held once.
HeldFolders HoldRunFolders(const DriverArguments& args)
{
    HeldFolders held;
    std::vector<std::string> names;
    for (const std::string& file : {args.saveTo, args.file})
        if (const std::string folder = platform::FolderOf(file);
            !folder.empty() && std::find(names.begin(), names.end(), folder) == names.end()) {
            names.push_back(folder);
            if (auto h = std::make_unique<platform::HeldFolder>(folder); h->IsOpen())
                held.push_back(std::move(h));
        }
    return held;
}

// The held folders that another folder has replaced at their names, each
// named on standard error: nothing went into them through their names
// since, and the run fails.
std::vector<std::string> ReplacedFolders(const char* driver, const HeldFolders& held)
{
    std::vector<std::string> replaced;
    for (const auto& h : held)
        if (!h->AtItsName()) {
            replaced.push_back(h->Name());
            std::fprintf(stderr,
                         "%s: %s is no longer the folder this run checked at its start: another folder or a link "
                         "has taken its name, and nothing is written there through it\n",
                         driver, h->Name().c_str());
        }
    return replaced;
}

} // namespace

int RunDriver(int argc, char** argv, const DriverName& name,
              const std::function<int(const DriverStart&)>& body)
{
    const char* driver = name.name;
    platform::CatchStopSignals();
    // Output that no one reads any more (`... | head -1`) fails its writes
    // and the run goes on: it never ends by the signal with the earlier
    // results set aside.
    platform::IgnoreClosedPipes();
    DriverStart start;
    if (!ParseDriverArguments(argc, argv, driver, start.args))
        return kExitUsage;
    if (start.args.help) {
        std::printf(kUsage, driver);
        return kExitSuccess;
    }
    const HeldFolders held = HoldRunFolders(start.args);
    if (!start.args.saveTo.empty() &&
        (!SaveTargetFits(driver, start.args, name.saveExtensions) || !SaveTargetWritable(driver, start.args)))
        return kExitFailure;
    start.programFolder = platform::ProgramFolder();
    PutBackStoppedRunsResults(driver);
    // The run names the files it writes, and no other (one another process
    // writes meanwhile, a hidden one a Save makes on the way).
    const bool saving = !start.args.saveTo.empty();
    // OUT is named as the user gave it, every other file by its path from
    // the current folder.
    platform::StartNotingWrittenFiles(saving ? std::vector<std::string>{start.args.saveTo}
                                             : std::vector<std::string>{});
    if (saving)
        platform::StopNoteUntilWritten(start.args.saveTo,
                                       NotSavedLine(driver, start.args, "the run was stopped before it saved it"));
    SetAsideResults kept(driver, name.tempFiles);
    if (!kept.Error().empty()) {
        // Reading the model would remove the earlier results that could not
        // be kept: the run stops before it touches any file.
        std::fprintf(stderr,
                     "%s: the earlier result files of the working folder cannot be kept while %s is read: no "
                     "folder can be made there (%s); nothing is read or written\n",
                     driver, start.args.file.c_str(), kept.Error().c_str());
        platform::SetStopNote(nullptr);
        if (saving)
            std::fputs(NotSavedLine(driver, start.args, "the run ended at the failure above without saving it").c_str(),
                       stderr);
        return kExitFailure;
    }
    int status = kExitFailure;
    // Why OUT is not saved where the run ends before its save; empty where
    // the Save itself failed, whose message names OUT.
    std::string whyNotSaved = "the run ended at the failure above without saving it";
    try {
        status = body(start);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", MessageWithFile(e).c_str());
        whyNotSaved = e.CodeValue() == kErrorNotSaved ? "" : "the run ended at the error above without saving it";
    } catch (const EscAbort&) {
        std::fprintf(stderr, "Calculation aborted\n");
        whyNotSaved = "the calculation was aborted, and the run ended without saving it";
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", kMemoryText);
        whyNotSaved = "the memory the run needed could not be had, and it ended without saving it";
    }
    platform::SetStopNote(nullptr);
    const std::vector<std::string> replaced = ReplacedFolders(driver, held);
    if (!replaced.empty())
        status = kExitFailure;
    // A run that only reads (and saves) writes no results of its own: the
    // earlier ones stay.
    kept.Finish(!start.args.calculate || (status != kExitSuccess && status != kExitNotConverged));
    const std::vector<platform::NotedFile> noted = NotedFiles(replaced);
    PrintNotedFiles(noted);
    // OUT was asked for: saved, or named with why not. Under a folder that
    // another has replaced the run has said so already.
    const fs::path out = Absolute(start.args.saveTo);
    const std::vector<std::string> written = platform::FilesStillAsWritten();
    if (saving && std::find(written.begin(), written.end(), out.string()) == written.end() &&
        std::none_of(replaced.begin(), replaced.end(),
                     [&out](const std::string& folder) { return LiesIn(out, Absolute(folder)); })) {
        if (status == kExitSuccess || status == kExitNotConverged) {
            whyNotSaved = "the run wrote no file there";
            status = kExitFailure;
        }
        if (!whyNotSaved.empty() && !start.notSavedNamed)
            std::fputs(NotSavedLine(driver, start.args, whyNotSaved).c_str(), stderr);
    }
    return status;
}

} // namespace common
