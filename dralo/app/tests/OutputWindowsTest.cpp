// The output windows over a calculated model: the text output's pages are
// the reports "_DAT" and "_RES" that dralo-calc writes; the graphic output
// draws the temperatures and writes its pictures as PNG or 8-bit BMP files
// at the Image Size; Make Report writes a picture per enabled entry of the
// graphic report definition and the text reports as dralo-calc does;
// the graphic output opens on the bitmap window's zoom and its zooms carry
// back to it; a two-colour printer
// gets the temperatures in grey.
#include "AppFixture.h"
#include "common/core/ErrorCode.h"
#include "common/core/tests/PngTestUtil.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/PdfContents.h"
#include "common/testing/ToolBarChecks.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/model/store/BitmapModel.h"
#include "platform/core/Text1252.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

// A report file as the page shows it: UTF-8 with "\n" line ends.
std::string ReportText(const std::string& path)
{
    std::string text = platform::Cp1252ToUtf8(ReadBytes(path));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The graphic output's printed picture, kept as it was drawn.
class PrintProbe : public CGraphicOutputDlg {
  public:
    using CGraphicOutputDlg::DrawPrintedPicture;
    QImage printed;

  protected:
    common::RenderResult DrawPicture(const common::RenderRequest& request, CBitmap& bitmap) override
    {
        const common::RenderResult result = CGraphicOutputDlg::DrawPicture(request, bitmap);
        printed = bitmap.Image().copy();
        return result;
    }
};

class OutputWindowsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        m_driver = ScratchFolder() + "/driver";
        CopyModel("wall", m_driver, "wall");
        ASSERT_TRUE(RunDriver(m_driver, "wall.drl"));
        const std::string drl = CopyModel("wall", m_work, "wall");
        ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
        Command(ID_CALC_SYSTEM);
        ASSERT_TRUE(Messages().empty());
    }

    std::string m_driver;
};

TEST_F(OutputWindowsTest, TheTextPagesAreTheReportsOfTheDriver)
{
    ASSERT_TRUE(CommandEnabled(ID_TEXT_OUTPUT));
    std::string pages[2];
    bool results = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& text = dynamic_cast<CTextOutputDlg&>(d);
        results = text.HasResults();
        text.ExecuteCommand(ID_TEXT_INPUT_DATA);
        pages[0] = text.RichEdit().GetPlainText();
        text.ExecuteCommand(ID_TEXT_RESULTS);
        pages[1] = text.RichEdit().GetPlainText();
    });
    Command(ID_TEXT_OUTPUT);
    EXPECT_TRUE(results);
    EXPECT_EQ(pages[0], ReportText(m_driver + "/wall_DAT.txt"));
    EXPECT_EQ(pages[1], ReportText(m_driver + "/wall_RES.txt"));
}

// Each output window's toolbar has an image of its button size for every
// button.
TEST_F(OutputWindowsTest, TheOutputToolbarsHaveAnImagePerButton)
{
    for (UINT id : {UINT(IDR_TEXT_OUTPUT), UINT(IDR_GRAPHIC_OUTPUT)}) {
        const platform::ToolBarTemplate* bar = platform::Resources::Get().FindToolBar(id);
        ASSERT_NE(bar, nullptr) << id;
        const auto buttons =
            std::count_if(bar->buttons.begin(), bar->buttons.end(), [](UINT b) { return b != ID_SEPARATOR; });
        const QImage image(QString::fromStdString(platform::Resources::Get().FindBitmap(id)));
        EXPECT_EQ(image.width(), bar->buttonWidth * buttons) << id;
        EXPECT_EQ(image.height(), bar->buttonHeight) << id;
    }
}

TEST_F(OutputWindowsTest, EveryTextOutputToolbarButtonHasAPictureAndATip)
{
    bool checked = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& text = dynamic_cast<CTextOutputDlg&>(d);
        ASSERT_TRUE(text.ToolBar().GetSafeHwnd());
        common::testing::ExpectEveryButtonHasPictureAndTip(text.ToolBar(), TextOutputWindowIds().toolBar);
        EXPECT_EQ(text.ToolBar().FindButton(ID_TEXT_RESULTS)->toolTip().toStdString(), "Calculation Results");
        checked = true;
    });
    Command(ID_TEXT_OUTPUT);
    EXPECT_TRUE(checked);
}

// The graphic output's toolbar: every button has its picture and a tool
// tip, and pointing at one writes its prompt into the window's status bar.
TEST_F(OutputWindowsTest, EveryGraphicOutputToolbarButtonHasAPictureATipAndAFlyByText)
{
    bool checked = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        ASSERT_TRUE(g.ToolBar().GetSafeHwnd());
        common::testing::ExpectEveryButtonHasPictureAndTip(g.ToolBar(), IDR_GRAPHIC_OUTPUT);
        EXPECT_EQ(g.ToolBar().FindButton(ID_GRAPHIC_FILL_TEMPERATURES)->toolTip().toStdString(),
                  "Fill Temperatures");
        g.ToolBar().FindButton(ID_GRAPHIC_SAVE_AS)->hover();
        EXPECT_EQ(g.StatusBar().GetPaneText(0), "Save the picture as an image file");
        checked = true;
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_TRUE(checked);
}

TEST_F(OutputWindowsTest, PicturesAreWrittenAtTheImageSizeAsPngOrBmp)
{
    Engine& e = TheEngine();
    e.session.imgw = 500;
    e.session.imgh = 300;
    bool drawn = false, refused = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        drawn = g.RenderToImageFile(m_work + "/fig.png", 500, 300) ==
                    common::CGraphicOutputShell::FileResult::Written &&
                g.RenderToImageFile(m_work + "/fig.BMP", 500, 300) ==
                    common::CGraphicOutputShell::FileResult::Written;
        // A name of neither kind is no picture's.
        refused = g.RenderToImageFile(m_work + "/fig.jpg", 500, 300) ==
                  common::CGraphicOutputShell::FileResult::NotWritten;
    });
    Command(ID_GRAPHIC_OUTPUT);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(std::filesystem::exists(m_work + "/fig.jpg"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"fig.jpg is neither a .bmp nor a .png name"});
    EXPECT_EQ(ReadBytes(m_work + "/fig.png").substr(1, 3), "PNG");
    const std::string bmp = ReadBytes(m_work + "/fig.BMP");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmp[28], 8); // bits per pixel
    EXPECT_EQ(bmp[30], 1); // RLE8
    QImage png(QString::fromStdString(m_work + "/fig.png"), "PNG");
    ASSERT_EQ(png.width(), 500);
    ASSERT_EQ(png.height(), 300);
    // The legend takes the right 15 %: white with black boxes' outlines, the
    // picture's middle shows a band colour (neither white nor black).
    const QRgb middle = png.pixel(200, 150);
    EXPECT_NE(middle & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(middle & 0xFFFFFF, 0u);
    EXPECT_EQ(png.pixel(499, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(OutputWindowsTest, MakeReportWritesAPicturePerEntryAndTheDriversReports)
{
    ASSERT_TRUE(CommandEnabled(ID_MAKE_REPORT));
    Command(ID_MAKE_REPORT);
    EXPECT_TRUE(Messages().empty());
    // Two entries of examples/wall.drl are enabled.
    for (const char* name : {"wall1.png", "wall2.png"}) {
        QImage image(QString::fromStdString(m_work + "/" + name));
        EXPECT_EQ(image.width(), TheEngine().session.imgw) << name;
        EXPECT_EQ(image.height(), TheEngine().session.imgh) << name;
    }
    EXPECT_FALSE(fs::exists(m_work + "/wall3.png"));
    for (const char* report : {"wall_DAT.txt", "wall_RES.txt", "wall_TFC.txt", "wall_PSI.txt"})
        EXPECT_EQ(ReadBytes(m_work + "/" + report), ReadBytes(m_driver + "/" + report)) << report;
}

// The middle of the wall's temperature picture, printed on a colour printer
// and on a black-and-white one: a colour, then a grey.
TEST_F(OutputWindowsTest, ATwoColourPrinterGetsTheTemperaturesInGrey)
{
    TheEngine().output.picture.fill = 3; // temperatures
    const struct {
        QPrinter::ColorMode mode;
        bool grey;
    } cases[] = {{QPrinter::Color, false}, {QPrinter::GrayScale, true}, {QPrinter::Color, false}};
    PrintProbe probe;
    ASSERT_FALSE(probe.ResultsFailed());
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(m_work + "/print.pdf"));
        printer.setColorMode(c.mode);
        CDC dc;
        dc.AttachDevice(&printer, true);
        ASSERT_EQ(probe.DrawPrintedPicture(&dc), common::RenderResult::Drawn);
        ASSERT_FALSE(probe.printed.isNull());
        // Left of the middle of the picture pane (85 % of the width): the
        // warm layer of the wall.
        const QColor colour =
            probe.printed.pixelColor(probe.printed.width() * 85 / 100 / 3, probe.printed.height() / 3);
        EXPECT_NE(colour, QColor(Qt::white));
        const bool grey = colour.red() == colour.green() && colour.green() == colour.blue();
        EXPECT_EQ(grey, c.grey) << colour.name().toStdString();
    }
}

TEST_F(OutputWindowsTest, TheGraphicOutputSharesTheBitmapWindowsZoom)
{
    Engine& e = TheEngine();
    e.output.picture.fill = 1; // the bitmap's colours
    e.output.picture.legend = false;
    e.output.picture.objectLines = false;
    CBitmapView* bitmap = TheWindows().bitmapView;
    ASSERT_NE(bitmap, nullptr);
    // Zoomed in the bitmap window first: inside the wall's middle layer
    // (colour 21: columns 22-33).
    ASSERT_TRUE(bitmap->View().ZoomTo(25, 30, 2, 8));
    bitmap->SetTool(BitmapTool::Select);
    BitmapTool inside = BitmapTool::Select;
    bool written = false, refused = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        inside = bitmap->Tool();
        written = g.RenderToImageFile(m_work + "/zoomed.png", 200, 200) ==
                  common::CGraphicOutputShell::FileResult::Written;
        // Numbers here moves the bitmap window's view.
        platform::TestHook::Get().PushDialogScript([&](CDialog& n) {
            n.SetDlgItemText(IDC_ZOOM_XMIN, "25");
            n.SetDlgItemText(IDC_ZOOM_XMAX, "25");
            n.ClickButton(IDOK);
            refused = !n.IsEnded();
            n.SetDlgItemText(IDC_ZOOM_XMIN, "24");
            n.SetDlgItemText(IDC_ZOOM_XMAX, "32");
            n.SetDlgItemText(IDC_ZOOM_YMIN, "1");
            n.SetDlgItemText(IDC_ZOOM_YMAX, "9");
            n.ClickButton(IDOK);
        });
        g.ExecuteCommand(ID_GRAPHIC_NUMBERS);
    });
    Command(ID_GRAPHIC_OUTPUT);
    // Select is Zoom Window while the window is open, and comes back.
    EXPECT_EQ(inside, BitmapTool::ZoomWindow);
    EXPECT_EQ(bitmap->Tool(), BitmapTool::Select);
    EXPECT_TRUE(refused);
    const ViewRegion& v = bitmap->View().current;
    EXPECT_DOUBLE_EQ(v.cx, 28);
    EXPECT_DOUBLE_EQ(v.cy, 5);
    EXPECT_DOUBLE_EQ(v.hw, 4);
    EXPECT_DOUBLE_EQ(v.hh, 4);
    EXPECT_DOUBLE_EQ(bitmap->View().previous.cx, 27.5);
    // The picture showed the bitmap window's zoom: the middle layer only.
    ASSERT_TRUE(written);
    pngtest::Rgb png;
    ASSERT_TRUE(pngtest::ReadRgb(m_work + "/zoomed.png", png));
    const ColourRecord& c = e.model.colours[21];
    for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {100, 100}, {197, 197}, {197, 2}}) {
        const unsigned char* p = png.At(x, y);
        EXPECT_EQ((p[0] << 16) | (p[1] << 8) | p[2], (c.red << 16) | (c.green << 8) | c.blue)
            << x << " " << y;
    }
}

// Fill Bitmap with the legend on numbers the colours round the bitmap: the
// margin beyond the bitmap's sides carries the call-outs' lines and
// numbers, and stays white with the legend off.
TEST_F(OutputWindowsTest, FillBitmapWithTheLegendNumbersTheColoursRoundTheBitmap)
{
    Engine& e = TheEngine();
    e.output.picture.fill = 1; // the bitmap's colours
    e.output.picture.objectLines = false;
    long long marked[2] = {-1, -1};
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        g.ExecuteCommand(ID_GRAPHIC_ZOOM_TOTAL);
        for (int legend : {0, 1}) {
            e.output.picture.legend = legend == 1;
            const std::string path = m_work + "/legend" + std::to_string(legend) + ".png";
            if (g.RenderToImageFile(path, 600, 400) != common::CGraphicOutputShell::FileResult::Written)
                continue;
            pngtest::Rgb png;
            if (!pngtest::ReadRgb(path, png))
                continue;
            // The picture's mapping of the whole bitmap with its margin.
            PictureView whole;
            PictureMapping map;
            ComputeMapping(whole, e.model.width, e.model.height, e.output.picture.TotalMargin(),
                           CRect(0, 0, 600, 400), map);
            const CPoint a = map.Map(0, 0);
            const CPoint b = map.Map(16.0 * e.model.width, 16.0 * e.model.height);
            marked[legend] = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 600; ++x) {
                    const unsigned char* p = png.At(x, y);
                    const bool beyond = x < a.x - 1 || x > b.x + 1 || y < a.y - 1 || y > b.y + 1;
                    marked[legend] += beyond && (p[0] & p[1] & p[2]) != 255;
                }
        }
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_EQ(marked[0], 0);
    EXPECT_GT(marked[1], 0);
}

// The mouse and keys of the graphic output on the shared view: a Zoom In
// click centres the bitmap point under it and halves the half sizes, the
// right button zooms out, every second wheel notch zooms in, a Pan drag and the
// Right arrow move the centre to the right (as the bitmap window's own Pan
// does), a Zoom Window rectangle becomes the view. Each change is the
// bitmap window's at once.
TEST_F(OutputWindowsTest, TheGraphicOutputsMouseAndKeysMoveTheSharedView)
{
    CBitmapView* bitmap = TheWindows().bitmapView;
    ASSERT_NE(bitmap, nullptr);
    const ViewRegion& v = bitmap->View().current;
    // A zoomed view that Zoom Out does not take beyond the bitmap.
    const int w = bitmap->View().width, h = bitmap->View().height;
    ASSERT_TRUE(bitmap->View().ZoomTo(w / 4.0, w * 3 / 4.0, h / 4.0, h * 3 / 4.0));
    struct Step {
        const char* what;
        ViewRegion before, after;
        double expectCx, expectCy, hwFactor;
    };
    std::vector<Step> steps;
    double panStep = 0, keyStep = 0;
    bool firstNotchKept = false;
    ViewRegion windowed{};
    double windowCx = 0, windowHw = 0;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        QWidget* pane = g.Pane().GetWidget();
        ASSERT_NE(pane, nullptr);
        const CRect r = g.PicturePaneRect();
        const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const auto bx = [&](int px) { return g.Mapping().MeshX(px) / 16; };
        const auto by = [&](int py) { return g.Mapping().MeshY(py) / 16; };
        const auto record = [&](const char* what, auto&& act, double cx, double cy, double factor) {
            g.Refresh();
            const ViewRegion before = v;
            act();
            QApplication::processEvents();
            steps.push_back({what, before, v, cx, cy, factor});
        };
        g.Refresh();
        g.ExecuteCommand(ID_GRAPHIC_ZOOM_IN);
        const QPoint at(c.x + 20, c.y + 10);
        const double ax = bx(at.x()), ay = by(at.y());
        // An image file of another shape leaves the mouse on the screen's picture.
        g.RenderToImageFile(m_work + "/tall.png", 300, 900);
        const ViewRegion zoomedFrom = v;
        QTest::mouseClick(pane, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        steps.push_back({"zoom in click", zoomedFrom, v, ax, ay, 0.5});
        g.Refresh();
        record(
            "right button", [&] { QTest::mouseClick(pane, Qt::RightButton, {}, at); }, v.cx, v.cy, 2.0);
        g.Refresh();
        const QPoint wheelAt(c.x - 30, c.y);
        const double wx = bx(wheelAt.x()), wy = by(wheelAt.y());
        const auto notch = [&] {
            QWheelEvent wheel(QPointF(wheelAt), pane->mapToGlobal(QPointF(wheelAt)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(pane, &wheel);
        };
        // As in the bitmap window, every second wheel message zooms.
        const ViewRegion beforeWheel = v;
        notch();
        QApplication::processEvents();
        firstNotchKept = v.cx == beforeWheel.cx && v.hw == beforeWheel.hw;
        record("a second wheel notch", notch, wx, wy, 0.5);
        g.Refresh();
        g.ExecuteCommand(ID_GRAPHIC_PAN);
        const double before = v.cx;
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(c.x, c.y));
        QTest::mouseMove(pane, QPoint(c.x + 20, c.y));
        QTest::mouseMove(pane, QPoint(c.x + 40, c.y));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(c.x + 40, c.y));
        panStep = (v.cx - before) * 16 * g.Mapping().scale;
        g.Refresh();
        const double keyBefore = v.cx;
        g.ExecuteCommand(ID_GRAPHIC_KEY_LEFT + 1); // Right
        keyStep = (v.cx - keyBefore) * 16 * g.Mapping().scale;
        g.Refresh();
        g.ExecuteCommand(ID_GRAPHIC_ZOOM_WINDOW);
        windowCx = (bx(c.x - 40) + bx(c.x + 40)) / 2;
        windowHw = (bx(c.x + 40) - bx(c.x - 40)) / 2;
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(c.x - 40, c.y - 30));
        QTest::mouseMove(pane, QPoint(c.x + 40, c.y + 30));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(c.x + 40, c.y + 30));
        windowed = v;
    });
    Command(ID_GRAPHIC_OUTPUT);
    ASSERT_EQ(steps.size(), 3u);
    for (const Step& s : steps) {
        EXPECT_NEAR(s.after.cx, s.expectCx, 1e-9) << s.what;
        EXPECT_NEAR(s.after.cy, s.expectCy, 1e-9) << s.what;
        EXPECT_NEAR(s.after.hw, s.before.hw * s.hwFactor, 1e-9) << s.what;
        EXPECT_NEAR(s.after.hh, s.before.hh * s.hwFactor, 1e-9) << s.what;
    }
    EXPECT_TRUE(firstNotchKept) << "one wheel message alone does not zoom";
    EXPECT_NEAR(panStep, 40, 1e-6);
    EXPECT_GT(keyStep, 0);
    EXPECT_NEAR(windowed.cx, windowCx, 1e-9);
    EXPECT_NEAR(windowed.hw, windowHw, 1e-9);
    // The bitmap window's own Right arrow in Pan moves its centre the same way.
    bitmap->SetTool(BitmapTool::Pan);
    bitmap->View().Fit();
    const double own = v.cx;
    bitmap->OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_GT(v.cx, own);
}

// ---- The checks every program's output windows pass ----

TEST_F(OutputWindowsTest, TheOutputWindowsOpenInsideTheScreenAndCloseByTheWindowManagerOrEsc)
{
    using common::testing::EscEffect;
    common::testing::OverhangAvailableArea(*m_app->m_pMainWnd);
    const auto graphic = [&] { Command(ID_GRAPHIC_OUTPUT); };
    common::testing::ExpectOpensInsideAndCloses<CGraphicOutputDlg>(graphic, EscEffect::NotPressed);
    common::testing::ExpectOpensInsideAndCloses<CGraphicOutputDlg>(graphic, EscEffect::Closes);
    // During a drag Esc only ends the drag.
    bool ran = false;
    common::testing::PushWindowScript<CGraphicOutputDlg>(
        [](CGraphicOutputDlg& dlg) {
            dlg.Refresh();
            const CRect pane = dlg.PicturePaneRect();
            const CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
            dlg.PaneLButtonDown(centre);
            common::testing::ExpectEsc(dlg, false);
        },
        IDOK, &ran);
    graphic();
    EXPECT_TRUE(ran);
    common::testing::ExpectOpensInsideAndCloses<CTextOutputDlg>([&] { Command(ID_TEXT_OUTPUT); },
                                                                EscEffect::NotPressed);
}

TEST_F(OutputWindowsTest, TheReadoutFollowsEveryMoveOfThePointer)
{
    std::string inner, outer, margin;
    bool ran = false;
    common::testing::PushWindowScript<CGraphicOutputDlg>(
        [&](CGraphicOutputDlg& dlg) {
            dlg.Refresh();
            const CRect pane = dlg.PicturePaneRect();
            const int y = (pane.top + pane.bottom) / 2;
            // Two points across the wall's layers, and the margin.
            inner = common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + pane.Width() / 5, y));
            outer = common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + pane.Width() * 4 / 5, y));
            margin = common::testing::ReadoutAfterMove(dlg, CPoint(pane.left + 1, pane.top + 1));
        },
        IDOK, &ran);
    Command(ID_GRAPHIC_OUTPUT);
    ASSERT_TRUE(ran);
    // A temperature at each point, other at the second: the read-out follows
    // after the first one too.
    for (const std::string& text : {inner, outer}) {
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(std::isfinite(std::stod(text))) << text;
    }
    EXPECT_NE(inner, outer);
    EXPECT_EQ(margin, "");
}

TEST_F(OutputWindowsTest, TheGraphicOutputOpensInZoomWindowAndEachModeIsCheckedAlone)
{
    bool ran = false;
    common::testing::PushWindowScript<CGraphicOutputDlg>(
        [](CGraphicOutputDlg& dlg) {
            // Opened in Zoom Window: its item checked, and a drag zooms.
            common::testing::ExpectSectionDragFollowsCheckedMode(dlg, ID_GRAPHIC_ZOOM_WINDOW, true);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_PAN, 0), 0);
            common::testing::ExpectSectionDragFollowsCheckedMode(dlg, ID_GRAPHIC_PAN, false);
            common::testing::ExpectMouseModeChecks(
                dlg, {0, ID_GRAPHIC_ZOOM_WINDOW, ID_GRAPHIC_PAN, ID_GRAPHIC_ZOOM_IN});
        },
        IDOK, &ran);
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// The images of a PDF file, decoded (JPEG, or Flate-compressed RGB).
std::vector<QImage> PdfImagesOf(const std::string& path)
{
    const QByteArray pdf = QByteArray::fromStdString(ReadBytes(path));
    std::vector<QImage> images;
    const QRegularExpression dict(
        R"(/Subtype\s*/Image[^>]*?/Width\s+(\d+)[^>]*?/Height\s+(\d+)([^>]*?)>>\s*stream\r?\n)");
    const QString text = QString::fromLatin1(pdf);
    for (auto it = dict.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
        const qsizetype start = m.capturedEnd(0);
        const qsizetype end = pdf.indexOf("endstream", start);
        const QByteArray data = pdf.mid(start, end - start);
        const QString rest = m.captured(0);
        if (rest.contains("DCTDecode")) {
            images.push_back(QImage::fromData(data, "JPEG"));
            continue;
        }
        // qUncompress wants the size in front of the zlib stream.
        QByteArray sized(4, 0);
        const quint32 size = static_cast<quint32>(w) * static_cast<quint32>(h) * 3u;
        sized[0] = char(size >> 24), sized[1] = char(size >> 16), sized[2] = char(size >> 8),
        sized[3] = char(size);
        const QByteArray rgb = qUncompress(sized + data);
        QImage image(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h && rgb.size() >= qsizetype(size); ++y)
            std::memcpy(image.scanLine(y), rgb.constData() + qsizetype(y) * w * 3, std::size_t(w) * 3);
        images.push_back(image);
    }
    return images;
}

// Print in the graphic output: one landscape page with the picture, whose
// warm layer shows in colour.
TEST_F(OutputWindowsTest, PrintGivesALandscapePageWithThePicture)
{
    TheEngine().output.picture.fill = 3; // temperatures
    const std::string pdf = m_work + "/graphic.pdf";
    platform::TestHook::Get().PushPrintDialogAnswer(pdf);
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_PRINT, 0), 0);
        d.EndDialog(IDCANCEL);
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_TRUE(Messages().empty());
    const common::testing::PdfContents contents = common::testing::ReadPdf(pdf);
    EXPECT_EQ(contents.pages, 1);
    EXPECT_GT(contents.pageWidth, contents.pageHeight);
    const std::vector<QImage> images = PdfImagesOf(pdf);
    ASSERT_EQ(images.size(), 1u);
    const QImage& page = images[0];
    ASSERT_FALSE(page.isNull());
    EXPECT_LE(page.width(), 2000);
    EXPECT_GT(page.width(), page.height());
    const QColor warm = page.pixelColor(page.width() * 85 / 100 / 3, page.height() / 3);
    EXPECT_NE(warm, QColor(Qt::white));
    EXPECT_FALSE(warm.red() == warm.green() && warm.green() == warm.blue()) << warm.name().toStdString();
    // The legend pane on the right is white at its top right corner.
    EXPECT_EQ(page.pixelColor(page.width() - 2, 1), QColor(Qt::white));
}

// The bitmap window prints the part of the bitmap it shows, each pixel in
// its colour's display colour, on a landscape page.
TEST_F(OutputWindowsTest, TheBitmapWindowPrintsItsVisiblePart)
{
    CBitmapView* view = TheWindows().bitmapView;
    ASSERT_NE(view, nullptr);
    const std::string pdf = m_work + "/bitmap.pdf";
    platform::TestHook::Get().PushPrintDialogAnswer(pdf);
    view->OnFilePrint();
    const common::testing::PdfContents contents = common::testing::ReadPdf(pdf);
    EXPECT_EQ(contents.pages, 1);
    EXPECT_GT(contents.pageWidth, contents.pageHeight);
    const std::vector<QImage> images = PdfImagesOf(pdf);
    ASSERT_EQ(images.size(), 1u);
    const QImage& page = images[0];
    const BitmapModel& m = TheEngine().model;
    ASSERT_GT(page.width(), 0);
    // Sample points of the bitmap and of the printed picture in proportion.
    int compared = 0;
    for (int j = 1; j < 4; ++j)
        for (int i = 1; i < 4; ++i) {
            const int x = m.width * i / 4, y = m.height * j / 4;
            const ColourRecord& c = m.colours[GetPixelColour(m, x, y)];
            // The centre of the pixel on the page.
            const QColor printed = page.pixelColor(int((x + 0.5) * page.width() / m.width),
                                                   int((y + 0.5) * page.height() / m.height));
            EXPECT_EQ(printed, QColor(c.red, c.green, c.blue)) << x << ", " << y;
            ++compared;
        }
    EXPECT_EQ(compared, 9);
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// A picture bitmap that cannot be made (an Image Size of 1,000,000 x
// 1,000,000) closes the graphic output with message 267 and resets the
// error: the next graphic output window draws its picture and stays.
TEST_F(OutputWindowsTest, ABitmapThatCannotBeMadeIsSaidAndTheNextWindowDraws)
{
    common::CGraphicOutputShell::FileResult huge{};
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        huge = g.RenderToImageFile(m_work + "/huge.png", 1000000, 1000000);
        d.EndDialog(IDCANCEL);
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_EQ(huge, common::CGraphicOutputShell::FileResult::NoBitmap);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Bitmap creation failed.\nBitmap size too large.");
    EXPECT_EQ(common::ErrorCode(), 0);
    EXPECT_FALSE(fs::exists(m_work + "/huge.png"));

    platform::TestHook::Get().ClearMessages();
    bool drawn = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& g = dynamic_cast<CGraphicOutputDlg&>(d);
        drawn = g.Refresh() && common::ErrorCode() == 0 &&
                g.RenderToImageFile(m_work + "/small.png", 200, 100) ==
                    common::CGraphicOutputShell::FileResult::Written;
        d.EndDialog(IDCANCEL);
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(Messages().empty());
}

// Make Report at that Image Size writes none of its pictures and says why
// once; the text reports are written all the same.
TEST_F(OutputWindowsTest, MakeReportSaysWhenItsPicturesCannotBeMade)
{
    TheEngine().session.imgw = 1000000;
    TheEngine().session.imgh = 1000000;
    Command(ID_MAKE_REPORT);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Bitmap creation failed.\nBitmap size too large.");
    EXPECT_FALSE(fs::exists(m_work + "/wall1.png"));
    EXPECT_TRUE(fs::exists(m_work + "/wall_RES.txt"));
    EXPECT_EQ(common::ErrorCode(), 0);
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// After Esc stopped a new calculation the model has no results: the
// graphic output and Make Report say so (message 268) instead of showing a
// blank picture or writing nothing without a word.
TEST_F(OutputWindowsTest, AfterEscTheOutputsSayThereAreNoResults)
{
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (TheWindows().calcProgress && TheAppHost().running)
            TheAppHost().escLatched = true;
    });
    esc.start(0);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES); // triangulate anew
    Command(ID_CALC_SYSTEM);
    esc.stop();
    platform::TestHook::Get().ClearMessages();
    const std::string noResults =
        "Cannot find solution file (with extension TRI or SOL)\nRedo Calculation (Calc System)";
    bool opened = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        opened = true;
        d.EndDialog(IDCANCEL);
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_FALSE(opened);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], noResults);
    platform::TestHook::Get().ClearMessages();
    fs::remove(m_work + "/wall1.png");
    Command(ID_MAKE_REPORT);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], noResults);
    EXPECT_FALSE(fs::exists(m_work + "/wall1.png"));
}

} // namespace
} // namespace dralo::test
