// Save writes only a model that reads back: a model with its bitmap in a
// folder whose path is longer than a line of the file saves and opens again
// as it was, a title the file cannot hold is refused before the data file or
// its bitmap is written, and the two files are written both or neither.
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/tests/ModelFixture.h"

namespace dralo::test {
namespace {

class DraloSaveWholeTest : public ModelTest {
  protected:
    // A bitmap of two rows, 170 | 1 1 | 174, beside its data file.
    void WriteSection(const std::string& folder)
    {
        BmpBytes b;
        b.width = 4;
        b.height = 2;
        b.palette.assign(256, {9, 9, 9});
        b.pixels = UncompressedRows({{170, 1, 1, 174}, {170, 1, 1, 174}});
        WriteBytes(folder + "/wall.bmp", b.Bytes());
        WriteBytes(folder + "/wall.drl", "titl=\xC9tude\r\nbmpf=wall\r\ncycl=7\r\n");
    }
    DxfImportState dxf{"."};
};

TEST_F(DraloSaveWholeTest, AModelInAFolderPastALineOpensAgainAsSaved)
{
    const std::string folder =
        (std::filesystem::current_path() / std::string(130, 'a') / std::string(130, 'b')).string();
    ASSERT_GT(folder.size(), 250u);
    WriteSection(folder);
    ASSERT_TRUE(
        OpenModelFile(s, engine.startup, folder + "/wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    model.calc.cycl = 9;
    ASSERT_TRUE(SaveModelFiles(s, engine.startup.colours)) << host.messages.front();
    const std::string saved = ReadBytes(folder + "/wall.drl");
    EXPECT_NE(saved.find("bmpf=wall\r\n"), std::string::npos);
    ASSERT_TRUE(
        OpenModelFile(s, engine.startup, folder + "/wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(model.title, "\xC3\x89tude");
    EXPECT_EQ(model.calc.cycl, 9);
    EXPECT_EQ(model.width, 4);
    EXPECT_EQ(Pixel(0, 0), 170);
    EXPECT_EQ(FormatDataFile(model, engine.startup.colours), saved);
}

TEST_F(DraloSaveWholeTest, ATitleOutsideWindows1252IsRefusedAndTheDataFileKept)
{
    WriteSection(".");
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    const std::string before = ReadBytes("wall.drl");
    const std::string bitmapBefore = ReadBytes("wall.bmp");
    // An edited pixel that a Save would write into the bitmap.
    ASSERT_TRUE(SetPixelColour(model, 1, 174));
    for (const char* title : {"\xC5\x9A" "ciana", "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0"}) {
        model.title = title;
        host.messages.clear();
        EXPECT_FALSE(SaveModelFiles(s, engine.startup.colours));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].rfind(std::string("Not saved: wall.drl\nThe title \"") + title + "\"", 0), 0u)
            << host.messages[0];
        EXPECT_NE(host.messages[0].find("Use letters of Windows-1252 instead"), std::string::npos);
        EXPECT_EQ(ReadBytes("wall.drl"), before);
        EXPECT_EQ(ReadBytes("wall.bmp"), bitmapBefore);
    }
}

// A disk with the room of the bitmap only (no file may grow past 2 kB; the
// data file, with its long title, is larger): the Save writes neither file,
// and says so truly; the pair left reads back as it was.
TEST_F(DraloSaveWholeTest, TheBitmapAndTheDataFileAreWrittenBothOrNeither)
{
    WriteSection(".");
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    model.title = std::string(3000, 'w');
    ASSERT_TRUE(SetPixelColour(model, 1, 174));
    const std::string data = ReadBytes("wall.drl"), bitmap = ReadBytes("wall.bmp");
    ASSERT_LT(bitmap.size() + 512, 2048u);
    host.messages.clear();
    {
        common::testing::FailingWrites roomForTheBitmap(2048);
        EXPECT_FALSE(SaveModelFiles(s, engine.startup.colours));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Not saved: wall.drl\nFile too large. Nothing was written.");
    EXPECT_EQ(ReadBytes("wall.drl"), data);
    EXPECT_EQ(ReadBytes("wall.bmp"), bitmap);
    EXPECT_EQ(model.bitmapPath, "wall.bmp");
    const std::vector<std::uint8_t> edited = model.pixels;
    ASSERT_TRUE(SaveModelFiles(s, engine.startup.colours));
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(model.pixels, edited);
    EXPECT_EQ(model.title, std::string(3000, 'w'));
}

} // namespace
} // namespace dralo::test
