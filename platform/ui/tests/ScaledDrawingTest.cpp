// What a window draws on a display the desktop scales (the executable's
// scaled run sets the scale to 2): its picture counts the device pixels,
// so that text and shapes drawn in logical units stay sharp, directly and
// through a bitmap made for the window's DC, each unit where the client
// area has it; a bitmap made without a window keeps the size it was given.
#include "common/testing/ScaledFrames.h"
#include "platform/ui/DC.h"
#include "platform/ui/Wnd.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// Text in the window, the same text through a compatible bitmap beside it,
// and a filled square below.
class PictureWnd : public CWnd {
  public:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kWhite);
        CFont font;
        font.CreatePointFont(200, "Arial", &dc);
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, "Wg");
        dc.SelectObject(old);

        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, 60, 40);
        CBitmap* kept = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, 60, 40, kWhite);
        memory.SelectObject(&font);
        memory.SetBkMode(TRANSPARENT);
        memory.TextOut(2, 2, "Wg");
        dc.BitBlt(100, 0, 60, 40, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(kept);
        bitmapDimension = bitmap.GetBitmapDimension();
        bitmapPixels = bitmap.Image().size();

        dc.FillSolidRect(10, 50, 20, 20, kBlue);
    }
    CSize bitmapDimension;
    QSize bitmapPixels;
};

// Whether some k x k block of the picture's rectangle, aligned to k, has
// pixels of more than one colour: detail finer than a logical pixel, which
// a picture drawn at one pixel a unit and enlarged never has.
bool HasFinerDetail(const QImage& picture, QRect rect, int k)
{
    for (int y = rect.top(); y + k <= rect.bottom() + 1; y += k)
        for (int x = rect.left(); x + k <= rect.right() + 1; x += k)
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx)
                    if (picture.pixel(x + dx, y + dy) != picture.pixel(x, y))
                        return true;
    return false;
}

TEST(ScaledDrawing, AWindowsPictureCountsDevicePixelsAndStaysSharp)
{
    PictureWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Picture", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 80), nullptr, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.GetWidget()));
    QCoreApplication::processEvents();
    const double ratio = wnd.GetDevicePixelRatio();
    ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(ratio));
    const QImage shown = wnd.GetWidget()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 80) * ratio);

    // The square where the client area has it, edge for edge.
    const auto at = [&shown, ratio](double x, double y) {
        return shown.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) & 0xFFFFFF;
    };
    EXPECT_EQ(at(10, 50), 0x0000C8u);
    EXPECT_EQ(at(29.9, 69.9), 0x0000C8u);
    EXPECT_EQ(at(9.9, 50), 0xFFFFFFu);
    EXPECT_EQ(at(30, 69), 0xFFFFFFu);
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.GetPixel(10, 50), kBlue);
    EXPECT_EQ(dc.GetPixel(9, 50), kWhite);

    // The bitmap made for the window's DC has its device pixels.
    EXPECT_EQ(wnd.bitmapDimension, CSize(60, 40));
    EXPECT_EQ(wnd.bitmapPixels, QSize(60, 40) * ratio);

    const int k = static_cast<int>(ratio);
    if (k < 2)
        return;
    EXPECT_TRUE(HasFinerDetail(shown, QRect(0, 0, 60 * k, 40 * k), k));
    EXPECT_TRUE(HasFinerDetail(shown, QRect(100 * k, 0, 60 * k, 40 * k), k));
}

TEST(ScaledDrawing, ABitmapMadeWithoutAWindowKeepsThePixelSizeGiven)
{
    // The display is scaled as the run asks, and the bitmap ignores it.
    ASSERT_TRUE(common::testing::DrawsAtTheRunsScale(qGuiApp->devicePixelRatio()));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 30, 20));
    EXPECT_EQ(bitmap.Image().size(), QSize(30, 20));
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(30, 20));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&bitmap);
    EXPECT_EQ(memory.GetDeviceCaps(HORZRES), 30);
    CBitmap same;
    ASSERT_TRUE(same.CreateCompatibleBitmap(&memory, 30, 20));
    EXPECT_EQ(same.Image().size(), QSize(30, 20));
}

} // namespace
