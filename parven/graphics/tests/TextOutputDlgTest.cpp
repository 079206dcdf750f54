// The text output window in the running program: the kind it opens on and
// the commands it offers with and without results, its pages against the
// listings of the same engine state, Decimals with the program's fields,
// Save As (RTF, the shared output path, a target that cannot be written),
// Print to PDF, and the saved page read by a word processor.
#include "parven/graphics/TextOutputDlg.h"

#include "common/core/ReportSink.h"
#include "common/testing/PdfContents.h"
#include "common/testing/ToolBarChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/testing/WordProcessor.h"
#include "parven/app/tests/AppFixture.h"
#include "parven/graphics/core/InputDataListing.h"
#include "parven/graphics/core/ResultListings.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"
#include "resources/parven/TextOutputIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace parven::test {
namespace {

using common::testing::ReadPdf;
using common::testing::WindowMenuItem;

namespace fs = std::filesystem;

// The lines of a text with the blanks at their ends left out: a page
// underlines its unit lines, which a file cuts at their "_" marker.
std::vector<std::string> Lines(const std::string& text)
{
    // Both sides of every comparison below pass through this, so two texts that differ only in
    // trailing blanks, carriage returns or underscores count as equal.
    return common::testing::TextLines(text, " \r_");
}

// Runs a listing writer into a text sink and returns what it wrote; comparing this with the window
// shows the page and the listing function give the same lines.
std::string FileText(const std::function<void(common::ReportSink&)>& listing)
{
    common::ReportTextSink out(true);
    listing(out);
    return out.Str();
}

// Each test starts the program on its own copy of an example inside m_work, so anything the
// program writes next to the model stays in the work folder.
class TextOutputTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    void OpenExample(const std::string& example)
    {
        ASSERT_TRUE(Start({CopyExampleTo(example, m_work + "/" + example)}));
    }
    // The results, interface and view-factor pages need a completed calculation, so this fails the
    // test at once if Calc System leaves no results.
    void Calculate(const std::string& example)
    {
        OpenExample(example);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(TheEngine().run.resultsPresent);
    }
    // The script is queued before the command because the window runs it while the command opens
    // it; IDOK then closes the window.
    void Open(const std::function<void(CTextOutputDlg&)>& script)
    {
        common::testing::PushWindowScript(script, IDOK);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_TEXT_OUTPUT));
    }
    // The window's plain text, trimmed like the expected listings.
    std::vector<std::string> Shown(CTextOutputDlg& dlg) { return Lines(dlg.RichEdit().GetPlainText()); }
};

// A remembered kind is kept only if it has data to show. For example, Results without results
// opens on Input Data, View Factors opens on Input Data even with results, and the unknown kind 7
// also falls back to Input Data.
TEST_F(TextOutputTest, OpeningTurnsTheKindToAListingWithData)
{
    struct Case {
        int remembered;
        bool results;
        int opened;
    } cases[] = {
        {kListingInputData, true, kListingInputData},
        {kListingResults, true, kListingResults},
        {kListingResults, false, kListingInputData},
        {kListingInterfaceTemperatures, true, kListingInterfaceTemperatures},
        {kListingInterfaceTemperatures, false, kListingInputData},
        {kListingViewFactors, true, kListingInputData},
        {7, true, kListingInputData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningListingKind(c.remembered, c.results), c.opened) << c.remembered << c.results;
}

TEST_F(TextOutputTest, WithoutResultsOnlyTheInputDataIsOffered)
{
    OpenExample("wall.pvn");
    TheEngine().output.textListingKind = kListingResults;
    Open([&](CTextOutputDlg& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "PARVEN - Text Output [wall.pvn]");
        // Opening also writes the fallback kind back into the engine, so Results is not
        // remembered.
        EXPECT_EQ(TheEngine().output.textListingKind, kListingInputData);
        const Engine& e = TheEngine();
        EXPECT_EQ(Shown(dlg), Lines(FileText([&](common::ReportSink& out) { WriteInputDataListing(out, e.model); })));
        // Even Input Data, the only page left, is disabled as a command; it is shown checked
        // instead.
        for (UINT id : {ID_TEXT_INPUT_DATA, ID_TEXT_RESULTS, ID_TEXT_INTERFACE_TEMPERATURES, ID_TEXT_VIEW_FACTORS})
            EXPECT_FALSE(WindowMenuItem(dlg, id)->isEnabled()) << id;
        EXPECT_TRUE(WindowMenuItem(dlg, ID_TEXT_INPUT_DATA)->isChecked());
        EXPECT_FALSE(WindowMenuItem(dlg, ID_TEXT_COPY)->isEnabled());
        ASSERT_NE(dlg.ToolBar().GetSafeHwnd(), nullptr);
    });
}

TEST_F(TextOutputTest, EveryToolbarButtonHasAPictureAndATip)
{
    OpenExample("wall.pvn");
    Open([&](CTextOutputDlg& dlg) {
        ASSERT_TRUE(dlg.ToolBar().GetSafeHwnd());
        common::testing::ExpectEveryButtonHasPictureAndTip(dlg.ToolBar(), TextOutputWindowIds().toolBar);
        EXPECT_EQ(dlg.ToolBar().FindButton(ID_TEXT_INTERFACE_TEMPERATURES)->toolTip().toStdString(),
                  "Interface Temperatures");
    });
}

// Input Data comes last, so switching back to it from a results page is checked as well.
TEST_F(TextOutputTest, EachPageShowsItsListingOfTheCalculatedModel)
{
    Calculate("cavity.pvn");
    Engine& e = TheEngine();
    struct Page {
        UINT command;
        std::function<void(common::ReportSink&)> listing;
    } pages[] = {
        {ID_TEXT_RESULTS, [&](common::ReportSink& out) { WriteResultsListing(out, e.model, e.mesh, e.run, e.output); }},
        {ID_TEXT_INTERFACE_TEMPERATURES,
         [&](common::ReportSink& out) { WriteInterfaceTemperatureListing(out, e.model, e.mesh, e.run, e.output); }},
        {ID_TEXT_VIEW_FACTORS, [&](common::ReportSink& out) { WriteViewFactorListing(out, e.model, e.run, e.output); }},
        {ID_TEXT_INPUT_DATA, [&](common::ReportSink& out) { WriteInputDataListing(out, e.model); }},
    };
    Open([&](CTextOutputDlg& dlg) {
        for (const Page& page : pages) {
            SCOPED_TRACE(page.command);
            ASSERT_TRUE(WindowMenuItem(dlg, page.command)->isEnabled());
            ASSERT_TRUE(dlg.ExecuteCommand(page.command));
            EXPECT_TRUE(WindowMenuItem(dlg, page.command)->isChecked());
            const std::vector<std::string> shown = Shown(dlg);
            EXPECT_EQ(shown, Lines(FileText(page.listing)));
            // More than six lines, so a listing that came out nearly empty on both sides cannot
            // pass by matching itself.
            EXPECT_GT(shown.size(), 6u);
        }
    });
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TextOutputTest, DecimalsUseTheProgramsFieldsAndRebuildTheResults)
{
    Calculate("wall.pvn");
    const auto setDecimals = [](const char* temperature, UINT button) {
        platform::TestHook::Get().PushDialogScript([=](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_DECIMALS_VIEW_FACTOR), "4");
            d.SetDlgItemText(IDC_DECIMALS_TEMPERATURE, temperature);
            d.SetDlgItemText(IDC_DECIMALS_FLOW, "3");
            d.SetDlgItemText(IDC_DECIMALS_VIEW_FACTOR, "6");
            d.ClickButton(button);
        });
    };
    TheEngine().output.textListingKind = kListingResults;
    Open([&](CTextOutputDlg& dlg) {
        setDecimals("0", IDOK);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
        const CurrentOutputSettings& o = TheEngine().output;
        EXPECT_EQ(o.dect, 0);
        EXPECT_EQ(o.decq, 3);
        EXPECT_EQ(o.decv, 6);
        // The first colour row's tmin without a decimal point.
        const std::vector<std::string> lines = Shown(dlg);
        const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("MATERIAL") != std::string::npos;
        });
        ASSERT_NE(row, lines.end());
        // With no temperature decimals, the first MATERIAL row has no decimal point, which shows
        // the page was rebuilt with the new settings.
        EXPECT_EQ(row->find('.'), std::string::npos) << *row;
        // Resets the view-factor decimals so the second dialog again starts from 4, even though
        // the first one stored 6.
        TheEngine().output.decv = 4;
        setDecimals("1", IDC_DECIMALS_SET_AS_DEFAULT);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_DECIMALS));
    });
    // Set As Default keeps the temperatures' and flows' decimals.
    EXPECT_EQ(TheEngine().parameters.dect, 1);
    EXPECT_EQ(TheEngine().parameters.decq, 3);
    // The 6 typed for view factors is not saved as a default; the parameter stays at 4.
    EXPECT_EQ(TheEngine().parameters.decv, 4);
    EXPECT_TRUE(TheEngine().parametersChanged);
}

TEST_F(TextOutputTest, SaveAsWritesTheListingAsRtfIntoTheSharedOutputPath)
{
    Calculate("wall.pvn");
    TheEngine().output.textListingKind = kListingResults;
    fs::create_directories(m_work + "/saved");
    const std::string first = m_work + "/saved/page1.doc", second = m_work + "/saved/page2.doc";
    const std::string bad = m_work + "/no-such-folder/x.doc";
    Open([&](CTextOutputDlg& dlg) {
        const std::string shown = dlg.RichEdit().GetPlainText();
        // Each save records its own path as the shared output path, so the second save overrides
        // the first.
        for (const std::string& path : {first, second}) {
            platform::TestHook::Get().PushFileDialogAnswer({path});
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
            EXPECT_EQ(TheEngine().output.lastOutputPath, path);
        }
        // A save to a folder that does not exist reports one message naming the path, and leaves
        // the page unchanged.
        platform::TestHook::Get().PushFileDialogAnswer({bad});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + bad + "\nIts folder does not exist."});
        EXPECT_EQ(dlg.RichEdit().GetPlainText(), shown);
    });
    const std::string a = ReadBytes(first);
    // Saving the same page twice gives identical bytes.
    EXPECT_EQ(a, ReadBytes(second));
    // The file is RTF: it starts with the RTF header, uses a Courier New font, has a bold heading
    // and underlined unit lines, and contains the results text.
    EXPECT_EQ(a.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(a.find("Courier New"), std::string::npos);
    EXPECT_NE(a.find("\\b\\ql\\f1\\fs20\\cb0\\cf0 PARVEN - Calculation Results"), std::string::npos);
    EXPECT_NE(a.find("\\ul"), std::string::npos);
    EXPECT_NE(a.find("Number of nodes"), std::string::npos);
}

// Print to a PDF file: a model of many more blocks prints more pages.
TEST_F(TextOutputTest, PrintedPagesFollowTheText)
{
    OpenExample("wall.pvn");
    const std::string shortPdf = m_work + "/short.pdf", longPdf = m_work + "/long.pdf";
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(shortPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    ShapeModel& m = TheEngine().model;
    const std::size_t blocks = m.blocks.count;
    // The array is grown before the 300 copies of block 0 are written, and the count is raised
    // only after every copy is in place.
    ASSERT_TRUE(GrowBlockArray(m, blocks + 300));
    for (std::size_t b = blocks; b < blocks + 300; ++b)
        m.blocks[b] = m.blocks[0];
    m.blocks.count = static_cast<std::uint32_t>(blocks + 300);
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(longPdf);
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_PRINT));
    });
    const int shortPages = ReadPdf(shortPdf).pages;
    EXPECT_GE(shortPages, 1);
    // Three hundred more blocks lengthen the input listing, which must print at least five more
    // pages than the short model.
    EXPECT_GE(ReadPdf(longPdf).pages, shortPages + 5);
}

// LibreOffice's converter reads the saved Results page: as text it equals
// the window's page, as HTML its title is bold and a unit line underlined.
TEST_F(TextOutputTest, TheSavedPageOpensInAWordProcessor)
{
    if (!common::testing::WordProcessorInstalled())
        GTEST_SKIP() << "LibreOffice's converter (soffice) is not installed";
    Calculate("wall.pvn");
    TheEngine().output.textListingKind = kListingResults;
    const std::string folder = m_work + "/rtf";
    fs::create_directories(folder);
    std::string shown;
    Open([&](CTextOutputDlg& dlg) {
        shown = dlg.RichEdit().GetPlainText();
        platform::TestHook::Get().PushFileDialogAnswer({folder + "/results.doc"});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
    });
    // Each conversion must return an empty string before its output is read.
    ASSERT_EQ(
        common::testing::ConvertDocuments(folder, common::testing::kUtf8Text, "txt", {"results.doc"}, "txt"),
        "");
    ASSERT_EQ(common::testing::ConvertDocuments(folder, "html", "html", {"results.doc"}, "html"), "");
    std::string text = ReadBytes(folder + "/txt/results.txt");
    // The byte-order mark is removed so that the first line compares equal to the window's first
    // line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) // the converter's byte-order mark
        text.erase(0, 3);
    EXPECT_EQ(Lines(text), Lines(shown));
    std::string html = ReadBytes(folder + "/html/results.html");
    // Line breaks become spaces so that a tag or its text split across lines by the converter can
    // still be found.
    std::replace(html.begin(), html.end(), '\n', ' ');
    EXPECT_NE(html.find("Courier New"), std::string::npos);
    EXPECT_NE(html.find("<b>PARVEN - Calculation Results</b>"), std::string::npos);
    EXPECT_NE(html.find("<u>"), std::string::npos);
}

// Save As into another folder leaves the working folder the model's: the
// next Calc System writes its results beside the model.
TEST_F(TextOutputTest, SaveAsIntoAnotherFolderLeavesTheResultsBesideTheModel)
{
    Calculate("wall.pvn");
    const std::string folder = m_work + "/saved";
    fs::create_directories(folder);
    Open([&](CTextOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({folder + "/results.doc"});
        ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
    });
    EXPECT_TRUE(fs::exists(folder + "/results.doc"));
    // The working folder stays m_work after a save elsewhere.
    EXPECT_EQ(fs::path(platform::WorkingFolder()), fs::path(m_work));
    // The old solution file is removed first, so its presence afterwards proves this run wrote it
    // beside the model, and not in the folder of the save.
    fs::remove(m_work + "/tmp.sol");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_FALSE(fs::exists(folder + "/tmp.sol"));
}

} // namespace
} // namespace parven::test
