// Where the graphic output's picture leaves the screen, in the running
// program on the example wall: Make Report's figures of the enabled records
// beside the data file (read back by libpng at the Image Size, the picture
// centred in its pane of 85 % with the legend), an 8-bit BMP by the image
// format, records that need results skipped without them, a figure that
// cannot be written named while the others are written, and the printed
// page through the 3D view's print loop.
#include "novelk/graphics/GraphicOutputDlg.h"

#include "common/core/tests/PngTestUtil.h"
#include "common/testing/PdfContents.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/tests/AppFixture.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>
#include <string>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;

class GraphicExportTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "a.nvk")}));
        TheWindows().graphicOutput = PictureMemory{};
        folder = fs::path(TheEngine().model.dataFilePath).parent_path();
        for (GraphicReportEntry& g : TheEngine().model.report.graphicReport)
            g.flags = static_cast<std::uint8_t>(g.flags & ~kReportCreate);
    }
    // Record n (1..8) enabled with the fill kind and legend.
    static void Enable(int n, int fill, bool legend)
    {
        GraphicReportEntry& g = TheEngine().model.report.graphicReport[static_cast<std::size_t>(n - 1)];
        g.flags = static_cast<std::uint8_t>(kReportCreate | kReportObjectLines | (legend ? kReportLegend : 0));
        g.fill = static_cast<std::uint8_t>(fill);
        g.projection = 0;
        g.azimuth = 30;
        g.altitude = 30;
    }
    std::string Figure(const char* name) const { return (folder / name).string(); }
    // The middle of the columns left of `right` that are not white.
    static double DrawnCentre(const pngtest::Rgb& image, int right)
    {
        int lo = right, hi = -1;
        for (int y = 0; y < image.height; y += 3)
            for (int x = 0; x < right; ++x) {
                const unsigned char* p = image.At(x, y);
                if (p[0] < 250 || p[1] < 250 || p[2] < 250) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        return (lo + hi) / 2.0;
    }

    fs::path folder;
};

TEST_F(GraphicExportTest, MakeReportWritesTheFiguresOfTheEnabledRecordsBesideTheDataFile)
{
    Enable(2, 1, true);
    Enable(5, 1, false);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(fs::exists(Figure(("a" + std::to_string(n) + ".png").c_str())), n == 2 || n == 5) << n;
    pngtest::Rgb withLegend, without;
    ASSERT_TRUE(pngtest::ReadRgb(Figure("a2.png"), withLegend));
    ASSERT_TRUE(pngtest::ReadRgb(Figure("a5.png"), without));
    EXPECT_EQ(withLegend.width, 1200);
    EXPECT_EQ(withLegend.height, 900);
    EXPECT_EQ(without.width, 1200);
    // The total view puts the model in the middle of the picture pane: 1020
    // pixels wide beside the legend, the whole width without it.
    EXPECT_NEAR(DrawnCentre(withLegend, 1020), 510, 40);
    EXPECT_NEAR(DrawnCentre(without, 1200), 600, 40);
    // The text reports follow the figures.
    EXPECT_TRUE(fs::exists(folder / "a.nvr"));
}

TEST_F(GraphicExportTest, TheBmpFormatWritesAnEightBitBmpAndRecordsNeedingResultsAreSkippedWithoutThem)
{
    TheEngine().output.imgt = 1;
    Enable(3, 1, true);
    Enable(4, 4, true); // the Temperatures fill
    ASSERT_FALSE(TheEngine().run.resultsLoaded);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    const std::string bmp = ReadBytes(Figure("a3.bmp"));
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 8); // bits per pixel
    EXPECT_FALSE(fs::exists(Figure("a4.bmp")));
}

TEST_F(GraphicExportTest, AFigureThatCannotBeWrittenIsNamedAndTheOthersAreWritten)
{
    Enable(2, 1, true);
    Enable(5, 1, true);
    fs::create_directory(Figure("a2.png"));
    platform::TestHook::Get().ClearMessages();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    EXPECT_TRUE(fs::exists(Figure("a5.png")));
    bool named = false;
    for (const platform::ShownMessage& m : platform::TestHook::Get().Messages())
        named |= m.text == "Failed to open file\n" + Figure("a2.png");
    EXPECT_TRUE(named);
}

// Print through the 3D view's print loop: one landscape page with the
// picture, at most 2000 pixels wide.
TEST_F(GraphicExportTest, PrintGivesOneLandscapePageWithThePicture)
{
    ASSERT_NE(TheWindows().graphView, nullptr);
    platform::TestHook::Get().PushPrintDialogAnswer("printed.pdf");
    bool ran = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        ran = true;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_PRINT, 0), 0);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT));
    EXPECT_TRUE(ran);
    const common::testing::PdfContents pdf = common::testing::ReadPdf("printed.pdf");
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_GT(pdf.pageWidth, pdf.pageHeight);
    ASSERT_EQ(pdf.images.size(), 1u);
    EXPECT_LE(pdf.images[0].first, 2000);
    EXPECT_GT(pdf.images[0].first, pdf.images[0].second);
}

} // namespace
} // namespace novelk::test
