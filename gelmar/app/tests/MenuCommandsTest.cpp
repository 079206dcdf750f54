// Every item of every menu, toolbar and accelerator table of Gelmar's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
#include "common/testing/CommandWalk.h"
#include "gelmar/app/BlockView.h"
#include "gelmar/app/BorderView.h"
#include "gelmar/app/ClipViews.h"
#include "gelmar/app/ColorView.h"
#include "gelmar/app/ControlView.h"
#include "gelmar/app/CoordView.h"
#include "gelmar/app/FuncView.h"
#include "gelmar/app/GridView.h"
#include "gelmar/app/MaterView.h"
#include "gelmar/app/MinGridView.h"
#include "gelmar/app/NodeView.h"
#include "gelmar/app/OutputViews.h"
#include "gelmar/app/SunObstView.h"
#include "gelmar/app/VentView.h"
#include "gelmar/graphics/FuncGraphView.h"
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/BlockEdits.h"
#include "gelmar/model/functions/FunctionServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/tests/CalcModel.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar::test {
namespace {

using common::testing::CommandBars;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

// Colours: 1 a wall, 2 a cavity of EQUIMAT with a surface rule, 3 the
// outside (a solar BC_SIMPL), 4 a room that radiates (BC_NOSKY); the corner
// x3 y1 is left void.
constexpr const char* kFeaturesModel = "titl=A cavity, a solar colour and void cells\n"
                                       "nxwi=4\nxwid=0.1\nxwid=0.1\nxwid=0.1\nxwid=0.1\n"
                                       "nywi=2\nywid=0.5\nywid=0.5\n"
                                       "nzwi=1\nzwid=1\n"
                                       "colr=1\ntype=0\nname=Wall\nlamb=0.5\n"
                                       "colr=2\ntype=5\nname=Cavity\nrule=1\nlamb=0.1\n"
                                       "colr=3\ntype=1\nname=Outside\ntemp=0\nhglo=25\nsolz=1\n"
                                       "colr=4\ntype=4\nname=Room\n"
                                       "nblk=4\n"
                                       "blok=0 3 0 1 0 2 0 1\n"
                                       "blok=1 1 1 2 0 2 0 1\n"
                                       "blok=2 2 2 3 0 2 0 1\n"
                                       "blok=3 4 3 4 0 1 0 1\n";

// An air cavity of 0.1 m between two walls (a BC_FREE air colour), with a
// heater of 10 W (a node BC of the power type) inside the first wall and a
// report of that node BC's power, run for half an hour in steps of ten
// minutes.
constexpr const char* kHeatedCavityModel =
    "titl=A heated cavity\n"
    "calc=1800\nstep=600\nsave=1 1\n"
    "nxwi=6\nxwid=0.05\nxwid=0.05\nxwid=0.05\nxwid=0.1\nxwid=0.05\nxwid=0.05\n"
    "nywi=1\nywid=1\nnzwi=1\nzwid=1\n"
    "colr=0\ntype=1\nname=Hot\ntemp=20\nhglo=8\n"
    "colr=1\ntype=0\nname=Wall1\nlamb=1\nro  =1000\nc   =1000\nepsi=0.9\n"
    "colr=2\ntype=0\nname=Wall2\nlamb=1\nro  =1000\nc   =1000\nepsi=0.9\n"
    "colr=3\ntype=2\nname=Air\nhcon=3\n"
    "colr=4\ntype=1\nname=Cold\ntemp=0\nhglo=25\n"
    "nblk=5\n"
    "blok=0 0 0 1 0 1 0 1\n"
    "blok=1 1 1 3 0 1 0 1\n"
    "blok=2 3 3 4 0 1 0 1\n"
    "blok=3 2 4 5 0 1 0 1\n"
    "blok=4 4 5 6 0 1 0 1\n"
    "nnbc=1\nnbcd=0 2 0 0\nnbty=1\nnbpo=10\n"
    "nrpt=1\nrept=0 2 1 1 8 2\n";

class MenuCommandsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    }
};

TEST_F(MenuCommandsTest, EveryCommandHasAHandlerThatCanRun)
{
    const CommandBars main{"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}};
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    CMainFrame& frame = *Main();
    const auto section = [](UINT id) {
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
    // Cavity Emissivities acts on the focused colour when it is a cavity
    // colour: an EQUIMAT colour with a surface rule (the first one listed).
    const auto cavityColourFocused = [](CColorView& view) {
        const auto& colours = TheEngine().model.colours;
        for (int c = 0; c < kColourCount; ++c) {
            const ColourRecord& r = colours[static_cast<std::size_t>(c)];
            if (r.inUse && r.type == EQUIMAT && r.rule > 0) {
                view.GoToCell(c, 1);
                return;
            }
        }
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
                                       {onMain(ID_BLOCKS_LIST_SAME_COLOUR), onMain(ID_BLOCKS_LIST_ALL),
                                        [](CBlockView& view) {
                                            TheEngine().model.blocks[0].flags = kBlockSelected;
                                            view.SetGridFocus(view.GetGrid()->GetRowCount() - 1, 2);
                                        }})},
        // Paste Row needs a row copied and the focus on another.
        {"Colours", &main,
         OpenViewByCommand<CColorView>(frame, ID_COLOURS,
                                       {onMain(ID_COLOURS_LIST_ALL), onMain(ID_COLOURS_LIST_DEFINED),
                                        onMain(ID_COLOURS_LIST_PRESENT),
                                        [&frame](CColorView& view) {
                                            view.SetGridFocus(1, 1);
                                            frame.ExecuteCommand(ID_COPY_ROW);
                                            view.SetGridFocus(2, 1);
                                        },
                                        cavityColourFocused})},
        {"Node BCs", &main, OpenViewByCommand<CNodeView>(frame, ID_NODE_BCS)},
        {"Borderface BCs", &main, OpenViewByCommand<CBorderView>(frame, ID_BORDER_BCS)},
        {"Material BCs", &main, OpenViewByCommand<CMaterView>(frame, ID_MATERIAL_BCS)},
        {"Ventilation Flows", &main, OpenViewByCommand<CVentView>(frame, ID_VENTILATION_FLOWS)},
        {"Functions", &main, OpenViewByCommand<CFuncView>(frame, ID_FUNCTIONS)},
        {"Function graph", &main, OpenViewByCommand<CFuncGraphView>(frame, ID_FUNCTIONS)},
        {"Controls", &main, OpenViewByCommand<CControlView>(frame, ID_CONTROLS)},
        {"Sun Obstacles", &main, OpenViewByCommand<CSunObstView>(frame, ID_SUN_OBSTACLES)},
        {"Clip Object", &main, OpenViewByCommand<CClipView>(frame, ID_CLIP_OBJECT)},
        {"Clip Colours", &main, OpenViewByCommand<CClipColorView>(frame, ID_CLIP_COLOURS)},
        {"Output Nodes", &main, OpenViewByCommand<COutNodeView>(frame, ID_OUTPUT_NODES)},
        {"Output Blocks", &main, OpenViewByCommand<COutBlockView>(frame, ID_OUTPUT_BLOCKS)},
        {"Report Definition", &main, OpenViewByCommand<CReportView>(frame, ID_REPORT_DEFINITION)},
        {"Graphic output", &graphic,
         OpenModalByCommand<CGraphicOutputDlg>(
             frame, ID_GRAPHIC_OUTPUT,
             {section(ID_GRAPHIC_PERSPECTIVE), section(ID_GRAPHIC_SECTION_XMIN), profileLine})},
        // Copy needs a selection; the page shown is disabled, so each page
        // that has data is shown in turn.
        {"Text output", &text,
         OpenModalByCommand<CTextOutputDlg>(
             frame, ID_TEXT_OUTPUT,
             {Given<CTextOutputDlg>(ID_TEXT_SELECT_ALL), Given<CTextOutputDlg>(ID_TEXT_RESULTS),
              Given<CTextOutputDlg>(ID_TEXT_NODE_BCS), Given<CTextOutputDlg>(ID_TEXT_VIEW_FACTORS),
              Given<CTextOutputDlg>(ID_TEXT_REPORT_OUTPUT), Given<CTextOutputDlg>(ID_TEXT_INPUT_DATA)})},
    };
    const auto editTitle = [] {
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(1018, "Edited title");
            d.ClickButton(IDOK);
        });
    };
    const std::vector<common::testing::SurveyState> states = {
        {"without results", [] {}},
        {"with results",
         [this] {
             TheEngine().model.calcDuration = 1800;
             TheEngine().model.timeStep = 600;
             TheEngine().model.saveResults = 1;
             TheEngine().model.saveFrequency = 1;
             ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
         }},
        // The language in force is disabled: another one is chosen.
        {"another language", [] { TheEngine().parameters.lang = 1; }},
        // Clip Off and Reduce to Clip need a clip box smaller than the grid.
        {"clipped", [] { TheEngine().model.clipHi[0] = TheEngine().model.clipHi[0] - 1; }},
        // X Scale and Y Scale need a function to draw: a constant one.
        {"a function defined",
         [] {
             Engine& e = TheEngine();
             AppendFunction(e.model, "T01", 1, {20});
             LoadFunctionForDisplay(e.model, e.run.functions, e.host, e.model.functions.count - 1u);
         }},
        // Undo needs an edit, Redo an edit undone; an edit marks the results
        // out of date, so it comes last. Undo shows the Title dialog again,
        // closed here.
        {"title edited",
         [this, editTitle] {
             editTitle();
             ASSERT_TRUE(Main()->ExecuteCommand(ID_TITLE));
         }},
        {"title edit undone",
         [this] {
             platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDCANCEL); });
             ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
         }},
        // A model of the features that the example lacks, opened: Revolve 90°
        // needs exactly one axis of a single mesh (z here); Convert Void to
        // Blocks needs void cells (the corner x3 y1 has no block); Cavity
        // Emissivities an EQUIMAT colour with a surface rule; Calc View
        // Factors a radiating colour (BC_NOSKY); Calc Solar Fluxes, and in
        // the graphic output's perspective Fill Absorbed Solar Fluxes and
        // Shadow, a solar colour (a BC_SIMPL with solz=1).
        {"a model with a cavity, a solar colour and void cells opened",
         [this] {
             const std::string path = ScratchFolder() + "/work/features.glm";
             WriteFile(path, kFeaturesModel);
             platform::TestHook::Get().PushFileDialogAnswer({path});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
             ASSERT_EQ(TheEngine().model.dataFilePath, path);
         }},
        // A transient run of a radiating cavity with a power node BC and a
        // report item: the text output's Node BCs page needs results and a
        // power node BC, Report Output the report file the run writes beside
        // the model, View Factors radiating colours and the view factor file
        // that Calc System writes before the run.
        {"a cavity with a heater and a report calculated",
         [this] {
             const std::string path = ScratchFolder() + "/work/heated.glm";
             WriteFile(path, kHeatedCavityModel);
             platform::TestHook::Get().PushFileDialogAnswer({path});
             ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
             ASSERT_EQ(TheEngine().model.dataFilePath, path);
             ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
             ASSERT_TRUE(TheEngine().run.solutionValid) << ::testing::PrintToString(Messages());
         }},
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    // Every item has a handler and is enabled in some state above: both
    // lists of exceptions are empty.
    ExpectSurveyLists(survey, {}, {});
}

// Every command of the output windows' menus, toolbars and keys, given to
// each window over a calculated model (the heated cavity, with its view
// factors, node BC and report), the graphic output's R/C/L menu too: none
// crashes or hangs; every dialog one opens is confirmed with what it shows,
// every file dialog on its proposal, and printing goes to a PDF file. The
// program then quits through File > Exit.
TEST_F(MenuCommandsTest, EveryOutputWindowCommandRunsOnAModelWithResults)
{
    // The cavity's cold side in the sun: the solar fills and the shadow.
    std::string model = kHeatedCavityModel;
    model.insert(model.find("nblk="), "colr=4\nsolz=1\n");
    const std::string path = ScratchFolder() + "/work/heated.glm";
    WriteFile(path, model);
    platform::TestHook::Get().PushFileDialogAnswer({path});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    // Constant global and diffuse radiation.
    AppendFunction(TheEngine().model, "G01", 1, {300});
    AppendFunction(TheEngine().model, "D01", 1, {100});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.solutionValid) << ::testing::PrintToString(Messages());
    platform::TestHook::Get().ClearMessages();
    const auto answers = common::testing::ConfirmingAnswers(m_work + "/printed.pdf");
    const CommandBars graphic{
        "Graphic output", {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT}, {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars graphicRcl{"Graphic output, R/C/L",
                                 {IDR_GRAPHIC_OUTPUT_RCL},
                                 {IDR_GRAPHIC_OUTPUT_RCL},
                                 {IDR_GRAPHIC_OUTPUT_ACCEL}};
    const CommandBars text{"Text output", {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT}, {IDR_TEXT_OUTPUT_ACCEL}};
    using common::testing::WalkModalWindowCommands;
    // Perspective is disabled while it is shown, Clip Off while nothing is
    // clipped.
    const std::vector<std::function<void(CGraphicOutputDlg&)>> graphicStates = {
        Given<CGraphicOutputDlg>(ID_GRAPHIC_SECTION_XMIN),
        [](CGraphicOutputDlg&) { TheEngine().model.clipHi[0] = TheEngine().model.clipHi[0] - 1; }};
    const auto walked = WalkModalWindowCommands<CGraphicOutputDlg>(*Main(), ID_GRAPHIC_OUTPUT, graphic,
                                                                   answers, graphicStates);
    TheEngine().model.rcl = 1;
    const auto walkedRcl = WalkModalWindowCommands<CGraphicOutputDlg>(*Main(), ID_GRAPHIC_OUTPUT, graphicRcl,
                                                                      answers, graphicStates);
    TheEngine().model.rcl = 0;
    // Copy needs a selection.
    const auto walkedText = WalkModalWindowCommands<CTextOutputDlg>(
        *Main(), ID_TEXT_OUTPUT, text, answers, {Given<CTextOutputDlg>(ID_TEXT_SELECT_ALL)});
    // Every command was given, and none said anything.
    for (const auto* w : {&walked, &walkedRcl, &walkedText})
        EXPECT_EQ(w->neverEnabled, std::vector<std::string>{});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    QuitThroughFileExit();
}

} // namespace
} // namespace gelmar::test
