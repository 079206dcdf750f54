// Every item of every menu, toolbar and accelerator table of Dralo's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
#include "common/testing/CommandWalk.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/model/files/BmpFiles.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

namespace dralo::test {
namespace {

using common::testing::CommandBars;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

// 20 x 10 pixels of colour 0 with the outline of a rectangle in colour 1: a
// line drawing of two colours.
void WriteLineDrawing(const std::string& path)
{
    BitmapModel b;
    AllocatePixels(b, 20, 10, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (((x == 2 || x == 17) && y >= 2 && y <= 7) || ((y == 2 || y == 7) && x >= 2 && x <= 17))
                b.pixels[static_cast<std::size_t>(x + 20 * y)] = 1;
    const std::uint8_t rgb[2][3] = {{255, 255, 255}, {0, 0, 0}};
    for (int c = 0; c < 2; ++c) {
        b.colours[static_cast<std::size_t>(c)].red = rgb[c][0];
        b.colours[static_cast<std::size_t>(c)].green = rgb[c][1];
        b.colours[static_cast<std::size_t>(c)].blue = rgb[c][2];
    }
    ASSERT_TRUE(WriteModelBmp(b, path));
}

// The graphic output's picture zoomed by the wheel at its centre: Pan, Zoom
// Out, Zoom Total and Previous View need a view other than the total one.
// The window zooms on every second wheel message.
void ZoomPicture(CGraphicOutputDlg& dlg)
{
    const CRect pane = dlg.PicturePaneRect();
    CPoint screen((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
    dlg.Pane().ClientToScreen(&screen);
    dlg.PaneMouseWheel(120, screen);
    dlg.PaneMouseWheel(120, screen);
}

class MenuCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartWithWall();
    }
};

TEST_F(MenuCommandsTest, EveryCommandHasAHandlerThatCanRun)
{
    const CommandBars main{"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}};
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}};
    CMainFrame& frame = *Main();
    // The bitmap zoomed in at its centre: Pan, Zoom Out, Zoom Total and
    // Previous View need a view other than the total one.
    const auto zoomedIn = [](CBitmapView& view) {
        CRect client;
        view.GetClientRect(&client);
        const CPoint centre((client.left + client.right) / 2, (client.top + client.bottom) / 2);
        view.SetTool(BitmapTool::ZoomIn);
        view.OnLButtonDown(0, centre);
        view.OnLButtonUp(0, centre);
    };
    // The present colours listed, the first one's row copied and the focus
    // on the second: Paste Row, and the colour commands of the Edit menu,
    // which act on the present colour the focused table shows.
    const auto rowCopied = [&frame](CThermView& view) {
        frame.ExecuteCommand(ID_LIST_PRESENT);
        // The table takes the keyboard focus (which a window the test
        // activates need not get): the bitmap highlights its colour.
        static_cast<CWnd&>(view).OnSetFocus(nullptr);
        view.SetGridFocus(1, 1);
        frame.ExecuteCommand(ID_COPY_ROW);
        view.SetGridFocus(2, 1);
    };
    // Then the focus on each further present colour in turn: Set Reduced
    // Heat Transfer, say, needs a surface colour of the normal rule.
    std::vector<std::function<void(CThermView&)>> colourRows = {rowCopied};
    for (int row = 3; row <= 8; ++row)
        colourRows.push_back([row](CThermView& view) {
            if (row < view.GetGrid()->GetRowCount())
                view.SetGridFocus(row, 1);
        });
    // The picture zoomed by the wheel at its centre, then filled otherwise
    // (the fill shown is disabled).
    const auto pictureZoomed = ZoomPicture;
    const std::vector<common::testing::SurveyedWindow> windows = {
        {"Bitmap", &main, OpenViewByCommand<CBitmapView>(frame, ID_BITMAP, {[](CBitmapView&) {}, zoomedIn})},
        {"Measures", &main, OpenViewByCommand<CMeasureView>(frame, ID_MEASURES)},
        {"Colours", &main, OpenViewByCommand<CThermView>(frame, ID_COLOURS, colourRows)},
        {"Graphic Report Definition", &main, OpenViewByCommand<CGrepView>(frame, ID_GRAPHIC_REPORT)},
        {"Borderline BCs", &main, OpenViewByCommand<CBorderView>(frame, ID_BORDERLINE_BCS)},
        {"Distances", &main, OpenViewByCommand<CDistView>(frame, ID_DISTANCES)},
        {"Border U Values", &main, OpenViewByCommand<CUvalView>(frame, ID_BORDER_U_VALUES)},
        {"Graphic output", &graphic,
         OpenModalByCommand<CGraphicOutputDlg>(frame, ID_GRAPHIC_OUTPUT,
                                               {[](CGraphicOutputDlg&) {}, pictureZoomed,
                                                Given<CGraphicOutputDlg>(ID_GRAPHIC_FILL_MATERIALS)})},
        // Copy needs a selection; the page shown is disabled, so each page
        // that has data is shown in turn.
        {"Text output", &text,
         OpenModalByCommand<CTextOutputDlg>(frame, ID_TEXT_OUTPUT,
                                            {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll),
                                             Given<CTextOutputDlg>(ID_TEXT_RESULTS),
                                             Given<CTextOutputDlg>(ID_TEXT_INPUT_DATA)})},
    };
    const std::vector<common::testing::SurveyState> states = {
        {"without results", [] {}},
        {"with results", [this] { Command(ID_CALC_SYSTEM); }},
        // The language in force is disabled: another one is chosen.
        {"another language", [] { TheEngine().parameters.lang = 1; }},
        // Undo needs an edit, Redo an edit undone; an edit marks the results
        // out of date, so it comes last. Undo shows the Title dialog again,
        // closed here.
        {"title edited",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                 d.SetDlgItemText(1018, "Edited title");
                 d.ClickButton(IDOK);
             });
             Command(ID_TITLE);
         }},
        {"title edit undone",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDCANCEL); });
             Command(ID_EDIT_UNDO);
         }},
        // A line drawing of a cavity opened: Fill Line Drawing needs exactly
        // two colours present; Cavity Emissivities needs the Colours table's
        // focus on a present EQUIMAT colour with a surface rule, here colour
        // 1, on the second row of the present colours.
        {"a line drawing of a cavity opened",
         [this] {
             WriteLineDrawing(m_work + "/cavity.bmp");
             WriteBytes(m_work + "/cavity.drl", "titl=A cavity drawn in lines\nbmpf=cavity\npixs=0.005\n"
                                                "colr=1\nname=Cavity\ntype=1\nrule=1\n");
             platform::TestHook::Get().PushFileDialogAnswer({m_work + "/cavity.drl"});
             Command(ID_FILE_OPEN);
             ASSERT_NE(Doc(), nullptr);
             ASSERT_EQ(TheEngine().model.colours[1].type, EQUIMAT);
         }},
        // Calc Zones needs a present colour whose zones are not counted, as
        // a pixel edit leaves them.
        {"zone counts cleared",
         [] {
             for (ColourRecord& c : TheEngine().model.colours)
                 c.zoneCount = 0;
         }},
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    // Every item has a handler and is enabled in some state above: both
    // lists of exceptions are empty.
    ExpectSurveyLists(survey, {}, {});
}

// Every command of the output windows' menus, toolbars and keys, given to
// each window over the calculated wall: none crashes or hangs; every dialog
// one opens is confirmed with what it shows, every file dialog on its
// proposal, and printing goes to a PDF file. The program then quits through
// File > Exit.
TEST_F(MenuCommandsTest, EveryOutputWindowCommandRunsOnAModelWithResults)
{
    using common::testing::WalkModalWindowCommands;
    Command(ID_CALC_SYSTEM);
    platform::TestHook::Get().ClearMessages();
    const auto answers = common::testing::ConfirmingAnswers(m_work + "/printed.pdf");
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}};
    const auto walked = WalkModalWindowCommands<CGraphicOutputDlg>(*Main(), ID_GRAPHIC_OUTPUT, graphic,
                                                                   answers, {ZoomPicture});
    // Copy needs a selection.
    const auto walkedText = WalkModalWindowCommands<CTextOutputDlg>(
        *Main(), ID_TEXT_OUTPUT, text, answers, {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll)});
    // Every command was given, and none said anything.
    EXPECT_EQ(walked.neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(walkedText.neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    QuitThroughFileExit();
}

} // namespace
} // namespace dralo::test
