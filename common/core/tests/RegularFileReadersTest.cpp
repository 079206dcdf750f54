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

} // namespace
