// The bitmap window's nearest-sampled picture: every client pixel whose
// centre lies on the bitmap is covered by exactly one run, of the colour of
// the bitmap pixel under that centre; no run reaches outside the bitmap or
// covers a client pixel whose centre lies off it (the hatch shows there);
// it is used only where a client pixel spans more than one bitmap pixel.
#include "dralo/app/core/SampledRuns.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace dralo::test {
namespace {

TEST(SampledRunsTest, EachClientPixelShowsThePixelUnderItsCentre)
{
    struct Case {
        const char* name;
        int w, h, cw, ch;
        bool zoom; // zoomed into the middle third
    } cases[] = {
        {"wide bitmap, total view", 400, 90, 37, 29, false},
        {"tall bitmap, total view", 60, 500, 41, 23, false},
        {"zoomed, still sampled", 900, 600, 50, 40, true},
        {"odd client sizes", 333, 211, 17, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(7);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.w) * c.h);
        // Bands of a few colours with noise, so runs both merge and break.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                pixels[static_cast<std::size_t>(x + c.w * y)] =
                    static_cast<std::uint8_t>(rng() % 8 == 0 ? rng() % 256 : (x / 40 + y / 30) % 5);
        Viewport v;
        v.width = c.w, v.height = c.h, v.clientW = c.cw, v.clientH = c.ch;
        v.Fit();
        if (c.zoom) {
            v.ZoomWindow(c.cw / 3, c.ch / 3, 2 * c.cw / 3, 2 * c.ch / 3);
            v.Fit();
        }
        ASSERT_TRUE(ShowsSampledPixels(v));
        std::vector<int> covered(static_cast<std::size_t>(c.cw) * c.ch, 0);
        std::vector<int> shown(covered.size(), -1);
        ForEachSampledRun(v, pixels.data(), c.w, c.h, [&](const SampledRun& r) {
            EXPECT_GE(r.x0, 0);
            EXPECT_LE(r.x1, c.w);
            EXPECT_GE(r.y0, 0);
            EXPECT_LE(r.y1, c.h);
            EXPECT_LT(r.x0, r.x1);
            // The client pixels whose centres the rectangle holds.
            for (int py = 0; py < c.ch; ++py)
                for (int px = 0; px < c.cw; ++px) {
                    const double x = v.MapX(px) + v.scale, y = v.MapY(py) + v.scale;
                    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) {
                        ++covered[static_cast<std::size_t>(px + c.cw * py)];
                        shown[static_cast<std::size_t>(px + c.cw * py)] = r.colour;
                    }
                }
        });
        int wrong = 0, onBitmap = 0;
        for (int py = 0; py < c.ch; ++py)
            for (int px = 0; px < c.cw; ++px) {
                const double x = std::floor(v.MapX(px) + v.scale), y = std::floor(v.MapY(py) + v.scale);
                const std::size_t k = static_cast<std::size_t>(px + c.cw * py);
                if (x < 0 || y < 0 || x >= c.w || y >= c.h) {
                    wrong += covered[k] != 0;
                    continue;
                }
                ++onBitmap;
                wrong += covered[k] != 1 ||
                         shown[k] != pixels[static_cast<std::size_t>(x + c.w * y)];
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(onBitmap, 20);
    }
}

TEST(SampledRunsTest, OnlyWhereAClientPixelSpansMoreThanOneBitmapPixel)
{
    Viewport v;
    v.width = 100, v.height = 50, v.clientW = 400, v.clientH = 300;
    v.Fit();
    EXPECT_FALSE(ShowsSampledPixels(v)) << "a bitmap smaller than the client";
    v.width = 4000, v.height = 2000;
    v.ZoomTotal();
    v.Fit();
    EXPECT_TRUE(ShowsSampledPixels(v));
    // Zoomed in until a bitmap pixel spans client pixels.
    for (int n = 0; n < 6; ++n)
        v.ZoomAt(200, 150);
    v.Fit();
    EXPECT_FALSE(ShowsSampledPixels(v));
}

} // namespace
} // namespace dralo::test
