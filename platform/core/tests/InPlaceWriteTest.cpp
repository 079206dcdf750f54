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
#include "platform/core/InPlaceWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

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

// Writes the model `folder`/locked/model.glm with those bytes, in a folder
// that takes no new file; both are the user's without privileges. The
// model's path.
std::string LockedModel(const fs::path& folder, const std::string& bytes)
{
    fs::create_directory(folder / "locked");
    const std::string model = (folder / "locked" / "model.glm").string();
    WriteBytes(model, bytes);
    GiveToUnprivileged(model);
    GiveToUnprivileged((folder / "locked").string());
    ::chmod((folder / "locked").c_str(), 0555);
    return model;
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
                const std::string model = LockedModel(folder, old);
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

// The blocks a file takes where block numbers map its data (ext2): counted
// by hand for blocks of 1 kB (256 numbers a block) and 4 kB (1024): twelve
// direct blocks, then a single indirect block, then a double indirect one
// over blocks of numbers, then a triple.
TEST(InPlaceWriteRoomTest, AFileOnAFileSystemWithoutReservationsTakesItsMappingBlocksToo)
{
    const struct {
        std::uint64_t data, blockSize, total;
    } rows[] = {
        {0, 1024, 0},
        {1, 1024, 1},
        {12, 1024, 12},
        {13, 1024, 14},                       // the single indirect block
        {12 + 256, 1024, 269},                // full
        {12 + 256 + 1, 1024, 272},            // double indirect, one block of numbers under it
        {12 + 256 + 257, 1024, 529},          // a second block of numbers under it
        {12 + 256 + 65536, 1024, 65804 + 258}, // the double indirect tree full: 1 + 1 + 256
        {12 + 256 + 65536 + 1, 1024, 65805 + 258 + 3}, // the triple: three levels of one block each
        {12, 4096, 12},
        {13, 4096, 14},
        {12 + 1024, 4096, 1037},
        {12 + 1024 + 1, 4096, 1040},
    };
    for (const auto& r : rows)
        EXPECT_EQ(platform::MappedFileBlocks(r.data, r.blockSize), r.total)
            << r.data << " blocks of " << r.blockSize;
}

// Makes `blocks` blocks of the file system of `folder` its only free ones:
// files of at most twelve blocks (no indirect block) holding them first,
// the rest filled, and then those files removed. The free blocks it then
// has.
std::uint64_t LeaveFreeBlocks(const fs::path& folder, std::uint64_t blocks, std::uint64_t blockSize)
{
    const std::vector<char> block(blockSize, 'z');
    const auto write = [&block](const fs::path& path, std::uint64_t count) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::uint64_t done = 0;
        while (fd >= 0 && (count == 0 || done < count) && ::write(fd, block.data(), block.size()) > 0)
            ++done;
        // Up to the last byte, where a block still fits but no more.
        while (fd >= 0 && count == 0 && ::write(fd, block.data(), 1) == 1) {
        }
        if (fd >= 0)
            ::close(fd);
    };
    std::vector<fs::path> holders;
    for (std::uint64_t left = blocks; left > 0; left -= std::min<std::uint64_t>(left, 12)) {
        holders.push_back(folder / ("holder" + std::to_string(holders.size())));
        write(holders.back(), std::min<std::uint64_t>(left, 12));
    }
    // A last block that the large file could not take with the block of
    // numbers it needed as well goes to a small one.
    write(folder / "fill", 0);
    write(folder / "fill-rest", 0);
    for (const fs::path& holder : holders)
        fs::remove(holder);
    struct statvfs st {};
    ::statvfs(folder.c_str(), &st);
    return st.f_bavail;
}

// On ext2 with blocks of 1 kB, a model of 8,795 bytes (9 blocks) in a folder
// that takes no new file is saved over by one that first needs a single
// indirect block (13 blocks of data) or a double indirect one (269): the
// disk with the room of the data alone refuses the Save with the model
// whole; the disk with the room of the data and its blocks of numbers takes
// it.
TEST_F(InPlaceWriteTest, AFileSystemThatReservesNothingRefusesASaveWithoutRoomForTheFilesOwnBlocks)
{
    const std::string old = Text(8795, '1').substr(0, 8795);
    const struct {
        std::uint64_t dataBlocks, freeBlocks;
        const char* outcome;
    } rows[] = {
        {13, 4, "No space left on device in place, the old bytes"},
        {13, 5, "ok in place, the new bytes"},
        {269, 260, "No space left on device in place, the old bytes"},
        {269, 262, "No space left on device in place, the old bytes"},
        {269, 263, "ok in place, the new bytes"},
    };
    std::string expected;
    for (const auto& r : rows)
        expected += std::to_string(r.dataBlocks) + " blocks, " + std::to_string(r.freeBlocks) + " free: " +
                    r.outcome + "\n";
    // One file system for every row: each begins with the old model and
    // the disk filled anew.
    const fs::path folder = fs::current_path() / "ext2";
    const auto run = common::testing::RunOnSmallFileSystem(
        SmallFileSystemKind::Ext2, folder.string(), 1024, [&]() -> std::string {
            std::string text;
            for (const auto& r : rows) {
                const std::string fresh = Text(r.dataBlocks * 1024, '2').substr(0, r.dataBlocks * 1024 - 100);
                fs::remove(folder / "fill");
                fs::remove(folder / "fill-rest");
                LockedModel(folder, old);
                const std::uint64_t free = LeaveFreeBlocks(folder, r.freeBlocks, 1024);
                if (free != r.freeBlocks)
                    return "the disk was left " + std::to_string(free) + " free blocks";
                const auto saved = RunUnprivileged((folder / "locked").string(), [&] {
                    const platform::FileSave written = platform::SaveFileParts("model.glm", {fresh});
                    const std::string now = ReadBytes("model.glm");
                    return Outcome(written) + (now == old     ? ", the old bytes"
                                               : now == fresh ? ", the new bytes"
                                                              : ", other bytes");
                });
                if (!saved.ran)
                    return "skip: " + saved.text;
                text += std::to_string(r.dataBlocks) + " blocks, " + std::to_string(r.freeBlocks) +
                        " free: " + saved.text + "\n";
            }
            return text;
        });
    if (!run.ran || run.text.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << "ext2: " << run.text;
    EXPECT_EQ(run.text, expected);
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
