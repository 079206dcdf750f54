// The text output window in the running program: each page after Calc
// System equals the engine's report of the same run (the Results page the
// one novelk-calc writes), the kind turned to a page with data on opening,
// the update rules, Decimals, Save As and Copy.
#include "novelk/graphics/TextOutputDlg.h"

#include "common/testing/PdfContents.h"
#include "common/testing/ToolBarChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/testing/WordProcessor.h"
#include "common/ui/DlgDecimals.h"
#include "novelk/app/tests/AppFixture.h"
#include "platform/core/Text1252.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::ReadPdf;
using common::testing::WindowMenuItem;

namespace fs = std::filesystem;

// The lines of a text, blanks at their ends and empty lines at both ends of
// the text left out: the page underlines its unit lines up to the "_"
// marker, which the files cut with the blanks before it, and the page opens
// with an empty line before its title.
std::vector<std::string> Lines(const std::string& text)
{
    return common::testing::TextLines(text);
}

// A report file as the page shows it: UTF-8 lines.
std::vector<std::string> ReportLines(const std::string& path)
{
    return Lines(platform::Cp1252ToUtf8(ReadBytes(path)));
}

// The lines without the unit lines a page builds from the grid's unit
// label: the grid's, which a page aligns right and a file centres, and those
// under grid-point indices, which a file takes from the string table.
std::vector<std::string> WithoutGridUnits(std::vector<std::string> lines)
{
    for (std::size_t n = 0; n + 2 < lines.size(); ++n)
        if (lines[n] == "GRID") {
            lines.erase(lines.begin() + std::ptrdiff_t(n) + 2);
            break;
        }
    for (std::size_t n = 0; n + 1 < lines.size(); ++n)
        if (lines[n].find("     X     Y     Z") != std::string::npos ||
            lines[n].find("     R     C     L") != std::string::npos)
            lines.erase(lines.begin() + std::ptrdiff_t(n) + 1);
    return lines;
}

class TextOutputTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        m_work = ScratchFolder() + "/work";
    }
    // Opens the example, calculates it here and with novelk-calc, and writes
    // the engine's reports of the run (Make Report).
    void Calculate(const std::string& example, const std::function<void(ModelStore&)>& edit = nullptr)
    {
        const std::string path = CopyExample(example, example);
        ASSERT_TRUE(Start({path}));
        if (edit) {
            edit(TheEngine().model);
            ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        }
        const std::string driver = ScratchFolder() + "/driver";
        fs::create_directories(driver);
        fs::copy_file(path, driver + "/" + example, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(RunDriver(driver, example));
        m_driverResults = driver + "/" + fs::path(example).stem().string() + "_RES.txt";
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(TheEngine().run.resultsLoaded);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
        // Make Report's message of what it wrote is no part of the tests.
        platform::TestHook::Get().ClearMessages();
        m_stem = m_work + "/" + fs::path(example).stem().string();
    }
    void Open(const std::function<void(CTextOutputDlg&)>& script)
    {
        common::testing::PushWindowScript(script, IDOK);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_TEXT_OUTPUT));
    }
    // Shows each page and compares it with its report (the results page with
    // the driver's unless the window's own report is asked for).
    void ExpectPagesEqualReports(bool viewFactors, bool nodeBcs = false, bool ownResults = false)
    {
        struct Page {
            UINT command;
            std::string report;
        };
        std::vector<Page> pages = {{ID_TEXT_INPUT_DATA, m_stem + "_DAT.txt"},
                                   {ID_TEXT_RESULTS, ownResults ? m_stem + "_RES.txt" : m_driverResults},
                                   {ID_TEXT_CORNER_NODES, m_stem + "_COR.txt"}};
        if (viewFactors)
            pages.push_back({ID_TEXT_VIEW_FACTORS, m_stem + "_VFC.txt"});
        if (nodeBcs)
            pages.push_back({ID_TEXT_NODE_BCS, m_stem + "_NOT.txt"});
        Open([&](CTextOutputDlg& dlg) {
            for (const Page& page : pages) {
                SCOPED_TRACE(page.report);
                // The page shown is not offered again: start from another.
                if (!WindowMenuItem(dlg, page.command)->isEnabled()) {
                    ASSERT_TRUE(dlg.ExecuteCommand(page.command == ID_TEXT_INPUT_DATA ? ID_TEXT_RESULTS
                                                                                      : ID_TEXT_INPUT_DATA));
                }
                ASSERT_TRUE(WindowMenuItem(dlg, page.command)->isEnabled());
                ASSERT_TRUE(dlg.ExecuteCommand(page.command));
                ASSERT_TRUE(fs::exists(page.report));
                EXPECT_EQ(WithoutGridUnits(Lines(dlg.RichEdit().GetPlainText())),
                          WithoutGridUnits(ReportLines(page.report)));
            }
        });
    }
    std::string m_work, m_stem, m_driverResults;
};

TEST_F(TextOutputTest, EveryToolbarButtonHasAPictureAndATip)
{
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ToolBar().GetSafeHwnd());
        common::testing::ExpectEveryButtonHasPictureAndTip(dlg.ToolBar(), TextOutputWindowIds().toolBar);
        // Without a tip of its own a button names its menu item.
        struct Case {
            UINT id;
            const char* tip;
        };
        for (const Case& c : {Case{ID_TEXT_SAVE_AS, "Save As"}, Case{ID_TEXT_COPY, "Copy"},
                              Case{ID_TEXT_CORNER_NODES, "Corner Nodes"}, Case{ID_TEXT_NODE_BCS, "Node BCs"}})
            EXPECT_EQ(dlg.ToolBar().FindButton(c.id)->toolTip().toStdString(), c.tip);
    });
}

TEST_F(TextOutputTest, WallPagesEqualTheReportsOfTheSameRun)
{
    Calculate("wall.nvk");
    ExpectPagesEqualReports(false);
}

// Two node BCs of type POWER (one of 2 W inside the brick) and one of type
// TEMP: the Node BCs page lists the two POWER points.
TEST_F(TextOutputTest, NodeBcPageOfAWallWithPowerNodeBcs)
{
    Calculate("wall.nvk", [](ModelStore& m) {
        m.nodeBcs.Grow(3);
        m.nodeBcs.count = 3;
        m.nodeBcs[0] = NodeBcRecord{NODE_POWER, 5, 0, 0, 0, 0, 0, 0, 2.0f};
        m.nodeBcs[1] = NodeBcRecord{NODE_TEMP, 11, 1, 1, 0, 0, 0, 0.0f, 0};
        m.nodeBcs[2] = NodeBcRecord{NODE_POWER, 9, 1, 1, 0, 0, 0, 0, 0};
    });
    ExpectPagesEqualReports(false, true);
    TheEngine().textOutput.listingKind = kListingNodeBcs;
    Open([&](CTextOutputDlg& dlg) {
        const std::vector<std::string> lines = Lines(dlg.RichEdit().GetPlainText());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].substr(0, 12), "     5     0");
        EXPECT_EQ(lines.back().substr(0, 12), "     9     1");
    });
}

TEST_F(TextOutputTest, CavityPagesEqualTheReportsOfTheSameRun)
{
    Calculate("cavity3d.nvk");
    ExpectPagesEqualReports(true);
}

// A closed cavity (colour 13) 1 m x 1 m x `height` m in a brick block
// (colour 2) between the inside and the outside: its faces are all of
// colour 2, 2 + 4 * height m² in all.
std::string CavityModel(const std::string& height)
{
    std::string text = "titl=cavity\r\ngrun=1\r\nnxwi=5\r\n";
    for (const char* w : {"0.1", "1", "1", "1", "0.1"})
        text += std::string("xwid=") + w + "\r\n";
    text += "nywi=3\r\nywid=1\r\nywid=1\r\nywid=1\r\nnzwi=3\r\nzwid=1\r\nzwid=" + height + "\r\nzwid=1\r\n";
    text += "colr=2\r\ntype=0\r\nname=Brick\r\nlamb=0.9\r\nepsi=0.9\r\n"
            "colr=10\r\ntype=1\r\nname=Inside\r\ntemp=20\r\nhglo=7.7\r\n"
            "colr=12\r\ntype=1\r\nname=Outside\r\ntemp=0\r\nhglo=25\r\n"
            "colr=13\r\ntype=2\r\nname=Cavity\r\nhcon=2.5\r\n"
            "nblk=4\r\nblok=0 10 0 1 0 3 0 3\r\nblok=1 2 1 4 0 3 0 3\r\nblok=2 13 2 3 1 2 1 2\r\n"
            "blok=3 12 4 5 0 3 0 3\r\n";
    return text;
}

// Models A and B in one folder, their cavities 1 m and 2 m high: A's View
// Factors page and its "_VFC.txt" list A's own factors (6 m² of colour 2
// seeing itself), and none once novelk-calc has left B's in the folder or
// once A's cavity is edited; Save keeps A's own file beside A, never B's.
TEST_F(TextOutputTest, ViewFactorsOfTheModelAsItStandsOnly)
{
    const std::string a = m_work + "/A.nvk";
    WriteBytes(a, CavityModel("1"));
    WriteBytes(m_work + "/B.nvk", CavityModel("2"));
    ASSERT_TRUE(Start({a}));
    const auto page = [&] {
        std::vector<std::string> lines;
        TheEngine().textOutput.listingKind = kListingViewFactors;
        Open([&](CTextOutputDlg& dlg) { lines = Lines(dlg.RichEdit().GetPlainText()); });
        EXPECT_EQ(TheEngine().textOutput.listingKind, kListingViewFactors);
        return lines;
    };
    const auto report = [&] {
        fs::remove(m_work + "/A_VFC.txt");
        EXPECT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
        return ReportLines(m_work + "/A_VFC.txt");
    };
    const std::vector<std::string> own = {"NOVELK - View Factors",
                                          "",
                                          "View factor file: tmp.vwf",
                                          "",
                                          "From     To      Sender     View",
                                          "col.    col.       [m²]     factor",
                                          "   2      2           6     1.0000"};
    const std::vector<std::string> none = {"NOVELK - View Factors", "", "There are no view factors of this model."};
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::string ownFile = ReadBytes(m_work + "/tmp.vwf");
    EXPECT_EQ(page(), own);
    EXPECT_EQ(report(), own);

    // B calculated in the folder: its view factors (10 m²) are not A's.
    ASSERT_TRUE(RunDriver(m_work, "B.nvk"));
    const std::string otherFile = ReadBytes(m_work + "/tmp.vwf");
    ASSERT_NE(otherFile, ownFile);
    EXPECT_EQ(page(), none);
    EXPECT_EQ(report(), none);

    // A calculated again; its cavity edited after the run.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(page(), own);
    ModelStore& m = TheEngine().model;
    m.axes[2].widths[1] = 1.5f;
    ComputeGridCoordinates(m);
    Doc()->SetModified(TRUE);
    EXPECT_EQ(page(), none);
    EXPECT_EQ(report(), none);
    m.axes[2].widths[1] = 1.0f;
    ComputeGridCoordinates(m);

    // Save beside A: its own view factors, not those B left in the folder.
    for (const std::string* file : {&otherFile, &ownFile}) {
        SCOPED_TRACE(file == &ownFile ? "A's own" : "B's");
        WriteBytes(m_work + "/tmp.vwf", *file);
        fs::remove(m_work + "/A.vwf");
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        ASSERT_TRUE(fs::exists(m_work + "/A.sol"));
        EXPECT_EQ(fs::exists(m_work + "/A.vwf") ? ReadBytes(m_work + "/A.vwf") : "none",
                  file == &ownFile ? ownFile : "none");
    }
}

// The 2D corner with its areas and U lines, its axes named X, Y, Z and R, C,
// L (the L boxes counted from the far end of the third axis on every page
// as in the reports).
TEST_F(TextOutputTest, CornerPagesEqualTheReportsOfTheSameRun)
{
    Calculate("corner.nvk");
    ExpectPagesEqualReports(false);
}

TEST_F(TextOutputTest, CornerPagesUnderRclEqualTheReportsOfTheSameRun)
{
    Calculate("corner.nvk", [](ModelStore& m) { m.rcl = 1; });
    ExpectPagesEqualReports(false);
}

// With 0 and 4 decimals for temperatures, flows and the other values the
// pages still equal the reports written with the same decimals (the corner
// has areas and U lines, so every kind of value is on its pages).
TEST_F(TextOutputTest, CornerPagesEqualTheReportsAtOtherDecimals)
{
    Calculate("corner.nvk");
    std::vector<std::vector<std::string>> results;
    for (int decimals : {0, 4}) {
        SCOPED_TRACE(decimals);
        CurrentOutputSettings& output = TheEngine().output;
        output.dect = output.decq = output.decv = decimals;
        ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
        ExpectPagesEqualReports(false, false, true);
        results.push_back(ReportLines(m_stem + "_RES.txt"));
    }
    // The decimals did reach the reports compared.
    EXPECT_NE(results[0], results[1]);
}

TEST_F(TextOutputTest, OpeningTurnsTheKindToAPageWithData)
{
    struct Case {
        int remembered;
        bool results, power, viewFactors;
        int opened;
    } cases[] = {
        {kListingResults, false, false, false, kListingInputData},
        {kListingCornerNodes, false, true, false, kListingInputData},
        {kListingNodeBcs, true, false, false, kListingResults},
        {kListingNodeBcs, true, true, false, kListingNodeBcs},
        {kListingViewFactors, true, false, false, kListingResults},
        {kListingViewFactors, false, false, false, kListingInputData},
        {kListingViewFactors, false, false, true, kListingViewFactors},
        {7, true, true, true, kListingInputData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningListingKind(c.remembered, c.results, c.power, c.viewFactors), c.opened)
            << c.remembered << c.results << c.power << c.viewFactors;
}

TEST_F(TextOutputTest, WithoutResultsOnlyTheInputDataPageIsOffered)
{
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    TheEngine().textOutput.listingKind = kListingCornerNodes;
    Open([&](CTextOutputDlg& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "NOVELK - Text Output [wall.nvk]");
        EXPECT_EQ(TheEngine().textOutput.listingKind, kListingInputData);
        EXPECT_NE(dlg.RichEdit().GetPlainText().find("NOVELK - Input Data"), std::string::npos);
        for (UINT id : {ID_TEXT_INPUT_DATA, ID_TEXT_RESULTS, ID_TEXT_CORNER_NODES, ID_TEXT_NODE_BCS,
                        ID_TEXT_VIEW_FACTORS})
            EXPECT_FALSE(WindowMenuItem(dlg, id)->isEnabled()) << id;
        EXPECT_TRUE(WindowMenuItem(dlg, ID_TEXT_INPUT_DATA)->isChecked());
        // Nothing selected: nothing to copy.
        EXPECT_FALSE(WindowMenuItem(dlg, ID_TEXT_COPY)->isEnabled());
    });
}

TEST_F(TextOutputTest, DecimalsChangeTheDigitsOfTheResultPagesOnly)
{
    Calculate("wall.nvk");
    const auto setDecimals = [](std::string temperature, UINT button) {
        platform::TestHook::Get().PushDialogScript([=](CDialog& d) {
            d.SetDlgItemText(common::IDC_DECIMALS_TEMPERATURE, temperature.c_str());
            d.ClickButton(button);
        });
    };
    TheEngine().textOutput.listingKind = kListingInputData;
    Open([&](CTextOutputDlg& dlg) {
        const std::string before = dlg.RichEdit().GetPlainText();
        setDecimals("4", IDOK);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
        EXPECT_EQ(TheEngine().output.dect, 4);
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), before);
    });
    for (int decimals : {0, 3}) {
        TheEngine().textOutput.listingKind = kListingCornerNodes;
        Open([&](CTextOutputDlg& dlg) {
            setDecimals(std::to_string(decimals), IDOK);
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
            // The corner temperatures: "%10.*f" after three "%6d" indices.
            const std::vector<std::string> lines = Lines(dlg.RichEdit().GetPlainText());
            ASSERT_GT(lines.size(), 6u);
            const std::string value = lines.back().substr(18);
            const std::size_t point = value.find('.');
            EXPECT_EQ(point == std::string::npos ? 0 : int(value.size() - point - 1), decimals) << value;
        });
    }
    EXPECT_EQ(TheEngine().parameters.dect, 2);
    // Set As Default keeps all three as the defaults.
    TheEngine().textOutput.listingKind = kListingResults;
    Open([&](CTextOutputDlg& dlg) {
        TheEngine().output.decv = 6;
        setDecimals("1", common::IDC_DECIMALS_SET_AS_DEFAULT);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
    });
    EXPECT_EQ(TheEngine().parameters.dect, 1);
    EXPECT_EQ(TheEngine().parameters.decv, 6);
    EXPECT_TRUE(m_app->settingsChanged);
}

TEST_F(TextOutputTest, SaveAsWritesThePageAsRtfAndKeepsTheWindow)
{
    Calculate("wall.nvk");
    TheEngine().textOutput.listingKind = kListingResults;
    const std::string first = m_work + "/saved/page1.doc", second = m_work + "/saved/page2.doc";
    fs::create_directories(m_work + "/saved");
    std::string shown;
    Open([&](CTextOutputDlg& dlg) {
        shown = dlg.RichEdit().GetPlainText();
        for (const std::string& path : {first, second}) {
            platform::TestHook::Get().PushFileDialogAnswer({path});
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
            EXPECT_EQ(TheEngine().textOutput.lastReportPath, path);
        }
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), shown);
        const std::string bad = m_work + "/no-such-folder/x.doc";
        platform::TestHook::Get().PushFileDialogAnswer({bad});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + bad + "\nIts folder does not exist."});
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), shown);
    });
    const std::string a = ReadBytes(first);
    EXPECT_EQ(a, ReadBytes(second));
    EXPECT_EQ(a.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(a.find("Courier New"), std::string::npos);
    // The title in bold, a unit line underlined.
    EXPECT_NE(a.find("\\b\\ql\\f1\\fs20\\cb0\\cf0 NOVELK - Calculation Results"), std::string::npos);
    EXPECT_NE(a.find("\\ul"), std::string::npos);
    EXPECT_NE(a.find("Number of nodes"), std::string::npos);
}

// The printed page count follows the text: three hundred more blocks, two
// block-table rows each, give more pages.
TEST_F(TextOutputTest, PrintedPagesFollowTheText)
{
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    const std::string shortPdf = m_work + "/short.pdf", longPdf = m_work + "/long.pdf";
    TheEngine().textOutput.listingKind = kListingInputData;
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(shortPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    ModelStore& m = TheEngine().model;
    const std::size_t blocks = m.blocks.count;
    ASSERT_TRUE(m.blocks.Grow(blocks + 300));
    for (std::size_t b = blocks; b < blocks + 300; ++b)
        m.blocks[b] = m.blocks[0];
    m.blocks.count = static_cast<std::uint16_t>(blocks + 300);
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(longPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    const int shortPages = ReadPdf(shortPdf).pages;
    EXPECT_GE(shortPages, 1);
    EXPECT_GE(ReadPdf(longPdf).pages, shortPages + 5);
}

// LibreOffice's converter reads the saved pages as RTF: as text they equal
// the window's pages, as HTML the title is bold in Courier New and the unit
// lines are underlined.
TEST_F(TextOutputTest, SavedPagesOpenInAWordProcessor)
{
    if (!common::testing::WordProcessorInstalled())
        GTEST_SKIP() << "LibreOffice's converter (soffice) is not installed";
    Calculate("wall.nvk");
    const std::string folder = m_work + "/rtf";
    fs::create_directories(folder);
    const std::pair<int, const char*> pages[] = {{kListingInputData, "input"}, {kListingResults, "results"}};
    std::map<std::string, std::string> shown;
    for (const auto& [kind, name] : pages) {
        TheEngine().textOutput.listingKind = kind;
        Open([&, name = std::string(name)](CTextOutputDlg& dlg) {
            shown[name] = dlg.RichEdit().GetPlainText();
            platform::TestHook::Get().PushFileDialogAnswer({folder + "/" + name + ".doc"});
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
        });
    }
    ASSERT_EQ(common::testing::ConvertDocuments(folder, common::testing::kUtf8Text, "txt",
                                                {"input.doc", "results.doc"}, "txt"),
              "");
    ASSERT_EQ(common::testing::ConvertDocuments(folder, "html", "html", {"results.doc"}, "html"), "");
    for (const auto& [kind, name] : pages) {
        SCOPED_TRACE(name);
        std::string text = ReadBytes(folder + "/txt/" + name + ".txt");
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) // the converter's byte-order mark
            text.erase(0, 3);
        EXPECT_EQ(Lines(text), Lines(shown[name]));
    }
    // The converter wraps its lines.
    std::string html = ReadBytes(folder + "/html/results.html");
    std::replace(html.begin(), html.end(), '\n', ' ');
    EXPECT_NE(html.find("Courier New"), std::string::npos);
    EXPECT_NE(html.find("<b>NOVELK - Calculation Results</b>"), std::string::npos);
    EXPECT_NE(html.find("<u>"), std::string::npos);
}

} // namespace
} // namespace novelk::test
