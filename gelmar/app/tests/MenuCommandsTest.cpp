// Every item of every menu, toolbar and accelerator table of Gelmar's
// windows has a command handler somewhere on its window's route, and an
// update rule that enables it in some state the program reaches: the items
// that do not are listed here, each with its reason.
#include "AppFixture.h"
#include "common/testing/CommandSurvey.h"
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
using common::testing::ExpectedItem;
using common::testing::Given;
using common::testing::OpenModalByCommand;
using common::testing::OpenViewByCommand;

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
                                        }})},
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
    };
    const common::testing::CommandSurvey survey = SurveyCommands(windows, states);

    const std::vector<ExpectedItem> withoutHandler = {};
    ExpectSurveyList(survey.withoutHandler, withoutHandler, "items without a handler");
    // Handled, but enabled only in a state of the model that this test does
    // not set up yet.
    const std::vector<ExpectedItem> neverEnabled = {
        {"Main window", "Edit > Cavity Emissivities...",
         "enabled on a cavity colour (EQUIMAT with a surface rule) in the Colours table"},
        {"Main window", "Edit > Convert Void to Blocks...", "enabled when the model has void cells"},
        {"Main window", "Edit > Revolve 90°...", "enabled when exactly one axis has a single mesh"},
        {"Main window", "Calculation > Calc View Factors", "enabled when the model has radiating colours"},
        {"Main window", "Calculation > Calc Solar Fluxes", "enabled when the model has solar colours"},
        {"Graphic output", "View > Fill Absorbed Solar Fluxes",
         "enabled in the perspective when the model has solar colours"},
        {"Graphic output", "View > Shadow", "enabled in the perspective when the model has solar colours"},
        {"Text output", "View > Node BCs", "enabled with results when the model has a power node BC"},
        {"Text output", "View > Report Output", "enabled when a report file has been written"},
        {"Text output", "View > View Factors",
         "enabled when the model has radiating colours and their view factors are written"},
    };
    ExpectSurveyList(survey.neverEnabled, neverEnabled, "items never enabled");
}

} // namespace
} // namespace gelmar::test
