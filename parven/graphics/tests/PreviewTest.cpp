// Parven's File Open preview reads the file the dialog names into a model of
// its own, again only when the file changed, and leaves the program's model alone; a file
// without blocks or that cannot be read shows nothing.
#include "AppFixture.h"
#include "parven/graphics/PreviewWnd.h"
#include "parven/model/files/DataFile.h"

#include <string>

namespace parven::test {
namespace {

class PreviewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
    }
};

const char* const kTwoBlocks = "colr=1\r\nlamb=2\r\nnblk=2\r\n"
                               "blok=0\r\nbclr=1\r\nbpnt=0 0 0 0\r\nbpnt=7 10 10 10\r\n"
                               "blok=1\r\nbclr=1\r\nbpnt=0 0 0 0\r\nbpnt=7 5 5 5\r\n"
                               "vwpt=45 20\r\n";

TEST_F(PreviewTest, TheFileIsReadIntoThePreviewsOwnModelAndAgainWhenItChanges)
{
    Engine& e = TheEngine();
    const std::string before = FormatDataFile(e.model, e.startColours);
    const std::string path = e.model.dataFilePath;
    WriteBytes("two.pvn", kTwoBlocks);
    e.model.dataFilePath = "two.pvn";
    CPreviewWnd preview;
    ASSERT_TRUE(preview.ReadPreviewModel());
    EXPECT_EQ(preview.PreviewModel().blocks.count, 2u);
    EXPECT_EQ(preview.PreviewModel().settings.viewAzimuth, 45.0f);
    EXPECT_EQ(preview.PreviewModel().bounds.max[0], 10.0f);
    // The program's model is the one it was, but for the path the dialog set.
    e.model.dataFilePath = path;
    EXPECT_EQ(FormatDataFile(e.model, e.startColours), before);
    EXPECT_TRUE(Messages().empty());

    // A file without blocks, and one that cannot be read: nothing to draw.
    WriteBytes("empty.pvn", "titl=Nothing\r\n");
    e.model.dataFilePath = "empty.pvn";
    EXPECT_FALSE(preview.ReadPreviewModel());
    e.model.dataFilePath = "missing.pvn";
    EXPECT_FALSE(preview.ReadPreviewModel());
    e.model.dataFilePath = "two.pvn";
    EXPECT_TRUE(preview.ReadPreviewModel());
    // The file changed on disk is read again.
    std::string three = kTwoBlocks;
    three.replace(three.find("nblk=2"), 6, "nblk=3");
    three.insert(three.find("vwpt"), "blok=2\r\nbclr=1\r\nbpnt=7 1 1 1\r\n");
    WriteBytes("two.pvn", three);
    ASSERT_TRUE(preview.ReadPreviewModel());
    EXPECT_EQ(preview.PreviewModel().blocks.count, 3u);
}

} // namespace
} // namespace parven::test
