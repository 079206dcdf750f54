// The graphic output window in the running program on the example wall and
// corner: the menus of a two-dimensional grid, the enable and check table of
// the commands without and with results, in the perspective and in a
// section, the fills that a projection cannot show, the profile line's
// preset and index names, pictures drawn and Esc stopping one while the
// window stays.
#include "novelk/graphics/GraphicOutputDlg.h"

#include "novelk/app/OpenWindows.h"
#include "novelk/app/tests/AppFixture.h"
#include "common/testing/WindowScripts.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>

namespace novelk::test {
namespace {

using common::testing::ExpectCommandRows;
using common::testing::WindowMenuItem;


class GraphicOutputTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    void Begin(const char* example, bool calculate)
    {
        ASSERT_TRUE(Start({CopyExample(example, example)}));
        TheWindows().graphicOutput = PictureMemory{};
        if (calculate) {
            ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
            ASSERT_TRUE(TheEngine().run.resultsLoaded);
        }
    }
    void Open(const std::function<void(CGraphicOutputDlg&)>& script)
    {
        bool ran = false;
        common::testing::PushWindowScript(script, IDCANCEL, &ran);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT));
        EXPECT_TRUE(ran);
    }
    static void Command(CGraphicOutputDlg& dlg, UINT id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

};

TEST_F(GraphicOutputTest, WithoutResultsTheResultCommandsAreDisabled)
{
    Begin("wall.nvk", false);
    TheWindows().graphicOutput.kept = true;
    TheWindows().graphicOutput.settings.fill = FillMode::Temperatures;
    TheWindows().graphicOutput.settings.isothermalLines = true;
    Open([&](CGraphicOutputDlg& dlg) {
        // One cell along y and z: the menu of a two-dimensional grid.
        ASSERT_NE(WindowMenuItem(dlg, ID_GRAPHIC_HEAT_FLOW_LINES), nullptr);
        EXPECT_EQ(WindowMenuItem(dlg, ID_GRAPHIC_ISOFLUX_LINES), nullptr);
        ASSERT_NE(WindowMenuItem(dlg, ID_GRAPHIC_HEAT_FLOW_INCREMENTS), nullptr);
        EXPECT_FALSE(WindowMenuItem(dlg, ID_GRAPHIC_FILL_TEMPERATURES)->isEnabled());
        // The fill and the isotherms the window kept fall back.
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Materials);
        EXPECT_FALSE(dlg.ThePicture().settings.isothermalLines);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SAVE_AS, false, -1},
                         {ID_GRAPHIC_PRINT, false, -1},
                         {ID_GRAPHIC_EXIT, true, -1},
                         {ID_GRAPHIC_ISOTHERMAL_LINES, false, 0},
                         {ID_GRAPHIC_HEAT_FLOW_LINES, false, 0},
                         {ID_GRAPHIC_FILL_TEMPERATURES, false, 0},
                         {ID_GRAPHIC_FILL_HEAT_FLOWS, false, 0},
                         {ID_GRAPHIC_FILL_MATERIALS, true, 1},
                         {ID_GRAPHIC_PROFILE, false, 0},
                         {ID_GRAPHIC_PROFILE_LINE, true, -1},
                         {ID_GRAPHIC_TEMPERATURE_RANGE, true, -1}});
        EXPECT_TRUE(dlg.Refresh());
    });
}

TEST_F(GraphicOutputTest, CommandTableInThePerspectiveAndInASection)
{
    Begin("wall.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) {
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PERSPECTIVE, false, 1},
                         {ID_GRAPHIC_SECTION_XMIN + 2, true, 0},
                         {ID_GRAPHIC_ROTATE, true, 1},
                         {ID_GRAPHIC_FILL_BCS, true, 0},
                         {ID_GRAPHIC_FILL_PATTERNS, false, 0},
                         {ID_GRAPHIC_FILL_TEMPERATURES, true, 0},
                         {ID_GRAPHIC_FILL_HEAT_FLOWS, true, 0},
                         {ID_GRAPHIC_HEAT_FLOW_LINES, true, 0},
                         {ID_GRAPHIC_ISOTHERMAL_LINES, true, 0},
                         {ID_GRAPHIC_OBJECT_LINES, true, 1},
                         {ID_GRAPHIC_LEGEND, true, 1}});
        Command(dlg, ID_GRAPHIC_FILL_BCS);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::BCs);
        EXPECT_TRUE(dlg.Refresh());
        // A section cannot show the BCs: the fill goes off; the mouse zooms.
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 2);
        EXPECT_EQ(dlg.Projection(), 3);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Off);
        EXPECT_EQ(dlg.MouseMode(), 1);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PERSPECTIVE, true, 0},
                         {ID_GRAPHIC_SECTION_XMIN + 2, false, 1},
                         {ID_GRAPHIC_ROTATE, false, 0},
                         {ID_GRAPHIC_FILL_BCS, false, 0},
                         {ID_GRAPHIC_FILL_PATTERNS, true, 0},
                         {ID_GRAPHIC_ZOOM_TOTAL, false, -1},
                         {ID_GRAPHIC_NUMBERS, true, -1}});
        Command(dlg, ID_GRAPHIC_FILL_PATTERNS);
        Command(dlg, ID_GRAPHIC_ISOTHERMAL_LINES);
        Command(dlg, ID_GRAPHIC_HEAT_FLOW_LINES);
        EXPECT_TRUE(dlg.Refresh());
        // Back in the perspective the patterns become materials.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        EXPECT_EQ(dlg.Projection(), 0);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Materials);
        // The profile: defined, shown, and then everything else waits.
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PROFILE, false, 0}}); // no line yet
        dlg.ThePicture().profileLine = {{0, 0, 0}, {11, 0, 0}};
        Command(dlg, ID_GRAPHIC_PROFILE);
        EXPECT_TRUE(dlg.ThePicture().settings.profile);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PROFILE, true, 1},
                         {ID_GRAPHIC_FILL_MATERIALS, false, -1},
                         {ID_GRAPHIC_LEGEND, false, -1},
                         {ID_GRAPHIC_PROFILE_LINE, true, -1},
                         {ID_GRAPHIC_EXIT, true, -1}});
        EXPECT_TRUE(dlg.Refresh());
        // The legend pane is hidden while the profile shows.
        EXPECT_TRUE(dlg.LegendPaneRect().IsRectEmpty());
    });
    // The settings stay for the next opening.
    EXPECT_TRUE(TheWindows().graphicOutput.settings.profile);
}

TEST_F(GraphicOutputTest, LegendTakesFifteenPercentOfTheWidth)
{
    Begin("corner.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) {
        const CRect picture = dlg.PicturePaneRect(), legend = dlg.LegendPaneRect();
        const int width = picture.Width() + legend.Width();
        EXPECT_EQ(picture.Width(), width * 85 / 100);
        Command(dlg, ID_GRAPHIC_LEGEND);
        EXPECT_TRUE(dlg.LegendPaneRect().IsRectEmpty());
        EXPECT_EQ(dlg.PicturePaneRect().Width(), width);
        // Heat flows of the two-dimensional corner in the section Zmin.
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        Command(dlg, ID_GRAPHIC_FILL_HEAT_FLOWS);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Isofluxes);
        Command(dlg, ID_GRAPHIC_HEAT_FLOW_LINES);
        EXPECT_TRUE(dlg.Refresh());
    });
}

TEST_F(GraphicOutputTest, EscStopsAPictureAndTheWindowStays)
{
    Begin("wall.nvk", true);
    class EscPressedHost : public NullEngineHost {
        bool EscPressed() override { return true; }
    } esc;
    Open([&](CGraphicOutputDlg& dlg) {
        dlg.UseHost(esc);
        EXPECT_FALSE(dlg.Refresh());
        EXPECT_TRUE(dlg.StopFlag());
        dlg.OnCancel();
        EXPECT_FALSE(dlg.StopFlag());
        EXPECT_FALSE(dlg.IsEnded());
        dlg.UseHost(TheAppHost());
        EXPECT_TRUE(dlg.Refresh());
    });
}

} // namespace
} // namespace novelk::test
