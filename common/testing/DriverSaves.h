// A driver that only reads and saves (--no-calc --save) in a folder holding
// an earlier run's result files: it saves the model and leaves those files
// as they were; and one told to save onto a file the user made read-only
// refuses it. Header-only; used by the tests of the command-line drivers.
#pragma once
#include "common/testing/ProgramRun.h"
#include "common/testing/UnprivilegedRun.h"

#include <algorithm>
#include <cctype>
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

// The driver, run as a user without privileges in a folder of that user's
// (a new folder "read-only" holding the files given), saves (--no-calc
// --save) onto the file saveTo, which the user made read-only: it says that
// the file is not saved, naming it, ends with failure, and writes nothing.
inline void ExpectASaveOntoAReadOnlyFileIsRefused(const std::string& exe, const FileList& given,
                                                  const std::string& model, const std::string& saveTo)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path() / "read-only";
    fs::create_directories(folder);
    GiveToUnprivileged(folder.string());
    for (const auto& [name, bytes] : given) {
        WriteBytes((folder / name).string(), bytes);
        GiveToUnprivileged((folder / name).string());
    }
    const std::string target = (folder / saveTo).string();
    WriteBytes(target, "kept\n");
    ::chmod(target.c_str(), 0400);
    GiveToUnprivileged(target);
    const auto names = [&folder] {
        std::vector<std::string> list;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            list.push_back(e.path().filename().string());
        std::sort(list.begin(), list.end());
        return list;
    };
    const std::vector<std::string> before = names();
    const UnprivilegedRun r = RunUnprivileged(folder.string(), [&] {
        const ProgramRun run = RunProgram(exe, {"--no-calc", "--save", saveTo, model});
        return std::to_string(run.status) + "\n" + run.err;
    });
    if (!r.ran)
        GTEST_SKIP() << r.text;
    const std::size_t end = r.text.find('\n');
    const int status = std::stoi(r.text.substr(0, end));
    if (status == -2)
        GTEST_SKIP() << "the user without privileges cannot start " << exe;
    const std::string err = r.text.substr(end + 1);
    EXPECT_EQ(status, 1) << err;
    std::string lower = err;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("not saved"), std::string::npos) << err;
    EXPECT_NE(err.find(saveTo), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(target), "kept\n");
    struct stat st {};
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0400u);
    EXPECT_EQ(names(), before);
}

} // namespace common::testing
