// What the window tests of the views check of a picture on a display of any
// scale (a test executable's scaled run sets the scale to 2, as a desktop on
// a high-density screen does): the window draws at the scale the run set;
// the frame counts device pixels, the client size times the window's device
// pixel ratio; the drawn part lies in the frame where it lies in the client
// area; and what a click at a client point acts on is what the frame shows
// under that point.
#pragma once
#include "platform/core/Types.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace common::testing {

// The scale the run gave the display: QT_SCALE_FACTOR where it is set (a
// scaled run sets it), read as Qt reads it, else 1.
inline double ScaleOfTheRun()
{
    const char* text = std::getenv("QT_SCALE_FACTOR");
    bool read = false;
    const double scale = text ? QByteArray(text).toDouble(&read) : 0;
    return read && scale > 0 ? scale : 1;
}

// Whether a window's device pixel ratio is the run's scale: a test that
// runs again scaled asserts it, so that a run whose scale was lost on the
// way to the window fails instead of passing as an unscaled one.
inline ::testing::AssertionResult DrawsAtTheRunsScale(double ratio)
{
    if (std::fabs(ratio - ScaleOfTheRun()) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window's device pixel ratio is " << ratio << ", the run's scale "
                                         << ScaleOfTheRun();
}

// The frame's size for a client size at a device pixel ratio (rounded as
// Qt sizes a surface).
inline QSize FrameSizeOf(CSize client, double ratio)
{
    return {static_cast<int>(std::lround(client.cx * ratio)), static_cast<int>(std::lround(client.cy * ratio))};
}

// The device pixel under the centre of a client pixel.
inline QPoint FramePixel(CPoint client, double ratio)
{
    return {static_cast<int>(std::floor((client.x + 0.5) * ratio)),
            static_cast<int>(std::floor((client.y + 0.5) * ratio))};
}

// The device pixel under a point of the client area given in client pixels
// (a camera's projection, unrounded).
inline CPoint FramePixelAt(double x, double y, double ratio)
{
    return {static_cast<int>(std::floor(x * ratio)), static_cast<int>(std::floor(y * ratio))};
}

// The bounding box of the frame's pixels that are not the background
// colour; empty for a frame of background only.
inline QRect DrawnExtent(const QImage& frame, QRgb background)
{
    int left = frame.width(), top = frame.height(), right = -1, bottom = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((frame.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Picks against the frame at client points `step` apart: each point where
// the frame shows one class all around the point's client pixel (its device
// pixels and those of the client pixels beside it, so that edges, which a
// pick finds by their shape and the frame by its pixels' centres, are left
// out) counts for that class, and disagrees when the pick there gives
// another class. Class -1 is the background; `picked` bounds the points
// whose pick is not.
struct PickAgreement {
    std::map<int, int> sampled; // points per class of the frame
    int disagreeing = 0;
    QRect picked;

    int Sampled(int c) const
    {
        const auto it = sampled.find(c);
        return it == sampled.end() ? 0 : it->second;
    }
};

inline PickAgreement ComparePicksWithFrame(const QImage& frame, CSize client, double ratio, int step,
                                           const std::function<int(QRgb)>& classOf,
                                           const std::function<int(CPoint)>& pickClass)
{
    PickAgreement a;
    for (int y = step / 2; y < client.cy; y += step)
        for (int x = step / 2; x < client.cx; x += step) {
            const int x0 = static_cast<int>(std::floor((x - 1) * ratio));
            const int y0 = static_cast<int>(std::floor((y - 1) * ratio));
            const int x1 = static_cast<int>(std::ceil((x + 2) * ratio));
            const int y1 = static_cast<int>(std::ceil((y + 2) * ratio));
            if (x0 < 0 || y0 < 0 || x1 >= frame.width() || y1 >= frame.height())
                continue;
            const int shown = classOf(frame.pixel(x0, y0));
            bool uniform = true;
            for (int py = y0; py <= y1 && uniform; ++py)
                for (int px = x0; px <= x1 && uniform; ++px)
                    uniform = classOf(frame.pixel(px, py)) == shown;
            if (!uniform)
                continue;
            ++a.sampled[shown];
            const int picked = pickClass(CPoint(x, y));
            if (picked != shown)
                ++a.disagreeing;
            if (picked != -1)
                a.picked |= QRect(x, y, 1, 1);
        }
    return a;
}

// Whether the frame's drawn part (its pixels not of the background colour)
// covers, in client pixels, what the picks of ComparePicksWithFrame found,
// within two steps (a thin part at an edge may fall between the points): the
// picture fills the window as the view's camera, which works in client
// pixels, puts it there.
inline ::testing::AssertionResult DrawnWherePicked(const QImage& frame, QRgb background, const PickAgreement& a,
                                                   double ratio, int step)
{
    const QRect drawn = DrawnExtent(frame, background);
    if (drawn.isEmpty() || a.picked.isEmpty())
        return ::testing::AssertionFailure() << "nothing drawn or nothing picked";
    const double edges[4][2] = {{drawn.left() / ratio, double(a.picked.left())},
                                {(drawn.right() + 1) / ratio, double(a.picked.right() + 1)},
                                {drawn.top() / ratio, double(a.picked.top())},
                                {(drawn.bottom() + 1) / ratio, double(a.picked.bottom() + 1)}};
    for (const auto& e : edges)
        if (std::fabs(e[0] - e[1]) > 2 * step + 3)
            return ::testing::AssertionFailure()
                   << "drawn " << drawn.left() / ratio << ".." << (drawn.right() + 1) / ratio << " x "
                   << drawn.top() / ratio << ".." << (drawn.bottom() + 1) / ratio << " client pixels, picked "
                   << a.picked.left() << ".." << a.picked.right() + 1 << " x " << a.picked.top() << ".."
                   << a.picked.bottom() + 1;
    return ::testing::AssertionSuccess();
}

// A 3D view's frame on its white background against the view's picks (hit:
// whether a pick at a client point finds anything): the view draws at the
// run's scale, the frame has the client's device pixels, over the whole view a pick hits exactly where the
// frame shows something, and what is drawn covers what the picks find.
inline void ExpectPicksHitWhatTheFrameShows(const QImage& frame, CSize client, double ratio,
                                            const std::function<bool(CPoint)>& hit)
{
    ASSERT_TRUE(DrawsAtTheRunsScale(ratio));
    ASSERT_EQ(frame.size(), FrameSizeOf(client, ratio));
    constexpr int kStep = 23;
    constexpr QRgb kWhite = 0xFFFFFFFFu;
    const PickAgreement a = ComparePicksWithFrame(
        frame, client, ratio, kStep, [](QRgb c) { return (c | 0xFF000000u) == kWhite ? -1 : 1; },
        [&hit](CPoint p) { return hit(p) ? 1 : -1; });
    EXPECT_GT(a.Sampled(1), 40);
    EXPECT_GT(a.Sampled(-1), 100);
    EXPECT_EQ(a.disagreeing, 0);
    EXPECT_TRUE(DrawnWherePicked(frame, kWhite, a, ratio, kStep));
}

} // namespace common::testing
