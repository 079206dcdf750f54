// The graphic output window in the running program on the example wall
// (brick, insulation, concrete and plaster between 0 °C outside and 20 °C
// inside) after Calc System: the enable and check table of the commands,
// the fills a projection cannot show, the section read-out against the
// series-resistance temperature with the 3D view closed, Save As at the
// Image Size, the Fig names, a file that cannot be written, printing to
// PDF, the colour mode and the camera handed back to the 3D view, Clip
// Object on its own dialog, Image Size with the PNG or BMP choice, Line
// Styles under Parven's control numbers, Set As Default as control 1030 of
// every settings dialog and the grey scale of a two-colour printer; the fill
// stage and mouse mode shared with the 3D view, Esc (a drag, a drawing, after
// a menu), the isotherms over the perspective's fill; and on the example
// cavity wall a section through its glass pane.
#include "parven/graphics/output/GraphicOutputDlg.h"

#include "common/testing/OutputDialogChecks.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "parven/app/tests/AppFixture.h"
#include "parven/graphics/GraphView.h"
#include "parven/graphics/TextOutputDlg.h"
#include "parven/model/files/ParameterFile.h"
#include "platform/core/Folders.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/GraphicOutputLayouts.h"
#include "resources/parven/ParvenIds.h"

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

using common::testing::ExpectCommandRows;

// The wall's layers from outside (x = 0) inwards, metres and W/mK.
struct Layer {
    double from, to, lambda;
};
constexpr Layer kLayers[] = {{0.0, 0.10, 0.9}, {0.10, 0.22, 0.035}, {0.22, 0.37, 2.0}, {0.37, 0.385, 0.5}};

// The temperature at x metres inside the wall by the series resistances.
double SeriesTemperature(double x)
{
    double r = 1 / 25.0 + 1 / 7.7;
    for (const Layer& l : kLayers)
        r += (l.to - l.from) / l.lambda;
    const double q = 20 / r;
    double t = q / 25;
    for (const Layer& l : kLayers) {
        const double end = std::min(x, l.to);
        if (end > l.from)
            t += q * (end - l.from) / l.lambda;
    }
    return t;
}

class GraphicOutputTest : public AppFixture {
  protected:
    // The example opened and calculated.
    virtual std::string Example() const { return "wall.pvn"; }
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExampleTo(Example(), m_work + "/" + Example())}));
        for (int k = 0; k < 3; ++k)
            platform::TestHook::Get().PushDialogScript([](CDialog&) {});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(TheEngine().run.resultsPresent);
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

// The example cavity wall, with its glass pane (TRANSMAT), calculated.
class CavityOutputTest : public GraphicOutputTest {
  protected:
    std::string Example() const override { return "cavity.pvn"; }
};

// The last picture has triangles of the colour.
bool Shows(CGraphicOutputDlg& dlg, int colour)
{
    const std::vector<PictureTriangle>& t = dlg.ThePicture().Triangles();
    return std::any_of(t.begin(), t.end(), [colour](const PictureTriangle& p) { return p.colour == colour; });
}

TEST_F(GraphicOutputTest, CommandTableProjectionsAndTheFillHandedBack)
{
    EXPECT_EQ(TheWindows().graphView->colourMode, ColourMode::Temperatures);
    Open([&](CGraphicOutputDlg& dlg) {
        // Opened from temperatures: Fill Temperatures, on the fitted cells the
        // 3D view shows after the calculation.
        EXPECT_EQ(dlg.State().fill, kFillTemperatures);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SAVE_AS, true, -1},
                         {ID_GRAPHIC_PRINT, true, -1},
                         {ID_GRAPHIC_SHOW_BLOCKS, true, 0},
                         {ID_GRAPHIC_SHOW_GRID, true, 0},
                         {ID_GRAPHIC_SHOW_FIT, false, 1},
                         {ID_GRAPHIC_PERSPECTIVE, false, 1},
                         {ID_GRAPHIC_SECTION_XMIN + 2, true, 0},
                         {ID_GRAPHIC_ROTATE, true, 1},
                         {ID_GRAPHIC_PAN, false, 0},
                         {ID_GRAPHIC_ZOOM_WINDOW, true, 0},
                         {ID_GRAPHIC_ZOOM_OUT, false, -1},
                         {ID_GRAPHIC_ZOOM_TOTAL, false, -1},
                         {ID_GRAPHIC_PREVIOUS_VIEW, false, -1},
                         {ID_GRAPHIC_ISOTHERMAL_LINES, true, 0},
                         {ID_GRAPHIC_ISOFLUX_LINES, true, 0},
                         {ID_GRAPHIC_FILL_MATERIALS, true, 0},
                         {ID_GRAPHIC_FILL_PATTERNS, false, 0},
                         {ID_GRAPHIC_FILL_BCS, true, 0},
                         {ID_GRAPHIC_FILL_TEMPERATURES, true, 1},
                         {ID_GRAPHIC_FILL_ISOFLUXES, true, 0},
                         {ID_GRAPHIC_LEGEND, true, 1},
                         {ID_GRAPHIC_CLIP_OFF, false, 1}});
        EXPECT_TRUE(dlg.Refresh());
        EXPECT_FALSE(dlg.ThePicture().Triangles().empty());
        // The toolbar has an image of its size for each button.
        const platform::ToolBarTemplate* bar = platform::Resources::Get().FindToolBar(IDR_GRAPHIC_OUTPUT);
        ASSERT_NE(bar, nullptr);
        const QImage images(QString::fromStdString(platform::Resources::Get().FindBitmap(IDR_GRAPHIC_OUTPUT)));
        const auto buttons = std::count_if(bar->buttons.begin(), bar->buttons.end(),
                                           [](UINT id) { return id != ID_SEPARATOR; });
        EXPECT_EQ(images.width(), bar->buttonWidth * buttons);
        EXPECT_EQ(images.height(), bar->buttonHeight);
        // Zoom Numbers of the perspective: a view angle of 20 ends the total
        // view, so Pan, Zoom Out and Zoom Total come on.
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 2, "20");
            d.ClickButton(IDOK);
        });
        Command(dlg, ID_GRAPHIC_NUMBERS);
        EXPECT_FLOAT_EQ(dlg.State().camera.m_viewAngle, 20.0f);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PAN, true, 0}, {ID_GRAPHIC_ZOOM_OUT, true, -1}, {ID_GRAPHIC_ZOOM_TOTAL, true, -1}});
        Command(dlg, ID_GRAPHIC_ZOOM_TOTAL);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_ZOOM_TOTAL, false, -1}, {ID_GRAPHIC_PREVIOUS_VIEW, true, -1}});
        // The blocks' surface has no sections; back on the fitted grid, a
        // section turns Fill BCs off and zooms by window.
        Command(dlg, ID_GRAPHIC_SHOW_BLOCKS);
        EXPECT_EQ(TheEngine().mesh.fillStage, 1);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SHOW_BLOCKS, false, 1},
                         {ID_GRAPHIC_SHOW_GRID, true, 0},
                         {ID_GRAPHIC_SHOW_FIT, true, 0},
                         {ID_GRAPHIC_SECTION_XMIN + 2, false, 0}});
        EXPECT_TRUE(dlg.Refresh());
        Command(dlg, ID_GRAPHIC_SHOW_FIT);
        EXPECT_EQ(TheEngine().mesh.fillStage, 3);
        Command(dlg, ID_GRAPHIC_FILL_BCS);
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 2);
        EXPECT_EQ(dlg.Projection(), 3);
        EXPECT_EQ(dlg.State().fill, kFillOff);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_PERSPECTIVE, true, 0},
                         {ID_GRAPHIC_SECTION_XMIN + 2, false, 1},
                         {ID_GRAPHIC_ZOOM_WINDOW, true, 1},
                         {ID_GRAPHIC_ROTATE, false, 0},
                         {ID_GRAPHIC_FILL_PATTERNS, true, 0},
                         {ID_GRAPHIC_FILL_BCS, false, 0},
                         {ID_GRAPHIC_FILL_ISOFLUXES, false, 0},
                         {ID_GRAPHIC_ISOFLUX_LINES, false, 0},
                         {ID_GRAPHIC_ZOOM_TOTAL, false, -1},
                         {ID_GRAPHIC_PREVIOUS_VIEW, false, -1}});
        Command(dlg, ID_GRAPHIC_ZOOM_OUT);
        ExpectCommandRows(dlg, {{ID_GRAPHIC_ZOOM_TOTAL, true, -1}, {ID_GRAPHIC_PREVIOUS_VIEW, true, -1}});
        // Patterns in the section; the perspective turns them into materials.
        Command(dlg, ID_GRAPHIC_FILL_PATTERNS);
        EXPECT_TRUE(dlg.Refresh());
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        EXPECT_EQ(dlg.State().fill, kFillMaterials);
        Command(dlg, ID_GRAPHIC_FILL_ISOFLUXES);
    });
    // Closing with Fill Isofluxes leaves the 3D view in temperatures.
    EXPECT_EQ(TheWindows().graphView->colourMode, ColourMode::Temperatures);
    Open([&](CGraphicOutputDlg& dlg) { Command(dlg, ID_GRAPHIC_FILL_BCS); });
    EXPECT_EQ(TheWindows().graphView->colourMode, ColourMode::BoundaryConditions);
}

// The window shows the fill stage the 3D view shows and takes its mouse
// mode (a mode of the view alone, Drag Point, as Rotate); the view then
// shows the stage the window showed last, and takes the mouse mode back from
// a window left in the perspective, not from one left in a section. The
// colour read-out is the program's string 557, in the language in force.
TEST_F(GraphicOutputTest, TheFillStageAndTheMouseModeAreThe3DViews)
{
    CGraphView* view = TheWindows().graphView;
    ASSERT_EQ(TheEngine().mesh.fillStage, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_ZOOM_WINDOW));
    Open([&](CGraphicOutputDlg& dlg) {
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SHOW_FIT, false, 1},
                                {ID_GRAPHIC_SECTION_XMIN, true, 0},
                                {ID_GRAPHIC_ROTATE, true, 0},
                                {ID_GRAPHIC_ZOOM_WINDOW, true, 1}});
        Command(dlg, ID_GRAPHIC_SHOW_GRID);
        Command(dlg, ID_GRAPHIC_ZOOM_IN);
    });
    EXPECT_EQ(TheEngine().mesh.fillStage, 2);
    EXPECT_EQ(view->m_mouseMode, 3);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_DRAG_POINT));
    Open([&](CGraphicOutputDlg& dlg) {
        ExpectCommandRows(dlg, {{ID_GRAPHIC_SHOW_GRID, false, 1}, {ID_GRAPHIC_ROTATE, true, 1}});
        Command(dlg, ID_GRAPHIC_SECTION_XMIN);
    });
    EXPECT_EQ(view->m_mouseMode, 4);

    WriteBytes(m_work + "/colours.str", "557 \"Kleur %d: %s\"\n");
    ASSERT_TRUE(platform::Strings().LoadOverrideFile(m_work + "/colours.str"));
    Doc()->Picture().fill = kFillMaterials;
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        Command(dlg, ID_GRAPHIC_FILL_MATERIALS);
        ASSERT_TRUE(dlg.Refresh());
        const CRect pane = dlg.PicturePaneRect();
        const std::string text =
            common::testing::ReadoutAfterMove(dlg, CPoint((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2));
        EXPECT_EQ(text.rfind("Kleur ", 0), 0u) << text;
    });
}

TEST_F(GraphicOutputTest, TheSectionReadOutIsTheSeriesTemperatureWithoutThe3DView)
{
    CGraphView* view = TheWindows().graphView;
    TheWindows().graphView = nullptr; // the Image window closed
    Doc()->Picture().fill = kFillTemperatures;
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 2); // Ymin: u = x, v = -z
        Command(dlg, ID_GRAPHIC_ISOTHERMAL_LINES);
        ASSERT_TRUE(dlg.Refresh());
        const CRect pane = dlg.PicturePaneRect();
        const kernels::SectionTransform t = dlg.State().section.Transform(pane.Width(), pane.Height());
        // Model units are centimetres; points off the grid lines.
        for (double x : {4.3, 15.7, 29.1, 37.6}) {
            const CPoint p = kernels::ProjectToSection(3, t, x, 0.0, 47.3);
            std::string text;
            ASSERT_TRUE(dlg.ThePicture().ValueAt(p.x, p.y, false, 3, text)) << x;
            // At the pixel's own x (u = x), within the change over one pixel
            // (the corners are whole pixels too; the insulation is steep).
            const double pixelX = (p.x - t.x0 + 0.5) / t.scale;
            const double perPixel = std::fabs(SeriesTemperature((pixelX + 1 / t.scale) / 100) -
                                              SeriesTemperature(pixelX / 100));
            EXPECT_NEAR(std::stod(text), SeriesTemperature(pixelX / 100), perPixel + 0.005) << x << ": " << text;
        }
        // Perspective of the fitted cells without the view as well.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        EXPECT_TRUE(dlg.Refresh());
        EXPECT_FALSE(dlg.ThePicture().Triangles().empty());
    });
    TheWindows().graphView = view;
}

TEST_F(GraphicOutputTest, ThePerspectiveLooksThroughThe3DViewsCameraAndHandsItBack)
{
    CGraphView* view = TheWindows().graphView;
    ASSERT_NE(view, nullptr);
    view->m_viewAngle = 30, view->m_totalView = 0;
    view->m_focus[0] = 0.1f, view->m_focus[1] = 0.2f, view->m_focus[2] = 0.3f;
    const int cx = view->m_cx, cy = view->m_cy;
    float focus[3] = {};
    Open([&](CGraphicOutputDlg& dlg) {
        const kernels::ViewCamera& camera = dlg.State().camera;
        EXPECT_EQ(camera.m_viewAngle, 30.0f);
        EXPECT_EQ(camera.m_totalView, 0);
        EXPECT_EQ(camera.m_focus[1], 0.2f);
        // Parven's Zoom Numbers: the focus in the grid unit, a new angle.
        std::string unit;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            unit = d.GetDlgItemText(IDC_ZOOM_UNIT_FIRST);
            d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 2, "15");
            d.ClickButton(IDOK);
        });
        Command(dlg, ID_GRAPHIC_NUMBERS);
        EXPECT_FALSE(unit.empty());
        EXPECT_EQ(camera.m_viewAngle, 15.0f);
        // The right button zooms out in Zoom Window and Zoom In only.
        CWnd* pane = dlg.GetDlgItem(IDC_GRAPHIC_VIEW);
        ASSERT_NE(pane, nullptr);
        struct Case {
            UINT mode;
            float angle;
        };
        for (const Case& c : {Case{ID_GRAPHIC_ROTATE, 15}, Case{ID_GRAPHIC_ZOOM_WINDOW, 30},
                              Case{ID_GRAPHIC_PAN, 30}, Case{ID_GRAPHIC_ZOOM_IN, 60}}) {
            Command(dlg, c.mode);
            pane->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
            EXPECT_EQ(camera.m_viewAngle, c.angle) << c.mode;
        }
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            d.SetDlgItemText(IDC_ZOOM_NUMBER_FIRST + 2, "15");
            d.ClickButton(IDOK);
        });
        Command(dlg, ID_GRAPHIC_NUMBERS);
        std::copy(camera.m_focus, camera.m_focus + 3, focus);
    });
    // The view keeps the camera turned in the window, at its own size.
    EXPECT_EQ(view->m_viewAngle, 15.0f);
    EXPECT_EQ(view->m_totalView, 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(view->m_focus[k], focus[k]);
    EXPECT_EQ(view->m_cx, cx);
    EXPECT_EQ(view->m_cy, cy);
}

// Parven's row of the checks every program's graphic output passes.
class GraphicOutputDialogsTest : public GraphicOutputTest {
  protected:
    common::testing::OutputDialogsProgram Program()
    {
        auto open = [this](const std::function<void(CGraphicOutputDlg&)>& script) { Open(script); };
        auto p = common::testing::ProgramWindow<CGraphicOutputDlg>(
            open, {ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_LINE_STYLES, IDC_IMAGE_SIZE_PNG},
            LineStylesLayout());
        auto& e = TheEngine();
        p.folder = m_work + "/";
        p.writeParameterFile =
            common::testing::ParameterFileWriter(&WriteParameterFile, &e.parameters, "Parven.prm");
        p.parametersChanged = [&e] { return e.parametersChanged; };
        p.newModel = common::testing::NewModelDroppingChanges(
            [this] { return Doc()->IsModified() != FALSE; }, [this] { Main()->ExecuteCommand(ID_FILE_NEW); });
        p.gridLine = [&e] {
            return std::make_pair(static_cast<COLORREF>(e.model.lines.lcgr), e.model.lines.lwgr);
        };
        p.heatFluxRange = ID_GRAPHIC_HEAT_FLUX_RANGE;
        p.heatFluxMinimum = IDC_FLUX_MIN;
        p.modified = [this] { return Doc()->IsModified() != FALSE; };
        return p;
    }
};

TEST_F(GraphicOutputDialogsTest, SaveAsAfterBmpInImageSizeWritesTheNextFreeFigure)
{
    common::testing::CheckSaveImageOffersTheImageSizesFormat(Program());
}

TEST_F(GraphicOutputDialogsTest, SaveAsWritesTheKindOfTheNameOrSaysWhyNot)
{
    common::testing::CheckSaveImageWritesTheNamedKindOrSaysWhyNot(Program());
}

TEST_F(GraphicOutputDialogsTest, PrintToAFileThatCannotBeWrittenSaysSo)
{
    auto p = Program();
    p.printImage = ID_GRAPHIC_PRINT;
    common::testing::CheckPrintToAFileSaysWhenItCannotBeWritten(p);
}

TEST_F(GraphicOutputDialogsTest, LineStylesSetAsDefaultIsWrittenAndKeptByANewModel)
{
    common::testing::CheckLineStylesSetAsDefaultIsKept(Program(), ScratchFolder());
}

TEST_F(GraphicOutputDialogsTest, ARangeChangedInTheWindowMarksTheModel)
{
    common::testing::CheckARangeChangeMarksTheModel(Program());
}

TEST_F(GraphicOutputTest, SaveAsWritesTheImageSizePrintGivesOnePageAndFailuresAreSaid)
{
    TheEngine().output.imgw = 320;
    TheEngine().output.imgh = 240;
    Open([&](CGraphicOutputDlg& dlg) {
        const std::string first = dlg.DefaultImagePath();
        EXPECT_EQ(fs::path(first).filename().string(), "Fig001");
        EXPECT_EQ(fs::path(first).parent_path(), fs::path(m_work));
        platform::TestHook::Get().PushFileDialogAnswer({first + ".png"});
        Command(dlg, ID_GRAPHIC_SAVE_AS);
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(first + ".png")));
        EXPECT_EQ(image.width(), 320);
        EXPECT_EQ(image.height(), 240);
        // The legend's 15 % is white but for its swatches and labels; the
        // whole wall stands in the picture's 85 %, its corners white.
        EXPECT_EQ(QColor(image.pixel(319, 0)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::white));
        EXPECT_EQ(QColor(image.pixel(0, 239)), QColor(Qt::white));
        EXPECT_NE(QColor(image.pixel(136, 120)), QColor(Qt::white));
        EXPECT_EQ(fs::path(dlg.DefaultImagePath()).filename().string(), "Fig002");
        // A BMP at the same size.
        EXPECT_EQ(dlg.RenderToImageFile(m_work + "/picture.bmp", 320, 240),
                  common::CGraphicOutputShell::FileResult::Written);
        ASSERT_TRUE(image.load(QString::fromStdString(m_work + "/picture.bmp")));
        EXPECT_EQ(image.width(), 320);
        // A folder that does not exist.
        const std::string bad = m_work + "/missing/Fig.png";
        EXPECT_EQ(dlg.RenderToImageFile(bad, 100, 80), common::CGraphicOutputShell::FileResult::NotWritten);
        // Printing to a PDF, without the 3D view.
        CGraphView* view = TheWindows().graphView;
        TheWindows().graphView = nullptr;
        platform::TestHook::Get().PushPrintDialogAnswer(m_work + "/print.pdf");
        Command(dlg, ID_GRAPHIC_PRINT);
        TheWindows().graphView = view;
    });
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Failed to open file\n" + m_work + "/missing/Fig.png\nIts folder does not exist.");
    ASSERT_TRUE(fs::exists(m_work + "/print.pdf"));
    EXPECT_GT(fs::file_size(m_work + "/print.pdf"), 1000u);
}

// Clip Object opens the program's own dialog with the clip box in its six
// fields: a maximum equal to its minimum is refused, the dialog staying open.
TEST_F(GraphicOutputTest, ClipObjectAsksForTheBoxInItsOwnDialog)
{
    const int nx = TheEngine().model.axes[0].n;
    ASSERT_GT(nx, 1);
    bool asked = false;
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            asked = true;
            EXPECT_EQ(d.GetWindowText(), "Clip Object");
            EXPECT_EQ(d.GetDlgItemText(IDC_CLIP_OBJECT_FIRST), "0");
            EXPECT_EQ(d.GetDlgItemText(IDC_CLIP_OBJECT_FIRST + 1), std::to_string(nx));
            platform::TestHook::Get().ClearMessages();
            d.SetDlgItemText(IDC_CLIP_OBJECT_FIRST + 1, "0");
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(Messages().size(), 1u);
            d.SetDlgItemText(IDC_CLIP_OBJECT_FIRST + 1, "1");
            d.ClickButton(IDOK);
            EXPECT_TRUE(d.IsEnded());
        });
        Command(dlg, ID_GRAPHIC_CLIP_OBJECT);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(TheEngine().model.clipLo[0], 0);
    EXPECT_EQ(TheEngine().model.clipHi[0], 1);
}

// OK takes the format for the session; Set As Default also as the
// program's default.
TEST_F(GraphicOutputTest, ImageSizeOffersPngOrBmp)
{
    struct Case {
        UINT button;
        int session, stored;
    };
    const Case cases[] = {{IDOK, 1, 0}, {IDC_OUTPUT_SET_AS_DEFAULT, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TheEngine().output.imgt = 0;
        TheEngine().parameters.imgt = 0;
        Open([&](CGraphicOutputDlg& dlg) {
            platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText(), "Image Size");
                EXPECT_TRUE(d.IsDlgButtonChecked(IDC_IMAGE_SIZE_PNG));
                EXPECT_FALSE(d.IsDlgButtonChecked(IDC_IMAGE_SIZE_PNG + 1));
                d.ClickButton(IDC_IMAGE_SIZE_PNG + 1);
                d.ClickButton(c.button);
                EXPECT_TRUE(d.IsEnded());
            });
            Command(dlg, ID_GRAPHIC_IMAGE_SIZE);
        });
        EXPECT_EQ(TheEngine().output.imgt, c.session);
        EXPECT_EQ(TheEngine().parameters.imgt, c.stored);
    }
}

// Line Styles carries Parven's own colour buttons and width fields (none of
// the shared numbers 1130 .. 1146): each field opens with its line's width
// and OK stores what it holds into that line.
TEST_F(GraphicOutputTest, LineStylesHasParvensControlNumbers)
{
    struct Line {
        UINT colour, width;
        std::int32_t LineStyles::*stored;
    };
    const Line lines[] = {
        {1106, 1108, &LineStyles::lwob}, {1112, 1113, &LineStyles::lwgr}, {1107, 1109, &LineStyles::lwt1},
        {1111, 1110, &LineStyles::lwt2}, {1208, 1209, &LineStyles::lwts}, {1114, 1115, &LineStyles::lwq1},
        {1116, 1117, &LineStyles::lwq2},
    };
    LineStyles& model = TheEngine().model.lines;
    for (std::size_t k = 0; k < std::size(lines); ++k)
        model.*lines[k].stored = static_cast<std::int32_t>(k + 1);
    bool asked = false;
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            asked = true;
            EXPECT_EQ(d.GetWindowText(), "Line Styles");
            for (UINT shared = 1130; shared <= 1146; ++shared)
                EXPECT_EQ(d.GetDlgItem(shared), nullptr) << shared;
            for (std::size_t k = 0; k < std::size(lines); ++k) {
                SCOPED_TRACE(lines[k].width);
                EXPECT_NE(d.GetDlgItem(lines[k].colour), nullptr);
                EXPECT_EQ(d.GetDlgItemText(lines[k].width), std::to_string(k + 1));
                d.SetDlgItemText(lines[k].width, std::to_string(20 + k));
            }
            d.ClickButton(IDOK);
            EXPECT_TRUE(d.IsEnded());
        });
        Command(dlg, ID_GRAPHIC_LINE_STYLES);
    });
    ASSERT_TRUE(asked);
    for (std::size_t k = 0; k < std::size(lines); ++k)
        EXPECT_EQ(model.*lines[k].stored, static_cast<std::int32_t>(20 + k)) << lines[k].width;
}

// Each settings dialog of the window has Set As Default as control 1030
// (and no control 1019): it ends the dialog and marks the parameter file.
TEST_F(GraphicOutputTest, SetAsDefaultIsControl1030InEachSettingsDialog)
{
    for (const UINT command : {ID_GRAPHIC_TEMPERATURE_RANGE, ID_GRAPHIC_HEAT_FLUX_RANGE, ID_GRAPHIC_LINE_STYLES,
                               ID_GRAPHIC_IMAGE_SIZE}) {
        SCOPED_TRACE(command);
        TheEngine().parametersChanged = false;
        bool asked = false, button = false, other = true, ended = false;
        Open([&](CGraphicOutputDlg& dlg) {
            platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
                asked = true;
                button = d.GetDlgItem(1030) != nullptr;
                other = d.GetDlgItem(1019) != nullptr;
                d.ClickButton(1030);
                ended = d.IsEnded();
                if (!ended)
                    d.ClickButton(IDCANCEL);
            });
            Command(dlg, command);
        });
        ASSERT_TRUE(asked);
        EXPECT_TRUE(button);
        EXPECT_FALSE(other);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(TheEngine().parametersChanged);
    }
}

TEST_F(GraphicOutputTest, ATwoColourPrinterGetsTheGreyScale)
{
    // A black-and-white printer reads the grey scale from the program
    // folder: without it the page is printed in colour after the message,
    // with it without a word; a colour printer never asks for it.
    const std::string greyFile = (fs::path(m_programFolder) / "RainbowGray.rgb").string();
    struct Case {
        bool grey, fileThere;
        std::size_t messages;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 1}, Case{true, true, 0}}) {
        SCOPED_TRACE(std::string(c.grey ? "grey" : "colour") + (c.fileThere ? " with the file" : ""));
        if (c.fileThere)
            fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "RainbowGray.rgb", greyFile,
                          fs::copy_options::overwrite_existing);
        AfxGetApp()->m_printerSetup.greyScale = c.grey;
        const std::string pdf = m_work + "/grey.pdf";
        fs::remove(pdf);
        const std::size_t before = Messages().size();
        Open([&](CGraphicOutputDlg& dlg) {
            platform::TestHook::Get().PushPrintDialogAnswer(pdf);
            Command(dlg, ID_GRAPHIC_PRINT);
        });
        const std::vector<std::string> messages = Messages();
        ASSERT_EQ(messages.size() - before, c.messages);
        if (c.messages) {
            EXPECT_NE(messages.back().find("RainbowGray.rgb"), std::string::npos) << messages.back();
        }
        EXPECT_TRUE(fs::exists(pdf));
    }
    AfxGetApp()->m_printerSetup.greyScale = false;
}

// Save As of an image into another folder leaves the working folder the
// model's: the next Calc System writes its results beside the model.
TEST_F(GraphicOutputTest, SaveAsIntoAnotherFolderLeavesTheResultsBesideTheModel)
{
    const std::string folder = m_work + "/images";
    fs::create_directories(folder);
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({folder + "/Fig.png"});
        Command(dlg, ID_GRAPHIC_SAVE_AS);
    });
    EXPECT_TRUE(fs::exists(folder + "/Fig.png"));
    EXPECT_EQ(fs::path(platform::WorkingFolder()), fs::path(m_work));
    fs::remove(m_work + "/tmp.sol");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_FALSE(fs::exists(folder + "/tmp.sol"));
}

// ---- The checks every program's output windows pass ----

TEST_F(GraphicOutputTest, TheOutputWindowsOpenInsideTheScreenAndCloseByTheWindowManager)
{
    common::testing::ExpectOutputWindowsInsideAndClosable<CGraphicOutputDlg, CTextOutputDlg>(
        *Main(), ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT, common::testing::EscEffect::Closes);
}

// Esc during a drag ends the drag, the window staying open and the release
// doing nothing; during a drawing it stops the picture only; otherwise it
// closes the window.
TEST_F(GraphicOutputTest, EscEndsADragOrStopsADrawingOrClosesTheWindow)
{
    Open([&](CGraphicOutputDlg& dlg) {
        ASSERT_TRUE(dlg.Refresh());
        Command(dlg, ID_GRAPHIC_ZOOM_WINDOW);
        const float angle = dlg.State().camera.m_viewAngle;
        const CRect pane = dlg.PicturePaneRect();
        const CPoint from(pane.left + pane.Width() / 4, pane.top + pane.Height() / 4);
        dlg.PaneLButtonDown(from);
        dlg.PaneMouseMove(CPoint(from.x + pane.Width() / 3, from.y + pane.Height() / 3));
        common::testing::ExpectEsc(dlg, false);
        dlg.PaneLButtonUp(CPoint(from.x + pane.Width() / 3, from.y + pane.Height() / 3));
        EXPECT_EQ(dlg.State().camera.m_viewAngle, angle);
        common::testing::ExpectEscStopsADrawingThenCloses(dlg);
    });
}

// Left by Esc, a menu gives the keys back at once: an arrow key turns the
// picture, and one Esc closes the window; the text output closes by one Esc
// after a menu too.
TEST_F(GraphicOutputTest, TheKeysComeBackOnceAMenuIsLeft)
{
    Open([&](CGraphicOutputDlg& dlg) {
        ASSERT_TRUE(dlg.Refresh());
        const float azimuth = TheEngine().model.settings.viewAzimuth;
        QWidget* keys = common::testing::LeaveAMenuByEsc(dlg, 1);
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_Right);
        EXPECT_NE(TheEngine().model.settings.viewAzimuth, azimuth);
        QTest::keyClick(keys, Qt::Key_Escape);
        EXPECT_TRUE(dlg.IsEnded());
    });
    common::testing::ExpectOneEscClosesTheTextOutputAfterAMenu<CTextOutputDlg>(*Main(), ID_TEXT_OUTPUT, 2);
}

TEST_F(GraphicOutputTest, TheReadoutFollowsThePointerAndIsEmptyOverTheBackground)
{
    Doc()->Picture().fill = kFillTemperatures;
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 2); // Ymin: u = x, v = -z
        ASSERT_TRUE(dlg.Refresh());
        const CRect pane = dlg.PicturePaneRect();
        const kernels::SectionTransform t = dlg.State().section.Transform(pane.Width(), pane.Height());
        // Each move reads the temperature of its own point: the insulation's
        // two sides differ by most of the 20 K.
        for (double x : {4.3, 29.1}) {
            const CPoint p = kernels::ProjectToSection(3, t, x, 0.0, 47.3);
            std::string expected;
            ASSERT_TRUE(dlg.ThePicture().ValueAt(p.x, p.y, false, TheEngine().output.dect, expected)) << x;
            EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(p.x + pane.left, p.y + pane.top)),
                      expected);
        }
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
        // The perspective: the model in the middle of the pane, the
        // background in its corner.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        ASSERT_TRUE(dlg.Refresh());
        const CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        EXPECT_NE(common::testing::ReadoutAfterMove(dlg, centre), "");
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
    });
}

TEST_F(GraphicOutputTest, EachMouseModeIsCheckedAloneAndItsDragDoesWhatItSays)
{
    Open([&](CGraphicOutputDlg& dlg) {
        common::testing::ExpectMouseModesAndTheirDrags(
            dlg, {ID_GRAPHIC_ROTATE, ID_GRAPHIC_ZOOM_WINDOW, ID_GRAPHIC_PAN, ID_GRAPHIC_ZOOM_IN},
            ID_GRAPHIC_SECTION_XMIN + 2);
    });
}

// The clip box starts at the grid line z = 10 cm, inside the glass pane
// (x 22..26, y 60..90, z 10..90 cm): the section on its Zmin face cuts it.
TEST_F(CavityOutputTest, ASectionFillsAndReadsTheGlassThePerspectiveLeavesOut)
{
    constexpr int kGlass = 7;
    ShapeModel& m = TheEngine().model;
    ASSERT_EQ(m.axes[2].coords[0], 10.0f);
    m.clipLo[2] = 1;
    m.colours[kGlass].name = "Glass";
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4); // Zmin: u = -x, v = -y
        const CRect pane = dlg.PicturePaneRect();
        const auto glassCentre = [&] {
            const kernels::SectionTransform t = dlg.State().section.Transform(pane.Width(), pane.Height());
            const CPoint p = kernels::ProjectToSection(5, t, 24.1, 75.3, 10.0);
            return CPoint(p.x + pane.left, p.y + pane.top);
        };
        Command(dlg, ID_GRAPHIC_FILL_MATERIALS);
        ASSERT_TRUE(dlg.Refresh());
        EXPECT_TRUE(Shows(dlg, kGlass));
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, glassCentre()), "Colour 7: Glass");
        Command(dlg, ID_GRAPHIC_FILL_TEMPERATURES);
        ASSERT_TRUE(dlg.Refresh());
        EXPECT_TRUE(Shows(dlg, kGlass));
        // Between the outside (0 °C) and the inside (20 °C).
        const std::string value = common::testing::ReadoutAfterMove(dlg, glassCentre());
        ASSERT_NE(value.find("°C"), std::string::npos) << value;
        EXPECT_GT(std::atof(value.c_str()), 0.0);
        EXPECT_LT(std::atof(value.c_str()), 20.0);
        // The perspective counts MATERIAL and EQUIMAT only.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        ASSERT_TRUE(dlg.Refresh());
        EXPECT_FALSE(dlg.ThePicture().Triangles().empty());
        EXPECT_FALSE(Shows(dlg, kGlass));
    });
}

// Each isothermal line of the example wall draws over the fill; every pixel
// it leaves is the fill's. On the insulation, seen at the default view, the
// 18 lines of 1 °C lie within about 15 pixels and cover its faces; zoomed
// in, the bands of the wall's range show between them.
TEST_F(GraphicOutputTest, TheIsothermsDrawOverThePerspectivesFillAndLeaveItBetweenThem)
{
    const LineStyles& lines = TheEngine().model.lines;
    const std::set<QRgb> linePixels = {QColor(GetRValue(lines.lct1), GetGValue(lines.lct1), GetBValue(lines.lct1)).rgb(),
                                       QColor(GetRValue(lines.lct2), GetGValue(lines.lct2), GetBValue(lines.lct2)).rgb()};
    Doc()->Picture().fill = kFillTemperatures;
    Open([&](CGraphicOutputDlg& dlg) {
        const auto picture = [&](const char* name) {
            const std::string path = m_work + "/" + name + ".png";
            platform::TestHook::Get().PushFileDialogAnswer({path});
            Command(dlg, ID_GRAPHIC_SAVE_AS);
            return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        };
        for (const bool zoomed : {false, true}) {
            SCOPED_TRACE(zoomed);
            if (zoomed) {
                // Zoom In on the layers' side face, which each click brings
                // to the middle.
                Command(dlg, ID_GRAPHIC_ZOOM_IN);
                const CRect pane = dlg.PicturePaneRect();
                CPoint at(pane.left + pane.Width() * 3 / 4, pane.top + pane.Height() / 2);
                for (int k = 0; k < 3; ++k) {
                    dlg.PaneLButtonDown(at);
                    dlg.PaneLButtonUp(at);
                    at = CPoint((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
                }
            }
            const QImage fill = picture(zoomed ? "fill-zoomed" : "fill");
            Command(dlg, ID_GRAPHIC_ISOTHERMAL_LINES);
            const QImage both = picture(zoomed ? "both-zoomed" : "both");
            Command(dlg, ID_GRAPHIC_ISOTHERMAL_LINES);
            ASSERT_EQ(fill.size(), both.size());
            long long drawn = 0;
            for (int y = 0; y < fill.height(); ++y)
                for (int x = 0; x < fill.width(); ++x)
                    if (fill.pixel(x, y) != both.pixel(x, y)) {
                        ++drawn;
                        ASSERT_TRUE(linePixels.count(both.pixel(x, y))) << x << "," << y;
                    }
            EXPECT_GT(drawn, 1000);
            // The fill between the lines: the colours of its bands, 0 to
            // 20 °C by 1 °C, in the picture (the legend left out).
            std::set<QRgb> bands;
            for (int y = 0; y < both.height(); ++y)
                for (int x = 0; x < both.width() * 85 / 100; ++x)
                    if (!linePixels.count(both.pixel(x, y)) && both.pixel(x, y) != qRgb(255, 255, 255) &&
                        both.pixel(x, y) != qRgb(0, 0, 0))
                        bands.insert(both.pixel(x, y));
            if (zoomed)
                EXPECT_GE(bands.size(), 18u);
        }
    });
}

} // namespace
} // namespace parven::test
