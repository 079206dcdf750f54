// Parsing a driver's command line and running its body.
#include "common/core/DriverStartup.h"

#include "common/core/EngineError.h"
#include "common/core/SetAsideResults.h"
#include "common/core/TempFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/Folders.h"
#include "platform/core/HeldFolder.h"
#include "platform/core/StopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace common {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: %s [--no-calc] [--save OUT] FILE\n";

// The files of the folders a run may write into, each with its time and size.
using FileStamps = std::map<fs::path, std::pair<fs::file_time_type, std::uintmax_t>>;

FileStamps StampFiles(const std::set<fs::path>& folders)
{
    FileStamps stamps;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileError;
            if (!it->is_regular_file(fileError))
                continue;
            const auto time = it->last_write_time(fileError);
            const auto size = it->file_size(fileError);
            if (!fileError)
                stamps[it->path()] = {time, size};
        }
    }
    return stamps;
}

// The current folder and the folders of the model and of the saved copy.
std::set<fs::path> RunFolders(const DriverArguments& args)
{
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    std::set<fs::path> folders{current};
    for (const std::string& file : {args.file, args.saveTo})
        if (!file.empty())
            folders.insert(fs::absolute(fs::path(file), ec).parent_path().lexically_normal());
    return folders;
}

// Whether the path names the file that standard output or standard error
// is open on (the run's log, which the driver does not write as a file).
bool IsOutputStream(const fs::path& path)
{
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0)
        return false;
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino)
            return true;
    }
    return false;
}

// Whether the path lies in the folder or in a folder below it, by their
// names made absolute.
bool LiesIn(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// One line on standard output per file the run made or changed, and per
// file the body says it wrote elsewhere; the files its standard output and
// error go to are none of them, neither is the file of a Save that
// failed (`unwritten`: its time may have changed, and its message says
// whether it is as it was or incomplete), nor any file under the name of a
// folder that another folder has replaced (`replaced`): that name leads
// elsewhere now.
void PrintWrittenFiles(const FileStamps& before, const FileStamps& after, const std::vector<std::string>& also,
                       const std::string& unwritten, const std::vector<std::string>& replaced)
{
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    std::set<fs::path> written;
    for (const auto& [path, stamp] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != stamp)
            written.insert(path);
    }
    for (const std::string& path : also)
        written.insert(fs::absolute(fs::path(path), ec).lexically_normal());
    if (!unwritten.empty())
        written.erase(fs::absolute(fs::path(unwritten), ec).lexically_normal());
    for (const std::string& folder : replaced) {
        const fs::path gone = fs::absolute(fs::path(folder), ec).lexically_normal();
        std::erase_if(written, [&gone](const fs::path& path) { return LiesIn(path, gone); });
    }
    for (const fs::path& path : written)
        if (!IsOutputStream(path))
            std::printf("Written: %s\n", path.lexically_proximate(current).string().c_str());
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
    if (refusal.refused)
        return std::string("it is a file you may not write (") + std::strerror(refusal.error) + ")";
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
    const std::set<fs::path> folders = RunFolders(start.args);
    const FileStamps before = StampFiles(folders);
    SetAsideResults kept(driver, name.tempFiles);
    if (!kept.Error().empty()) {
        // Reading the model would remove the earlier results that could not
        // be kept: the run stops before it touches any file.
        std::fprintf(stderr,
                     "%s: the earlier result files of the working folder cannot be kept while %s is read: no "
                     "folder can be made there (%s); nothing is read or written\n",
                     driver, start.args.file.c_str(), kept.Error().c_str());
        return kExitFailure;
    }
    int status = kExitFailure;
    std::string unwritten;
    try {
        status = body(start);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", MessageWithFile(e).c_str());
        if (e.CodeValue() == kErrorNotSaved)
            unwritten = e.Path();
    } catch (const EscAbort&) {
        std::fprintf(stderr, "Calculation aborted\n");
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", kMemoryText);
    }
    const std::vector<std::string> replaced = ReplacedFolders(driver, held);
    if (!replaced.empty())
        status = kExitFailure;
    // A run that only reads (and saves) writes no results of its own: the
    // earlier ones stay.
    kept.Finish(!start.args.calculate || (status != kExitSuccess && status != kExitNotConverged));
    PrintWrittenFiles(before, StampFiles(folders), start.alsoWritten, unwritten, replaced);
    return status;
}

} // namespace common
