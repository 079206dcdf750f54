// The pages of the text output window are the reports "_DAT" and "_RES"
// written into a listing document: the same text line for line, the title
// in bold, the unit lines and the calculation parameters' heading
// underlined, and the rows handed over to the window whenever the lines
// since the last hand-over reach 20 (counted from the lines above the first
// table, the two headings and the blank line between tables included).
#include "common/core/ListingWriter.h"
#include "common/core/ReportSink.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/tests/CalcFixture.h"

#include <algorithm>

namespace dralo::test {
namespace {

struct Page {
    std::string text, bold, underlined;
    std::vector<std::string> handOvers; // the text of each hand-over
};

Page WritePage(ReportContext& c, bool results)
{
    Page page;
    common::ListingWriter writer([&](common::CRtfDocument& d) {
        std::string part;
        for (const common::CRtfTextRun& run : d.TakeRuns()) {
            part += run.text;
            if (run.format.switches[common::CRtfRun::kBold].on)
                page.bold += run.text;
            if (run.format.switches[common::CRtfRun::kUnderline].on)
                page.underlined += run.text + "|";
        }
        page.text += part;
        page.handOvers.push_back(part);
    });
    common::PageSink sink(writer);
    if (results)
        WriteResultsText(c, sink);
    else
        WriteInputDataText(c, sink);
    writer.Finish();
    return page;
}

class ReportPagesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        ASSERT_TRUE(LoadDraloStrings(strings, SUITE_SOURCE_DIR "/resources/dralo"));
        SetUpPlaneWall();
        ASSERT_TRUE(Calculate().Normal());
        ReadResults(model, common::RunFolder::Current(), results);
    }
    std::string Report(const char* suffix)
    {
        ReportContext c{model, results, strings};
        for (const auto& [s, text] : BuildTextReports(c))
            if (s == suffix)
                return text;
        return {};
    }

    MeshResults results;
    platform::StringTable strings;
};

TEST_F(ReportPagesTest, PagesAreTheReportsWithTheirTitleAndUnitLinesMarked)
{
    for (bool titled : {false, true}) {
        model.title = titled ? "A plane wall" : "";
        ReportContext c{model, results, strings};
        const Page dat = WritePage(c, false);
        EXPECT_EQ(dat.text, Report("_DAT"));
        EXPECT_EQ(dat.bold, "DRALO - Input Data");
        EXPECT_EQ(dat.underlined, strings.Get(442) + "|" + strings.Get(444) + "|" + strings.Get(447) + "|");
        const Page res = WritePage(c, true);
        EXPECT_EQ(res.text, Report("_RES"));
        EXPECT_EQ(res.bold, "DRALO Calculation Results");
        EXPECT_EQ(res.underlined, strings.Get(467) + "|");
        // Three colours in two tables: without a title shown at the end in
        // one part; with one (two lines more) the last row reaches twenty.
        EXPECT_EQ(dat.handOvers.size(), titled ? 2u : 1u);
        if (titled)
            EXPECT_EQ(dat.handOvers[0], dat.text.substr(0, dat.text.find(strings.Get(447)) - 1));
    }
}

TEST_F(ReportPagesTest, RowsAreHandedOverWhenTwentyLinesAreReached)
{
    // Twelve more colours present: 15 rows in each table.
    for (int colour = 10; colour < 22; ++colour) {
        ColourRecord& col = model.colours[std::size_t(colour)];
        col.present = 1;
        col.type = MATERIAL;
    }
    ReportContext c{model, results, strings};
    const auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
    const auto rowsUpTo = [&](const std::string& text, const std::string& head, long rows) {
        const std::size_t at = text.find(head);
        std::size_t end = text.find('\n', at);
        end = text.find('\n', end + 1); // the units line
        for (long k = 0; k < rows; ++k)
            end = text.find('\n', end + 1);
        return text.substr(0, end + 1);
    };
    const Page res = WritePage(c, true);
    ASSERT_GE(res.handOvers.size(), 2u);
    // Eleven lines above the table: the ninth row reaches twenty.
    EXPECT_EQ(res.handOvers[0], rowsUpTo(res.text, strings.Get(466), 9));
    EXPECT_EQ(lines(res.handOvers[0]), 20);
    const Page dat = WritePage(c, false);
    ASSERT_GE(dat.handOvers.size(), 2u);
    // Nine lines above the first table (no model title): its eleventh row.
    EXPECT_EQ(dat.handOvers[0], rowsUpTo(dat.text, strings.Get(441), 11));
    // Then 4 rows, the blank line and two headings (7) and 13 rows of the
    // second table make the next twenty.
    EXPECT_EQ(dat.handOvers[1], rowsUpTo(dat.text, strings.Get(443), 13).substr(dat.handOvers[0].size()));
    EXPECT_EQ(dat.text, Report("_DAT"));
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// The words of the pages, each line as the window shows it and the "_DAT"
// and "_RES" files hold it: the plane wall with a cavity boundary (colour 9,
// CEN_CON, so the model has radiating and rule colours and takes several
// cycles), an interior surface with a surface rule (10) and two borderline
// BCs (a TEMP one without its second colour, a FLUX one).
class ReportWordsTest : public ReportPagesTest {
  protected:
    void SetUp() override
    {
        ReportPagesTest::SetUp();
        ColourRecord& gap = model.colours[9];
        gap.present = 1, gap.type = BC_FREE, gap.rule = CEN_CON_FREE, gap.name = "Air gap", gap.qcon = 5;
        ColourRecord& inside = model.colours[10];
        inside.present = 1, inside.type = BC_FRE_S, inside.rule = HI_NORML, inside.name = "Inside";
        model.calc.linr = 0;
        model.calc.cycl = 5;
        model.calc.iter = 10000;
        model.calc.mxdt = 0.0001f;
        model.calc.mxod = 0.001f;
        model.calc.mxnd = 1;
        model.nbor = 2;
        model.borderlineBcs[0] = {1, 2, -1, kBorderlineTemp, 12.0f, 7.0f};
        model.borderlineBcs[1] = {1, 2, 3, kBorderlineFlux, 4.0f, 3.5f};
    }
    std::string Page(bool results)
    {
        ReportContext c{model, results_, strings};
        return WritePage(c, results).text;
    }
    MeshResults& results_ = results;
};

TEST_F(ReportWordsTest, EachLineHasTheWordsOfItsPage)
{
    struct Case {
        int ccen, usol, bsym;
        bool results;
        std::string line; // a whole line
        bool shown;
    } cases[] = {
        {1, 1, 1, false, "Contour approximation margin (triangulation) = 0 pixels", true},
        {1, 1, 1, false, "Iteration cycles = 5", true},
        {1, 1, 1, false, "Nonlinear radiation", true},
        {1, 1, 1, false, "Automatic recalculation of CEN values", true},
        {1, 1, 1, false, "Use solution temperatures in recalculation of CEN values", true},
        {1, 0, 1, false, "Use default temperatures in recalculation of CEN values", true},
        {0, 1, 1, false, "No recalculation of CEN values", true},
        {0, 1, 1, false, "Use solution temperatures in recalculation of CEN values", false},
        {0, 0, 1, false, "Use default temperatures in recalculation of CEN values", false},
        {1, 1, 1, false, "Default temperature difference across airspace = 10°C", true},
        {1, 1, 1, false, "Bitmap border is axis of symmetry", true},
        {1, 1, 0, false, "Bitmap border is no axis of symmetry", true},
        {1, 1, 1, false, "Smallest accepted viewfactor = 0.0001", true},
        {1, 1, 1, false, "Number of visibility rays between radiative surfaces = 100", true},
        {1, 1, 1, false, "Black radiation heat transfer coeff. (linear radiation) = 5.1 W/(m².K)", true},
        {1, 1, 1, false, "Maximum number of iterations (per iteration cycle) = 10000", true},
        {1, 1, 1, false, "Maximum temperature difference = 0.0001°C", true},
        {1, 1, 1, false, "Heat flow divergence for total object = 0.001 %", true},
        {1, 1, 1, false, "Heat flow divergence for worst node = 1 %", true},
        {1, 1, 1, false, "Col.    ta      hc        Pc     tr        C1        C2        C3", true},
        {1, 1, 1, false, "      [°C] [W/m²K]     [W/m]   [°C]       [-]       [-]       [-]", true},
        {1, 1, 1, false, "                                            [W/mK]   [-]   [°C] [W/m²K]    [W/m²]",
         true},
        // The cavity row: hc, Pc, C2 and C3 (C1 only for the direction rules).
        {1, 1, 1, false,
         "9         " + std::string("    2.50         5") + std::string(17, ' ') + "      0.73  0.333333",
         true},
        // A surface rule has no C2 and C3.
        {1, 1, 1, false, "10 " + std::string(7 + 8, ' ') + "         0" + std::string(7 + 10, ' '), true},
        {1, 1, 1, false,
         "9    BC_FREE   CEN_CON     Air_gap        " + std::string(8 + 6 + 7 + 8, ' ') + "         0", true},
        {1, 1, 1, false, "1      2           TEMP        12          ", true},
        {1, 1, 1, false, "2      2      3    FLUX                 3.5", true},
        {1, 1, 1, true, "Number of nodes = " + std::to_string(results.equations), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        model.calc.ccen = c.ccen, model.calc.usol = c.usol, model.calc.bsym = c.bsym;
        const std::string page = "\n" + Page(c.results) + "\n";
        EXPECT_EQ(page.find("\n" + c.line + "\n") != std::string::npos, c.shown) << page;
    }
    // The sizes table's colour number takes three places on the right.
    const std::string dat = Page(false);
    EXPECT_NE(dat.find("\n  9 "), std::string::npos) << dat;
    EXPECT_NE(dat.find("\n 10 "), std::string::npos) << dat;
    const std::string res = Page(true);
    EXPECT_NE(res.find("\nHeat flow divergence for total object = "), std::string::npos) << res;
    EXPECT_NE(res.find("\nHeat flow divergence for worst node = "), std::string::npos) << res;
    EXPECT_NE(res.find("\n9    BC_FREE   Air_gap        "), std::string::npos) << res;
}

} // namespace
} // namespace dralo::test
