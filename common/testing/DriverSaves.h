// A driver that only reads and saves (--no-calc --save) in a folder holding
// an earlier run's result files: it saves the model and leaves those files
// as they were; one told to save onto a file the user made read-only
// refuses it, and so does one told to save onto another user's file in a
// folder of shared use; and one that saves into a folder the user may not
// write writes the user's files there in place; the user's own files at the
// names of the saved model's results are kept. Header-only; used by the
// tests of the command-line drivers.
#pragma once
#include "common/testing/ProgramRun.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/Ascii.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace common::testing {

inline void ExpectSavingOnlyKeepsEarlierResults(const std::string& exe, const FileList& given,
                                                const std::string& model, const std::string& saveTo,
                                                const std::vector<std::string>& results)
{
    namespace fs = std::filesystem;
    FileList files = given;
    for (const std::string& name : results)
        files.emplace_back(name, "earlier " + name + "\n");
    const FolderRun r = RunInNewFolder("save-only", exe, {"--no-calc", "--save", saveTo, model}, files);
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_NE(r.run.out.find("Written: " + saveTo + "\n"), std::string::npos) << r.run.out;
    for (const std::string& name : results) {
        EXPECT_EQ(ReadBytes((fs::path("save-only") / name).string()), "earlier " + name + "\n") << name;
        EXPECT_EQ(r.run.out.find("Written: " + name), std::string::npos) << r.run.out;
    }
}

// The driver calculates and saves (--save) a model beside a file of the
// user's at its report's name (`report`): it keeps that file and names it,
// fails, and saves OUT all the same, as the same run saves it in a folder
// without that file; no line names OUT as not saved.
inline void ExpectASaveBesideAKeptReport(const std::string& exe, const FileList& given, const std::string& model,
                                         const std::string& report, const std::string& saveTo)
{
    namespace fs = std::filesystem;
    const FolderRun plain = RunInNewFolder("plain", exe, {"--save", saveTo, model}, given);
    ASSERT_EQ(plain.run.status, 0) << plain.run.err;
    const std::string notes = "the user's notes\r\n";
    FileList files = given;
    files.emplace_back(report, notes);
    const FolderRun kept = RunInNewFolder("kept", exe, {"--save", saveTo, model}, files);
    EXPECT_EQ(kept.run.status, 1) << kept.run.err;
    EXPECT_NE(kept.run.err.find("not written: " + report + ", a file of another model"), std::string::npos)
        << kept.run.err;
    EXPECT_EQ(ReadBytes((fs::path("kept") / report).string()), notes);
    ASSERT_TRUE(fs::exists(fs::path("kept") / saveTo)) << kept.run.err;
    EXPECT_EQ(ReadBytes((fs::path("kept") / saveTo).string()), ReadBytes((fs::path("plain") / saveTo).string()));
    EXPECT_NE(kept.run.out.find("Written: " + saveTo + "\n"), std::string::npos) << kept.run.out;
    EXPECT_EQ(kept.run.err.find("not saved to"), std::string::npos) << kept.run.err;
}

// A run given --save that ends before it saves: what it is, the files of
// its folder, the file it reads and what the driver says of its failure.
struct EndingBeforeTheSave {
    std::string what;
    FileList files;
    std::string model;
    std::string says;
};

// Each run, in a folder of its own, with --save of a file of the
// extension given: it fails with its own message, names OUT as not saved
// and why ("<driver>: <model>: not saved to <OUT>: the run ended at the
// failure above ..."), and writes no OUT.
inline void ExpectEachRunEndingBeforeItsSaveNamesOut(const std::string& exe, const std::string& driver,
                                                     const std::string& extension,
                                                     const std::vector<EndingBeforeTheSave>& runs)
{
    namespace fs = std::filesystem;
    const std::string out = "out" + extension;
    int row = 0;
    for (const EndingBeforeTheSave& r : runs) {
        SCOPED_TRACE(r.what);
        const std::string folder = "ending" + std::to_string(++row);
        const FolderRun run = RunInNewFolder(folder, exe, {"--save", out, r.model}, r.files);
        EXPECT_EQ(run.run.status, 1) << run.run.err;
        EXPECT_NE(run.run.err.find(r.says), std::string::npos) << run.run.err;
        EXPECT_NE(run.run.err.find(driver + ": " + r.model + ": not saved to " + out +
                                   ": the run ended at the "),
                  std::string::npos)
            << run.run.err;
        EXPECT_FALSE(fs::exists(fs::path(folder) / out));
        EXPECT_EQ(run.run.out.find("Written: " + out), std::string::npos) << run.run.out;
    }
}

// A folder made afresh below the current one (`name`), holding the files
// given, all of them the user's without privileges.
inline std::filesystem::path UnprivilegedFolder(const std::string& name, const FileList& given)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path() / name;
    fs::create_directories(folder);
    GiveToUnprivileged(folder.string());
    for (const auto& [file, bytes] : given) {
        const fs::path path = folder / file;
        if (path.parent_path() != folder) {
            fs::create_directories(path.parent_path());
            GiveToUnprivileged(path.parent_path().string());
        }
        WriteBytes(path.string(), bytes);
        GiveToUnprivileged(path.string());
    }
    return folder;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> list;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder))
        list.push_back(e.path().filename().string());
    std::sort(list.begin(), list.end());
    return list;
}

// The driver saves (its arguments `args`, with --save) beside the user's own
// files at the names of the saved model's results (`companions`, e.g.
// "n5.sol"): each is kept byte for byte and named as kept, the model is
// saved all the same (as the same run saves it in a folder without them),
// and the run fails.
inline void ExpectTheUsersFilesAtTheResultsNamesAreKept(const std::string& exe, const FileList& given,
                                                        const std::vector<std::string>& args,
                                                        const std::string& saveTo,
                                                        const std::vector<std::string>& companions)
{
    namespace fs = std::filesystem;
    const FolderRun plain = RunInNewFolder("plain", exe, args, given);
    ASSERT_EQ(plain.run.status, 0) << plain.run.err;
    FileList files = given;
    for (const std::string& name : companions)
        files.emplace_back(name, "the user's own " + name + "\r\n");
    const FolderRun kept = RunInNewFolder("kept", exe, args, files);
    EXPECT_EQ(kept.run.status, 1) << kept.run.err;
    for (const std::string& name : companions) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadBytes((fs::path("kept") / name).string()), "the user's own " + name + "\r\n");
        EXPECT_NE(kept.run.err.find(name + " is not a result file of this model: it was kept as it is."),
                  std::string::npos)
            << kept.run.err;
    }
    ASSERT_TRUE(fs::exists(fs::path("kept") / saveTo)) << kept.run.err;
    EXPECT_EQ(ReadBytes((fs::path("kept") / saveTo).string()),
              ReadBytes((fs::path("plain") / saveTo).string()));
}

// A driver run in a folder as the user without privileges (RunUnprivileged).
struct UnprivilegedDriverRun {
    std::string skip; // not empty: the run could not be made so, and why
    int status = -2;
    std::string err;
    std::string out;
};

inline UnprivilegedDriverRun RunDriverUnprivileged(const std::string& exe, const std::filesystem::path& folder,
                                                   const std::vector<std::string>& args)
{
    const UnprivilegedRun r = RunUnprivileged(folder.string(), [&] {
        const ProgramRun run = RunProgram(exe, args);
        return std::to_string(run.status) + "\n" + std::to_string(run.err.size()) + "\n" + run.err + run.out;
    });
    UnprivilegedDriverRun skipped;
    if (!r.ran) {
        skipped.skip = r.text;
        return skipped;
    }
    const std::size_t end = r.text.find('\n');
    const int status = std::stoi(r.text.substr(0, end));
    if (status == -2) {
        skipped.skip = "the user without privileges cannot start " + exe;
        return skipped;
    }
    const std::size_t sized = r.text.find('\n', end + 1);
    const std::size_t size = std::stoul(r.text.substr(end + 1, sized - end - 1));
    return {"", status, r.text.substr(sized + 1, size), r.text.substr(sized + 1 + size)};
}

// The driver, run as a user without privileges in a folder of that user's
// (a new folder "read-only" holding the files given), saves (--no-calc
// --save) onto the file saveTo, which the user made read-only: it says that
// the file is not saved, naming it, ends with failure, and writes nothing.
inline void ExpectASaveOntoAReadOnlyFileIsRefused(const std::string& exe, const FileList& given,
                                                  const std::string& model, const std::string& saveTo)
{
    const std::filesystem::path folder = UnprivilegedFolder("read-only", given);
    const std::string target = (folder / saveTo).string();
    WriteBytes(target, "kept\n");
    ::chmod(target.c_str(), 0400);
    GiveToUnprivileged(target);
    const std::vector<std::string> before = FileNames(folder);
    const UnprivilegedDriverRun run = RunDriverUnprivileged(exe, folder, {"--no-calc", "--save", saveTo, model});
    if (!run.skip.empty())
        GTEST_SKIP() << run.skip;
    EXPECT_EQ(run.status, 1) << run.err;
    std::string lower = run.err;
    for (char& c : lower)
        c = platform::AsciiLower(c);
    EXPECT_NE(lower.find("not saved"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(saveTo), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(target), "kept\n");
    struct stat st {};
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0400u);
    EXPECT_EQ(FileNames(folder), before);
}

// The driver, run as a user without privileges, saves (--no-calc --save)
// into the folder "locked", which that user may not write, onto files of
// the user's there (`targets`, the file saved first, then any the save
// writes beside it; each holding "old bytes" unless `given` holds it as
// "locked/<name>"): each is written in place, the same file with the
// permissions the user gave it, holding what the same save writes into a
// folder that takes new files, and no other file appears.
inline void ExpectASaveIntoAFolderThatTakesNoNewFileWritesInPlace(const std::string& exe, const FileList& given,
                                                                  const std::string& model,
                                                                  const std::vector<std::string>& targets)
{
    namespace fs = std::filesystem;
    // The files given may hold targets of their own bytes.
    FileList files;
    for (const std::string& name : targets)
        files.emplace_back("locked/" + name, "old bytes\n");
    files.insert(files.end(), given.begin(), given.end());
    const fs::path folder = UnprivilegedFolder("in-place", files);
    std::vector<ino_t> inodes;
    for (const std::string& name : targets) {
        ::chmod((folder / "locked" / name).c_str(), 0640);
        struct stat st {};
        ::lstat((folder / "locked" / name).c_str(), &st);
        inodes.push_back(st.st_ino);
    }
    // The same save into a folder that takes new files, to compare.
    fs::create_directory(folder / "free");
    const FolderRun free = RunInNewFolder(folder, exe, {"--no-calc", "--save", "free/" + targets.front(), model}, {});
    ASSERT_EQ(free.run.status, 0) << free.run.err;
    ::chmod((folder / "locked").c_str(), 0555);
    const UnprivilegedDriverRun run =
        RunDriverUnprivileged(exe, folder, {"--no-calc", "--save", "locked/" + targets.front(), model});
    ::chmod((folder / "locked").c_str(), 0755);
    if (!run.skip.empty())
        GTEST_SKIP() << run.skip;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileNames(folder / "locked"), [&] {
        std::vector<std::string> names = targets;
        std::sort(names.begin(), names.end());
        return names;
    }());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        SCOPED_TRACE(targets[i]);
        const fs::path path = folder / "locked" / targets[i];
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, inodes[i]);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadBytes(path.string()), ReadBytes((folder / "free" / targets[i]).string()));
    }
}

// A new folder "shared" below the current one, of shared use (the sticky
// bit, as /tmp) and root's, holding the files given as the user's without
// privileges (UnprivilegedFolder); made by root.
inline std::filesystem::path SharedUseFolder(const FileList& given)
{
    const std::filesystem::path folder = UnprivilegedFolder("shared", given);
    EXPECT_EQ(::chown(folder.c_str(), 0, 0), 0);
    ::chmod(folder.c_str(), 01777);
    return folder;
}

// The driver, run as a user without privileges in a folder of shared use
// (the sticky bit, as /tmp; a new folder "shared", root's, holding the files
// given as the user's), saves (--no-calc --save) onto saveTo where a file of
// another user's (root's) that the user may write lies at `others` (saveTo
// itself, or a file the save writes beside it): such a file only its owner
// may replace there. The driver says so (`why`, on standard error), ends
// with failure, writes nothing, and leaves every file as it was and no file
// of its own. Only root can give a file to another user: skipped otherwise.
inline void
ExpectASaveOverAnotherUsersFileInASharedFolderIsRefused(const std::string& exe, const FileList& given,
                                                        const std::string& model, const std::string& saveTo,
                                                        const FileList& others, const std::string& why)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path folder = SharedUseFolder(given);
    for (const auto& [name, bytes] : others) {
        WriteBytes((folder / name).string(), bytes);
        ::chmod((folder / name).c_str(), 0666);
    }
    const std::vector<std::string> before = FileNames(folder);
    const UnprivilegedDriverRun run =
        RunDriverUnprivileged(exe, folder, {"--no-calc", "--save", saveTo, model});
    if (!run.skip.empty())
        GTEST_SKIP() << run.skip;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Written:"), std::string::npos) << run.out;
    EXPECT_EQ(FileNames(folder), before);
    for (const auto& [name, bytes] : others)
        EXPECT_EQ(ReadBytes((folder / name).string()), bytes) << name;
}

} // namespace common::testing
