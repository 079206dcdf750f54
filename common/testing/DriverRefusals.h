// A driver on files that give it no model: an empty file, another program's
// model, a binary file, a model with nothing to calculate. Each run is a
// process in a folder of its own that already holds the files of an earlier
// run of a good model (result files, reports, a saved copy); the driver must
// refuse the file with a message naming it and a non-zero exit status, and
// leave every file of the folder as it was. Header-only; used by the tests
// of the command-line drivers.
#pragma once
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace common::testing {

// What a driver says after the name of a file that gives no blocks.
inline const std::string kGivesNoBlocks =
    " gives no blocks: it holds no model to calculate; nothing is written";

// One file the driver refuses: what it is, its name and bytes, the
// arguments before it (such as --save) and what standard error says.
struct RefusedFile {
    std::string what;
    std::string name;
    std::string bytes;
    std::vector<std::string> options;
    std::string says;
};

namespace detail {
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().filename().string()] = ReadBytes(e.path().string());
    return files;
}
} // namespace detail

// Runs the driver on each file in a new folder below the current one, with
// the earlier run's files beside it (name, bytes).
inline void ExpectRefusedBeforeWriting(const std::string& exe, const std::vector<RefusedFile>& files,
                                       const FileList& earlierRun)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    int row = 0;
    for (const RefusedFile& f : files) {
        SCOPED_TRACE(f.what);
        const fs::path folder = home / ("refused" + std::to_string(++row));
        fs::create_directories(folder);
        for (const auto& [name, bytes] : earlierRun)
            WriteBytes((folder / name).string(), bytes);
        WriteBytes((folder / f.name).string(), f.bytes);
        const auto before = detail::FolderBytes(folder);
        fs::current_path(folder);
        std::vector<std::string> args = f.options;
        args.push_back(f.name);
        const ProgramRun run = RunProgram(exe, args);
        fs::current_path(home);
        EXPECT_EQ(run.status, kExitFailure) << run.err;
        EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(f.name), std::string::npos) << run.err;
        // The driver names no file written, not even the files of the
        // folder that its standard output and error go to.
        EXPECT_EQ(run.out, "");
        const auto after = detail::FolderBytes(folder);
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            EXPECT_TRUE(old != before.end() && old->second == bytes) << name << " was written";
        }
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name)) << name << " was removed";
    }
}

} // namespace common::testing
