// The graphic output window in the running program on a calculated wall:
// the enable and check rules of its commands, section selection, section
// zoom and pan, Save Image read back against the picture engine, printing
// to PDF, a bitmap too large to make, and exports into another folder that
// leave the model's results where they are (the saved time steps:
// GraphicOutputTimeStepsTest.cpp; animations: GraphicOutputAnimationTest.cpp).
#include "GraphicOutputFixture.h"
#include "gelmar/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/testing/OutputDialogChecks.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/TestFiles.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/SetAsDefaultDialog.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace gelmar::test {
namespace {

using common::testing::WindowMenuItem;

namespace fs = std::filesystem;

// Each row opens a new window, brings it into one of four states and reads a single menu item:
// whether it is enabled, and, unless the row says not to look, whether it is checked. All rows
// share one calculation up to 1800 s, so only the window's state differs between rows.
TEST_F(GraphicOutputTest, TheCommandsFollowTheirEnableAndCheckRules)
{
    Calculate(1800);
    struct Case {
        const char* state;
        UINT id;
        bool enabled;
        int checked; // -1: not looked at
    };
    // Several items appear in more than one state with opposite answers, for example SECTION_XMIN
    // enabled and unchecked in the perspective but disabled and checked once that section is
    // shown, while the next section id stays enabled. This is how the table shows that the rules
    // follow the window's state.
    const Case cases[] = {
        {"perspective", ID_GRAPHIC_PERSPECTIVE, false, 1},
        {"perspective", ID_GRAPHIC_SECTION_XMIN, true, 0},
        {"perspective", ID_GRAPHIC_FILL_PATTERNS, false, 0},
        {"perspective", ID_GRAPHIC_FILL_BCS, true, -1},
        {"perspective", ID_GRAPHIC_ROTATE, true, 1},
        {"perspective", ID_GRAPHIC_PAN, false, 0},
        {"perspective", ID_GRAPHIC_ZOOM_TOTAL, false, -1},
        {"perspective", ID_GRAPHIC_ISOFLUX_LINES, true, 0},
        {"perspective", ID_GRAPHIC_FILL_TEMPERATURES, true, -1},
        {"perspective", ID_GRAPHIC_CLIP_OFF, false, 1},
        {"perspective", ID_GRAPHIC_PROFILE, false, 0},
        {"section", ID_GRAPHIC_PERSPECTIVE, true, 0},
        {"section", ID_GRAPHIC_SECTION_XMIN, false, 1},
        {"section", ID_GRAPHIC_SECTION_XMIN + 1, true, 0},
        {"section", ID_GRAPHIC_FILL_PATTERNS, true, -1},
        {"section", ID_GRAPHIC_FILL_BCS, false, -1},
        {"section", ID_GRAPHIC_ROTATE, false, 0},
        {"section", ID_GRAPHIC_PAN, true, 0},
        {"section", ID_GRAPHIC_ZOOM_WINDOW, true, 1},
        {"section", ID_GRAPHIC_ZOOM_TOTAL, false, -1},
        {"section", ID_GRAPHIC_ISOFLUX_LINES, false, -1},
        {"sun", ID_GRAPHIC_SECTION_XMIN, false, 0},
        {"sun", ID_GRAPHIC_FILL_MATERIALS, false, -1},
        {"sun", ID_GRAPHIC_ZOOM_WINDOW, false, -1},
        {"sun", ID_GRAPHIC_SUN_POSITION, true, 1},
        {"sun", ID_GRAPHIC_TEMPERATURE_RANGE, false, -1},
        {"profile", ID_GRAPHIC_PROFILE, true, 1},
        {"profile", ID_GRAPHIC_LEGEND, false, 0},
        {"profile", ID_GRAPHIC_TEMPERATURE_RANGE, true, -1},
        {"profile", ID_GRAPHIC_HEAT_FLUX_RANGE, false, -1},
        {"profile", ID_GRAPHIC_SECTION_XMIN, false, -1},
        {"profile", ID_GRAPHIC_SAVE_IMAGE, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.id));
        // Resetting the stored window settings before every row keeps a state left behind by an
        // earlier row, such as the sun position or the profile being on, out of the next row's
        // menu.
        TheWindows().graphicOutput = GraphicOutputSettings{};
        Open([&](CGraphicOutputDlg& dlg) {
            const std::string state = c.state;
            // The perspective row sends no command, because a window that has just opened shows
            // the perspective (projection 0, as the next test checks).
            if (state == "section")
                Command(dlg, ID_GRAPHIC_SECTION_XMIN);
            if (state == "sun")
                Command(dlg, ID_GRAPHIC_SUN_POSITION);
            if (state == "profile") {
                // The profile needs a line before it can be shown. A line whose ends coincide
                // switches the profile off when it is drawn, so this one runs along x from index 0
                // to the axis's count n, at j = k = 0.
                dlg.ThePicture().profileLine.a = {0, 0, 0};
                dlg.ThePicture().profileLine.b = {TheEngine().model.axes[0].n, 0, 0};
                Command(dlg, ID_GRAPHIC_PROFILE);
            }
            // An ASSERT inside the lambda returns only from that lambda, so a missing item fails
            // this row and the loop goes on with the next one.
            QAction* item = WindowMenuItem(dlg, c.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->isEnabled(), c.enabled);
            if (c.checked >= 0) {
                EXPECT_EQ(item->isChecked(), c.checked == 1);
            }
        });
    }
}

TEST_F(GraphicOutputTest, SectionsSwitchAFillTheyCannotShowAndOpeningReturnsToThePerspective)
{
    Calculate(1200);
    // The fill is stored before Open, so the window that opens reads Patterns from the settings it
    // is given.
    TheWindows().graphicOutput.display.fill = FillMode::Patterns;
    Open([&](CGraphicOutputDlg& dlg) {
        // Patterns from an earlier section view: the perspective with Materials.
        EXPECT_EQ(dlg.Projection(), 0);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Materials);
        // BCs is chosen in the perspective, and then section XMIN + 4 (projection 5 here) is
        // shown. That section cannot show BCs, so the fill drops to Off, and the mouse mode
        // changes from 0 to 1.
        Command(dlg, ID_GRAPHIC_FILL_BCS);
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        EXPECT_EQ(dlg.Projection(), 5);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Off);
        EXPECT_EQ(dlg.MouseMode(), 1);
        // A fill the sections can show, Temperatures, survives a switch from one section to
        // another, here from XMIN + 4 to XMIN.
        Command(dlg, ID_GRAPHIC_FILL_TEMPERATURES);
        Command(dlg, ID_GRAPHIC_SECTION_XMIN);
        EXPECT_EQ(dlg.ThePicture().settings.fill, FillMode::Temperatures);
        // Returning to the perspective sets the projection and the mouse mode back to 0, but the
        // fill stays Temperatures, as the check after the window closes shows.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        EXPECT_EQ(dlg.Projection(), 0);
        EXPECT_EQ(dlg.MouseMode(), 0);
        // Sun Position from a section: the perspective at the total view.
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 2);
        Command(dlg, ID_GRAPHIC_SUN_POSITION);
        EXPECT_EQ(dlg.Projection(), 0);
    });
    // The settings outlive the window, the projection does not.
    EXPECT_EQ(TheWindows().graphicOutput.display.fill, FillMode::Temperatures);
    // The sun position turned on at the end of the window's life is still on in the stored
    // settings.
    EXPECT_TRUE(TheWindows().graphicOutput.display.sunPosition);
}

// The section Zoom Numbers name the model's grid unit after each number:
// the wall's unit of 1 m is "[m]", a unit of 1 mm "[mm]".
TEST_F(GraphicOutputTest, SectionZoomNumbersShowTheGridUnit)
{
    Calculate(600);
    // The two rows are 1.0 and 0.001. Because the unit is set before each Open, the window built
    // in that call reads it.
    for (const auto& [unit, label] : {std::pair{1.0f, "[m]"}, std::pair{0.001f, "[mm]"}}) {
        SCOPED_TRACE(label);
        TheEngine().model.gridUnit = unit;
        std::vector<std::string> shown;
        Open([&](CGraphicOutputDlg& dlg) {
            Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
            // The script is pushed before ID_GRAPHIC_NUMBERS, so it runs on the dialog that this
            // command shows. It reads the four labels from IDC_ZOOM_UNIT_UMIN onwards, taking them
            // as consecutive ids, and then cancels.
            platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
                for (UINT id = common::IDC_ZOOM_UNIT_UMIN; id < common::IDC_ZOOM_UNIT_UMIN + 4; ++id)
                    shown.push_back(d.GetDlgItemText(id));
                d.ClickButton(IDCANCEL);
            });
            Command(dlg, ID_GRAPHIC_NUMBERS);
        });
        // All four labels, for umin, umax, vmin and vmax, must name the same unit.
        EXPECT_EQ(shown, std::vector<std::string>(4, label));
    }
}

TEST_F(GraphicOutputTest, SectionZoomAndPanByMouseAndKeys)
{
    Calculate(600);
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        // The full window of the section is kept so that the click and ZOOM_TOTAL below can be
        // checked against it exactly.
        const kernels::SectionWindow full = dlg.ThePicture().sectionView.Current();
        const CRect pane = dlg.PicturePaneRect();
        ASSERT_GT(pane.Width(), 40);
        // A click without movement changes nothing.
        dlg.PaneLButtonDown(CPoint(20, 20));
        dlg.PaneLButtonUp(CPoint(20, 20));
        EXPECT_EQ(dlg.ThePicture().sectionView.Current(), full);
        // A zoom rectangle dragged beyond the pane is clamped to it: from the
        // centre to the last pixel of the pane, a quarter of what is shown.
        const double s0 = dlg.ThePicture().sectionView.Transform(pane.Width(), pane.Height()).scale;
        const CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        dlg.PaneLButtonDown(centre);
        // The move and the release both land 500 pixels beyond the pane's right and bottom edges,
        // so only the clamp keeps the rectangle inside. The drag then spans pane.right - 1 -
        // centre.x pixels: for a pane from 0 to 400, that is 399 - 200 = 199 pixels, giving 199 /
        // s0 units with a tolerance of 2 pixels.
        dlg.PaneMouseMove(CPoint(pane.right + 500, pane.bottom + 500));
        dlg.PaneLButtonUp(CPoint(pane.right + 500, pane.bottom + 500));
        const kernels::SectionWindow zoomed = dlg.ThePicture().sectionView.Current();
        EXPECT_NEAR(zoomed.umax - zoomed.umin, (pane.right - 1 - centre.x) / s0, 2 / s0);
        EXPECT_NEAR(zoomed.vmax - zoomed.vmin, (pane.bottom - 1 - centre.y) / s0, 2 / s0);
        // Pan by the arrow keys: by an eighth of the smaller pane side.
        Command(dlg, ID_GRAPHIC_PAN);
        const kernels::SectionWindow before = dlg.ThePicture().sectionView.Current();
        Command(dlg, ID_GRAPHIC_KEY_LEFT);
        const kernels::SectionWindow after = dlg.ThePicture().sectionView.Current();
        const double scale = dlg.ThePicture().sectionView.Transform(pane.Width(), pane.Height()).scale;
        // Integer division happens before the scale is applied. For a pane of 400 x 300 pixels,
        // 300 / 8 gives 37 pixels, and d is 37 / scale in section units.
        const double d = std::min(pane.Width(), pane.Height()) / 8 / scale;
        // Both umin and umax move by d, so the window keeps its width while it shifts. The
        // tolerance is partly relative and partly absolute, which covers both large and tiny
        // values of d.
        EXPECT_NEAR(after.umin - before.umin, d, 1e-3 * d + 1e-6);
        EXPECT_NEAR(after.umax - before.umax, d, 1e-3 * d + 1e-6);
        // A left key moves only along u, so v must be exactly unchanged.
        EXPECT_EQ(after.vmin, before.vmin);
        // PREVIOUS_VIEW undoes only the pan, which returns the window to how it was just before
        // the key.
        Command(dlg, ID_GRAPHIC_PREVIOUS_VIEW);
        EXPECT_EQ(dlg.ThePicture().sectionView.Current(), before);
        // ZOOM_TOTAL goes back to the window that was first shown, past both the zoom and the pan.
        Command(dlg, ID_GRAPHIC_ZOOM_TOTAL);
        EXPECT_EQ(dlg.ThePicture().sectionView.Current(), full);
    });
}

TEST_F(GraphicOutputTest, TheWheelZoomsAtThePointerAndTheReadoutShowsTheTemperatureUnderIt)
{
    Calculate(600);
    TheWindows().graphicOutput.display.fill = FillMode::Temperatures;
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        // Refresh draws the section, so the pane's rectangle and the section window are read from
        // a picture that has actually been drawn.
        dlg.Refresh();
        const CRect pane = dlg.PicturePaneRect();
        const kernels::SectionWindow full = dlg.ThePicture().sectionView.Current();
        const CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        CPoint screen = centre;
        // The wheel call takes screen coordinates, so the centre, which is in the pane's
        // coordinates, is converted to screen coordinates first. The move and click calls take the
        // pane's coordinates directly.
        dlg.Pane().ClientToScreen(&screen);
        // Deltas below a notch do nothing; a notch in halves the window, one
        // out doubles it again.
        dlg.PaneMouseWheel(60, screen);
        EXPECT_EQ(dlg.ThePicture().sectionView.Current(), full);
        dlg.PaneMouseWheel(120, screen);
        const kernels::SectionWindow in = dlg.ThePicture().sectionView.Current();
        // Zooming in at the pointer halves the width in u. The notch out that follows restores it
        // to within 1e-4.
        EXPECT_NEAR(in.umax - in.umin, (full.umax - full.umin) / 2, 1e-4);
        dlg.PaneMouseWheel(-120, screen);
        const kernels::SectionWindow out = dlg.ThePicture().sectionView.Current();
        EXPECT_NEAR(out.umax - out.umin, full.umax - full.umin, 1e-4);
        // The idle read-out under the pointer: a temperature in the range.
        Command(dlg, ID_GRAPHIC_ZOOM_TOTAL);
        dlg.Refresh();
        dlg.PaneMouseMove(centre);
        // The read-out is written when the window is idle, so the test sends WM_KICKIDLE itself
        // before reading status pane 0.
        dlg.SendMessage(WM_KICKIDLE);
        const std::string text = dlg.StatusBar().GetPaneText(0);
        EXPECT_NE(text.find("\xC2\xB0" "C"), std::string::npos) << text;
        // atof reads the number at the start of the text. The accepted range is the model's tmin
        // to tmax, widened by 50 on each side.
        const double value = std::atof(text.c_str());
        EXPECT_GE(value, TheEngine().model.tmin - 50.0);
        EXPECT_LE(value, TheEngine().model.tmax + 50.0);
    });
}

TEST_F(GraphicOutputTest, RotationRunsUntilEscInStepsOfFiveDegrees)
{
    Calculate(600);
    // Esc after some pictures.
    class EscAfter : public NullEngineHost {
      public:
        // The first 400 polls answer no; from the 401st poll on, every poll answers Esc.
        bool EscPressed() override { return ++polls > 400; }
        int polls = 0;
    } host;
    Open([&](CGraphicOutputDlg& dlg) {
        const float before = TheEngine().model.viewAzimuth;
        dlg.UseHost(host);
        // ROTATE_LEFT + 1 starts a rotation that keeps drawing pictures until the host answers
        // Esc. The program's host is put back right after, so the window no longer polls this
        // local object.
        Command(dlg, ID_GRAPHIC_ROTATE_LEFT + 1);
        dlg.UseHost(TheAppHost());
        // Adding 720 keeps the argument of fmod positive, because fmod keeps the sign of the
        // number being divided. For example, a turn of -10 becomes 710, which gives 350.
        const float turned = std::fmod(TheEngine().model.viewAzimuth - before + 720.0f, 360.0f);
        EXPECT_NE(TheEngine().model.viewAzimuth, before);
        // This checks that the turn is a whole number of 5 degree steps despite float error on
        // either side. A turn of 349.998 gives 350.008 mod 5 = 0.008, and a turn of 350.003 gives
        // 0.013; both are within 0.02 of 0.01.
        EXPECT_NEAR(std::fmod(turned + 0.01f, 5.0f), 0.01f, 0.02f);
        EXPECT_GT(dlg.PicturesDrawn(), 1);
        // Esc ends only the rotation; the window stays open.
        EXPECT_FALSE(dlg.IsEnded());
    });
}

TEST_F(GraphicOutputTest, ImageSizeAndTemperatureRangeSetAsDefaultWriteTheKeys)
{
    Calculate(600);
    Open([&](CGraphicOutputDlg& dlg) {
        // The Set As Default button is reached by the same WM_COMMAND with BN_CLICKED that a real
        // button click sends, after the three fields have been filled in.
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(common::IDC_IMAGE_WIDTH, "640");
            d.SetDlgItemText(common::IDC_IMAGE_HEIGHT, "480");
            d.SetDlgItemText(common::IDC_IMAGE_FONT_SIZE, "14");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(common::IDC_SET_AS_DEFAULT_BUTTON, BN_CLICKED), 0);
        });
        Command(dlg, ID_GRAPHIC_IMAGE_SIZE);
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(common::IDC_RANGE_MIN, "-5");
            d.SetDlgItemText(common::IDC_RANGE_MAX, "25");
            d.SendMessage(WM_COMMAND, MAKEWPARAM(common::IDC_SET_AS_DEFAULT_BUTTON, BN_CLICKED), 0);
        });
        Command(dlg, ID_GRAPHIC_TEMPERATURE_RANGE);
        // The picture's range takes the entered values while the window is still open.
        EXPECT_EQ(dlg.ThePicture().settings.temperature.lower, -5.0f);
        EXPECT_EQ(dlg.ThePicture().settings.temperature.upper, 25.0f);
    });
    // After the window closes, the image size is found both in the output settings and in the
    // parameters. The lower temperature bound is in the model and the parameters, the upper one in
    // the parameters, and parametersChanged is set.
    EXPECT_EQ(TheEngine().output.imgw, 640);
    EXPECT_EQ(TheEngine().output.imgh, 480);
    EXPECT_EQ(TheEngine().output.imgf, 14);
    EXPECT_EQ(TheEngine().parameters.imgw, 640);
    EXPECT_EQ(TheEngine().parameters.imgh, 480);
    EXPECT_EQ(TheEngine().parameters.imgf, 14);
    EXPECT_EQ(TheEngine().model.tmin, -5.0f);
    EXPECT_EQ(TheEngine().parameters.tmin, -5.0f);
    EXPECT_EQ(TheEngine().parameters.tmax, 25.0f);
    EXPECT_TRUE(TheEngine().parametersChanged);
}

TEST_F(GraphicOutputTest, SaveImageWritesThePictureAtTheImageSize)
{
    Calculate(1200);
    TheEngine().output.imgw = 300;
    TheEngine().output.imgh = 200;
    TheEngine().output.imgf = 10;
    const std::string folder = ScratchFolder() + "/";
    // Fig001 to Fig004 are written, and then Fig002 is removed. The first gap is the free number,
    // even though higher numbers are taken.
    for (int n : {1, 2, 3, 4})
        WriteFile(folder + "Fig00" + std::to_string(n) + ".png", "x");
    fs::remove(folder + "Fig002.png");
    // The earlier save path points into this same folder, where the Fig files stand.
    TheEngine().view.outputSavePath = folder + "earlier.txt";
    Open([&](CGraphicOutputDlg& dlg) {
        Command(dlg, ID_GRAPHIC_FILL_TEMPERATURES);
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        // The proposed name is the first free Fig number; the test answers
        // with its own path.
        EXPECT_EQ(FigureFileName(folder, [](const std::string& p) { return fs::exists(p); }), "Fig002");
        platform::TestHook::Get().PushFileDialogAnswer({folder + "shot.png"});
        Command(dlg, ID_GRAPHIC_SAVE_IMAGE);
        QImage read(QString::fromStdString(folder + "shot.png"));
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.width(), 300);
        EXPECT_EQ(read.height(), 200);
        // The same picture drawn by the picture engine at that size, with a
        // white legend pane.
        const Engine& e = TheEngine();
        CBitmap bitmap;
        RenderRequest request;
        request.width = 300;
        request.height = 200;
        request.fontSize = 10;
        request.legend = true;
        // The same picture, source and size, with a font of 10 and the legend on, are rendered
        // into a separate bitmap to serve as the expected image.
        ASSERT_EQ(RenderPicture(dlg.ThePicture(), PictureSource(e.model, e.run, e.view.faces, e.colourScale),
                                request, {}, bitmap),
                  RenderResult::Drawn);
        const QImage& want = bitmap.Image();
        // The mask keeps only the red, green and blue bits, so a difference in alpha does not
        // count. Every one of the 60000 pixels must match.
        long long differ = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                if ((read.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF))
                    ++differ;
        EXPECT_EQ(differ, 0);
        // "BMP" in capitals is written as an 8-bit BMP.
        platform::TestHook::Get().PushFileDialogAnswer({folder + "shot.BMP"});
        Command(dlg, ID_GRAPHIC_SAVE_IMAGE);
        const std::string bmp = ReadFile(folder + "shot.BMP");
        // 54 bytes are the 14-byte file header plus the 40-byte info header. Byte 28 of the file
        // is the info header's bits per pixel.
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 8);
        // A file that cannot be written says so.
        platform::TestHook::Get().ClearMessages();
        // The folder named missing does not exist, so the save fails, and the OK answer closes its
        // message box.
        platform::TestHook::Get().PushMessageBoxAnswer(IDOK);
        platform::TestHook::Get().PushFileDialogAnswer({folder + "missing/shot.png"});
        Command(dlg, ID_GRAPHIC_SAVE_IMAGE);
        ASSERT_FALSE(platform::TestHook::Get().Messages().empty());
        EXPECT_EQ(platform::TestHook::Get().Messages().back().text,
                  "Failed to open file\n" + folder + "missing/shot.png\nIts folder does not exist.");
    });
}

// In a model shown in R/C/L the line dialog numbers the grid points 2i + 1
// and L from the top: the wall's 6 x 1 x 1 cells give R 1 .. 13 and L 3 .. 1.
// With no line set the dialog proposes the whole x axis; the values entered
// come back as grid indices and the graph is drawn. A line whose ends
// coincide switches the profile display off when it is drawn.
TEST_F(GraphicOutputTest, ARclProfileLineIsSetInTheOddNumberingAndDrawn)
{
    Calculate(600);
    // rcl = 1 makes the line dialog use the odd R/C/L numbering: grid index i is shown as 2i + 1,
    // so i = 0 is R 1 and i = 6 is R 13.
    TheEngine().model.rcl = 1;
    Open([&](CGraphicOutputDlg& dlg) {
        auto& line = dlg.ThePicture().profileLine;
        line = {};
        std::string proposed;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            // The ids are read from IDC_PROFILE_FROM up to IDC_PROFILE_TO + 2 and taken as
            // consecutive. With the line cleared, the proposal spans R 1 to R 13.
            for (UINT id = common::IDC_PROFILE_FROM; id < common::IDC_PROFILE_TO + 3; ++id)
                proposed += d.GetDlgItemText(id) + " ";
            d.SetDlgItemText(common::IDC_PROFILE_FROM, "3");
            d.SetDlgItemText(common::IDC_PROFILE_TO, "11");
            d.ClickButton(IDOK);
        });
        Command(dlg, ID_GRAPHIC_PROFILE_LINE);
        EXPECT_EQ(proposed, "1 1 3 13 1 3 ");
        // The entered R 3 maps back to index (3 - 1) / 2 = 1, and R 11 to (11 - 1) / 2 = 5. j and
        // k stay at 0.
        EXPECT_EQ(line.a.i, 1);
        EXPECT_EQ(line.b.i, 5);
        EXPECT_EQ(line.a.j, 0);
        EXPECT_EQ(line.b.j, 0);
        EXPECT_EQ(line.a.k, 0);
        EXPECT_EQ(line.b.k, 0);
        Command(dlg, ID_GRAPHIC_PROFILE);
        // The picture count is compared before and after UpdateWindow and one pass of events,
        // which proves that a new picture was actually drawn.
        int drawn = dlg.PicturesDrawn();
        dlg.UpdateWindow();
        QApplication::processEvents();
        EXPECT_GT(dlg.PicturesDrawn(), drawn);
        EXPECT_TRUE(dlg.ThePicture().settings.profile);

        // Both ends on R 1 (the dialog's own rule keeps the ends apart only by
        // what is typed): the next picture turns the profile off.
        line.b = line.a;
        drawn = dlg.PicturesDrawn();
        Command(dlg, ID_GRAPHIC_FIRST_STEP);
        dlg.UpdateWindow();
        QApplication::processEvents();
        EXPECT_GT(dlg.PicturesDrawn(), drawn);
        EXPECT_FALSE(dlg.ThePicture().settings.profile);
    });
}

TEST_F(GraphicOutputTest, PrintImageGivesOneLandscapePageThroughThe3DView)
{
    Calculate(600);
    // The print path runs through the 3D view, so the test cannot run where that view does not
    // exist.
    if (!TheWindows().graphView)
        GTEST_SKIP() << "no 3D view on this platform";
    const std::string pdf = ScratchFolder() + "/printed.pdf";
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushPrintDialogAnswer(pdf);
        Command(dlg, ID_GRAPHIC_PRINT_IMAGE);
        // Once printing is done, the windows no longer hold the printing output.
        EXPECT_EQ(TheWindows().printingOutput, nullptr);
    });
    const std::string bytes = ReadFile(pdf);
    const QString text = QString::fromLatin1(QByteArray::fromStdString(bytes));
    // The character after Page must not be an s, so the /Pages tree node is not counted; exactly
    // one page object must be found.
    EXPECT_EQ(text.count(QRegularExpression(R"(/Type\s*/Page[^s])")), 1);
    const auto box = QRegularExpression(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))").match(text);
    ASSERT_TRUE(box.hasMatch());
    // The third and fourth MediaBox numbers are the upper-right corner. With the lower-left corner
    // at 0, a width greater than the height means landscape.
    EXPECT_GT(box.captured(3).toDouble(), box.captured(4).toDouble()); // landscape
    EXPECT_TRUE(text.contains(QRegularExpression(R"(/Subtype\s*/Image)")));
    // With no graphic output window the 3D view's print loop prints nothing.
    const std::string empty = ScratchFolder() + "/nothing.pdf";
    platform::TestHook::Get().PushPrintDialogAnswer(empty);
    // The graphic output window closed when Open returned, so this print runs with no window to
    // take its picture from.
    TheWindows().graphView->OnFilePrint();
    const QString none = QString::fromLatin1(QByteArray::fromStdString(ReadFile(empty)));
    EXPECT_FALSE(none.contains(QRegularExpression(R"(/Subtype\s*/Image)")));
}

TEST_F(GraphicOutputTest, AnImageTooLargeForABitmapClosesTheWindowWithMessage290)
{
    Calculate(600);
    // 1000000 x 1000000 pixels is far beyond any bitmap that can be made, so the save fails before
    // any file is written.
    TheEngine().output.imgw = 1000000;
    TheEngine().output.imgh = 1000000;
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDOK);
    bool closed = false;
    Open([&](CGraphicOutputDlg& dlg) {
        platform::TestHook::Get().PushFileDialogAnswer({ScratchFolder() + "/huge.png"});
        Command(dlg, ID_GRAPHIC_SAVE_IMAGE);
        // The failure leaves ErrorCode at 6 while the window is still open; after the window has
        // closed, it reads 0.
        EXPECT_EQ(common::ErrorCode(), 6);
        // The next paint closes the window.
        for (int i = 0; i < 50 && !dlg.IsEnded(); ++i)
            QApplication::processEvents();
        closed = dlg.IsEnded();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(common::ErrorCode(), 0);
    const auto& shown = platform::TestHook::Get().Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "Bitmap creation failed.\nBitmap size too large.");
    EXPECT_FALSE(fs::exists(ScratchFolder() + "/huge.png"));
}

// Save Image, Save Animation Images and the text output's Save As into
// another folder (whose file dialog makes that folder current) leave the
// model's results in the model's folder: both windows still step through
// its saved times, and the next Calc System writes beside the model.
TEST_F(GraphicOutputTest, ExportsIntoAnotherFolderLeaveTheResultsInTheModelsFolder)
{
    Calculate(1200);
    TheEngine().output.imgw = 120;
    TheEngine().output.imgh = 80;
    const fs::path work = fs::path(ScratchFolder()) / "work";
    const fs::path other = fs::path(ScratchFolder()) / "other";
    fs::create_directories(other);
    // This foreign result in the other folder must come through unchanged. A window that looked
    // for results in the current folder would find it at time 600.
    WriteFile((other / "tmp0001.sol").string(), "another model's result");
    // Each saved time is shown with its results.
    const auto expectEachStep = [](const std::function<void(UINT)>& command, UINT first, UINT next) {
        command(first);
        for (int t : {0, 600, 1200}) {
            SCOPED_TRACE(t);
            if (t > 0)
                command(next);
            EXPECT_EQ(TheEngine().run.calcTime, t);
            EXPECT_TRUE(TheEngine().run.solutionValid);
        }
    };
    for (UINT exportCommand : {UINT(ID_GRAPHIC_SAVE_IMAGE), UINT(ID_GRAPHIC_SAVE_ANIMATION)}) {
        SCOPED_TRACE(exportCommand);
        Open([&](CGraphicOutputDlg& dlg) {
            Command(dlg, ID_GRAPHIC_FILL_TEMPERATURES);
            platform::TestHook::Get().PushFileDialogAnswer({(other / "shot.png").string()});
            Command(dlg, exportCommand);
            // The file dialog has made the other folder current, so the steps that follow test
            // that the results are still read from the model's folder.
            ASSERT_EQ(fs::path(platform::WorkingFolder()), other);
            expectEachStep([&dlg](UINT id) { Command(dlg, id); }, ID_GRAPHIC_FIRST_STEP,
                           ID_GRAPHIC_NEXT_STEP);
        });
    }
    EXPECT_TRUE(fs::exists(other / "shot.png"));
    // shot.png comes from Save Image. The animation numbers its frames from the same name, and its
    // third frame, for 1200 s, is shot0002.png.
    EXPECT_TRUE(fs::exists(other / "shot0002.png"));

    // The current folder goes back to work, the folder where the checks at the end expect the
    // model's results, before the text output's Save As moves it again.
    platform::SetWorkingFolder(work.string());
    // The script runs on the text output window that ID_TEXT_OUTPUT opens, and the window is then
    // ended with IDOK.
    common::testing::PushWindowScript<CTextOutputDlg>(
        [&](CTextOutputDlg& dlg) {
            platform::TestHook::Get().PushFileDialogAnswer({(other / "listing.rtf").string()});
            ASSERT_TRUE(dlg.ExecuteCommand(ID_TEXT_SAVE_AS));
            ASSERT_EQ(fs::path(platform::WorkingFolder()), other);
            expectEachStep([&dlg](UINT id) { ASSERT_TRUE(dlg.ExecuteCommand(id)); }, ID_TEXT_FIRST_STEP,
                           ID_TEXT_NEXT_STEP);
        },
        IDOK);
    Main()->ExecuteCommand(ID_TEXT_OUTPUT);
    EXPECT_TRUE(fs::exists(other / "listing.rtf"));

    // Removing the file first means that, if it exists after Calc System, it was written by this
    // run.
    fs::remove(work / "tmp0002.sol");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(fs::exists(work / "tmp0002.sol"));
    EXPECT_EQ(ReadFile((other / "tmp0001.sol").string()), "another model's result");
    // None of the model's result files may appear in the other folder.
    for (const char* name : {"tmp0000.sol", "tmp0002.sol", "tmp.sol"})
        EXPECT_FALSE(fs::exists(other / name)) << name;
}

// ---- The checks every program's output windows pass ----

TEST_F(GraphicOutputTest, TheOutputWindowsOpenInsideTheScreenAndCloseByTheWindowManager)
{
    common::testing::ExpectOutputWindowsInsideAndClosable<CGraphicOutputDlg, CTextOutputDlg>(
        *Main(), ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT);
}

TEST_F(GraphicOutputTest, TheReadoutNamesTheColourUnderThePointerAndNothingOverTheBackground)
{
    // The fill is set before Open, so that the readout can name a material colour.
    TheWindows().graphicOutput.display.fill = FillMode::Materials;
    Open([&](CGraphicOutputDlg& dlg) {
        // The section Zmin: x across, y up; the wall (colour 1) from x 0.05
        // to 0.25 m.
        Command(dlg, ID_GRAPHIC_SECTION_XMIN + 4);
        dlg.Refresh();
        const CRect pane = dlg.PicturePaneRect();
        const auto at = [&](double x, double y) {
            // Projection 5 matches the section shown by XMIN + 4. The projected point is relative
            // to the pane, so the pane's corner is added.
            const CPoint p = kernels::ProjectToSection(5, dlg.ThePicture().SectionTransform(), x, y, 0.0);
            return CPoint(p.x + pane.left, p.y + pane.top);
        };
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, at(0.15, 0.5)), "Colour 1: Wall");
        // Two pixels inside the pane's corner lie over the background, where the readout must be
        // empty.
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
        // The perspective: the middle of the wall's top face, and a corner.
        Command(dlg, ID_GRAPHIC_PERSPECTIVE);
        dlg.Refresh();
        double px = 0, py = 0, depth = 0;
        dlg.ThePicture().Matrix().Project(0.15, 0.5, 1.0, px, py, depth);
        const CPoint top(static_cast<int>(px) + pane.left, static_cast<int>(py) + pane.top);
        // The top face's point must fall inside the pane; otherwise the readout would not test the
        // wall.
        ASSERT_TRUE(pane.PtInRect(top));
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, top), "Colour 1: Wall");
        EXPECT_EQ(common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 2, pane.top + 2)), "");
    });
}

TEST_F(GraphicOutputTest, EachMouseModeIsCheckedAloneAndItsDragDoesWhatItSays)
{
    Open([&](CGraphicOutputDlg& dlg) {
        // The four mouse-mode commands are passed in, together with the section in which their
        // drags are tried.
        common::testing::ExpectMouseModesAndTheirDrags(
            dlg, {ID_GRAPHIC_ROTATE, ID_GRAPHIC_ZOOM_WINDOW, ID_GRAPHIC_PAN, ID_GRAPHIC_ZOOM_IN},
            ID_GRAPHIC_SECTION_XMIN + 4);
    });
}

} // namespace
} // namespace gelmar::test
