// The output windows' shells with a program of the test's own: a text
// window with one listing whose numbers follow the decimals, and a graphic
// window whose picture is one colour. The shells stand without any of the
// four programs: caption, Decimals, Save As and its failure; the section
// window's drags, wheel and arrow keys, Clip Off, Save Image at the image
// size, a picture stopped by Esc and a bitmap that cannot be made.
#include "common/core/ErrorCode.h"
#include "common/testing/OutputShellSetup.h"
#include "common/testing/ScaledFrames.h"
#include "common/testing/TestFiles.h"
#include "common/ui/DlgClipObject.h"
#include "common/ui/DlgDecimals.h"
#include "common/ui/GraphicOutputShell.h"
#include "common/ui/PictureImages.h"
#include "common/ui/TextOutputShell.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QImage>
#include <QPainter>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace common;

namespace {

using platform::Ctl;
namespace fs = std::filesystem;

using namespace common::testing;

// ---- The text window ----

TextOutputSetup TextSetup(std::string* savePath)
{
    return TestTextOutputSetup(savePath, "model");
}

// Two listing commands: the first listing always, the second when `hasData`.
constexpr UINT kFirstListing = ShellCommand(6), kSecondListing = ShellCommand(7);

class CListingWindow : public CTextOutputShell {
  public:
    explicit CListingWindow(std::string* savePath, int openingKind = 0, bool data = true)
        : CTextOutputShell(TextSetup(savePath)), kind(openingKind), hasData(data)
    {
        SetListingCommands(kind,
                           {{kFirstListing, 0, nullptr}, {kSecondListing, 1, [this] { return hasData; }}});
    }
    TextDecimals decimals;
    bool keptAsDefault = false;
    int kind;
    bool hasData;

  protected:
    CRtfDocument WriteListing(const ListingHandOver& handOver) override
    {
        CRtfDocument doc;
        doc.AppendText(kind == 0 ? "Listing\n" : "Second listing\n");
        char row[64];
        std::snprintf(row, sizeof row, "T = %.*f\n", decimals.temperature, 20.0 / 3.0);
        doc.AppendText(row);
        if (handOver)
            handOver(doc);
        return doc;
    }
    TextDecimals Decimals() const override { return decimals; }
    void SetDecimals(const TextDecimals& d, bool asDefault) override
    {
        decimals = d;
        keptAsDefault = asDefault;
    }
    bool ListingUsesDecimals() const override { return true; }
};

// ---- The graphic window ----

GraphicOutputSetup GraphicSetup(std::string* savePath)
{
    return TestGraphicOutputSetup(savePath, "model");
}

// With a status bar, the window reads out where the mouse rests.
GraphicOutputSetup GraphicSetup(std::string* savePath, bool statusBar)
{
    GraphicOutputSetup s = GraphicSetup(savePath);
    s.statusBarVisible = statusBar;
    return s;
}

constexpr QRgb kBlue = qRgb(0, 128, 255), kOrange = qRgb(255, 160, 0);

class CColourWindow : public CGraphicOutputShell {
  public:
    explicit CColourWindow(std::string* savePath, bool statusBar = false)
        : CGraphicOutputShell(GraphicSetup(savePath, statusBar))
    {
    }

    int projection = 0;
    kernels::SectionView section;
    kernels::ViewCamera camera;
    float azimuth = 30, altitude = 30;
    ClipBox clip{{1, 1, 1}, {2, 2, 2}};
    int clipChanges = 0;
    RenderResult next = RenderResult::Drawn;
    int givenBack = 0;
    CSize written;
    bool writeFails = false;
    // The picture orange right of its first third, and the last one drawn;
    // the read-out names the colour of the picture's pixel at its point.
    bool twoColours = false;
    QImage lastPicture;
    std::string readout;

    int Projection() const override { return projection; }
    kernels::SectionView& Section() override { return section; }
    using CGraphicOutputShell::IsSection;

  protected:
    BOOL OnProgramCmdMsg(UINT, int, CCmdUI*) override { return FALSE; }
    void SetProjection(int p) override { projection = p; }
    kernels::ViewCamera& Camera() override { return camera; }
    kernels::ViewAngles Angles() override { return {azimuth, altitude}; }
    kernels::ViewExtent Extent() override { return {{0.5f, 0.5f, 0.5f}, 1.0f}; }
    bool DragMode() const override { return true; }
    bool LegendShown() const override { return false; }
    OutputPanes PanesOf(int width, int height) const override
    {
        return {CRect(0, 0, width, height), CRect()};
    }
    void ProjectPerspective() override {}
    RenderResult DrawPicture(const RenderRequest& request, CBitmap& bitmap) override
    {
        if (next == RenderResult::NoBitmap ||
            !bitmap.CreateCompatibleBitmap(nullptr, request.width, request.height))
            return RenderResult::NoBitmap;
        bitmap.Image().fill(QColor(kBlue));
        if (twoColours) {
            QPainter p(&bitmap.Image());
            p.fillRect(QRect(request.width / 3, 0, request.width, request.height), QColor(kOrange));
        }
        lastPicture = bitmap.Image();
        return next;
    }
    RenderResult DrawPrintedPicture(CDC*) override { return RenderResult::Drawn; }
    void GiveBackBorrowedSettings() override { ++givenBack; }
    bool ReadoutAt(CPoint point, std::string& text) override
    {
        text = twoColours && lastPicture.valid(point.x, point.y) && lastPicture.pixel(point.x, point.y) == kOrange
                   ? "orange"
                   : "blue";
        readout = text;
        return true;
    }
    void ResetSectionWindow() override
    {
        const float coords[6] = {0, 1, 0, 1, 0, 1};
        section.SetSectionFullWindow(projection, coords);
    }
    void EditCameraNumbers() override {}
    ClipBox ClipRange() const override { return clip; }
    void GridCounts(int n[3]) const override { n[0] = n[1] = n[2] = 4; }
    void SetClipRange(const ClipBox& box) override { clip = box; }
    void ClipChanged() override { ++clipChanges; }
    bool EditTemperatureRange() override { return false; }
    bool EditHeatFluxRange() override { return false; }
    void TakeModelRanges() override {}
    bool ShowsTemperatures() const override { return false; }
    bool ShowsFluxes() const override { return false; }
    LineStyleStore LineStyleStorage() const override { return {}; }
    ImageSize GetImageSize() const override { return {120, 90, 10}; }
    void SetImageSize(const ImageSize&, bool) override {}
    std::string FigureName(const std::string&) const override { return "Fig001"; }
    platform::FileSave WriteImage(const std::string& path, const CBitmap& bitmap) const override
    {
        const_cast<CColourWindow*>(this)->written = CSize(bitmap.Image().width(), bitmap.Image().height());
        // A file the window may not make, as in a folder it may not write.
        if (writeFails)
            return {.error = EACCES};
        return WriteImageFile(path, bitmap);
    }
    void RunPrintLoop() override {}
};

struct OutputShells : ::testing::Test {
    void SetUp() override
    {
        m_home = common::testing::EnterOwnFolder();
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
        common::ResetErrorCode();
        AddOutputShellResources();
    }
    void TearDown() override
    {
        platform::TestHook::Get().Reset();
        common::ResetErrorCode();
        fs::current_path(m_home);
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& m : platform::TestHook::Get().Messages())
            texts.push_back(m.text);
        return texts;
    }
    // Runs the window with the script, its pane 400 x 300.
    static void OpenGraphic(CColourWindow& window, const std::function<void(CColourWindow&)>& script)
    {
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            auto& w = static_cast<CColourWindow&>(d);
            w.GetWidget()->resize(400, 300);
            w.SendMessage(WM_SIZE);
            script(w);
        });
        window.DoModal();
    }
    fs::path m_home;
};

TEST_F(OutputShells, TheTextWindowShowsDecimalsAndSavesTheListing)
{
    std::string savePath;
    CListingWindow window(&savePath);
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto& w = static_cast<CListingWindow&>(d);
        EXPECT_EQ(w.GetWindowText(), "TEST - Output [model.tst]");
        EXPECT_EQ(w.RichEdit().GetPlainText(), "Listing\nT = 6.67\n");
        platform::TestHook::Get().PushDialogScript([](CDialog& dlg) {
            dlg.SetDlgItemText(IDC_DECIMALS_TEMPERATURE, "4");
            dlg.ClickButton(IDC_DECIMALS_SET_AS_DEFAULT);
        });
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(5)));
        EXPECT_EQ(w.RichEdit().GetPlainText(), "Listing\nT = 6.6667\n");
        EXPECT_TRUE(w.keptAsDefault);

        const std::string path = (fs::current_path() / "out" / "listing.doc").string();
        fs::create_directory("out");
        platform::TestHook::Get().PushFileDialogAnswer({path});
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(0)));
        EXPECT_EQ(savePath, path);
        const std::string rtf = ReadBytes(path);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
        EXPECT_NE(rtf.find("T = 6.6667"), std::string::npos);
        // The window keeps its text; a file that cannot be written says so.
        EXPECT_EQ(w.RichEdit().GetPlainText(), "Listing\nT = 6.6667\n");
        const std::string bad = (fs::current_path() / "missing" / "x.doc").string();
        platform::TestHook::Get().PushFileDialogAnswer({bad});
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(0)));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + bad + "\nIts folder does not exist."});
        w.EndDialog(IDOK);
    });
    window.DoModal();
}

// A listing command shows its kind when that kind's data are there; its
// item is checked while the kind is shown, enabled while another is shown
// and its data are there; a command without data changes nothing.
TEST_F(OutputShells, TheListingCommandsShowTheirKindWhenItsDataAreThere)
{
    struct Case {
        int opening;
        bool data;
        UINT command;
        int shown;
        const char* title;
        bool firstEnabled, secondEnabled;
    } cases[] = {
        {0, true, kSecondListing, 1, "Second listing", true, false},
        {1, true, kFirstListing, 0, "Listing", false, true},
        {0, false, kSecondListing, 0, "Listing", false, false},
        {0, true, kFirstListing, 0, "Listing", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command - kFirstListing + 10 * c.opening + 100 * c.data);
        std::string savePath;
        CListingWindow window(&savePath, c.opening, c.data);
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            auto& w = static_cast<CListingWindow&>(d);
            // Sent as the menu would, whatever the item's state.
            w.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
            EXPECT_EQ(w.kind, c.shown);
            const std::string text = w.RichEdit().GetPlainText();
            EXPECT_EQ(text.substr(0, text.find('\n')), c.title);
            const std::pair<UINT, bool> items[] = {{kFirstListing, c.firstEnabled},
                                                   {kSecondListing, c.secondEnabled}};
            for (const auto& [id, enabled] : items) {
                CCmdUI ui(id);
                ui.DoUpdate(&w, TRUE);
                EXPECT_EQ(ui.m_bEnabled, enabled) << id;
                EXPECT_EQ(ui.m_nCheck, id == (c.shown == 0 ? kFirstListing : kSecondListing) ? 1 : 0) << id;
            }
            w.EndDialog(IDOK);
        });
        window.DoModal();
    }
}

TEST_F(OutputShells, TheGraphicWindowNavigatesTheSectionWindow)
{
    std::string savePath;
    CColourWindow window(&savePath);
    OpenGraphic(window, [&](CColourWindow& w) {
        EXPECT_EQ(w.GetWindowText(), "TEST - Output [model.tst]");
        const CRect pane = w.PicturePaneRect();
        ASSERT_GT(pane.Width(), 100);
        ASSERT_GT(pane.Height(), 100);

        // A section starts at its full window in zoom-window mode.
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(4) + 4));
        EXPECT_EQ(w.projection, 5);
        EXPECT_EQ(w.MouseMode(), 1);
        ASSERT_TRUE(w.section.AtFullWindow());

        // A zero-length drag does nothing; a dragged rectangle zooms.
        w.PaneLButtonDown(CPoint(20, 20));
        w.PaneLButtonUp(CPoint(20, 20));
        EXPECT_TRUE(w.section.AtFullWindow());
        w.PaneLButtonDown(CPoint(20, 20));
        w.PaneMouseMove(CPoint(80, 70));
        w.PaneLButtonUp(CPoint(80, 70));
        EXPECT_FALSE(w.section.AtFullWindow());
        const kernels::SectionWindow zoomed = w.section.Current();
        EXPECT_LT(zoomed.umax - zoomed.umin, 1.0f);

        // Pan mode: an arrow key moves the window by its own width, unchanged.
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(7)));
        EXPECT_EQ(w.MouseMode(), 2);
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(14)));
        const kernels::SectionWindow moved = w.section.Current();
        EXPECT_NE(moved.umin, zoomed.umin);
        EXPECT_FLOAT_EQ(moved.umax - moved.umin, zoomed.umax - zoomed.umin);

        // Zoom Total, then the wheel zooms in about the pointer; back zooms out.
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(11)));
        EXPECT_TRUE(w.section.AtFullWindow());
        CPoint centre((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        w.Pane().ClientToScreen(&centre);
        w.PaneMouseWheel(120, centre);
        EXPECT_FALSE(w.section.AtFullWindow());
        const kernels::SectionWindow in = w.section.Current();
        w.PaneMouseWheel(-120, CPoint());
        const kernels::SectionWindow out = w.section.Current();
        EXPECT_FLOAT_EQ(out.umax - out.umin, 2 * (in.umax - in.umin));

        // Clip Off: the whole grid, the program told, the section window anew.
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(16)));
        EXPECT_EQ(w.clip, (ClipBox{{0, 0, 0}, {4, 4, 4}}));
        EXPECT_EQ(w.clipChanges, 1);
        EXPECT_EQ(w.MouseMode(), 1);

        // The perspective returns in rotate mode.
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(3)));
        EXPECT_FALSE(w.IsSection());
        EXPECT_EQ(w.MouseMode(), 0);
        w.EndDialog(IDOK);
    });
}

// The pane's picture has a pixel for each device pixel of the pane (twice
// as many each way on a display scaled by 2, where the test's scaled run
// puts it), and the read-out at the mouse names the colour the pane shows
// under it, on both sides of the colours' border.
TEST_F(OutputShells, TheGraphicPaneDrawsItsDevicePixelsAndReadsOutWhatItShowsUnderTheMouse)
{
    std::string savePath;
    CColourWindow window(&savePath, true);
    window.twoColours = true;
    OpenGraphic(window, [&](CColourWindow& w) {
        w.Refresh();
        CRect client;
        w.Pane().GetClientRect(&client);
        const double ratio = w.Pane().GetDevicePixelRatio();
        ASSERT_TRUE(DrawsAtTheRunsScale(ratio));
        EXPECT_EQ(w.lastPicture.size(), QSize(static_cast<int>(std::ceil(client.Width() * ratio)),
                                              static_cast<int>(std::ceil(client.Height() * ratio))));
        const QImage shown = w.Pane().GetWidget()->grab().toImage();
        int orange = 0;
        for (int x = client.Width() / 3 - 5; x <= client.Width() / 3 + 5; ++x) {
            const CPoint p(x, client.Height() / 2);
            w.Pane().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
            w.SendMessage(WM_KICKIDLE);
            const bool underIsOrange = (shown.pixel(FramePixel(p, ratio)) | 0xFF000000u) == kOrange;
            orange += underIsOrange;
            EXPECT_EQ(w.readout, underIsOrange ? "orange" : "blue") << x;
            // A move that stays on the pixel keeps the read-out shown.
            w.Pane().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
            w.SendMessage(WM_KICKIDLE);
            EXPECT_EQ(w.StatusBar().GetPaneText(0), w.readout) << x;
        }
        EXPECT_GT(orange, 2);
        EXPECT_LT(orange, 9);
        w.EndDialog(IDOK);
    });
}

TEST_F(OutputShells, TheGraphicWindowSavesStopsAndFails)
{
    std::string savePath;
    CColourWindow window(&savePath);
    OpenGraphic(window, [&](CColourWindow& w) {
        // Save Image: the picture at the image size, in the file chosen,
        // whatever the scale the window draws at.
        ASSERT_TRUE(DrawsAtTheRunsScale(w.Pane().GetDevicePixelRatio()));
        const std::string path = (fs::current_path() / "Fig001.png").string();
        platform::TestHook::Get().PushFileDialogAnswer({path});
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(0)));
        EXPECT_EQ(w.written, CSize(120, 90));
        EXPECT_EQ(savePath, path);
        const QImage saved(QString::fromStdString(path));
        ASSERT_EQ(saved.size(), QSize(120, 90));
        EXPECT_EQ(saved.pixelColor(60, 45), QColor(0, 128, 255));
        w.writeFails = true;
        platform::TestHook::Get().PushFileDialogAnswer({path});
        ASSERT_TRUE(w.ExecuteCommand(ShellCommand(0)));
        // Refused where the folder shows no cause: the system's reason.
        const std::string refused = "Failed to open file\n" + path + "\n" + std::strerror(EACCES) + ".";
        EXPECT_EQ(Messages(), std::vector<std::string>{refused});
        // A bitmap that the disk cuts short: the write's own reason (the
        // system's text, in the desktop's language), and nothing of it at
        // its name.
        w.writeFails = false;
        const std::string bitmap = (fs::current_path() / "Fig002.bmp").string();
        platform::TestHook::Get().PushFileDialogAnswer({bitmap});
        {
            common::testing::FailingWrites roomForAHeader(100);
            ASSERT_TRUE(w.ExecuteCommand(ShellCommand(0)));
        }
        EXPECT_EQ(Messages(),
                  (std::vector<std::string>{refused,
                                            "Failed to write file\n" + bitmap + "\n" + std::strerror(EFBIG)}));
        EXPECT_FALSE(fs::exists(bitmap));

        // A picture Esc stopped: the stop flag, the borrowed settings given
        // back; Esc then clears the flag and the window stays open.
        w.next = RenderResult::Stopped;
        const int givenBack = w.givenBack;
        EXPECT_FALSE(w.Refresh());
        EXPECT_TRUE(w.StopFlag());
        EXPECT_GT(w.givenBack, givenBack);
        w.OnCancel();
        EXPECT_FALSE(w.StopFlag());
        EXPECT_FALSE(w.IsEnded());

        // A bitmap that cannot be made sets the program's code and closes.
        w.next = RenderResult::NoBitmap;
        EXPECT_FALSE(w.Refresh());
        EXPECT_EQ(common::ErrorCode(), 6);
        w.SendMessage(WM_CLOSE);
        EXPECT_TRUE(w.IsEnded());
    });
    EXPECT_EQ(window.GetResult(), IDCANCEL);
}

} // namespace
