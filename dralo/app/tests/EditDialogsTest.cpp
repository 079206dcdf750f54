// The editing and settings dialogs on the wall example (56 x 40 pixels of
// 5 mm): each range at its limits and just beyond; Zoom Numbers refusing an
// empty window; Bitmap Size's margins and the resized bitmap; the colour
// commands on the selected colour; the settings and Split Zones' Set As
// Default kept in "Dralo.prm" after exit.
#include "AppFixture.h"

#include "common/testing/DesktopLocale.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/EditDialogs.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/Geometry.h"
#include "dralo/model/editing/UndoRedo.h"
#include "platform/ui/App.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>

namespace dralo::test {
namespace {

// Fixture for the dialog tests: every test starts on the wall example with the main window
// activated. Tests fill a dialog through Script before sending the command that opens it, because
// the queued script runs while the dialog is shown.
class EditDialogsTest : public AppFixture {
  protected:
    // The base SetUp runs first so the application exists before the wall is started and its main
    // window activated.
    void SetUp() override
    {
        AppFixture::SetUp();
        StartWithWall();
        common::testing::Activate(Main());
    }
    // The colour of the Colours table's focused row becomes the selection.
    void SelectColour(int k)
    {
        // Opening the Colours view makes CThermView findable. The row passed to GoToCell is used
        // as the colour number k itself, and column 2 is the cell that is focused.
        Command(ID_COLOURS);
        auto* colours = m_app->FindView<CThermView>();
        ASSERT_NE(colours, nullptr);
        colours->GoToCell(k, 2);
        // ASSERT inside this void helper returns only from the helper, so a missing bitmap view
        // stops the highlight call but not the calling test.
        ASSERT_NE(TheWindows().bitmapView, nullptr);
        TheWindows().bitmapView->SetHighlightKind(2);
    }
    int FirstPresent() const
    {
        // Returns the lowest colour number marked present. The loop has no upper bound, so it
        // relies on the model having at least one present colour.
        int k = 0;
        while (!TheEngine().model.colours[static_cast<std::size_t>(k)].present)
            ++k;
        return k;
    }
};

TEST_F(EditDialogsTest, EachRangeTakesItsLimitsAndRefusesJustBeyond)
{
    // Each FieldCase is a command, a dialog field, the text typed and whether OK should accept it.
    // On the 56 x 40 wall, columns run 0..55 and rows 0..39, so 56 and 40 are just beyond. Bitmap
    // width 30056 is 56 plus a right margin of 30000, so 30057 is one too many.
    const std::vector<FieldCase> cases = {
        {ID_PIXEL_BAND, IDC_PB_WIDTH, "1", true},         {ID_PIXEL_BAND, IDC_PB_WIDTH, "0", false},
        {ID_PIXEL_BAND, IDC_PB_WIDTH, "30000", true},     {ID_PIXEL_BAND, IDC_PB_WIDTH, "30001", false},
        {ID_PIXEL_BAND, IDC_PB_X, "55", true},            {ID_PIXEL_BAND, IDC_PB_X, "56", false},
        {ID_PIXEL_BAND, IDC_PB_Y, "39", true},            {ID_PIXEL_BAND, IDC_PB_Y, "40", false},
        {ID_PIXEL_BAND, IDC_PB_Y, "-1", false},           {ID_SIZE, IDC_BS_WIDTH, "30056", true},
        {ID_SIZE, IDC_BS_WIDTH, "30057", false}, /* a right margin beyond 30000 */
        {ID_SIZE, IDC_BS_WIDTH, "32768", false},          {ID_SIZE, IDC_BS_HEIGHT, "1", true},
        {ID_SIZE, IDC_BS_HEIGHT, "0", false},             {ID_SIZE, IDC_BS_TOP, "-30000", true},
        {ID_SIZE, IDC_BS_LEFT, "30000", true},            {ID_RESIZE_PIXEL, IDC_PIXEL_SIZE, "1e-9", true},
        {ID_RESIZE_PIXEL, IDC_PIXEL_SIZE, "0", false},    {ID_RESIZE_PIXEL, IDC_PIXEL_SIZE, "1e9", true},
        {ID_RESIZE_PIXEL, IDC_PIXEL_SIZE, "2e9", false},  {ID_HARD_MATERIAL, IDC_HARD_LAMBDA, "0.001", true},
        {ID_HARD_MATERIAL, IDC_HARD_LAMBDA, "0.0009", false}, {ID_HARD_MATERIAL, IDC_HARD_LAMBDA, "1000", true},
        {ID_HARD_MATERIAL, IDC_HARD_LAMBDA, "1001", false}, {ID_EN10077_SETTINGS, IDC_EN_SMALL_AREA, "0", true},
        {ID_EN10077_SETTINGS, IDC_EN_SMALL_AREA, "-1", false}, {ID_EN10077_SETTINGS, IDC_EN_FRAME, "255", true},
        {ID_EN10077_SETTINGS, IDC_EN_EXTERIOR, "256", false}, {ID_EN10077_SETTINGS, IDC_EN_CAVITIES, "-1", false},
        {ID_ZOOM_NUMBERS, IDC_ZOOM_XMIN, "-1e6", true},   {ID_ZOOM_NUMBERS, IDC_ZOOM_XMAX, "-1e7", false},
        {ID_ZOOM_NUMBERS, IDC_ZOOM_YMAX, "-1e7", false},
    };
    const std::vector<std::string> unexpected = CheckFields(cases);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
}

TEST_F(EditDialogsTest, ColourNumbersOfTheColourCommandsAndSplitZones)
{
    // New Colour and Split Zones act on the selected colour, so a present colour is selected
    // before their dialogs open.
    SelectColour(FirstPresent());
    const std::vector<FieldCase> cases = {
        {ID_NEW_COLOUR, IDC_COLOUR_NUMBER, "0", true},      {ID_NEW_COLOUR, IDC_COLOUR_NUMBER, "255", true},
        {ID_NEW_COLOUR, IDC_COLOUR_NUMBER, "256", false},   {ID_NEW_COLOUR, IDC_COLOUR_NUMBER, "-1", false},
        {ID_SPLIT_ZONES, IDC_SZ_SMALL_AREA, "1000000000", true}, {ID_SPLIT_ZONES, IDC_SZ_SMALL_AREA, "-1", false},
        {ID_SPLIT_ZONES, IDC_SZ_LARGE_AREA, "0", true},     {ID_SPLIT_ZONES, IDC_SZ_LARGE_AREA, "1000000001", false},
        {ID_SPLIT_ZONES, IDC_SZ_FIRST_COLOUR, "255", true}, {ID_SPLIT_ZONES, IDC_SZ_SMALL_COLOUR, "256", false},
    };
    const std::vector<std::string> unexpected = CheckFields(cases);
    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
}

TEST_F(EditDialogsTest, ZoomNumbersShowTheRegionAndRefuseAnEmptyWindow)
{
    CBitmapView* view = TheWindows().bitmapView;
    ASSERT_NE(view, nullptr);
    // The first OK with xmin equal to xmax leaves the dialog open and shows one message. The
    // second OK sets x 10..30 and y 5..15, giving centre (20, 10) and half sizes 10 and 5.
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_ZOOM_XMIN, "10");
        d.SetDlgItemText(IDC_ZOOM_XMAX, "10");
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_ZOOM_XMAX, "30");
        d.SetDlgItemText(IDC_ZOOM_YMIN, "5");
        d.SetDlgItemText(IDC_ZOOM_YMAX, "15");
        d.ClickButton(IDOK);
    });
    Command(ID_ZOOM_NUMBERS);
    EXPECT_EQ(Messages().size(), 1u);
    const ViewRegion& v = view->View().current;
    EXPECT_DOUBLE_EQ(v.cx, 20);
    EXPECT_DOUBLE_EQ(v.hw, 10);
    EXPECT_DOUBLE_EQ(v.cy, 10);
    EXPECT_DOUBLE_EQ(v.hh, 5);
    EXPECT_FALSE(view->IsTotalView());
    EXPECT_TRUE(view->HasPreviousView());
    // OK without a change leaves the view and its previous one.
    view->PreviousView();
    view->PreviousView();
    Script([](CDialog& d) { d.ClickButton(IDOK); });
    // ZoomNumbers is called directly and reports false when OK changed nothing.
    EXPECT_FALSE(view->ZoomNumbers());
    EXPECT_DOUBLE_EQ(view->View().current.cx, 20);
}

// Each command gives the engine the dialog's values: the model equals a
// copy edited by the engine directly, with one undo record that Undo takes
// back.
TEST_F(EditDialogsTest, TheBitmapCommandsEditAsTheEngineDoes)
{
    using Script_ = std::function<void(CDialog&)>;
    using Edit = std::function<void(BitmapModel&, EngineHost&)>;
    // Each case pairs a dialog script with the engine call it should amount to. The edit is
    // applied to a copy through a NullEngineHost, and the copy is then compared with what the
    // command did to the live model.
    struct Case {
        const char* name;
        UINT command;
        Script_ script;
        Edit edit;
    } cases[] = {
        {"crop left and top", ID_CROP_BORDERS,
         [](CDialog& d) {
             d.CheckDlgButton(IDC_CROP_LEFT, 1);
             d.CheckDlgButton(IDC_CROP_TOP, 1);
             d.ClickButton(IDOK);
         },
         [](BitmapModel& m, EngineHost& h) { CropBitmapBorders(m, true, false, true, false, h); }},
        {"insert 3 columns after column 10", ID_PIXEL_BAND,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_PB_X, "10");
             d.SetDlgItemText(IDC_PB_Y, "5");
             d.SetDlgItemText(IDC_PB_WIDTH, "3");
             d.ClickButton(IDOK);
         },
         [](BitmapModel& m, EngineHost& h) { InsertPixelBand(m, 10, 5, 3, 0, h); }},
        {"delete 2 rows from row 4", ID_PIXEL_BAND,
         [](CDialog& d) {
             // CheckRadioButton picks the second button of each pair, choosing delete instead of
             // insert and the vertical band instead of the horizontal one. This matches
             // DeletePixelBand(m, 0, 4, 0, 2).
             d.CheckRadioButton(IDC_PB_INSERT, IDC_PB_INSERT + 1, IDC_PB_INSERT + 1);
             d.CheckRadioButton(IDC_PB_VERTICAL, IDC_PB_VERTICAL + 1, IDC_PB_VERTICAL + 1);
             d.SetDlgItemText(IDC_PB_X, "0");
             d.SetDlgItemText(IDC_PB_Y, "4");
             d.SetDlgItemText(IDC_PB_WIDTH, "2");
             d.ClickButton(IDOK);
         },
         [](BitmapModel& m, EngineHost& h) { DeletePixelBand(m, 0, 4, 0, 2, h); }},
        {"pixels of 2.5 mm", ID_RESIZE_PIXEL,
         [](CDialog& d) {
             // The size is in metres: 0.0025 is 2.5 mm, half the wall's 5 mm.
             d.SetDlgItemText(IDC_PIXEL_SIZE, "0.0025");
             d.ClickButton(IDOK);
         },
         [](BitmapModel& m, EngineHost& h) { ResizePixels(m, 0.0025f, h); }},
    };
    // m refers to the engine's live model, so the command's edits show through it. Each case is
    // undone at its end, so every case starts from the same model.
    BitmapModel& m = TheEngine().model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapModel before = m;
        BitmapModel expected = m;
        NullEngineHost host;
        c.edit(expected, host);
        // A case whose edit left the pixels unchanged would pass the comparisons trivially, so it
        // is refused here.
        ASSERT_NE(expected.pixels, before.pixels);
        Script(c.script);
        Command(c.command);
        EXPECT_EQ(m.width, expected.width);
        EXPECT_EQ(m.height, expected.height);
        EXPECT_EQ(m.pixels, expected.pixels);
        EXPECT_EQ(m.pixs, expected.pixs);
        // The command must leave exactly one pixel undo record on top, and Undo must restore the
        // size and pixels from before.
        ASSERT_NE(TheEngine().history.Current(), nullptr);
        EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(m.width, before.width);
        EXPECT_EQ(m.pixels, before.pixels);
    }
}

TEST_F(EditDialogsTest, NewColourGivesTheSelectedColoursPixelsTheNumberChosen)
{
    BitmapModel& m = TheEngine().model;
    const int k = FirstPresent();
    // Records the positions of colour k's pixels before the command, so that exactly those can be
    // checked for the new number afterwards.
    std::vector<std::size_t> of;
    for (std::size_t i = 0; i < m.pixels.size(); ++i)
        if (m.pixels[i] == k)
            of.push_back(i);
    ASSERT_FALSE(of.empty());
    // Colour 200 must be absent beforehand, or the present flag checked afterwards would prove
    // nothing.
    ASSERT_FALSE(m.colours[200].present);
    SelectColour(k);
    ASSERT_TRUE(CommandEnabled(ID_NEW_COLOUR));
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_COLOUR_NUMBER, "200");
        d.ClickButton(IDOK);
    });
    Command(ID_NEW_COLOUR);
    for (std::size_t i : of)
        EXPECT_EQ(m.pixels[i], 200);
    EXPECT_FALSE(m.colours[static_cast<std::size_t>(k)].present);
    EXPECT_TRUE(m.colours[200].present);
    // The number is offered again next time.
    SelectColour(200);
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_COLOUR_NUMBER), "200");
        d.ClickButton(IDCANCEL);
    });
    Command(ID_NEW_COLOUR);
}

TEST_F(EditDialogsTest, CopyAndPasteCellEditThroughTheTableAndDeleteColourDissolvesTheSelection)
{
    BitmapModel& m = TheEngine().model;
    Command(ID_COLOURS);
    auto* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    // The steel tie's name into the first other present colour's name.
    int other = FirstPresent();
    // If the first present colour is 15 (the steel tie), the scan moves on to the next present
    // colour, so the name is pasted into a different row.
    if (other == 15)
        while (!m.colours[static_cast<std::size_t>(++other)].present) {
        }
    // Column 4 holds the colour's name, as the copied text "Steel tie" shows. The grid has to hold
    // focus before Copy is checked for being enabled, and processEvents lets that focus change be
    // delivered.
    colours->GoToCell(15, 4);
    colours->GetGrid()->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CommandEnabled(ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    EXPECT_EQ(platform::GetClipboardText(), "Steel tie");
    colours->GoToCell(other, 4);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(m.colours[static_cast<std::size_t>(other)].name, "Steel tie");
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    // Pasting a name changes only the colour table, so the undo record is of the colour kind.
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);

    const int k = FirstPresent();
    SelectColour(k);
    ASSERT_TRUE(CommandEnabled(ID_DELETE_COLOUR));
    // Deleting a colour rewrites its pixels, so no pixel of k remains and the undo record is of
    // the pixel kind.
    Command(ID_DELETE_COLOUR);
    EXPECT_FALSE(m.colours[static_cast<std::size_t>(k)].present);
    EXPECT_EQ(std::count(m.pixels.begin(), m.pixels.end(), k), 0);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
}

TEST_F(EditDialogsTest, ReducedHeatTransferWaitsForANormalInteriorSurfaceAndSetsUpItsColour)
{
    BitmapModel& m = TheEngine().model;
    const int k = FirstPresent();
    // c is edited in place, without undo, and CommandEnabled reads the current record. So the same
    // selected colour is first refused as a material, then accepted as a simple boundary with the
    // normal interior rule.
    ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
    c.type = MATERIAL;
    SelectColour(k);
    EXPECT_FALSE(CommandEnabled(ID_REDUCED_HEAT_TRANSFER));
    c.type = BC_SIMPL;
    c.rule = HI_NORML;
    c.temp = 20.0f;
    ASSERT_TRUE(CommandEnabled(ID_REDUCED_HEAT_TRANSFER));
    Script([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_RH_DIRECTION)); // leftwards by default
        // The group has four direction buttons; this picks the third, moving away from the
        // leftward default.
        d.CheckRadioButton(IDC_RH_DIRECTION, IDC_RH_DIRECTION + 3, IDC_RH_DIRECTION + 2);
        d.ClickButton(IDOK);
    });
    Command(ID_REDUCED_HEAT_TRANSFER);
    // The reduced colour is the one numbered by parameters.crht. It takes the selected colour's
    // type and temperature with the rule switched to HI_REDUC.
    const ColourRecord& reduced = m.colours[TheEngine().parameters.crht];
    EXPECT_EQ(reduced.type, BC_SIMPL);
    EXPECT_EQ(reduced.rule, HI_REDUC);
    EXPECT_EQ(reduced.temp, 20.0f);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
}

TEST_F(EditDialogsTest, BitmapSizeMarginsPairUpAndTheBitmapGrows)
{
    const BitmapModel& m = TheEngine().model;
    Script([](CDialog& d) {
        // 56 columns of 5 mm give 0.28 m.
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH), "56");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_RIGHT), "0");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH_M), "0.28");
        // 0.3 m of 5 mm pixels: 60 columns, the four new ones on the right.
        d.SetDlgItemText(IDC_BS_WIDTH_M, "0.3");
        // Sending EN_KILLFOCUS through OnCmdMsg stands for leaving the field, which is when the
        // pixel and margin fields are recomputed from the metres.
        d.OnCmdMsg(IDC_BS_WIDTH_M, EN_KILLFOCUS, nullptr);
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH), "60");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_LEFT), "0");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_RIGHT), "4");
        // A left margin of -0.013 m rounds to -3 pixels.
        d.SetDlgItemText(IDC_BS_LEFT_M, "-0.013");
        d.OnCmdMsg(IDC_BS_LEFT_M, EN_KILLFOCUS, nullptr);
        // -0.013 / 0.005 = -2.6, which rounds to -3. The right margin grows to 7 so the width
        // stays 60 (56 - 3 + 7), and 7 pixels are 0.035 m.
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_LEFT), "-3");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_RIGHT), "7");
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_RIGHT_M), "0.035");
        // Typed without leaving the field: a top margin of 2 takes the bottom's 2.
        d.SetDlgItemText(IDC_BS_TOP, "2");
        d.ClickButton(IDOK);
    });
    Command(ID_SIZE);
    EXPECT_EQ(m.width, 60);
    EXPECT_EQ(m.height, 40);
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoPixels);
    // One Undo takes the whole resize back to the 56 columns.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m.width, 56);
}

// On a desktop of a decimal comma a size typed with a comma is never read as
// the number before the comma: leaving the field changes no size, and OK
// refuses it with the dialogs' message; typed with a point it is taken.
TEST_F(EditDialogsTest, BitmapSizeRefusesACommaOnADesktopOfADecimalComma)
{
    // DesktopLocale switches the desktop to German number formatting and is skipped where that
    // locale is not installed.
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH_M), "0.28");
        d.SetDlgItemText(IDC_BS_WIDTH_M, "0,3");
        d.OnCmdMsg(IDC_BS_WIDTH_M, EN_KILLFOCUS, nullptr);
        // "0,3" changes nothing on leaving the field: the width stays 56 rather than becoming 0.
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH), "56");
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_BS_WIDTH_M, "0.3");
        d.OnCmdMsg(IDC_BS_WIDTH_M, EN_KILLFOCUS, nullptr);
        EXPECT_EQ(d.GetDlgItemText(IDC_BS_WIDTH), "60");
        d.ClickButton(IDOK);
    });
    Command(ID_SIZE);
    EXPECT_EQ(TheEngine().model.width, 60);
    // Only the refused OK produced a message; the accepted "0.3" added none.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a number."});
}

// Only the fields the current choices use are enabled: the flanking
// elements with psi, the panels with Uf, an element's side and width with
// its check, the side's distance number with the side Distance.
TEST_F(EditDialogsTest, DerivedPropertiesEnableOnlyTheFieldsInUse)
{
    BitmapModel& m = TheEngine().model;
    // The report fields are set directly before the dialog opens, so it starts on psi checked, the
    // first element on side 2 (a border), the second element unchecked and no Uf.
    m.report.rpsi = 1, m.report.flk1 = 1, m.report.sid1 = 2, m.report.flk2 = 0, m.report.rufr = 0;
    Script([](CDialog& d) {
        const auto enabled = [&](UINT id) {
            // Enable states follow the checks only after UpdateDialogControls, so the helper runs
            // it before each query.
            d.UpdateDialogControls(&d, FALSE);
            return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
        };
        EXPECT_TRUE(enabled(IDC_DP_FLANK1));
        EXPECT_TRUE(enabled(IDC_DP_FLANK1_SIDE + 2));
        EXPECT_TRUE(enabled(IDC_DP_WIDTH_DIST));
        EXPECT_FALSE(enabled(IDC_DP_SIDE_DIST)) << "the side is a border";
        EXPECT_TRUE(enabled(IDC_DP_FLANK2));
        EXPECT_FALSE(enabled(IDC_DP_FLANK2_SIDE)) << "the element is not checked";
        EXPECT_FALSE(enabled(IDC_DP_PANEL1)) << "Uf is not asked for";
        EXPECT_FALSE(enabled(IDC_DP_UF_WIDTH));
        // Offset 4 in a side group is the Distance choice, which enables that side's distance
        // number.
        d.CheckRadioButton(IDC_DP_FLANK1_SIDE, IDC_DP_FLANK1_SIDE + 4, IDC_DP_FLANK1_SIDE + 4);
        EXPECT_TRUE(enabled(IDC_DP_SIDE_DIST));
        d.CheckDlgButton(IDC_DP_UF, 1);
        EXPECT_TRUE(enabled(IDC_DP_PANEL1));
        EXPECT_TRUE(enabled(IDC_DP_UF_WIDTH));
        d.CheckDlgButton(IDC_DP_PSI, 0);
        EXPECT_FALSE(enabled(IDC_DP_FLANK1));
        EXPECT_FALSE(enabled(IDC_DP_SIDE_DIST));
        d.ClickButton(IDCANCEL);
    });
    Command(ID_DERIVED_PROPERTIES);
}

TEST_F(EditDialogsTest, DerivedPropertiesOpenOnTheBordersThatGiveAUValue)
{
    // The wall's layers run from left to right: the top and bottom borders
    // cross them and give U; the left and right borders do not.
    BitmapModel& m = TheEngine().model;
    // sid1 0 and sid2 1 name the left and right borders, which do not cross the layers. The dialog
    // is expected to open on the top and bottom instead.
    m.report.sid1 = 0, m.report.sid2 = 1, m.report.sidp = 0, m.report.pan2 = 1, m.report.rufr = 1;
    Script([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_FLANK1_SIDE + 2));  // top
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_FLANK2_SIDE + 3));  // bottom
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_PANEL1_SIDE + 2));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_DP_PANEL2));          // two distances only
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_UF));
        d.SetDlgItemText(IDC_DP_WIDTH_DIST, "3");
        d.ClickButton(IDOK);
        // A width distance of 3 is refused because the wall has only two; 2 is then accepted.
        EXPECT_FALSE(d.IsEnded()); // the wall has two distances
        d.SetDlgItemText(IDC_DP_WIDTH_DIST, "2");
        d.CheckRadioButton(IDC_DP_FLANK2_SIDE, IDC_DP_FLANK2_SIDE + 4, IDC_DP_FLANK2_SIDE + 4);
        d.SetDlgItemText(IDC_DP_SIDE_DIST + 1, "2");
        d.ClickButton(IDOK);
    });
    Command(ID_DERIVED_PROPERTIES);
    EXPECT_EQ(m.report.sid1, 2);
    EXPECT_EQ(m.report.dis1, 2);
    EXPECT_EQ(m.report.sid2, 5);
    EXPECT_EQ(m.report.pan2, 0);
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoDerived);
    EXPECT_TRUE(Doc()->IsModified());
    // Undo reopens the dialog on the restored side.
    Script([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_FLANK2_SIDE + 3));
        d.ClickButton(IDCANCEL);
    });
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m.report.sid2, 1);

    // An enforced U value makes the left border available.
    m.report.sid1 = 0;
    // With an enforced U value (ulfc), the left border, offset 0, is offered for sid1 0.
    m.report.ulfc = 1.5f;
    Script([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DP_FLANK1_SIDE));
        d.ClickButton(IDCANCEL);
    });
    Command(ID_DERIVED_PROPERTIES);
}

TEST_F(EditDialogsTest, SettingsAndSplitZonesDefaultsReachTheParameterFileAtExit)
{
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_HARD_LAMBDA, "0.35");
        d.ClickButton(IDOK);
    });
    Command(ID_HARD_MATERIAL);
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_EN_PANEL, "210");
        d.ClickButton(IDOK);
    });
    Command(ID_EN10077_SETTINGS);
    SelectColour(FirstPresent());
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_SZ_SMALL_AREA, "7");
        // Set As Default ends the dialog itself, and the value reaches session.split.szpc.
        d.ClickButton(IDC_DRALO_SET_AS_DEFAULT);
        EXPECT_TRUE(d.IsEnded());
    });
    Command(ID_SPLIT_ZONES);
    EXPECT_EQ(TheEngine().session.split.szpc, 7);
    // The parameter file is written at exit, so it is read only after ExitProgram.
    ExitProgram();
    const std::string prm = ReadBytes(m_programFolder + "/Dralo.prm");
    EXPECT_NE(prm.find("lahm=0.35"), std::string::npos) << prm;
    EXPECT_NE(prm.find("panl=210"), std::string::npos);
    EXPECT_NE(prm.find("szpc=7"), std::string::npos);
}

// The three choices of EN 10077 Settings each show one option, the stored
// one, and OK stores what was chosen.
TEST_F(EditDialogsTest, En10077SettingsShowsEachChoiceOnce)
{
    ProgramParameters& p = TheEngine().parameters;
    const struct {
        int ilef, inup, tcav;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
    for (const auto& c : cases) {
        p.ilef = c.ilef, p.inup = c.inup, p.tcav = c.tcav;
        Script([&](CDialog& d) {
            const std::pair<UINT, int> groups[] = {
                {IDC_EN_LEFT, c.ilef}, {IDC_EN_TOP, c.inup}, {IDC_EN_EQUIMAT, c.tcav}};
            for (auto [first, chosen] : groups) {
                EXPECT_EQ(d.IsDlgButtonChecked(first) != 0, chosen == 0) << first;
                EXPECT_EQ(d.IsDlgButtonChecked(first + 1) != 0, chosen == 1) << first;
            }
            // The other option of each group.
            for (auto [first, chosen] : groups) {
                // Each group is flipped to its other option, so OK has to store 1 minus each
                // starting value.
                d.CheckDlgButton(first + UINT(chosen), 0);
                d.CheckDlgButton(first + UINT(1 - chosen), 1);
            }
            d.ClickButton(IDOK);
        });
        Command(ID_EN10077_SETTINGS);
        EXPECT_EQ(p.ilef, 1 - c.ilef);
        EXPECT_EQ(p.inup, 1 - c.inup);
        EXPECT_EQ(p.tcav, 1 - c.tcav);
    }
}

TEST_F(EditDialogsTest, CancelledSettingsLeaveTheParameterFileAsItWas)
{
    const std::string before = ReadBytes(m_programFolder + "/Dralo.prm");
    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_HARD_LAMBDA, "0.35");
        d.ClickButton(IDCANCEL);
    });
    Command(ID_HARD_MATERIAL);
    // Cancel leaves parametersChanged false, so exit writes the parameter file back byte for byte
    // as it was.
    EXPECT_FALSE(TheEngine().parametersChanged);
    ExitProgram();
    EXPECT_EQ(ReadBytes(m_programFolder + "/Dralo.prm"), before);
}

} // namespace
} // namespace dralo::test
