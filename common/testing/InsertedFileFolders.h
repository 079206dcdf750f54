// The folders of a test of Insert File run as a second user: the file
// inserted lies in a folder of another user's ("shared", open to all, so
// that a removal there would succeed), with result files of that user's
// (the decoys, DecoyFiles.h) beside it; the model inserted into has its own
// folder ("mine", the second user's) with its own. The insert is run in a
// child process as the user without privileges (as root: nobody) with the
// shared folder current, as the file dialog leaves it. Header-only; used by
// the tests, never by a program.
#pragma once
#include "common/core/WorkFolder.h"
#include "common/testing/DecoyFiles.h"
#include "common/testing/ProgramRun.h"
#include "common/testing/UnprivilegedRun.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace common::testing {

struct InsertedFileFolders {
    std::filesystem::path shared, mine;
    std::map<std::string, std::string> theirs; // the shared folder's files before the insert

    // Makes both folders afresh beside the current one, `files` (the files
    // to insert) in the shared one.
    explicit InsertedFileFolders(const FileList& files)
        : shared(std::filesystem::current_path() / "shared"), mine(std::filesystem::current_path() / "mine")
    {
        namespace fs = std::filesystem;
        fs::remove_all(shared);
        fs::remove_all(mine);
        WriteDecoys(shared.string());
        WriteDecoys(mine.string());
        for (const auto& [name, bytes] : files)
            WriteBytes((shared / name).string(), bytes);
        ::chmod(shared.c_str(), 0777);
        GiveToUnprivileged(mine.string());
        for (const auto& f : fs::directory_iterator(mine))
            GiveToUnprivileged(f.path().string());
        theirs = FolderContents(shared.string());
    }

    // Runs the insert as the second user with the model's folder given
    // (none where modelFolder is false): its text (ran false, and why, where
    // no such user can run it).
    UnprivilegedRun Run(bool modelFolder,
                        const std::function<std::string(const common::WorkFolder&)>& insert) const
    {
        return RunUnprivileged(shared.string(), [&] {
            const common::WorkFolder folder =
                modelFolder ? common::WorkFolder(mine.string()) : common::WorkFolder();
            return insert(folder);
        });
    }

    // The shared folder as it was; of the model's own results, `removed`
    // gone where they were to go, and every other decoy there.
    void Expect(const std::vector<std::string>& removed, bool gone) const
    {
        EXPECT_EQ(FolderContents(shared.string()), theirs);
        for (const char* name : kDecoyNames) {
            const bool listed = std::find(removed.begin(), removed.end(), name) != removed.end();
            EXPECT_EQ(std::filesystem::exists(mine / name), !(listed && gone)) << name;
        }
    }
};

} // namespace common::testing
