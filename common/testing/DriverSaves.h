// A driver that only reads and saves (--no-calc --save) in a folder holding
// an earlier run's result files: it saves the model and leaves those files
// as they were. Header-only; used by the tests of the command-line drivers.
#pragma once
#include "common/testing/ProgramRun.h"

#include <filesystem>
#include <string>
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

} // namespace common::testing
