// A driver on files that give it no model: an empty file, another program's
// model, a binary file, a model with nothing to calculate. Each run is a
// process in a folder of its own that already holds the files of an earlier
// run of a good model (result files, reports, a saved copy); the driver must
// refuse the file with a message naming it (and the file it was to save as
// not saved) and a non-zero exit status, and leave every file of the folder
// as it was. Header-only; used by the tests
// of the command-line drivers.
#pragma once
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace common::testing {

// What a driver says after the name of a file that gives no blocks.
inline const std::string kGivesNoBlocks =
    " gives no blocks: it holds no model to calculate; nothing is written";

// What a driver says of a model whose colours in use include no boundary
// colour: the window offers no Calc System for it.
inline const std::string kHasNoBoundaryColour =
    "The model has no boundary colour: Calc System needs, among the colours in use, one of type MATERIAL or "
    "EQUIMAT and one of another type. It is not calculated.";

// One file the driver refuses: what it is, its name and bytes, the
// arguments before it (such as --save) and what standard error says; what
// is made in the run's folder first (links, a folder made read-only), and
// whether the driver runs as an unprivileged user when the test runs as
// root (to whom every folder may be written).
struct RefusedFile {
    std::string what;
    std::string name;
    std::string bytes;
    std::vector<std::string> options;
    std::string says;
    std::function<void(const std::filesystem::path& folder)> plant = {};
    bool unprivileged = false;
};

// Makes the folder (and any it lies in) and takes away the right to write
// it: no new file can be made there.
inline void LockedFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// The --save targets a driver refuses before it reads its file (name,
// bytes, which bears the driver's own extension): an existing folder
// ("res", which the earlier run must hold), a name ending in a separator,
// each extension of the suite's programs that it does not save (`saved`:
// those it does), a folder that does not exist or is a file, the file read
// itself (by its name, by another name, through a link), a folder the
// user may not write, and a link in such a folder.
inline std::vector<RefusedFile> RefusedSaveTargets(const std::string& driver, const std::string& name,
                                                   const std::string& bytes,
                                                   const std::vector<std::string>& saved)
{
    namespace fs = std::filesystem;
    const std::string lead = driver + ": " + name + ": not saved to ";
    const std::string own = saved.front();
    std::vector<RefusedFile> rows = {
        {"a folder", name, bytes, {"--save", "res"}, lead + "res: it names a folder, not a file"},
        {"a folder, not calculated",
         name,
         bytes,
         {"--no-calc", "--save", "res"},
         lead + "res: it names a folder"},
        {"a name ending in a separator", name, bytes, {"--save", "res/"}, lead + "res/: it names a folder"},
    };
    // A target the run refuses, saying why after its name.
    const auto target = [&](const char* what, const std::string& out, const char* why,
                            std::function<void(const fs::path&)> plant = {}, bool unprivileged = false) {
        rows.push_back({what, name, bytes, {"--save", out}, lead + out + ": " + why, std::move(plant), unprivileged});
    };
    target("a folder that does not exist", "missing/out" + own, "its folder does not exist");
    target("a name below a file", name + "/out" + own, "its folder is no folder");
    target("the file read", name, "it is the file read");
    target("the file read by another name", "res/../" + name, "it is the file read");
    target("a link to the file read", "alias" + own, "it is the file read",
           [name, own](const fs::path& folder) { fs::create_symlink(name, folder / ("alias" + own)); });
    target("a folder the user may not write", "locked/out" + own, "its folder cannot be written",
           [](const fs::path& folder) { LockedFolder(folder / "locked"); }, true);
    // A file there is written in place, but a link never: what it names may
    // be anywhere.
    target(
        "a link in a folder the user may not write", "locked/link" + own, "its folder cannot be written",
        [own](const fs::path& folder) {
            WriteBytes((folder / ("open" + own)).string(), "a file anyone may write\n");
            fs::permissions(folder / ("open" + own), fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                                          ~fs::perms::others_exec);
            fs::create_directories(folder / "locked");
            fs::create_symlink("../open" + own, folder / "locked" / ("link" + own));
            LockedFolder(folder / "locked");
        },
        true);
    for (const std::string extension : {".glm", ".nvk", ".pvn", ".drl"})
        if (std::find(saved.begin(), saved.end(), extension) == saved.end())
            rows.push_back(
                {"another program's " + extension,
                 name,
                 bytes,
                 {"--no-calc", "--save", "w" + extension},
                 lead + "w" + extension + ": " + driver + " saves a file ending in " + saved.front()});
    return rows;
}

namespace detail {
// The files of the folder and its subfolders, by their paths in it.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] = ReadBytes(e.path().string());
    return files;
}

// The user the unprivileged runs take ("nobody").
inline constexpr const char* kUnprivilegedId = "65534";

// Runs the driver in the current folder, as an unprivileged user when asked
// and the test runs as root: the folder is opened to that user, and the
// driver is started through setpriv.
inline ProgramRun RunRefusedFile(const std::string& exe, const std::vector<std::string>& args, bool unprivileged)
{
    namespace fs = std::filesystem;
    if (!unprivileged || ::geteuid() != 0)
        return RunProgram(exe, args);
    fs::permissions(".", fs::perms::all);
    std::vector<std::string> words = {std::string("--reuid=") + kUnprivilegedId,
                                      std::string("--regid=") + kUnprivilegedId, "--clear-groups", exe};
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram("setpriv", words);
}

// Gives the owner back every right on the folders below `folder`, so that
// the test's scratch folder can be removed.
inline void OpenFolders(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_directory() && !e.is_symlink())
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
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
        if (f.plant)
            f.plant(folder);
        const auto before = detail::FolderBytes(folder);
        fs::current_path(folder);
        std::vector<std::string> args = f.options;
        args.push_back(f.name);
        const ProgramRun run = detail::RunRefusedFile(exe, args, f.unprivileged);
        fs::current_path(home);
        EXPECT_EQ(run.status, kExitFailure) << run.err;
        EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(f.name), std::string::npos) << run.err;
        // A file to save is named as not saved.
        if (const auto save = std::find(f.options.begin(), f.options.end(), "--save"); save != f.options.end())
            EXPECT_NE(run.err.find(": not saved to " + save[1] + ": "), std::string::npos) << run.err;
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
        detail::OpenFolders(folder);
    }
}

// Runs the driver on a file (name, bytes) in a new folder of that name
// below the current one, with the files given beside it, and comes back:
// what the run printed and its status.
inline ProgramRun RunDriverInFolder(const std::string& exe, const std::string& folder, const std::string& name,
                                    const std::string& bytes, const FileList& beside = {})
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    const fs::path own = home / folder;
    fs::create_directories(own);
    for (const auto& [file, content] : beside)
        WriteBytes((own / file).string(), content);
    WriteBytes((own / name).string(), bytes);
    fs::current_path(own);
    const ProgramRun run = RunProgram(exe, {name});
    fs::current_path(home);
    return run;
}

} // namespace common::testing
