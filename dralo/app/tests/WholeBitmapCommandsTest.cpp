// The commands that change the whole bitmap, on small bitmaps opened as
// models: Fill Line Drawing gives each zone of the larger colour a colour of
// its own from the number chosen on and dissolves the line colour; Merge
// Colours gives the selected colour the pixels of every colour equal to it
// in the values that matter; Size with "Use border colours" fills the new
// margins from the nearest border pixel, without it with colour 1. The
// whole-model conversions (Rotate 90°, Convert Pixel Values, Load Palette,
// New Template, EN 10077 Preparation, Convert To TRANSMAT) and Calc Zones
// are enabled when they have something to work on. Each edit is one undo
// record that Undo takes back.
#include "AppFixture.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <QApplication>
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
    // The model's colour records, for comparing before and after.
    static std::array<ColourRecord, kColourCount> Colours() { return TheEngine().model.colours; }
    // A bitmap whose palette gives colour k the display colour (k, 2k, 255-k)
    // but colour 2 (200, 100, 50); its path.
    std::string PaletteBitmap(const std::string& name)
    {
        BitmapModel b;
        AllocatePixels(b, 2, 2, 0);
        for (int k = 0; k < kColourCount; ++k) {
            ColourRecord& c = b.colours[static_cast<std::size_t>(k)];
            c.red = static_cast<std::uint8_t>(k), c.green = static_cast<std::uint8_t>(2 * k);
            c.blue = static_cast<std::uint8_t>(255 - k);
        }
        b.colours[2].red = 200, b.colours[2].green = 100, b.colours[2].blue = 50;
        const std::string path = m_work + "/" + name + ".bmp";
        EXPECT_TRUE(WriteModelBmp(b, path));
        return path;
    }
    // Closes the model unsaved.
    void Close()
    {
        if (Doc() && Doc()->IsModified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
        platform::TestHook::Get().ClearMessages();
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

// Rotate 90°: the quarter turn, the X and Y rules swapped.
TEST_F(WholeBitmapCommandsTest, Rotate90TurnsTheBitmapAndSwapsTheRules)
{
    const Picture picture = {"123", "456"};
    Open(picture);
    BitmapModel& m = TheEngine().model;
    m.colours[1].type = EQUIMAT;
    m.colours[1].rule = CEN_Xy_I;
    // The rule as the Colours table records it.
    SaveUndoRecord(TheEngine().history, m, kUndoColours, 1, 3, false, TheEngine().host);
    ASSERT_TRUE(CommandEnabled(ID_ROTATE_90));
    Command(ID_ROTATE_90);
    EXPECT_EQ(Pixels(), Rows({"41", "52", "63"}));
    EXPECT_EQ(m.colours[1].rule, CEN_Yx_I);
    EXPECT_TRUE(Doc()->IsModified());
    ExpectOneUndoRecordBackTo(picture);
    EXPECT_EQ(m.colours[1].rule, CEN_Xy_I);
}

// Convert Pixel Values: 1 and 2 swap; 0 keeps the first number no entry takes.
TEST_F(WholeBitmapCommandsTest, ConvertPixelValuesRenumbersByTheChosenFile)
{
    const Picture picture = {"112", "200"};
    Open(picture);
    WriteBytes(m_work + "/swap.txt", "1 2\r\n2 1\r\n300 4\r\n");
    ASSERT_TRUE(CommandEnabled(ID_CONVERT_PIXEL_VALUES));
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/swap.txt"});
    Command(ID_CONVERT_PIXEL_VALUES);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Pixels(), Rows({"221", "100"}));
    ExpectOneUndoRecordBackTo(picture);
    // Cancel changes nothing.
    platform::TestHook::Get().PushFileDialogAnswer({});
    const std::size_t records = TheEngine().history.Count();
    Command(ID_CONVERT_PIXEL_VALUES);
    EXPECT_EQ(Pixels(), Rows(picture));
    EXPECT_EQ(TheEngine().history.Count(), records);
}

// Load Palette takes the display colours of another bitmap; its pixels and
// the model's file names stay.
TEST_F(WholeBitmapCommandsTest, LoadPaletteTakesTheDisplayColoursOfTheChosenBitmap)
{
    const Picture picture = {"012"};
    Open(picture);
    const std::string palette = PaletteBitmap("palette");
    const auto before = Colours();
    const std::string bitmap = TheEngine().model.bitmapPath;
    ASSERT_TRUE(CommandEnabled(ID_LOAD_PALETTE));
    platform::TestHook::Get().PushFileDialogAnswer({palette});
    Command(ID_LOAD_PALETTE);
    EXPECT_TRUE(Messages().empty());
    const BitmapModel& m = TheEngine().model;
    EXPECT_EQ(m.colours[2].red, 200);
    EXPECT_EQ(m.colours[2].displayColour, 200u + 256u * 100u + 65536u * 50u);
    EXPECT_EQ(m.colours[1].blue, 254);
    EXPECT_EQ(m.bitmapPath, bitmap);
    EXPECT_TRUE(Doc()->IsModified());
    ExpectOneUndoRecordBackTo(picture);
    for (int k : {0, 1, 2})
        EXPECT_EQ(m.colours[static_cast<std::size_t>(k)], before[static_cast<std::size_t>(k)]) << k;
    // A file that is not a bitmap of 256 colours says so and changes nothing.
    WriteBytes(m_work + "/not.bmp", "BM, but not a bitmap");
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/not.bmp"});
    Command(ID_LOAD_PALETTE);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(m.colours[2], before[2]);
}

// New Template: the colours of another data file and the display colours
// of its bitmap; the model keeps its own data file and bitmap names.
TEST_F(WholeBitmapCommandsTest, NewTemplateTakesTheColoursOfAnotherModel)
{
    const Picture picture = {"0112"};
    Open(picture);
    PaletteBitmap("other");
    WriteBytes(m_work + "/other.drl", "bmpf=other\r\ncolr=1\r\nname=Template brick\r\nlamb=0.77\r\n"
                                      "pixs=0.5\r\n");
    const BitmapModel& m = TheEngine().model;
    const std::string data = m.dataFilePath, bitmap = m.bitmapPath;
    const float pixs = m.pixs;
    const auto before = Colours();
    ASSERT_TRUE(CommandEnabled(ID_NEW_TEMPLATE));
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/other.drl"});
    Command(ID_NEW_TEMPLATE);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(m.colours[1].name, "Template brick");
    EXPECT_EQ(m.colours[1].lamb, 0.77f);
    EXPECT_EQ(m.colours[2].red, 200);
    EXPECT_EQ(m.pixs, pixs) << "a template gives only colours";
    EXPECT_EQ(m.dataFilePath, data);
    EXPECT_EQ(m.bitmapPath, bitmap);
    ExpectOneUndoRecordBackTo(picture);
    EXPECT_EQ(m.colours[1], before[1]);
    EXPECT_EQ(m.colours[2], before[2]);
}

// EN 10077 Preparation: a cavity-colour zone of at most npxd (2) pixels
// dissolves into the colour round it.
TEST_F(WholeBitmapCommandsTest, En10077PreparationRemovesTinyCavities)
{
    const Picture picture = {"2222", "2112", "2222"};
    Open(picture);
    ASSERT_EQ(TheEngine().parameters.ccav, 1);
    ASSERT_TRUE(CommandEnabled(ID_EN10077_PREPARATION));
    Command(ID_EN10077_PREPARATION);
    EXPECT_EQ(Pixels(), Rows({"2222", "2222", "2222"}));
    EXPECT_FALSE(TheEngine().model.colours[1].present);
    ExpectOneUndoRecordBackTo(picture);
}

// EN 10077 Preparation turns the cavity colour into equivalent materials,
// a colour for each zone, only when it has more than one zone: a single
// cavity in the frame keeps its colour and type.
TEST_F(WholeBitmapCommandsTest, En10077PreparationConvertsOnlyACavityColourOfSeveralZones)
{
    const Engine& e = TheEngine();
    const int cavity = e.parameters.ccav;
    Open({"11888888811", "11881118811", "11888888811"});
    const int type = e.model.colours[static_cast<std::size_t>(cavity)].type;
    Command(ID_EN10077_PREPARATION);
    EXPECT_EQ(Pixels()[0][0], e.parameters.cint);
    EXPECT_EQ(Pixels()[1][5], cavity);
    EXPECT_EQ(e.model.colours[static_cast<std::size_t>(cavity)].type, type);
    EXPECT_EQ(e.model.colours[static_cast<std::size_t>(cavity)].rule, NIHIL);

    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(m_app->CloseActiveModel());
    Open({"11888888888811", "11881188118811", "11881188118811", "11888888888811"});
    Command(ID_EN10077_PREPARATION);
    const int a = Pixels()[1][4], b = Pixels()[1][8];
    EXPECT_NE(a, b);
    for (int c : {a, b})
        EXPECT_EQ(e.model.colours[static_cast<std::size_t>(c)].type, EQUIMAT) << c;
}

// Convert To TRANSMAT waits for a cavity it can convert; Undo restores the
// colour and the parameters.
TEST_F(WholeBitmapCommandsTest, ConvertToTransmatIsOneUndoableColourEdit)
{
    const Picture picture = {"0112"};
    Open(picture);
    BitmapModel& m = TheEngine().model;
    EXPECT_FALSE(CommandEnabled(ID_CONVERT_TRANSMAT));
    m.colours[1].type = EQUIMAT;
    m.colours[1].rule = CEN_Xy_I;
    m.calc.linr = 1;
    // The start of this state as its own record, as the Colours table makes it.
    SaveUndoRecord(TheEngine().history, m, kUndoColours, 1, 2, false, TheEngine().host);
    const ColourRecord before = m.colours[1];
    Command(ID_COLOURS);
    ASSERT_TRUE(CommandEnabled(ID_CONVERT_TRANSMAT));
    Command(ID_CONVERT_TRANSMAT);
    EXPECT_EQ(m.colours[1].type, TRANSMAT);
    EXPECT_EQ(m.colours[1].lamb, m.colours[1].con1);
    EXPECT_EQ(m.calc.linr, 0);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(CommandEnabled(ID_CONVERT_TRANSMAT));
    auto* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(1, 2);
    const int row = colours->FocusRow();
    EXPECT_EQ(common::testing::Text(*colours, row, 2), "TRANSMAT");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m.colours[1].type, before.type);
    EXPECT_EQ(m.colours[1].lamb, before.lamb);
    EXPECT_EQ(m.calc.linr, 1);
    EXPECT_EQ(common::testing::Text(*colours, row, 2), "EQUIMAT");
}

// Calc Zones counts the zones an edit left uncounted and shows them in the
// Measures table; it waits for an uncounted colour.
TEST_F(WholeBitmapCommandsTest, CalcZonesCountsTheUncountedZones)
{
    Open({"1010", "1111", "2222"});
    BitmapModel& m = TheEngine().model;
    for (ColourRecord& c : m.colours)
        c.zoneCount = 0;
    ASSERT_TRUE(CommandEnabled(ID_CALC_ZONES));
    Command(ID_CALC_ZONES);
    EXPECT_EQ(m.colours[0].zoneCount, 2);
    EXPECT_EQ(m.colours[1].zoneCount, 1);
    EXPECT_EQ(m.colours[2].zoneCount, 1);
    EXPECT_FALSE(CommandEnabled(ID_CALC_ZONES));
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// Undo of a bitmap edit brings the bitmap window to the front again.
TEST_F(WholeBitmapCommandsTest, UndoOfABitmapEditActivatesTheBitmapWindow)
{
    const Picture picture = {"123", "456"};
    Open(picture);
    Command(ID_ROTATE_90);
    Command(ID_COLOURS);
    auto* main = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->MDIGetActive(), m_app->FindView<CThermView>()->GetParentFrame());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Pixels(), Rows(picture));
    EXPECT_EQ(main->MDIGetActive(), m_app->FindView<CBitmapView>()->GetParentFrame());
}

} // namespace
} // namespace dralo::test
