// The graphic output window in the running program on the example wall and
// corner: the menus of a two-dimensional grid, the enable and check table of
// the commands without and with results, in the perspective and in a
// section, the fills that a projection cannot show, the profile line's
// preset and index names, the 3D view's camera lent to the perspective, the
// status bar's read-out, pictures drawn, Esc stopping one (the window
// staying) or closing the window, also right after a menu.
#include "novelk/graphics/GraphicOutputDlg.h"

#include "common/kernels/picture/SectionView.h"
#include "common/testing/OutputDialogChecks.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgRanges.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/tests/AppFixture.h"
#include "novelk/graphics/TextOutputDlg.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/files/ParameterFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/NovelkIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// Novelk's row of the checks every program's graphic output passes.
class GraphicOutputDialogsTest : public GraphicOutputTest {
  protected:
    common::testing::OutputDialogsProgram Program()
    {
        auto open = [this](const std::function<void(CGraphicOutputDlg&)>& script) { Open(script); };
        auto p = common::testing::ProgramWindow<CGraphicOutputDlg>(
            open, {ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_LINE_STYLES, IDC_IMAGE_SIZE_PNG},
            LineStylesLayout());
        Engine& e = TheEngine();
        p.folder = std::filesystem::path(e.model.dataFilePath).parent_path().string() + "/";
        p.writeParameterFile =
            common::testing::ParameterFileWriter(&WriteParameterFile, &e.parameters, kParameterFileName);
        p.parametersChanged = [this] { return m_app->settingsChanged; };
        p.newModel = common::testing::NewModelDroppingChanges(
            [this] { return Doc()->IsModified() != FALSE; }, [this] { Main()->ExecuteCommand(ID_FILE_NEW); });
        p.gridLine = [&e] {
            const LineStyles& l = e.model.output.lines;
            return std::make_pair(static_cast<COLORREF>(l.grid), static_cast<int>(l.gridWidth));
        };
        p.heatFluxRange = ID_GRAPHIC_HEAT_FLUX_RANGE;
        p.heatFluxMinimum = IDC_HEAT_FLUX_MIN;
        p.modified = [this] { return Doc()->IsModified() != FALSE; };
        return p;
    }
};

TEST_F(GraphicOutputDialogsTest, SaveAsAfterBmpInImageSizeWritesTheNextFreeFigure)
{
    Begin("corner.nvk", true);
    common::testing::CheckSaveImageOffersTheImageSizesFormat(Program());
}

TEST_F(GraphicOutputDialogsTest, SaveAsWritesTheKindOfTheNameOrSaysWhyNot)
{
    Begin("corner.nvk", true);
    common::testing::CheckSaveImageWritesTheNamedKindOrSaysWhyNot(Program());
}

TEST_F(GraphicOutputDialogsTest, PrintToAFileThatCannotBeWrittenSaysSo)
{
    Begin("corner.nvk", true);
    auto p = Program();
    p.printImage = ID_GRAPHIC_PRINT;
    common::testing::CheckPrintToAFileSaysWhenItCannotBeWritten(p);
}

TEST_F(GraphicOutputDialogsTest, LineStylesSetAsDefaultIsWrittenAndKeptByANewModel)
{
    Begin("corner.nvk", false);
    common::testing::CheckLineStylesSetAsDefaultIsKept(Program(), ScratchFolder());
}

TEST_F(GraphicOutputDialogsTest, ARangeChangedInTheWindowMarksTheModel)
{
    Begin("corner.nvk", true);
    common::testing::CheckARangeChangeMarksTheModel(Program());
}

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
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SAVE_AS, true, -1},
                                {ID_GRAPHIC_PRINT, true, -1},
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
                                {ID_GRAPHIC_FILL_AREAS, true, 0},
                                {ID_GRAPHIC_NUMBERS, true, -1},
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
                                {ID_GRAPHIC_FILL_AREAS, false, 0},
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

TEST_F(GraphicOutputTest, ThePerspectiveUsesTheCameraOfThe3DViewAndGivesItBack)
{
    Begin("wall.nvk", false);
    CGraphView* view = TheWindows().graphView;
    ASSERT_NE(view, nullptr);
    const int cx = view->m_cx, cy = view->m_cy;
    const float angle = view->m_viewAngle;
    view->m_mouseMode = 4; // drawing voxels: the window rotates
    Open([&](CGraphicOutputDlg& dlg) {
        EXPECT_EQ(dlg.MouseMode(), 0);
        // The view's camera is sized to the picture pane ...
        EXPECT_EQ(view->m_cx, dlg.PicturePaneRect().Width());
        EXPECT_EQ(view->m_cy, dlg.PicturePaneRect().Height());
        // ... and zooms with the window's wheel.
        const CRect pane = dlg.PicturePaneRect();
        CPoint screen((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        dlg.Pane().ClientToScreen(&screen);
        dlg.PaneMouseWheel(120, screen);
        EXPECT_LT(view->m_viewAngle, angle);
        EXPECT_FALSE(view->m_totalView);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_ZOOM_TOTAL, true, -1}, {ID_GRAPHIC_PAN, true, 0}});
        Command(dlg, ID_GRAPHIC_PAN);
        EXPECT_TRUE(dlg.Refresh());
    });
    // Closed in the perspective: the view's size is back, the mouse mode
    // the window's.
    EXPECT_EQ(view->m_cx, cx);
    EXPECT_EQ(view->m_cy, cy);
    EXPECT_EQ(view->m_mouseMode, 2);
    EXPECT_LT(view->m_viewAngle, angle);
}

TEST_F(GraphicOutputTest, TheStatusBarReadsTheColourOrTheTemperatureUnderThePointer)
{
    Begin("wall.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) {
        const auto readout = [&] {
            const CRect pane = dlg.PicturePaneRect();
            dlg.Refresh();
            // A point in the brick, 140 mm along x, in the section Zmin.
            const kernels::SectionTransform& t = dlg.ThePicture().SectionTransform();
            const CPoint at = kernels::ProjectToSection(5, t, 140.0f, 500.0f, 0.0f);
            EXPECT_TRUE(pane.PtInRect(CPoint(at.x + pane.left, at.y + pane.top)));
            // The read-out follows a move, by the idle moment it brings.
            return common::testing::ReadoutAfterMove(dlg, at);
        };
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        Command(dlg, ID_GRAPHIC_FILL_MATERIALS);
        EXPECT_EQ(readout(), "Colour 2: Brick");
        // The Off fill reads nothing.
        Command(dlg, ID_GRAPHIC_FILL_OFF);
        EXPECT_EQ(readout(), "");
        // Temperatures: the series-resistance temperature at x = 160 mm.
        Command(dlg, ID_GRAPHIC_FILL_TEMPERATURES);
        const std::string text = readout();
        EXPECT_NE(text.find("\xC2\xB0"
                            "C"),
                  std::string::npos)
            << text;
        // Series resistances from the inside (20 °C, h 7.7) to x = 140 mm:
        // the surface, 15 mm of plaster and 75 mm of brick.
        const double q = 20.0 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0);
        const double expected = 20.0 - q * (1 / 7.7 + 0.015 / 0.57 + 0.075 / 0.9);
        EXPECT_NEAR(std::atof(text.c_str()), expected, 0.05) << text;
    });
}

TEST_F(GraphicOutputTest, SettingsDialogsUnderNovelksNumbersKeepWhatTheyEdit)
{
    Begin("corner.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) {
        // Heat Flow Increments: dialog 12005, its two increments only, which
        // are the heat-flux range's.
        std::string shown;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            shown = d.GetWindowText();
            EXPECT_EQ(d.GetDlgItem(common::IDC_RANGE_MIN), nullptr);
            d.SetDlgItemText(IDC_HEAT_FLOW_INC1, "2");
            d.SetDlgItemText(IDC_HEAT_FLOW_INC2, "10");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(common::IDC_SET_AS_DEFAULT_BUTTON, BN_CLICKED), 0);
        });
        Command(dlg, ID_GRAPHIC_HEAT_FLOW_INCREMENTS);
        EXPECT_EQ(shown, "Heat Flow Increments");
        EXPECT_EQ(dlg.ThePicture().settings.flux.inc, 2.0f);
        EXPECT_EQ(dlg.ThePicture().settings.flux.inc2, 10.0f);
        // Image Size with the format: BMP, kept as the default with the sizes.
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            shown = d.GetWindowText();
            d.SetDlgItemText(IDC_IMAGE_SIZE_WIDTH, "640");
            d.SetDlgItemText(IDC_IMAGE_SIZE_HEIGHT, "480");
            d.SetDlgItemText(IDC_IMAGE_SIZE_FONT, "14");
            d.CheckRadioButton(IDC_IMAGE_SIZE_PNG, IDC_IMAGE_SIZE_PNG + 1, IDC_IMAGE_SIZE_PNG + 1);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(common::IDC_SET_AS_DEFAULT_BUTTON, BN_CLICKED), 0);
        });
        Command(dlg, ID_GRAPHIC_IMAGE_SIZE);
        EXPECT_EQ(shown, "Image Size");
        // The profile line of the grid one cell thick along z: dialog 178
        // with its X, Y, Z ids, whose z radio and fields are off.
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            shown = d.GetWindowText();
            EXPECT_TRUE(d.GetDlgItem(IDC_PROFILE_LINE_DIRECTION)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_PROFILE_LINE_DIRECTION + 2)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(IDC_PROFILE_LINE_FROM + 2)->IsWindowEnabled());
            d.SetDlgItemText(IDC_PROFILE_LINE_TO, "3");
            d.ClickButton(IDOK);
        });
        Command(dlg, ID_GRAPHIC_PROFILE_LINE);
        EXPECT_EQ(shown, "Temperature Profile Line Definition");
        EXPECT_EQ(dlg.ThePicture().profileLine.b.i, 3);
    });
    const Engine& e = TheEngine();
    EXPECT_EQ(e.model.output.qin1, 2.0f);
    EXPECT_EQ(e.parameters.qin2, 10.0f);
    EXPECT_EQ(e.output.imgw, 640);
    EXPECT_EQ(e.output.imgt, 1);
    EXPECT_EQ(e.parameters.imgh, 480);
    EXPECT_EQ(e.parameters.imgf, 14);
    EXPECT_EQ(e.parameters.imgt, 1);
}

// Each settings dialog shows the model's values in Novelk's own fields, the
// unit labels beside them (the lengths' grid unit), and none of the other programs' fields; a value
// typed into a field reaches the model.
TEST_F(GraphicOutputTest, RangeAndZoomNumberDialogsUseNovelksControls)
{
    Begin("cavity3d.nvk", false);
    OutputSettings& o = TheEngine().model.output;
    o.tmin = -3.5f;
    o.tmax = 24.0f;
    o.tin1 = 0.5f;
    o.tin2 = 2.5f;
    o.tsin = 12.0f;
    o.qmin = 1.0f;
    o.qmax = 80.0f;
    o.qin1 = 4.0f;
    o.qin2 = 8.0f;
    const std::string unit = FormatGridUnitLabel(TheEngine().model.gridUnit);
    struct Field {
        UINT id;
        const float* value; // null: the field shows a number of the view
    };
    struct Case {
        const char* what;
        UINT section; // 0: in the perspective
        UINT command;
        std::vector<Field> fields;
        std::vector<UINT> units;
        // The field typed into, its text and the model value that takes it.
        UINT typed;
        const char* text;
        const float* takes;
    };
    const std::vector<Case> cases = {
        {"temperature range",
         0,
         ID_GRAPHIC_TEMPERATURE_RANGE,
         {{1094, &o.tmin}, {1095, &o.tmax}, {1096, &o.tin1}, {1097, &o.tin2}, {1264, &o.tsin}},
         {},
         1095,
         "30",
         &o.tmax},
        {"heat flux range",
         0,
         ID_GRAPHIC_HEAT_FLUX_RANGE,
         {{1088, &o.qmin}, {1089, &o.qmax}, {1091, &o.qin1}, {1093, &o.qin2}},
         {},
         1093,
         "12",
         &o.qin2},
        {"perspective numbers",
         0,
         ID_GRAPHIC_NUMBERS,
         {{1070, nullptr}, {1071, nullptr}, {1072, nullptr}, {1073, nullptr}, {1074, nullptr}, {1075, nullptr}},
         {1254, 1255, 1256},
         0,
         nullptr,
         nullptr},
        {"section numbers",
         ID_GRAPHIC_SECTION_XMIN + 4,
         ID_GRAPHIC_NUMBERS,
         {{1064, nullptr}, {1066, nullptr}, {1068, nullptr}, {1069, nullptr}},
         {1260, 1261, 1262, 1263},
         0,
         nullptr,
         nullptr},
        {"line styles",
         0,
         ID_GRAPHIC_LINE_STYLES,
         {{1109, nullptr}, {1116, nullptr}, {1110, nullptr}, {1111, nullptr}, {1266, nullptr}, {1118, nullptr},
          {1121, nullptr}},
         {},
         0,
         nullptr,
         nullptr},
        {"clip object",
         0,
         ID_GRAPHIC_CLIP_OBJECT,
         {{1082, nullptr}, {1083, nullptr}, {1084, nullptr}, {1085, nullptr}, {1086, nullptr}, {1087, nullptr}},
         {},
         0,
         nullptr,
         nullptr},
    };
    // The controls the shared dialogs have under the other programs' numbers.
    std::vector<UINT> others;
    for (UINT id = 1060; id <= 1087; ++id)
        if (id < 1069 || id > 1070)
            others.push_back(id);
    for (UINT id = 1130; id <= 1146; ++id)
        others.push_back(id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open([&](CGraphicOutputDlg& dlg) {
            if (c.section)
                Command(dlg, c.section);
            bool shown = false;
            platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
                shown = true;
                std::vector<UINT> own;
                for (const Field& f : c.fields) {
                    own.push_back(f.id);
                    CWnd* w = d.GetDlgItem(f.id);
                    ASSERT_NE(w, nullptr) << f.id;
                    const std::string text = d.GetDlgItemText(f.id);
                    EXPECT_FALSE(text.empty()) << f.id;
                    if (f.value)
                        EXPECT_FLOAT_EQ(std::stof(text), *f.value) << f.id;
                }
                // The seven colour buttons of Line Styles.
                if (c.command == ID_GRAPHIC_LINE_STYLES)
                    for (UINT id : {1107, 1114, 1108, 1112, 1265, 1117, 1120}) {
                        own.push_back(id);
                        EXPECT_NE(d.GetDlgItem(id), nullptr) << id;
                    }
                for (UINT id : c.units) {
                    own.push_back(id);
                    EXPECT_EQ(d.GetDlgItemText(id), unit) << id;
                }
                for (UINT id : others)
                    if (std::find(own.begin(), own.end(), id) == own.end())
                        EXPECT_EQ(d.GetDlgItem(id), nullptr) << id;
                if (c.typed)
                    d.SetDlgItemText(c.typed, c.text);
                d.ClickButton(IDOK);
            });
            Command(dlg, c.command);
            EXPECT_TRUE(shown);
        });
        if (c.takes)
            EXPECT_FLOAT_EQ(*c.takes, std::stof(c.text));
    }
}

// Esc during a drawing stops the picture only; the next Esc closes the
// window.
TEST_F(GraphicOutputTest, EscStopsADrawingOnlyAndTheNextEscCloses)
{
    Begin("wall.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) { common::testing::ExpectEscStopsADrawingThenCloses(dlg); });
}

// Left by Esc, a menu gives the keys back at once: one Esc then closes the
// graphic output, and the text output.
TEST_F(GraphicOutputTest, OneEscClosesTheOutputWindowsOnceAMenuIsLeft)
{
    Begin("wall.nvk", true);
    Open([&](CGraphicOutputDlg& dlg) { common::testing::ExpectOneEscClosesAfterAMenu(dlg, 1); });
    common::testing::ExpectOneEscClosesTheTextOutputAfterAMenu<CTextOutputDlg>(*Main(), ID_TEXT_OUTPUT, 1);
}

// ---- The checks every program's output windows pass ----

TEST_F(GraphicOutputTest, TheOutputWindowsOpenInsideTheScreenAndCloseByTheWindowManager)
{
    Begin("wall.nvk", true);
    common::testing::ExpectOutputWindowsInsideAndClosable<CGraphicOutputDlg, CTextOutputDlg>(
        *Main(), ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT, common::testing::EscEffect::Closes);
}

TEST_F(GraphicOutputTest, ThePerspectiveReadsTheColourUnderThePointerAndNothingOverTheBackground)
{
    Begin("wall.nvk", false);
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_FILL_MATERIALS);
        dlg.Refresh();
        // The brick's top face at x = 140 mm, seen from above.
        const CRect pane = dlg.PicturePaneRect();
        double px = 0, py = 0, depth = 0;
        dlg.ThePicture().Matrix().Project(140.0, 500.0, 1000.0, px, py, depth);
        const CPoint top(static_cast<int>(px) + pane.left, static_cast<int>(py) + pane.top);
        ASSERT_TRUE(pane.PtInRect(top));
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, top), "Colour 2: Brick");
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
        // The section Zmin's background beside the wall.
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        dlg.Refresh();
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
    });
}

TEST_F(GraphicOutputTest, EachMouseModeIsCheckedAloneAndItsDragDoesWhatItSays)
{
    Begin("wall.nvk", false);
    Open([&](CGraphicOutputDlg& dlg) {
        common::testing::ExpectMouseModesAndTheirDrags(
            dlg, {ID_GRAPHIC_ROTATE, ID_GRAPHIC_ZOOM_WINDOW, ID_GRAPHIC_PAN, ID_GRAPHIC_ZOOM_IN},
            ID_GRAPHIC_SECTION_XMIN + 4);
    });
}

} // namespace
} // namespace novelk::test
