// Components that no window uses yet, tried on their own: the image object
// drawn into a memory DC (unscaled, stretched, and with a transparent
// colour that leaves the background), the form frame that takes its view's
// size and keeps it, and the splitter whose bars a lock holds.
#include "common/core/ImageFile.h"
#include "common/ui/FixedFrames.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "platform/ui/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC drawing into a green picture of 40 x 30.
struct ImageDrawTest : ::testing::Test {
    CBitmap bitmap;
    CDC dc;
    void SetUp() override
    {
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 30));
        bitmap.Image().fill(QColor(0, 160, 0));
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.SelectObject(&bitmap);
    }
    // A 4 x 2 palette picture: the top row red, blue, red, blue; the bottom
    // row blue, red, blue, red (DIB row 0 is the bottom row). Palette:
    // 0 white, 1 black, 2 red, 3 blue.
    static void MakeChecks(common::CImageFile& image)
    {
        ASSERT_TRUE(image.CreateImpl("", common::kImageKindBmp));
        ASSERT_TRUE(image.Create(4, 2, 8));
        const BYTE reds[] = {255, 0, 255, 0}, greens[] = {255, 0, 0, 0}, blues[] = {255, 0, 0, 255};
        ASSERT_TRUE(image.SetPaletteFromArrays(4, reds, greens, blues));
        for (int x = 0; x < 4; ++x) {
            image.SetPixelIndex(x, 1, x % 2 == 0 ? 2 : 3);
            image.SetPixelIndex(x, 0, x % 2 == 0 ? 3 : 2);
        }
    }
};

TEST_F(ImageDrawTest, DrawCopiesThePixelsAndStretchDrawScalesThem)
{
    common::CImageFile image;
    EXPECT_FALSE(image.Draw(&dc, 0, 0)); // no picture
    EXPECT_FALSE(image.StretchDraw(&dc, CRect(0, 0, 8, 4), CRect(0, 0, -1, -1)));
    MakeChecks(image);

    ASSERT_TRUE(image.Draw(&dc, 2, 3));
    EXPECT_EQ(dc.GetPixel(2, 3), kRed); // the top row comes first
    EXPECT_EQ(dc.GetPixel(3, 3), kBlue);
    EXPECT_EQ(dc.GetPixel(2, 4), kBlue);
    EXPECT_EQ(dc.GetPixel(5, 4), kRed);
    EXPECT_EQ(dc.GetPixel(6, 3), kGreen);
    EXPECT_EQ(dc.GetPixel(2, 5), kGreen);
    // Part of it: two columns from x 1 of the bottom row (source y 0).
    ASSERT_TRUE(image.Draw(&dc, 20, 20, 2, 1, 1, 0));
    EXPECT_EQ(dc.GetPixel(20, 20), kRed);
    EXPECT_EQ(dc.GetPixel(21, 20), kBlue);
    EXPECT_EQ(dc.GetPixel(22, 20), kGreen);

    // Stretched three times; a source of -1 x -1 is the whole picture.
    dc.FillSolidRect(0, 0, 40, 30, kGreen);
    ASSERT_TRUE(image.StretchDraw(&dc, CRect(10, 10, 22, 16), CRect(0, 0, -1, -1)));
    for (int y = 10; y < 16; ++y)
        for (int x = 10; x < 22; ++x) {
            const bool top = y < 13, even = (x - 10) / 3 % 2 == 0;
            EXPECT_EQ(dc.GetPixel(x, y), top == even ? kRed : kBlue) << x << ", " << y;
        }
    EXPECT_EQ(dc.GetPixel(22, 10), kGreen);
    EXPECT_EQ(dc.GetPixel(10, 16), kGreen);
}

TEST_F(ImageDrawTest, TheTransparentColourLeavesTheBackgroundAndThePictureUnchanged)
{
    common::CImageFile image;
    MakeChecks(image);
    image.GetImpl()->SetTransparentIndex(3); // blue
    ASSERT_TRUE(image.StretchDraw(&dc, CRect(0, 0, 8, 4), CRect(0, 0, 4, 2)));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool red = (y < 2) == ((x / 2) % 2 == 0);
            EXPECT_EQ(dc.GetPixel(x, y), red ? kRed : kGreen) << x << ", " << y;
        }
    // The picture keeps its own indexes.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image.GetPixelIndex(x, 1), x % 2 == 0 ? 2 : 3);
        EXPECT_EQ(image.GetPixelIndex(x, 0), x % 2 == 0 ? 3 : 2);
    }
    // Without a DC nothing is drawn, and that is no failure.
    EXPECT_TRUE(image.StretchDraw(nullptr, CRect(0, 0, 8, 4), CRect(0, 0, 4, 2)));
    EXPECT_TRUE(image.Draw(nullptr, 0, 0));
}

// A form view whose window asks for 320 x 200.
class CFormTestView : public CView {
  public:
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CView::OnCreate(lpcs) == -1)
            return -1;
        GetWidget()->setMinimumSize(320, 200);
        return 0;
    }
};
class CFormTestDoc : public CDocument {};

// A view of panes for the splitter.
class CPaneView : public CView {};

struct FixedFramesTest : ::testing::Test {
    CWinApp app{"FIXEDFRAMES"};
    CMDIFrameWnd* main = nullptr;

    void SetUp() override
    {
        platform::Strings().LoadEnglish("128 \"FIXED\"\n");
        platform::MenuTemplate menu;
        menu.id = 128;
        menu.items = {{"&File", 0, {{"E&xit", ID_APP_EXIT}}}};
        platform::Resources::Get().AddMenu(menu);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(128));
        app.m_pMainWnd = main;
        main->MoveWindow(0, 0, 1000, 800);
        main->ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main->GetWidget()));
    }
    void TearDown() override
    {
        if (main->GetSafeHwnd())
            main->DestroyWindow();
        QCoreApplication::processEvents();
        platform::TestHook::Get().Reset();
    }
};

TEST_F(FixedFramesTest, TheFormFrameTakesItsViewsSizeAndKeepsIt)
{
    app.AddDocTemplate(
        CMultiDocTemplate::Create<CFormTestDoc, common::CEkFixedFormFrame, CFormTestView>(128));
    ASSERT_NE(app.GetDocTemplates()[0]->OpenDocumentFile(nullptr), nullptr);
    auto* frame = dynamic_cast<common::CEkFixedFormFrame*>(main->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();

    EXPECT_EQ(frame->GetStyle() & (WS_THICKFRAME | 0x00010000u), 0u); // no sizing border, no maximise box
    CRect client, view;
    frame->GetClientRect(&client);
    frame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWindowRect(&view);
    EXPECT_EQ(client.Width(), 320);
    EXPECT_EQ(client.Height(), 200);
    EXPECT_EQ(view.Width(), 320);
    EXPECT_EQ(view.Height(), 200);

    // No maximise button, and a resize leaves the frame as it was.
    QMdiSubWindow* sub = frame->GetSubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize outer = sub->size();
    sub->resize(outer + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(sub->size(), outer);
    frame->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 320);
    EXPECT_EQ(client.Height(), 200);
}

TEST_F(FixedFramesTest, ALockedSplitterKeepsItsBarsWhereTheyAre)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    common::CFixedSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&host, 1, 2));
    CCreateContext context;
    context.m_pNewViewClass = [] { return new CPaneView; };
    ASSERT_TRUE(splitter.CreateView(0, 0, &context, CSize(100, 300)));
    ASSERT_TRUE(splitter.CreateView(0, 1, &context, CSize(100, 300)));
    splitter.MoveWindow(0, 0, 400, 300);
    splitter.RecalcLayout();

    const auto widths = [&splitter] {
        CRect left, right;
        splitter.GetPane(0, 0)->GetWindowRect(&left);
        splitter.GetPane(0, 1)->GetWindowRect(&right);
        return std::pair{left.Width(), right.Width()};
    };
    const int bar = CSplitterWnd::kBarSize;
    EXPECT_EQ(widths(), std::pair(100, 400 - 100 - bar));
    const auto drag = [&splitter](int from, int to) {
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 150));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, 150));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to, 150));
    };
    // The pointer passing over the splitter, as the window system reports it.
    const auto cursorOver = [&splitter](int x) {
        QWidget* w = splitter.GetWidget();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 150), w->mapToGlobal(QPointF(x, 150)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        return w->cursor().shape();
    };

    // Unlocked, the bar follows the pointer and shows the size cursor.
    EXPECT_EQ(cursorOver(100 + bar / 2), Qt::SizeHorCursor);
    drag(100 + bar / 2, 200 + bar / 2);
    EXPECT_EQ(widths(), std::pair(200, 400 - 200 - bar));
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 200);

    // Locked: the same drag moves nothing, and the cursor stays the arrow.
    splitter.Lock();
    EXPECT_EQ(cursorOver(200 + bar / 2), Qt::ArrowCursor);
    drag(200 + bar / 2, 300);
    EXPECT_EQ(widths(), std::pair(200, 400 - 200 - bar));
    // Unlocked again, the bar moves.
    splitter.Lock(FALSE);
    drag(200 + bar / 2, 150 + bar / 2);
    EXPECT_EQ(widths(), std::pair(150, 400 - 150 - bar));
    host.DestroyWindow();
}

} // namespace
