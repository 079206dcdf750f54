// A write that fails names the cause that the file and its folder show, not
// a bare "not permitted" or nothing at all: a file that could not be made
// or put in place, and a file another user made at a name while a Save of
// several files wrote it. The Saves' own refusals are KitTest's
// (EngineKitTest.cpp).
#include "common/core/EngineError.h"
#include "common/core/KeyedLineWriter.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/FileSet.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::GiveToUnprivileged;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
using FileRefusalTest = common::testing::OwnFolderTest;

// A file that could not be made for writing, or could not take its
// target's place, names its cause (EngineError::WriteFailure, which the
// writers of result files, pictures and reports give): another user's file
// in a folder of shared use, a file made read-only, a folder that takes no
// new file, a file the system lets only grow. Run as the user without
// privileges; another user's file only root can make.
TEST_F(FileRefusalTest, AFailedWriteNamesItsCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    fs::create_directory("own");
    fs::create_directory("locked");
    fs::create_directory("shared");
    WriteBytes("shared/tmp.sol", "root's results");
    ::chmod("shared", 01777);
    WriteBytes("own/read-only.sol", "old");
    ::chmod("own/read-only.sol", 0400);
    WriteBytes("own/append.sol", "old");
    for (const char* path : {"own", "locked", "own/read-only.sol", "own/append.sol"})
        GiveToUnprivileged(path);
    ::chmod("locked", 0555);
    common::testing::FileFlags flags;
    const bool appendOnly = flags.Set("own/append.sol", FS_APPEND_FL);
    struct Case {
        const char* path;
        std::string message;
    };
    std::vector<Case> cases = {
        {"shared/tmp.sol", "Failed to open file\nshared/tmp.sol\nThe file belongs to another user, and its folder "
                           "lets only a file's owner replace it."},
        {"own/read-only.sol", "Failed to open file\nown/read-only.sol\nThe file is read-only: you may not write it."},
        {"locked/tmp.sol", "Failed to open file\nlocked/tmp.sol\nYou may not make a new file in its folder."},
    };
    if (appendOnly)
        cases.push_back({"own/append.sol", "Failed to write file\nown/append.sol\nThe file is append-only: the "
                                           "system lets it only grow, and lets no one replace or remove it."});
    std::string expected;
    for (const Case& c : cases)
        expected += c.message + "\n";
    const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [&cases] {
        std::string text;
        for (const Case& c : cases) {
            platform::ReplacingFile file(c.path);
            if (file.Write("new") && file.Commit())
                text += "written\n";
            else
                text += common::EngineError::WriteFailure(c.path, file.Outcome()).Message() + "\n";
        }
        return text;
    });
    ::chmod("locked", 0755);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, expected);
    EXPECT_EQ(ReadBytes("shared/tmp.sol"), "root's results");
    EXPECT_EQ(ReadBytes("own/read-only.sol"), "old");
    EXPECT_EQ(ReadBytes("own/append.sol"), "old");
}

// A file another user makes at the name of a file a Save of several files
// writes, once the Save has checked it (just before its rename), in a
// folder of shared use: the Save says that the file is another user's,
// which only its owner may replace there, not that the user may make no
// file in the folder. Run as the user without privileges; root's file is
// moved to the name from a folder that is not of shared use.
void MakeOthersFileAtModel(const char* step, const std::string& path)
{
    if (std::string(step) == "put in place" && path == "shared/m.dat")
        ::rename("store/others", "shared/m.dat");
}

TEST_F(FileRefusalTest, AFileAnotherUserMakesDuringASaveNamesThatCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    WriteBytes("store/others", "another user's");
    ::chmod("store/others", 0666);
    ::chmod("store", 0777);
    WriteBytes("shared/m.bmp", "old bitmap");
    GiveToUnprivileged("shared/m.bmp");
    ::chmod("shared", 01777);
    const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [] {
        platform::SetFileSetStepHook(MakeOthersFileAtModel);
        platform::FileSet set;
        set.Add("shared/m.bmp").Write("new bitmap");
        set.Add("shared/m.dat").Write("new model");
        const platform::FileSetOutcome saved = set.Commit();
        platform::SetFileSetStepHook(nullptr);
        return saved ? std::string("saved") : common::NotSavedError(saved, "shared/m.dat").Message();
    });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "Not saved: shared/m.dat\nm.dat belongs to another user, and its folder lets only a file's "
                        "owner replace it. Nothing was written. Save the model under another name, or in another "
                        "folder.");
    EXPECT_EQ(ReadBytes("shared/m.bmp"), "old bitmap");
    EXPECT_EQ(ReadBytes("shared/m.dat"), "another user's");
}

} // namespace
