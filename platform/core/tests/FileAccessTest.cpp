#include "platform/core/FileAccess.h"

#include "common/testing/ChildRun.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder of the test's own, inside the scratch folder.
fs::path Fresh(const std::string& name)
{
    fs::path folder = fs::current_path() / "file_access" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacingFileTest, WritesANewFileWithTheUsualPermissions)
{
    fs::path folder = Fresh("new");
    mode_t mask = ::umask(022);
    bool written = bool(platform::WriteFileParts((folder / "out.txt").string(), {"ab", "", "cd"}));
    ::umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(Contents(folder / "out.txt"), "abcd");
    struct stat st {};
    ASSERT_EQ(::stat((folder / "out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.txt"});
}

// Whatever lies at the target's name, or at names a writer might once have
// used for its temporary file, the new file takes the target's place and
// nothing else is written.
TEST(ReplacingFileTest, ALinkAtTheTargetIsReplacedAndItsTargetLeftAlone)
{
    fs::path folder = Fresh("links");
    fs::path outside = Fresh("links_outside");
    Put(outside / "decoy", "keep me");
    fs::create_symlink(outside / "decoy", folder / "report.txt");
    fs::create_symlink(outside / "missing", folder / "dangling.txt");
    fs::create_symlink(outside / "decoy", folder / "report.txt.part");
    Put(folder / "plain.txt.part", "a file of its own");

    for (const char* name : {"report.txt", "dangling.txt", "plain.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::WriteFileParts((folder / name).string(), {"new"}));
        EXPECT_FALSE(fs::is_symlink(folder / name));
        EXPECT_EQ(Contents(folder / name), "new");
    }
    EXPECT_EQ(Contents(outside / "decoy"), "keep me");
    EXPECT_FALSE(fs::exists(outside / "missing"));
    EXPECT_EQ(Contents(folder / "plain.txt.part"), "a file of its own");
    EXPECT_EQ(Names(outside), std::vector<std::string>{"decoy"});
}

TEST(ReplacingFileTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    fs::path folder = Fresh("failed");
    fs::create_directory(folder / "sub");
    Put(folder / "old.txt", "old");

    // A folder at the target: the rename fails, the folder stays.
    EXPECT_FALSE(platform::WriteFileParts((folder / "sub").string(), {"x"}));
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    // A folder that does not exist: nothing can be created.
    EXPECT_FALSE(platform::WriteFileParts((folder / "none" / "a.txt").string(), {"x"}));
    {
        // Discarded, or dropped without Commit: the old file stays whole.
        platform::ReplacingFile file((folder / "old.txt").string());
        ASSERT_TRUE(file.IsOpen());
        file.Write("half");
    }
    EXPECT_EQ(Contents(folder / "old.txt"), "old");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"old.txt", "sub"}));
}

TEST(ReplacingFileTest, ALongValidNameIsWritten)
{
    fs::path folder = Fresh("long");
    std::string name(251, 'n');
    name += ".txt"; // 255 bytes, the longest name a folder takes
    ASSERT_TRUE(platform::WriteFileParts((folder / name).string(), {"long"}));
    EXPECT_EQ(Contents(folder / name), "long");
}

TEST(ReplacingFileTest, CopyReplacesALinkAtTheDestination)
{
    fs::path folder = Fresh("copy");
    fs::path outside = Fresh("copy_outside");
    Put(folder / "tmp.sol", std::string(3 << 20, 's')); // more than one buffer
    Put(outside / "decoy", "keep me");
    fs::create_symlink(outside / "decoy", folder / "wall.sol");
    ASSERT_TRUE(platform::CopyRegularFile((folder / "tmp.sol").string(), (folder / "wall.sol").string()));
    EXPECT_FALSE(fs::is_symlink(folder / "wall.sol"));
    EXPECT_EQ(Contents(folder / "wall.sol"), Contents(folder / "tmp.sol"));
    EXPECT_EQ(Contents(outside / "decoy"), "keep me");
    // A source that is no regular file copies nothing.
    EXPECT_FALSE(platform::CopyRegularFile("/dev/zero", (folder / "zero.sol").string()));
    EXPECT_FALSE(fs::exists(folder / "zero.sol"));
}

TEST(OpenRegularFileTest, OnlyARegularFileIsOpenedAndNothingWaits)
{
    fs::path folder = Fresh("read");
    Put(folder / "data.txt", "data");
    fs::create_symlink(folder / "data.txt", folder / "link.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    std::string bytes;
    ASSERT_TRUE(platform::ReadRegularFile((folder / "data.txt").string(), bytes, 4));
    EXPECT_EQ(bytes, "data");
    ASSERT_TRUE(platform::ReadRegularFile((folder / "link.txt").string(), bytes, 4));
    EXPECT_EQ(bytes, "data");

    struct Case {
        std::string path;
        int error;
    };
    for (const Case& c : {Case{folder.string(), EISDIR}, Case{(folder / "pipe").string(), EINVAL},
                          Case{"/dev/zero", EINVAL}, Case{(folder / "none").string(), ENOENT}}) {
        SCOPED_TRACE(c.path);
        errno = 0;
        EXPECT_EQ(platform::OpenRegularFile(c.path), nullptr);
        EXPECT_EQ(errno, c.error);
        EXPECT_FALSE(platform::ReadRegularFile(c.path, bytes, 4));
    }
}

// A file that gives more than the size it had at the open is no longer the
// file that was opened: one that grows while it is read. The stream ends
// at the size, and the read that finds more fails. One of the kernel's that
// calls itself empty and reads without end is refused at the open.
TEST(OpenRegularFileTest, TheStreamEndsAtTheSizeTheFileHadAtTheOpen)
{
    fs::path folder = Fresh("size");
    Put(folder / "plain.txt", "abcdef");
    std::uint64_t size = 0;
    std::FILE* f = platform::OpenRegularFile((folder / "plain.txt").string(), &size);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(size, 6u);
    char buffer[16];
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 6u);
    EXPECT_TRUE(std::feof(f));
    EXPECT_FALSE(std::ferror(f));
    ASSERT_EQ(std::fseek(f, 2, SEEK_SET), 0);
    ASSERT_EQ(std::fread(buffer, 1, 2, f), 2u);
    EXPECT_EQ(std::string(buffer, 2), "cd");
    ASSERT_EQ(std::fseek(f, -1, SEEK_END), 0);
    EXPECT_EQ(std::ftell(f), 5);
    EXPECT_EQ(std::fgetc(f), 'f');
    EXPECT_EQ(std::fgetc(f), EOF);
    EXPECT_FALSE(std::ferror(f));
    std::fclose(f);

    Put(folder / "growing.txt", "abc");
    f = platform::OpenRegularFile((folder / "growing.txt").string());
    ASSERT_NE(f, nullptr);
    std::ofstream(folder / "growing.txt", std::ios::binary | std::ios::app) << "def";
    errno = 0;
    EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 3u);
    EXPECT_TRUE(std::ferror(f));
    EXPECT_EQ(errno, EFBIG);
    std::fclose(f);

    // The kernel's file is not even opened: its file system is the kernel's.
    const fs::path endless = folder / "endless.txt";
    fs::create_symlink("/proc/self/pagemap", endless);
    errno = 0;
    EXPECT_EQ(platform::OpenRegularFile(endless.string(), &size), nullptr);
    EXPECT_EQ(errno, EINVAL);
}

// A file read whole is read when it is no larger than the largest of its
// kind, and refused, before anything is allocated for it, when it is larger
// or gives more than its size. Run in a child with little room, so that a
// reader that took such a file whole could not run the machine short.
TEST(ReadRegularFileTest, AFileLargerThanItsKindOrGivingMoreIsRefused)
{
    fs::path folder = Fresh("whole");
    Put(folder / "plain.txt", "abcdef");
    // A sparse file takes no room on the disk.
    Put(folder / "huge.txt", "");
    fs::resize_file(folder / "huge.txt", std::uint64_t{8} << 30);
    fs::create_symlink("/proc/self/pagemap", folder / "endless.txt");
    struct Case {
        const char* name;
        std::uint64_t largest;
        const char* result; // the bytes read, or "refused"
    } cases[] = {
        {"plain.txt", 6, "abcdef"},
        {"plain.txt", platform::kBoundByMemory, "abcdef"},
        {"plain.txt", 5, "refused"},
        {"huge.txt", 1 << 20, "refused"},
        {"endless.txt", 1 << 20, "refused"},
        {"endless.txt", platform::kBoundByMemory, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.largest));
        const auto result = common::testing::RunInChild(
            [&] {
                std::string bytes;
                errno = 0;
                if (platform::ReadRegularFile((folder / c.name).string(), bytes, c.largest))
                    return bytes;
                // A file of the kernel's is refused at the open, as a device is.
                const bool refused = errno == EFBIG || errno == EINVAL;
                return std::string(refused && bytes.empty() ? "refused" : "failed");
            },
            30, std::uint64_t{256} << 20);
        ASSERT_TRUE(result.has_value()) << "the read took memory or time without end";
        EXPECT_EQ(*result, c.result);
    }
}

// A file larger than the memory the process can still have is refused as
// memory that cannot be had, before anything is allocated for it.
TEST(ReadRegularFileTest, AFileLargerThanTheMemoryLeftIsNotEnoughMemory)
{
    fs::path folder = Fresh("memory");
    Put(folder / "huge.txt", "");
    fs::resize_file(folder / "huge.txt", std::uint64_t{1} << 30);
    const auto result = common::testing::RunInChild(
        [&] {
            std::string bytes;
            try {
                platform::ReadRegularFile((folder / "huge.txt").string(), bytes, platform::kBoundByMemory);
            } catch (const std::bad_alloc&) {
                return std::string("not enough memory");
            }
            return std::string("read ") + std::to_string(bytes.size());
        },
        30, std::uint64_t{512} << 20);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "not enough memory");
}

} // namespace
