// Where the graphic output's picture leaves the screen, in the running
// program on the example wall: Make Report's figures of the enabled records
// beside the data file (read back by libpng at the Image Size, the picture
// centred in its pane of 85 % with the legend), an 8-bit BMP by the image
// format, records that need results skipped without them, a figure that
// cannot be written named while the others are written, Save As to the
// chosen file, and the printed page through the 3D view's print loop.
#include "novelk/graphics/GraphicOutputDlg.h"

#include "common/core/tests/PngTestUtil.h"
#include "common/testing/PdfContents.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/tests/AppFixture.h"
#include "novelk/model/Engine.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/reports/ReportItemList.h"
#include "novelk/model/reports/TextReports.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>
#include <map>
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
        named |= m.text == "Failed to open file\n" + Figure("a2.png") + "\nA folder has its name.";
    EXPECT_TRUE(named);
}

// Save As in the window writes the picture at the Image Size to the path
// the save dialog gives, the legend beside it, and the window stays open.
TEST_F(GraphicExportTest, SaveAsWritesThePictureToTheChosenFile)
{
    const std::string path = Figure("chosen.png");
    platform::TestHook::Get().PushFileDialogAnswer({path});
    bool ran = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        ran = true;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_SAVE_AS, 0), 0);
        EXPECT_TRUE(d.IsWindowVisible());
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT));
    EXPECT_TRUE(ran);
    pngtest::Rgb image;
    ASSERT_TRUE(pngtest::ReadRgb(path, image));
    EXPECT_EQ(image.width, 1200);
    EXPECT_EQ(image.height, 900);
    EXPECT_NEAR(DrawnCentre(image, 1020), 510, 40);
}

// Make Report on the calculated two-dimensional corner writes the figures of
// its records (a section with the temperature fill and isotherms, the
// perspective) at the Image Size, and text files and a report item list
// each equal to the file the engine writes when it runs the same model
// headless, without windows.
class CornerReportTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
};

TEST_F(CornerReportTest, MakeReportWritesTheFiguresAndTheEnginesReports)
{
    const std::string path = CopyExample("corner.nvk", "corner.nvk");
    ASSERT_TRUE(Start({path}));
    Engine& e = TheEngine();
    const auto records = [](ModelStore& m) {
        for (GraphicReportEntry& g : m.report.graphicReport)
            g.flags = static_cast<std::uint8_t>(g.flags & ~kReportCreate);
        GraphicReportEntry& section = m.report.graphicReport[0];
        section.flags = static_cast<std::uint8_t>(kReportCreate | kReportObjectLines | kReportIsotherms | kReportLegend);
        section.fill = 4; // temperatures
        section.projection = 5; // Zmin
        GraphicReportEntry& perspective = m.report.graphicReport[1];
        perspective.flags = static_cast<std::uint8_t>(kReportCreate | kReportObjectLines);
        perspective.fill = 1;
        perspective.projection = 0;
        perspective.azimuth = 30;
        perspective.altitude = 30;
    };
    records(e.model);
    // The same model in a folder of its own, before the calculation.
    const fs::path headless = fs::path(ScratchFolder()) / "headless";
    fs::create_directories(headless);
    NullEngineHost host(true);
    Engine engine(host);
    engine.parameters = e.parameters;
    engine.output = e.output;
    engine.model = e.model;
    engine.model.dataFilePath = (headless / "corner.nvk").string();
    // Its result files of its own, so that it starts from no solution.
    engine.run.workFolder = common::RunFolder::Named(headless.string());
    fs::copy_file(path, headless / "corner.nvk");

    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(e.run.resultsLoaded);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
    const fs::path work = fs::path(path).parent_path();
    for (const char* figure : {"corner1.png", "corner2.png"}) {
        pngtest::Rgb image;
        ASSERT_TRUE(pngtest::ReadRgb((work / figure).string(), image)) << figure;
        EXPECT_EQ(image.width, e.output.imgw);
        EXPECT_EQ(image.height, e.output.imgh);
    }
    EXPECT_FALSE(fs::exists(work / "corner3.png"));

    ASSERT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, engine.host), CalcResult::Done);
    const CurrentOutputSettings& o = engine.output;
    common::ReportFiles files(engine.model.dataFilePath, kReportProgram, host);
    ReportContext report{engine.model, engine.run, platform::Strings(), {o.dect, o.decq, o.decv}, &files};
    ASSERT_TRUE(MakeTextReports(report, host));
    ASSERT_TRUE(WriteReportDefinition(engine.model, engine.run, o.imgt, files));
    // Every report file of the headless run, beside the program's.
    int compared = 0;
    for (const fs::directory_entry& f : fs::directory_iterator(headless)) {
        const std::string name = f.path().filename().string();
        // The record of what the reports wrote names the program's figures too.
        if (name == "corner.nvk" || name.rfind("tmp.", 0) == 0 || f.path().extension() == ".sol" ||
            f.path().extension() == ".flx" || name == ".corner.nvk.novelk-report")
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(work / name));
        EXPECT_EQ(ReadBytes((work / name).string()), ReadBytes(f.path().string()));
        ++compared;
    }
    EXPECT_TRUE(fs::exists(headless / "corner.nvr"));
    EXPECT_TRUE(fs::exists(headless / "corner_RES.txt"));
    EXPECT_GE(compared, 3);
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
