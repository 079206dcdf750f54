// The commands that change the whole bitmap, on small bitmaps opened as
// models: Fill Line Drawing gives each zone of the larger colour a colour of
// its own from the number chosen on and dissolves the line colour; Merge
// Colours gives the selected colour the pixels of every colour equal to it
// in the values that matter; Size with "Use border colours" fills the new
// margins from the nearest border pixel, without it with colour 1. Each is
// one undo record that Undo takes back.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <set>

namespace dralo::test {
namespace {

using Picture = std::vector<std::string>;

class WholeBitmapCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        common::testing::Activate(Main());
    }
    // Opens a bitmap of the rows (a digit a pixel, its colour number) as
    // the model; its colours are those of the start-up model.
    void Open(const Picture& rows)
    {
        BitmapModel b;
        const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
        AllocatePixels(b, w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b.pixels[static_cast<std::size_t>(x + w * y)] = static_cast<std::uint8_t>(rows[y][x] - '0');
        const std::string path = m_work + "/picture" + std::to_string(++m_opened) + ".bmp";
        ASSERT_TRUE(WriteModelBmp(b, path));
        ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_EQ(TheEngine().model.width, w);
    }
    // The model's pixels as rows of colour numbers.
    static std::vector<std::vector<int>> Pixels()
    {
        const BitmapModel& m = TheEngine().model;
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(m.height));
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                rows[static_cast<std::size_t>(y)].push_back(m.pixels[static_cast<std::size_t>(x + m.width * y)]);
        return rows;
    }
    static std::vector<std::vector<int>> Rows(const Picture& rows)
    {
        std::vector<std::vector<int>> out;
        for (const std::string& r : rows) {
            out.emplace_back();
            for (char c : r)
                out.back().push_back(c - '0');
        }
        return out;
    }
    // The colour becomes the selection of the bitmap window's colour
    // commands through the focused row of the Colours table (highlight 2)
    // or of the Measures table (highlight 1).
    void Select(int colour, int highlight)
    {
        CBitmapView* view = TheWindows().bitmapView;
        ASSERT_NE(view, nullptr);
        if (highlight == 2) {
            Command(ID_COLOURS);
            auto* colours = m_app->FindView<CThermView>();
            ASSERT_NE(colours, nullptr);
            colours->GoToCell(colour, 2);
            ASSERT_EQ(colours->RowToColour(colours->FocusRow()), colour);
        } else {
            Command(ID_MEASURES);
            auto* measures = m_app->FindView<CMeasureView>();
            ASSERT_NE(measures, nullptr);
            // Rows from 3 on are the present colours in their order.
            int row = 3;
            while (measures->RowToColour(row) != colour && row < 3 + kColourCount)
                ++row;
            measures->GoToCell(row, 2);
            ASSERT_EQ(measures->RowToColour(measures->FocusRow()), colour);
        }
        view->SetHighlightKind(highlight);
    }
    // Undo takes the edit back to the picture; one record did it.
    void ExpectOneUndoRecordBackTo(const Picture& rows)
    {
        ASSERT_NE(TheEngine().history.Current(), nullptr);
        EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Pixels(), Rows(rows));
    }
    // Closes the model unsaved.
    void Close()
    {
        if (Doc() && Doc()->IsModified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
    int m_opened = 0;
};

// A line drawing: colour 0 (19 pixels) in three zones, the top one round
// the end of a line of colour 1 (9 pixels), the two below on either side.
const Picture kDrawing = {
    "0000000",
    "0001000",
    "1111111",
    "0001000",
};

TEST_F(WholeBitmapCommandsTest, FillLineDrawingNumbersTheZonesFromTheColourChosen)
{
    struct Case {
        int first;
        int top, left, right; // the zones' colours
    } cases[] = {
        {10, 10, 11, 12},
        {1, 2, 3, 4},       // the line colour is skipped
        {254, 254, 255, 0}, // from 255 on to 0, the filled colour itself
        {255, 255, 0, 2},   // on past 0, skipping the line colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Open(kDrawing);
        BitmapModel& m = TheEngine().model;
        m.colours[0].type = MATERIAL;
        m.colours[0].name = "Plaster";
        m.colours[0].lamb = 0.3f;
        m.colours[0].patt = 9;
        std::set<int> fresh{c.top, c.left, c.right};
        fresh.erase(0);
        for (int k : fresh)
            m.colours[static_cast<std::size_t>(k)].patt = 100 + k;
        ASSERT_TRUE(CommandEnabled(ID_FILL_LINE_DRAWING));
        Script([&](CDialog& d) {
            d.SetDlgItemText(IDC_COLOUR_NUMBER, std::to_string(c.first).c_str());
            d.ClickButton(IDOK);
        });
        Command(ID_FILL_LINE_DRAWING);
        EXPECT_TRUE(Messages().empty());

        // The zones' pixels keep their zone's colour; the line's pixels take
        // those of the zones round them; the line colour is gone.
        const auto after = Pixels();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) {
                const int v = after[y][x];
                if (kDrawing[y][x] == '0') {
                    const int zone = y < 2 ? c.top : x < 3 ? c.left : c.right;
                    EXPECT_EQ(v, zone) << x << ", " << y;
                } else {
                    EXPECT_TRUE(v == c.top || v == c.left || v == c.right) << x << ", " << y << ": " << v;
                }
            }
        EXPECT_EQ(after[1][3], c.top) << "the line's end stands in the top zone";
        EXPECT_EQ(after[3][3] == c.left || after[3][3] == c.right, true);
        EXPECT_FALSE(m.colours[1].present);
        EXPECT_EQ(CountPresentColours(m), 3);
        // Each zone's colour has the filled colour's properties and keeps
        // its own pattern.
        for (int k : {c.top, c.left, c.right}) {
            const ColourRecord& z = m.colours[static_cast<std::size_t>(k)];
            EXPECT_TRUE(z.present) << k;
            EXPECT_EQ(z.type, MATERIAL) << k;
            EXPECT_EQ(z.name, "Plaster") << k;
            EXPECT_EQ(z.lamb, 0.3f) << k;
            EXPECT_EQ(z.patt, k == 0 ? 9 : 100 + k) << k;
        }
        EXPECT_TRUE(Doc()->IsModified());
        // Three colours now: the command waits for a line drawing.
        EXPECT_FALSE(CommandEnabled(ID_FILL_LINE_DRAWING));
        ExpectOneUndoRecordBackTo(kDrawing);
        Close();
    }
}

TEST_F(WholeBitmapCommandsTest, FillLineDrawingWaitsForExactlyTwoColours)
{
    for (const Picture& p : {Picture{"0000"}, Picture{"0120"}}) {
        Open(p);
        EXPECT_FALSE(CommandEnabled(ID_FILL_LINE_DRAWING)) << p[0];
        Close();
    }
}

// Colours 1-5, each a material; 1 is selected. 2 equals it but in its
// screen colour and its emissivity (no colour radiates); 3 differs in its
// name, 4 in lambda, 5 in its pattern.
TEST_F(WholeBitmapCommandsTest, MergeColoursTakesInTheColoursEqualToTheSelectedOne)
{
    const Picture picture = {"112233", "445512"};
    for (int highlight : {1, 2}) {
        SCOPED_TRACE(highlight);
        Open(picture);
        BitmapModel& m = TheEngine().model;
        for (int k = 1; k <= 5; ++k) {
            ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
            c.type = MATERIAL;
            c.rule = 0;
            c.name = "Brick";
            c.lamb = 0.9f;
            c.patt = 3;
            c.epsi = 0.9f;
        }
        m.colours[2].red = 17;
        m.colours[2].epsi = 0.5f;
        m.colours[3].name = "Brick 2";
        m.colours[4].lamb = 0.91f;
        m.colours[5].patt = 4;
        Select(1, highlight);
        Command(ID_MERGE_COLOURS);
        EXPECT_EQ(Pixels(), Rows({"111133", "445511"}));
        EXPECT_FALSE(m.colours[2].present);
        EXPECT_TRUE(m.colours[1].present);
        ExpectOneUndoRecordBackTo(picture);
        Close();
    }
}

TEST_F(WholeBitmapCommandsTest, MergeColoursWithNothingSelectedChangesNothing)
{
    const Picture picture = {"1122"};
    Open(picture);
    BitmapModel& m = TheEngine().model;
    m.colours[1] = m.colours[2];
    TheWindows().bitmapView->SetHighlightKind(0);
    const std::size_t records = TheEngine().history.Count();
    Command(ID_MERGE_COLOURS);
    EXPECT_EQ(Pixels(), Rows(picture));
    EXPECT_EQ(TheEngine().history.Count(), records);
}

// Size from 3 x 2 to 5 x 4 with a margin of one on each side: the margins
// repeat the nearest border pixel with "Use border colours", else colour 1;
// the setting is offered again at the next Size.
TEST_F(WholeBitmapCommandsTest, SizeFillsTheNewMarginsFromTheBorderOnlyWhenAsked)
{
    const Picture picture = {"234", "567"};
    struct Case {
        bool border;
        Picture expected;
    } cases[] = {
        {true, {"22344", "22344", "55677", "55677"}},
        {false, {"11111", "12341", "15671", "11111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        Open(picture);
        Script([&](CDialog& d) {
            for (const auto& [field, value] : {std::pair{IDC_BS_WIDTH, "5"}, std::pair{IDC_BS_LEFT, "1"},
                                               std::pair{IDC_BS_HEIGHT, "4"}, std::pair{IDC_BS_TOP, "1"}}) {
                d.SetDlgItemText(field, value);
                d.OnCmdMsg(field, EN_KILLFOCUS, nullptr);
            }
            EXPECT_EQ(d.GetDlgItemText(IDC_BS_RIGHT), "1");
            EXPECT_EQ(d.GetDlgItemText(IDC_BS_BOTTOM), "1");
            d.CheckDlgButton(IDC_BS_BORDER_COLOURS, c.border ? 1 : 0);
            d.ClickButton(IDOK);
        });
        Command(ID_SIZE);
        EXPECT_EQ(Pixels(), Rows(c.expected));
        ExpectOneUndoRecordBackTo(picture);
        Script([&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_BS_BORDER_COLOURS) != 0, c.border);
            d.ClickButton(IDCANCEL);
        });
        Command(ID_SIZE);
        EXPECT_EQ(Pixels(), Rows(picture)) << "Cancel changes nothing";
        Close();
    }
}

} // namespace
} // namespace dralo::test
