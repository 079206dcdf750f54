// Every item of every menu, toolbar and accelerator table of Novelk's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
#include "common/testing/CommandWalk.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BcViews.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipColorView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GrepView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/MinGridView.h"
#include "novelk/app/UView.h"
#include "novelk/graphics/GraphicOutputDlg.h"
#include "novelk/graphics/TextOutputDlg.h"
#include "novelk/graphics/core/PictureSettings.h"
#include "novelk/model/editing/TableCommands.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk::test {
namespace {

using common::testing::CommandBars;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

// The example's layered wall in two halves along y, the exterior only on the
// lower half (the upper corner cell is void), with a heater of 10 W (a node
// BC of the power type) in the brick.
constexpr const char* kHeatedWallModel = "titl=Layered wall with a heater and a void corner\n"
                                         "grun=0.001\n"
                                         "nxwi=11\nxwid=50\nxwid=15\nxwid=47.5\nxwid=47.5\nxwid=47.5\n"
                                         "xwid=47.5\nxwid=50\nxwid=50\nxwid=50\nxwid=50\nxwid=50\n"
                                         "nywi=2\nywid=500\nywid=500\nnzwi=1\nzwid=1000\n"
                                         "colr=2\ntype=0\nname=Brick\nlamb=0.9\n"
                                         "colr=3\ntype=0\nname=Insulation\nlamb=0.035\n"
                                         "colr=4\ntype=0\nname=Plaster\nlamb=0.57\n"
                                         "colr=10\ntype=1\nrule=1\nname=Interior\ntemp=20\nhglo=7.7\n"
                                         "colr=12\ntype=1\nrule=3\nname=Exterior\ntemp=0\nhglo=25\n"
                                         "nblk=6\n"
                                         "blok=0 10 0 1 0 2 0 1\n"
                                         "blok=1 4 1 2 0 2 0 1\n"
                                         "blok=2 2 2 6 0 2 0 1\n"
                                         "blok=3 3 6 8 0 2 0 1\n"
                                         "blok=4 2 8 10 0 2 0 1\n"
                                         "blok=5 12 10 11 0 1 0 1\n"
                                         "nnbc=1\nnbcd=0 4 1 0\nnbty=1\nnbpo=10\n";

class MenuCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    }
};

TEST_F(MenuCommandsTest, EveryCommandHasAHandlerThatCanRun)
{
    const UINT graphicMenu = IsTwoDimensional(TheEngine().model) ? IDR_GRAPHIC_OUTPUT_2D : IDR_GRAPHIC_OUTPUT;
    const CommandBars main{"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}};
    const CommandBars graphic{"Graphic output", {graphicMenu}, {graphicMenu}, {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    CMainFrame& frame = *Main();
    const auto command = [](UINT id) {
        return [id](CGraphicOutputDlg& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    };
    const auto onMain = [&frame](UINT id) { return [&frame, id](auto&) { frame.ExecuteCommand(id); }; };
    // The 3D view zoomed in at its centre (Pan, Zoom Out, Zoom Total and
    // Previous View need a view other than the total one), then showing
    // materials (Show Temperatures is disabled while it is the one shown).
    const auto zoomedIn = [](CGraphView& view) {
        view.m_drag.current = CPoint(view.m_cx / 2, view.m_cy / 2);
        view.ZoomIn();
    };
    // Temperature Profile is disabled while the profile line's two points
    // coincide: a line along the x axis.
    const auto profileLine = [](CGraphicOutputDlg& dlg) {
        dlg.ThePicture().profileLine.a = {0, 0, 0};
        dlg.ThePicture().profileLine.b = {TheEngine().model.axes[0].n, 0, 0};
    };
    const std::vector<common::testing::SurveyedWindow> windows = {
        {"3D view", &main,
         OpenViewByCommand<CGraphView>(frame, ID_IMAGE,
                                       {[](CGraphView&) {}, zoomedIn, onMain(ID_SHOW_MATERIALS)})},
        // Deselect All needs a selection.
        {"Grid", &main,
         OpenViewByCommand<CGridView>(frame, ID_GRID, {[](CGridView&) {}, onMain(ID_GRID_SELECT_ALL)})},
        {"Minimum Grid", &main, OpenViewByCommand<CMinGridView>(frame, ID_MIN_GRID)},
        {"Coordinates", &main, OpenViewByCommand<CCoordView>(frame, ID_COORDINATES)},
        // The list mode in force is disabled: each of the others is chosen;
        // Move Selection To needs a selected block and the focus below it.
        {"Blocks", &main,
         OpenViewByCommand<CBlockView>(frame, ID_BLOCKS,
                                       {onMain(ID_BLOCKS_LIST_SAME), onMain(ID_BLOCKS_LIST_ALL),
                                        [](CBlockView& view) {
                                            TheEngine().model.blocks[0].flags = kBlockSelected;
                                            view.SetGridFocus(view.GetGrid()->GetRowCount() - 1, 2);
                                        }})},
        // Paste Row needs a row copied and the focus on another; Cavity
        // Emissivities a cavity colour focused: an EQUIMAT colour with a
        // surface rule (the first one; the cavity example has one).
        {"Colours", &main,
         OpenViewByCommand<CColorView>(frame, ID_COLOURS,
                                       {onMain(ID_COLOURS_LIST_ALL), onMain(ID_COLOURS_LIST_DEFINED),
                                        onMain(ID_COLOURS_LIST_PRESENT),
                                        [&frame](CColorView& view) {
                                            view.SetGridFocus(1, 1);
                                            frame.ExecuteCommand(ID_COPY_ROW);
                                            view.SetGridFocus(2, 1);
                                        },
                                        [](CColorView& view) {
                                            const auto& colours = TheEngine().model.colours;
                                            for (int c = 0; c < kColourCount; ++c) {
                                                const ColourRecord& r = colours[static_cast<std::size_t>(c)];
                                                if (r.inUse && r.type == EQUIMAT && r.rule > 0) {
                                                    view.GoToCell(c, 1);
                                                    return;
                                                }
                                            }
                                        }})},
        {"Node BCs", &main, OpenViewByCommand<CNodeView>(frame, ID_NODE_BCS)},
        {"Borderface BCs", &main, OpenViewByCommand<CBorderView>(frame, ID_BORDER_BCS)},
        {"Material BCs", &main, OpenViewByCommand<CMaterView>(frame, ID_MATERIAL_BCS)},
        {"Clip Object", &main, OpenViewByCommand<CClipView>(frame, ID_CLIP_OBJECT)},
        {"Clip Colours", &main, OpenViewByCommand<CClipColorView>(frame, ID_CLIP_COLOURS)},
        {"Areas", &main, OpenViewByCommand<CAreaView>(frame, ID_AREAS)},
        {"U Values", &main, OpenViewByCommand<CUView>(frame, ID_U_VALUES)},
        {"Graphic Report Definition", &main, OpenViewByCommand<CGrepView>(frame, ID_REPORT_DEFINITION)},
        {"Graphic output", &graphic,
         OpenModalByCommand<CGraphicOutputDlg>(
             frame, ID_GRAPHIC_OUTPUT,
             {command(ID_GRAPHIC_PERSPECTIVE), command(ID_GRAPHIC_SECTION_XMIN), profileLine})},
        // Copy needs a selection; the page shown is disabled, so each page
        // that has data is shown in turn.
        {"Text output", &text,
         OpenModalByCommand<CTextOutputDlg>(
             frame, ID_TEXT_OUTPUT,
             {Given<CTextOutputDlg>(TextOutputWindowIds().selectAll), Given<CTextOutputDlg>(ID_TEXT_RESULTS),
              Given<CTextOutputDlg>(ID_TEXT_NODE_BCS), Given<CTextOutputDlg>(ID_TEXT_VIEW_FACTORS),
              Given<CTextOutputDlg>(ID_TEXT_INPUT_DATA)})},
    };
    const std::vector<common::testing::SurveyState> states = {
        {"without results", [] {}},
        {"with results", [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM)); }},
        // The language in force is disabled: another one is chosen.
        {"another language", [] { TheEngine().parameters.lang = 1; }},
        // Reduce to Clip needs a clip box smaller than the grid.
        {"clipped",
         [] { TheEngine().model.clipHi[0] = static_cast<std::uint16_t>(TheEngine().model.clipHi[0] - 1); }},
        // Undo needs an edit, Redo an edit undone (an edit marks the results
        // out of date, so it comes last).
        {"title edited",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) {
                 d.SetDlgItemText(1018, "Edited title");
                 d.ClickButton(IDOK);
             });
             ASSERT_TRUE(Main()->ExecuteCommand(ID_TITLE));
         }},
        // Undo of a title edit shows the Title dialog again with the title
        // it gives back.
        {"title edit undone",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDCANCEL); });
             ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
         }},
        // Calc View Factors and the View Factors page need radiating colours:
        // the cavity wall example (a free-air cavity) is opened and
        // calculated.
        {"cavity example opened",
         [this] {
             platform::TestHook::Get().PushFileDialogAnswer({CopyExample("cavity3d.nvk", "cavity3d.nvk")});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
         }},
        {"cavity example calculated", [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM)); }},
        // Convert Void to Blocks needs void cells: a layered wall whose
        // exterior covers only the lower half of its edge is opened.
        {"a wall with a void corner opened",
         [this] {
             const std::string path = ScratchFolder() + "/work/heated.nvk";
             WriteBytes(path, kHeatedWallModel);
             platform::TestHook::Get().PushFileDialogAnswer({path});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
             ASSERT_EQ(TheEngine().model.dataFilePath, path);
         }},
        // The text output's Node BCs page needs results of a model with a
        // node BC of the power type: the same wall's heater.
        {"the wall with a heater calculated",
         [this] {
             ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
             ASSERT_TRUE(TheEngine().run.resultsLoaded) << ::testing::PrintToString(Messages());
         }},
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    // Every item has a handler and is enabled in some state above: both
    // lists of exceptions are empty.
    ExpectSurveyLists(survey, {}, {});
}

// Every command of the output windows' menus, toolbars and keys, given to
// each window over a calculated model: the graphic output's menus of a 2D
// model (the wall with a heater, whose Node BCs page the text output has)
// and of a 3D one (the cavity wall, with its View Factors page), each in the
// X/Y/Z and the R/C/L numbering, and the text output of both. None crashes or
// hangs; every dialog one opens is confirmed with what it shows, every file
// dialog on its proposal, and printing goes to a PDF file. The program then
// quits through File > Exit.
TEST_F(MenuCommandsTest, EveryOutputWindowCommandRunsOnAModelWithResults)
{
    using common::testing::CommandWalk;
    using common::testing::WalkModalWindowCommands;
    const auto answers = common::testing::ConfirmingAnswers(m_work + "/printed.pdf");
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    // Perspective is disabled while it is shown, Clip Off while nothing is
    // clipped; Copy needs a selection.
    const std::vector<std::function<void(CGraphicOutputDlg&)>> graphicStates = {
        Given<CGraphicOutputDlg>(ID_GRAPHIC_SECTION_XMIN), [](CGraphicOutputDlg&) {
            TheEngine().model.clipHi[0] = static_cast<std::uint16_t>(TheEngine().model.clipHi[0] - 1);
        }};
    const std::vector<std::function<void(CTextOutputDlg&)>> textStates = {
        Given<CTextOutputDlg>(TextOutputWindowIds().selectAll)};
    std::vector<CommandWalk> graphicWalks, textWalks;
    std::vector<std::string> said; // the messages of the walks
    // The model opened and calculated, its graphic output walked with the
    // menu of each numbering (X/Y/Z, then R/C/L).
    const auto walkModel = [&](const std::string& path, bool flat, const std::string& kind, UINT menu,
                               UINT rclMenu) {
        platform::TestHook::Get().PushFileDialogAnswer({path});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
        ASSERT_EQ(IsTwoDimensional(TheEngine().model), flat);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(TheEngine().run.resultsLoaded) << ::testing::PrintToString(Messages());
        const std::size_t before = Messages().size();
        for (const UINT m : {menu, rclMenu}) {
            TheEngine().model.rcl = m == rclMenu;
            const CommandBars graphic{"Graphic output, " + kind + (m == rclMenu ? ", R/C/L" : ""),
                                      {m},
                                      {m},
                                      {IDR_GRAPHIC_OUTPUT_ACCEL}};
            graphicWalks.push_back(
                WalkModalWindowCommands(*Main(), ID_GRAPHIC_OUTPUT, graphic, answers, graphicStates));
        }
        TheEngine().model.rcl = 0;
        textWalks.push_back(WalkModalWindowCommands(*Main(), ID_TEXT_OUTPUT, text, answers, textStates));
        const std::vector<std::string> shown = Messages();
        said.insert(said.end(), shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
    };
    const std::string heated = ScratchFolder() + "/work/heated.nvk";
    WriteBytes(heated, kHeatedWallModel);
    walkModel(heated, true, "2D", IDR_GRAPHIC_OUTPUT_2D, IDR_GRAPHIC_OUTPUT_2D_RCL);
    walkModel(CopyExample("cavity3d.nvk", "cavity3d.nvk"), false, "3D", IDR_GRAPHIC_OUTPUT,
              IDR_GRAPHIC_OUTPUT_RCL);
    // Every command was given (the text output's Node BCs page with the
    // heater, its View Factors page with the cavity), and none said anything.
    for (const CommandWalk& w : graphicWalks)
        EXPECT_EQ(w.neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(textWalks.at(0).neverEnabled, std::vector<std::string>{"View > View Factors"});
    EXPECT_EQ(textWalks.at(1).neverEnabled, std::vector<std::string>{"View > Node BCs"});
    EXPECT_EQ(said, std::vector<std::string>{});
    QuitThroughFileExit();
}

} // namespace
} // namespace novelk::test
