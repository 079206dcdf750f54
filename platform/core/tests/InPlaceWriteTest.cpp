// The Save of a model in place, where its folder takes no new file, never
// leaves the model cut short: on a full disk it is refused with the file as
// it was (its bytes and its time), while new bytes that fit in the room the
// file and the disk have are written; and a file with another name (a hard
// link) is not written in place at all; a Save of two files holds the room
// of both before it writes either. Run as a user without privileges,
// for whom a folder can take no new file (root may write any folder).
#include "common/testing/SmallFileSystem.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using common::testing::GiveToUnprivileged;
using common::testing::OwnFolderTest;
using common::testing::ReadBytes;
using common::testing::RunUnprivileged;
using common::testing::SmallFileSystemKind;
using common::testing::WriteBytes;

namespace {

// Model-like text of about `bytes` bytes, in lines, different for each mark.
std::string Text(std::size_t bytes, char mark)
{
    std::string text;
    while (text.size() < bytes)
        text += std::string("xwid=0.0") + mark + std::to_string(text.size()) + "\r\n";
    return text;
}

std::string Outcome(const platform::FileSave& s)
{
    return std::string(s ? "ok" : std::strerror(s.error)) + (s.inPlace ? " in place" : "") +
           (s.incomplete ? " incomplete" : "") + (s.linked ? " linked" : "");
}

// What a file's time of last change is.
std::string ChangeTime(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

class InPlaceWriteTest : public OwnFolderTest {};

// A model of 8.7 kB in a folder that takes no new file on a disk with 8 kB
// free, saved over by one of 37 kB (the room it lacks), then by one of 9.5 kB
// (the room it has).
TEST_F(InPlaceWriteTest, AFullDiskRefusesTheSaveWithTheModelAsItWas)
{
    const std::string old = Text(8700, '1');
    const std::string large = Text(37000, '2');
    const std::string fits = Text(9500, '3');
    std::string skipped;
    for (const SmallFileSystemKind kind : {SmallFileSystemKind::Tmpfs, SmallFileSystemKind::Ext4}) {
        const std::string name = common::testing::SmallFileSystemName(kind);
        SCOPED_TRACE(name);
        const fs::path folder = fs::current_path() / name;
        const auto run = common::testing::RunOnSmallFileSystem(
            kind, folder.string(), kind == SmallFileSystemKind::Tmpfs ? 256 : 1024, [&] {
                fs::create_directory(folder / "locked");
                const std::string model = (folder / "locked" / "model.glm").string();
                WriteBytes(model, old);
                GiveToUnprivileged(model);
                GiveToUnprivileged((folder / "locked").string());
                ::chmod((folder / "locked").c_str(), 0555);
                const std::uint64_t free = common::testing::FillFileSystem((folder / "fill").string(), 8192);
                if (free < 4096 || free > 16384)
                    return "the disk could not be filled to 8 kB free: " + std::to_string(free) + " bytes\n";
                const std::string before = ChangeTime(model);
                const auto saved = RunUnprivileged((folder / "locked").string(), [&] {
                    const platform::FileSave refusal = platform::SaveRefusal("model.glm");
                    const platform::FileSave tooLarge = platform::SaveFileParts("model.glm", {large});
                    std::string text = "before: " + Outcome(refusal) + "\n" + "large: " + Outcome(tooLarge) +
                                       (ReadBytes("model.glm") == old ? ", the old bytes" : ", other bytes") +
                                       (ChangeTime("model.glm") == before ? ", the old time" : ", a new time") +
                                       "\n";
                    const platform::FileSave written = platform::SaveFileParts("model.glm", {fits});
                    text += "fits: " + Outcome(written) + (ReadBytes("model.glm") == fits ? ", the new bytes" : "") +
                            "\n";
                    return text;
                });
                return saved.ran ? saved.text : "skip: " + saved.text;
            });
        if (!run.ran || run.text.rfind("skip: ", 0) == 0) {
            skipped += name + ": " + run.text + "\n";
            continue;
        }
        EXPECT_EQ(run.text, "before: ok in place\n"
                            "large: No space left on device in place, the old bytes, the old time\n"
                            "fits: ok in place, the new bytes\n");
    }
    if (skipped.find("tmpfs") != std::string::npos)
        GTEST_SKIP() << skipped;
    if (!skipped.empty())
        std::printf("not on every file system: %s", skipped.c_str());
}

// A model in a folder that takes no new file, with a second name in another
// folder: the Save says so before it writes and writes neither name; where
// its folder takes new files the model is written beside and takes its
// name, the other name keeping the old bytes.
TEST_F(InPlaceWriteTest, AModelWithAnotherNameIsNotWrittenInPlace)
{
    const fs::path home = fs::current_path();
    for (const char* folder : {"locked", "open", "elsewhere"}) {
        fs::create_directory(folder);
        GiveToUnprivileged(folder);
    }
    for (const char* model : {"locked/model.glm", "open/model.glm"}) {
        WriteBytes(model, "old");
        GiveToUnprivileged(model);
    }
    fs::create_hard_link("locked/model.glm", "elsewhere/locked.glm");
    fs::create_hard_link("open/model.glm", "elsewhere/open.glm");
    ::chmod("locked", 0555);
    const auto run = RunUnprivileged(home.string(), [] {
        std::string text = "before: " + Outcome(platform::SaveRefusal("locked/model.glm")) + "\n";
        text += "locked: " + Outcome(platform::SaveFileParts("locked/model.glm", {"new"})) + "\n";
        text += "open: " + Outcome(platform::SaveFileParts("open/model.glm", {"new"})) + "\n";
        for (const char* name : {"locked/model.glm", "elsewhere/locked.glm", "open/model.glm", "elsewhere/open.glm"})
            text += std::string(name) + " " + ReadBytes(name) + "\n";
        return text;
    });
    ::chmod("locked", 0755);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "before: Too many links in place linked\n"
                        "locked: Too many links in place linked\n"
                        "open: ok\n"
                        "locked/model.glm old\n"
                        "elsewhere/locked.glm old\n"
                        "open/model.glm new\n"
                        "elsewhere/open.glm old\n");
}

// A Save of two files in a folder that takes no new file, on a disk with
// the room that each of them needs but not both: the room of both is held
// before either is written, so the Save is refused with both as they were,
// never the first written and the second not.
TEST_F(InPlaceWriteTest, ASaveOfTwoFilesHoldsTheRoomOfBothBeforeItWritesEither)
{
    const fs::path folder = fs::current_path() / "tmpfs";
    const std::string old = Text(8700, '1');
    const auto run = common::testing::RunOnSmallFileSystem(SmallFileSystemKind::Tmpfs, folder.string(), 256, [&] {
        fs::create_directory(folder / "locked");
        for (const char* name : {"model", "bitmap"}) {
            WriteBytes((folder / "locked" / name).string(), old);
            GiveToUnprivileged((folder / "locked" / name).string());
        }
        GiveToUnprivileged((folder / "locked").string());
        ::chmod((folder / "locked").c_str(), 0555);
        const std::uint64_t free = common::testing::FillFileSystem((folder / "fill").string(), 8192);
        if (free < 4096 || free > 16384)
            return "the disk could not be filled to 8 kB free: " + std::to_string(free) + " bytes\n";
        // Each new file needs all the free room beyond its own blocks.
        const std::string longer = old + Text(free, '2');
        const auto saved = RunUnprivileged((folder / "locked").string(), [&] {
            platform::FileSet set(platform::WhereNoNewFile::WriteInPlace);
            set.Add("bitmap").Write(longer);
            set.Add("model").Write(longer);
            const platform::FileSetOutcome out = set.Commit();
            return Outcome(out.save) + "\nbitmap " + (ReadBytes("bitmap") == old ? "old" : "changed") +
                   "\nmodel " + (ReadBytes("model") == old ? "old" : "changed") + "\n";
        });
        return saved.ran ? saved.text : "skip: " + saved.text;
    });
    if (!run.ran || run.text.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "No space left on device in place\nbitmap old\nmodel old\n");
}

} // namespace
