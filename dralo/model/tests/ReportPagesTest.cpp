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
        ReadResults(model, ".", results);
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
