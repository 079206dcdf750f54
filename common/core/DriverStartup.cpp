// Parsing a driver's command line and running its body.
#include "common/core/DriverStartup.h"

#include "common/core/EngineError.h"
#include "platform/core/Folders.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <system_error>
#include <utility>

namespace common {

namespace fs = std::filesystem;

namespace {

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

// One line on standard output per file the run made or changed.
void PrintWrittenFiles(const FileStamps& before, const FileStamps& after)
{
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    for (const auto& [path, stamp] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != stamp)
            std::printf("Written: %s\n", path.lexically_proximate(current).string().c_str());
    }
}

} // namespace

bool ParseDriverArguments(int argc, char** argv, const char* driver, DriverArguments& out)
{
    out = DriverArguments{};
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
    std::fprintf(stderr, "usage: %s [--no-calc] [--save OUT] FILE\n", driver);
    return false;
}

int RefuseUndefinedColour(const char* driver, const std::string& file, int colour, const char* startupModel)
{
    std::fprintf(stderr, "%s: %s uses colour %d, which neither it nor the start-up model \"%s\" defines; it is not calculated\n",
                 driver, file.c_str(), colour, startupModel);
    return kExitFailure;
}

int RunDriver(int argc, char** argv, const char* driver, const std::function<int(const DriverStart&)>& body)
{
    DriverStart start;
    if (!ParseDriverArguments(argc, argv, driver, start.args))
        return kExitUsage;
    start.programFolder = platform::ProgramFolder();
    const std::set<fs::path> folders = RunFolders(start.args);
    const FileStamps before = StampFiles(folders);
    int status = kExitFailure;
    try {
        status = body(start);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", MessageWithFile(e).c_str());
    } catch (const EscAbort&) {
        std::fprintf(stderr, "Calculation aborted\n");
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", kMemoryText);
    }
    PrintWrittenFiles(before, StampFiles(folders));
    return status;
}

} // namespace common
