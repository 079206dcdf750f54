// Save writes only a model that reads back: a model in a folder whose path
// is longer than a line of the file saves and reads back as it was, and a
// title the file cannot hold is refused before anything is written.
#include "ModelFixture.h"

#include <filesystem>

namespace novelk::test {
namespace {

using NovelkSaveWholeTest = ModelTest;

constexpr const char* kSmallNovelkModel = "titl=\xC9tude`~2\nnxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                                          "colr=1\ntype=0\nname=Brique\nlamb=0.9\nnblk=1\nblok=0 1 0 1 0 1 0 1\n";

TEST_F(NovelkSaveWholeTest, AModelInAFolderPastALineReadsBack)
{
    const std::string folder =
        (std::filesystem::current_path() / std::string(130, 'a') / std::string(130, 'b')).string();
    ASSERT_GT(folder.size(), 250u);
    ASSERT_EQ(Read(kSmallNovelkModel, ReadMode::Open, folder + "/model.nvk"), "");
    const std::string bytes = FormatDataFile(model);
    WriteDataFile(model, folder + "/saved.nvk");
    EXPECT_EQ(ReadBytes(folder + "/saved.nvk"), bytes);
    ASSERT_EQ(ReadFile(folder + "/saved.nvk"), "");
    EXPECT_EQ(model.title, "\xC3\x89tude\r\n2");
    EXPECT_EQ(FormatDataFile(model), bytes);
}

TEST_F(NovelkSaveWholeTest, ATitleOutsideWindows1252IsRefusedAndTheOldFileKept)
{
    ASSERT_EQ(Read(kSmallNovelkModel), "");
    const std::string before = ReadBytes("model.nvk");
    for (const char* title : {"\xC5\x9A" "ciana", "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0"}) {
        model.title = title;
        try {
            WriteDataFile(model, "model.nvk");
            ADD_FAILURE() << "saved";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message().rfind(std::string("Not saved: model.nvk\nThe title \"") + title + "\"", 0), 0u)
                << e.Message();
            EXPECT_NE(e.Message().find("Use letters of Windows-1252 instead"), std::string::npos);
        }
        EXPECT_EQ(ReadBytes("model.nvk"), before);
    }
}

} // namespace
} // namespace novelk::test
