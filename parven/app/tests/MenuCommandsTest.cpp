// Every item of every menu, toolbar and accelerator table of Parven's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
#include "common/testing/CommandWalk.h"
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/app/MaterView.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/TextOutputDlg.h"
#include "parven/graphics/output/GraphicOutputDlg.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/ParvenIds.h"
#include "resources/parven/TextOutputIds.h"

namespace parven::test {
namespace {

using common::testing::CommandBars;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

// Outside air, a brick wall 10 cm thick and 1 m square, and inside air 5 cm
// thick over the lower half of the wall: a parallelepiped given by its base
// corner and the ends of its three edges. The grid of 100 x 101 x 100 cells
// (1 010 000) runs 1 cm beyond the wall's edge along y.
std::string LargeParallelepipedModel()
{
    std::string text = "titl=Brick wall with air on its lower half\n"
                       "scal=0.01\nreso=0.01\n"
                       "colr=2\ncnam=Brick\nlamb=0.9\n"
                       "colr=10\nctyp=1\ncnam=Inside\ntemp=20\nhglo=7.7\n"
                       "colr=11\nctyp=1\ncnam=Outside\ntemp=0\nhglo=25\n"
                       "nblk=3\n"
                       "blok=0\nbclr=11\nbsol=0\nbtyp=0\nbshp=0\n"
                       "bpnt=0 -5 0 0\nbpnt=7 0 100 100\n"
                       "blok=1\nbclr=2\nbsol=0\nbtyp=0\nbshp=0\n"
                       "bpnt=0 0 0 0\nbpnt=7 10 100 100\n"
                       "blok=2\nbclr=10\nbsol=0\nbtyp=1\nbshp=0\n"
                       "bpnt=0 10 0 0\nbpnt=1 15 0 0\nbpnt=2 10 100 0\nbpnt=3 10 0 50\n"
                       "vwpt=30 30\nx0gr=-5\n";
    const auto axis = [&text](char name, int cells, const char* width) {
        text += std::string("n") + name + "wi=" + std::to_string(cells) + "\n";
        for (int i = 0; i < cells; ++i)
            text += std::string(1, name) + "wid=" + width + "\n";
    };
    axis('x', 100, "0.2");
    axis('y', 101, "1");
    axis('z', 100, "1");
    return text;
}

class MenuCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
    }
};

TEST_F(MenuCommandsTest, EveryCommandHasAHandlerThatCanRun)
{
    const CommandBars main{"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}};
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    CMainFrame& frame = *Main();
    const auto command = [](UINT id) {
        return [id](CGraphicOutputDlg& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    };
    const auto onMain = [&frame](UINT id) { return [&frame, id](auto&) { frame.ExecuteCommand(id); }; };
    // The 3D view zoomed in at its centre (Zoom Out, Zoom Total and Previous
    // View need a view other than the total one), then showing blocks and
    // materials (the stage and the colouring shown are disabled).
    const auto zoomedIn = [](CGraphView& view) {
        view.m_drag.current = CPoint(view.m_cx / 2, view.m_cy / 2);
        view.ZoomIn();
    };
    const std::vector<common::testing::SurveyedWindow> windows = {
        {"3D view", &main,
         OpenViewByCommand<CGraphView>(frame, ID_IMAGE,
                                       {[](CGraphView&) {}, zoomedIn, onMain(ID_SHOW_BLOCKS),
                                        onMain(ID_SHOW_MATERIALS), onMain(ID_SHOW_FIT)})},
        {"Grid", &main, OpenViewByCommand<CGridView>(frame, ID_GRID)},
        {"Grid Coordinates", &main, OpenViewByCommand<CCoordView>(frame, ID_GRID_COORDINATES)},
        // Move Selection To needs a selected block and the focus below it.
        {"Blocks", &main, OpenViewByCommand<CBlockView>(frame, ID_BLOCKS, {[](CBlockView& view) {
                                                            TheEngine().model.blocks[0].selected = 1;
                                                            view.SetGridFocus(
                                                                view.GetGrid()->GetRowCount() - 1, 2);
                                                        }})},
        {"Block Points", &main, OpenViewByCommand<CBpntView>(frame, ID_BLOCK_POINTS)},
        // The list mode in force is disabled: each of the others is chosen.
        {"Colours", &main,
         OpenViewByCommand<CColorView>(
             frame, ID_COLOURS, {onMain(ID_LIST_ALL), onMain(ID_LIST_DEFINED), onMain(ID_LIST_PRESENT)})},
        {"Borderface BCs", &main, OpenViewByCommand<CBorderView>(frame, ID_BORDER_BCS)},
        {"Material BCs", &main, OpenViewByCommand<CMaterView>(frame, ID_MATERIAL_BCS)},
        {"Clip Object", &main, OpenViewByCommand<CClipView>(frame, ID_CLIP_OBJECT)},
        {"Clip Colours", &main, OpenViewByCommand<CClipColorView>(frame, ID_CLIP_COLOURS)},
        {"Areas", &main, OpenViewByCommand<CAreaView>(frame, ID_AREAS)},
        {"U Values", &main, OpenViewByCommand<CUView>(frame, ID_U_VALUES)},
        {"Graphic output", &graphic,
         OpenModalByCommand<CGraphicOutputDlg>(
             frame, ID_GRAPHIC_OUTPUT,
             {command(ID_GRAPHIC_PERSPECTIVE), command(ID_GRAPHIC_SECTION_XMIN),
              command(ID_GRAPHIC_SHOW_BLOCKS), command(ID_GRAPHIC_SHOW_FIT)})},
        // Copy needs a selection; the page shown is disabled, so each page
        // that has data is shown in turn.
        {"Text output", &text,
         OpenModalByCommand<CTextOutputDlg>(
             frame, ID_TEXT_OUTPUT,
             {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll), Given<CTextOutputDlg>(ID_TEXT_RESULTS),
              Given<CTextOutputDlg>(ID_TEXT_VIEW_FACTORS), Given<CTextOutputDlg>(ID_TEXT_INPUT_DATA)})},
    };
    const std::vector<common::testing::SurveyState> states = {
        {"without results", [] {}},
        {"with results", [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM)); }},
        // The language in force is disabled: another one is chosen.
        {"another language", [] { TheEngine().parameters.lang = 1; }},
        // Clip Off and the sections of the clip object need a clip box
        // smaller than the grid.
        {"clipped", [] { TheEngine().model.clipHi[0] = TheEngine().model.clipHi[0] - 1; }},
        // Undo needs an edit, Redo an edit undone (an edit marks the results
        // out of date, so it comes last).
        {"title edited",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                 d.SetDlgItemText(IDC_TITLE_TEXT, "Edited title");
                 d.ClickButton(IDOK);
             });
             ASSERT_TRUE(Main()->ExecuteCommand(ID_TITLE));
         }},
        {"title edit undone", [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO)); }},
        // The View Factors page needs radiating colours: the cavity example
        // (a free-air cavity beside a glass pane) is opened and calculated.
        {"cavity example opened",
         [this] {
             platform::TestHook::Get().PushFileDialogAnswer(
                 {CopyExampleTo("cavity.pvn", m_work + "/cavity.pvn")});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
         }},
        {"cavity example calculated", [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM)); }},
        // A wall whose inside air is a parallelepiped of half the wall's
        // height, opened and its grid filled: the fill has void cells above
        // the air and beyond the wall's edge, which Convert Void to Blocks
        // needs; the Block Points table shows the block the Blocks table's
        // focus is on, the last one, a solid block of another form than a
        // box, which Make Box needs; the grid shows over a million cells
        // filled, the large model that Pick Coordinates needs.
        {"a large wall with a parallelepiped and void cells filled",
         [this] {
             const std::string path = m_work + "/parallelepiped.pvn";
             WriteBytes(path, LargeParallelepipedModel());
             platform::TestHook::Get().PushFileDialogAnswer({path});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
             ASSERT_EQ(TheEngine().model.blocks[2].form, PARALLELEPIPED);
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
             ASSERT_EQ(TheEngine().mesh.fillStage, 2) << ::testing::PrintToString(Messages());
         }},
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    // Every item has a handler and is enabled in some state above: both
    // lists of exceptions are empty.
    ExpectSurveyLists(survey, {}, {});
}

// Every command of the output windows' menus, toolbars and keys, given to
// each window over a calculated model (the cavity example, with its View
// Factors page): none crashes or hangs; every dialog one opens is confirmed
// with what it shows, every file dialog on its proposal, and printing goes
// to a PDF file. The program then quits through File > Exit.
TEST_F(MenuCommandsTest, EveryOutputWindowCommandRunsOnAModelWithResults)
{
    using common::testing::WalkModalWindowCommands;
    platform::TestHook::Get().PushFileDialogAnswer({CopyExampleTo("cavity.pvn", m_work + "/cavity.pvn")});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    platform::TestHook::Get().ClearMessages();
    const auto answers = common::testing::ConfirmingAnswers(m_work + "/printed.pdf");
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    // Show Blocks is disabled while the blocks are shown, the perspective
    // while it is shown (the sections are the fitted grid's), Clip Off while
    // nothing is clipped.
    const auto fitted = Given<CGraphicOutputDlg>(ID_GRAPHIC_SHOW_FIT);
    const auto walked = WalkModalWindowCommands<CGraphicOutputDlg>(
        *Main(), ID_GRAPHIC_OUTPUT, graphic, answers,
        {fitted,
         [&fitted](CGraphicOutputDlg& dlg) {
             fitted(dlg);
             dlg.ExecuteCommand(ID_GRAPHIC_SECTION_XMIN);
         },
         [](CGraphicOutputDlg&) { TheEngine().model.clipHi[0] = TheEngine().model.clipHi[0] - 1; }});
    // Copy needs a selection, and the page shown is disabled.
    const auto walkedText = WalkModalWindowCommands<CTextOutputDlg>(
        *Main(), ID_TEXT_OUTPUT, text, answers,
        {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll), Given<CTextOutputDlg>(ID_TEXT_RESULTS)});
    // Every command was given, and none said anything.
    EXPECT_EQ(walked.neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(walkedText.neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    QuitThroughFileExit();
}

} // namespace
} // namespace parven::test
