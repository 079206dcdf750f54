// The shared readers take regular files only: a pipe, a device or a link to
// one that a model names is refused at once, as a file that cannot be
// opened, and never waited on or read for ever.
#include "common/core/ImageImpl.h"
#include "common/core/IndexedBmp.h"
#include "common/core/KeywordLineReader.h"
#include "common/core/SectionFile.h"
#include "common/testing/ChildRun.h"
#include "common/testing/TestFiles.h"
#include "platform/core/Dib.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RegularFileReadersTest : public common::testing::OwnFolderTest {};

TEST_F(RegularFileReadersTest, PipesDevicesAndLinksToThemAreRefusedAtOnce)
{
    ASSERT_EQ(common::testing::MakeNonRegularFiles("txt").size(), 3u);
    std::filesystem::create_directory("folder");
    common::testing::WriteBytes("plain.txt", "colr=1\n");
    std::filesystem::create_symlink("plain.txt", "plain-link.txt");
    // Each reader on a path: "opened" or "refused".
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> opens;
    };
    const Reader readers[] = {
        {"keyed lines", [](const std::string& p) { return common::KeywordLineReader().Open(p); }},
        {"sectioned file", [](const std::string& p) { return common::CSectionFile().Load(p) != FALSE; }},
        {"indexed bitmap",
         [](const std::string& p) {
             common::IndexedBitmap bmp;
             return common::ReadIndexedBmp(p, bmp, true) != common::BmpStatus::CannotOpen;
         }},
        {"bitmap image", [](const std::string& p) {
             std::string error;
             return platform::DibOpenFile(p, &error) != nullptr || error != "cannot open the file";
         }},
        {"PNG image", [](const std::string& p) {
             common::CPngImageImpl png(p);
             png.Read(p);
             return png.GetLastError() != "cannot open the file";
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        for (const char* path : {"pipe.txt", "/dev/zero", "zero.txt", "link.txt", "folder"}) {
            const auto result = common::testing::RunInChild([&] { return r.opens(path) ? "opened" : "refused"; });
            ASSERT_TRUE(result.has_value()) << path << " was waited on or read for ever";
            EXPECT_EQ(*result, "refused") << path;
        }
        // A regular file, also through a link, is read.
        EXPECT_TRUE(r.opens("plain.txt"));
        EXPECT_TRUE(r.opens("plain-link.txt"));
    }
}

// A file that calls itself empty and reads without end (a link to the
// kernel's page map) is refused unopened, as a device is; each reader runs
// in a child with little room and time, which a reader that took the file
// whole or read on could not outlast.
TEST_F(RegularFileReadersTest, AFileThatReadsWithoutEndIsRefusedAtOnce)
{
    ASSERT_TRUE(common::testing::MakeEndlessFile("endless.txt"));
    struct Reader {
        const char* name;
        std::function<std::string()> read; // its message, or "read"
    };
    const Reader readers[] = {
        {"sectioned file",
         [] {
             common::CSectionFile file;
             return file.Load("endless.txt") ? std::string("read") : file.GetLastError();
         }},
        {"bitmap image",
         [] {
             std::string error;
             return platform::DibOpenFile("endless.txt", &error) ? std::string("read") : error;
         }},
        {"PNG image",
         [] {
             common::CPngImageImpl png("endless.txt");
             return png.Read("endless.txt") ? std::string("read") : png.GetLastError();
         }},
    };
    const std::string unopened = "cannot open the file";
    const std::string expected[] = {"Failed to open file\nendless.txt", unopened, unopened};
    for (std::size_t i = 0; i < std::size(readers); ++i) {
        SCOPED_TRACE(readers[i].name);
        const auto result = common::testing::RunInChild(readers[i].read, 30, std::uint64_t{256} << 20);
        ASSERT_TRUE(result.has_value()) << "the reader took memory or time without end";
        EXPECT_EQ(*result, expected[i]);
    }
}

} // namespace
