// What the graphic output's pictures fill, in the running program after Calc
// System: a section through the glass pane (TRANSMAT) of the example cavity
// wall fills it and reads it out in the Materials and the Temperatures fills,
// where the perspective leaves it out; and the example wall's temperature
// fill in the perspective is kept under the isothermal lines, which only
// draw over it, so that the fill shows between them wherever they lie apart.
#include "parven/graphics/output/GraphicOutputDlg.h"

#include "common/kernels/picture/SectionView.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/WindowScripts.h"
#include "parven/app/tests/AppFixture.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/ParvenIds.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace parven::test {
namespace {

constexpr int kGlass = 7;

class PictureFillsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    void Calculate(const std::string& example)
    {
        ASSERT_TRUE(Start({CopyExampleTo(example, m_work + "/" + example)}));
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
    static bool Shows(const CGraphicOutputDlg& dlg, int colour)
    {
        const std::vector<PictureTriangle>& t = const_cast<CGraphicOutputDlg&>(dlg).ThePicture().Triangles();
        return std::any_of(t.begin(), t.end(), [colour](const PictureTriangle& p) { return p.colour == colour; });
    }
};

// The clip box starts at the grid line z = 10 cm, inside the glass pane
// (x 22..26, y 60..90, z 10..90 cm): the section on its Zmin face cuts it.
TEST_F(PictureFillsTest, ASectionFillsAndReadsTheGlassThePerspectiveLeavesOut)
{
    Calculate("cavity.pvn");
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
TEST_F(PictureFillsTest, TheIsothermsDrawOverThePerspectivesFillAndLeaveItBetweenThem)
{
    Calculate("wall.pvn");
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
