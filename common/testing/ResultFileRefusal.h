// A driver whose run cannot write one of its result files names the cause,
// as a Save's refusal does. Header-only; used by the tests of the
// command-line drivers.
#pragma once
#include "common/testing/DriverSaves.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace common::testing {

// The driver, run as the user without privileges in a folder of shared use
// (the sticky bit, as /tmp; a new folder "shared", root's, holding the files
// given as the user's) where root's file stands at the name of a result
// file the run writes (`result`), calculates the model: it fails, naming
// that file and the cause (only its owner may replace it there), and
// leaves root's file as it was. Only root can give a file to another user:
// skipped otherwise.
inline void ExpectAResultFileOfAnotherUserNamesItsCause(const std::string& exe, const FileList& given,
                                                        const std::string& model, const std::string& result)
{
    namespace fs = std::filesystem;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path folder = SharedUseFolder(given);
    const std::string roots = (folder / result).string();
    WriteBytes(roots, "root's results\r\n");
    ::chmod(roots.c_str(), 0644);
    const UnprivilegedDriverRun run = RunDriverUnprivileged(exe, folder, {model});
    if (!run.skip.empty())
        GTEST_SKIP() << run.skip;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(result + "\nThe file belongs to another user, and its folder lets only a file's owner "
                                    "replace it."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(roots), "root's results\r\n");
}

} // namespace common::testing
