// Dralo's arrangement of its child windows: the places of the combinations
// that matter, and for every set of open windows that each open window, and
// only it, gets a rectangle inside the client area, that different places
// never overlap and that together they fill the client area.
#include "dralo/app/core/ChildArrangement.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace dralo::test {
namespace {

using W = ChildWindow;
using common::ClientRect;
using common::FractionRect;

OpenChildren Open(std::initializer_list<W> windows)
{
    OpenChildren open{};
    for (W w : windows)
        open[std::size_t(w)] = true;
    return open;
}

OpenChildren OpenSet(unsigned bits)
{
    OpenChildren open{};
    for (std::size_t i = 0; i < kChildWindowCount; ++i)
        open[i] = (bits >> i) & 1u;
    return open;
}

// The two windows of one place share it.
int PlaceOf(std::size_t window)
{
    switch (W(window)) {
    case W::Distances: return int(W::BorderlineBcs);
    case W::GraphicReport: return int(W::Colours);
    default: return int(window);
    }
}

bool Overlap(const ClientRect& a, const ClientRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ChildArrangementTest, PlacesOfTheOpenWindows)
{
    struct Case {
        std::initializer_list<W> open;
        W window;
        FractionRect expected; // x0, x1, y0, y1
    };
    const Case cases[] = {
        // Alone, any window fills the client area.
        {{W::Bitmap}, W::Bitmap, {0, 1, 0, 1}},
        {{W::Measures}, W::Measures, {0, 1, 0, 1}},
        {{W::Distances}, W::Distances, {0, 1, 0, 1}},
        {{W::BorderUValues}, W::BorderUValues, {0, 1, 0, 1}},
        // A right-hand table beside the bitmap window.
        {{W::Bitmap, W::Measures}, W::Bitmap, {0, 0.55f, 0, 1}},
        {{W::Bitmap, W::Measures}, W::Measures, {0.55f, 1, 0, 1}},
        {{W::Bitmap, W::BorderlineBcs}, W::BorderlineBcs, {0.55f, 1, 0, 1}},
        // A lower table under it.
        {{W::Bitmap, W::Colours}, W::Bitmap, {0, 1, 0, 0.69f}},
        {{W::Bitmap, W::Colours}, W::Colours, {0, 1, 0.69f, 1}},
        {{W::Bitmap, W::BorderUValues}, W::BorderUValues, {0, 1, 0.69f, 1}},
        // Measures over Distances, without and with a lower table.
        {{W::Measures, W::Distances}, W::Measures, {0, 1, 0, 0.69f}},
        {{W::Measures, W::Distances}, W::Distances, {0, 1, 0.69f, 1}},
        {{W::Measures, W::Colours}, W::Measures, {0, 1, 0, 0.69f}},
        // All places taken: Measures, Distances, Colours, Border U Values.
        {{W::Bitmap, W::Measures, W::Distances, W::Colours, W::BorderUValues}, W::Bitmap, {0, 0.55f, 0, 0.69f}},
        {{W::Bitmap, W::Measures, W::Distances, W::Colours, W::BorderUValues}, W::Measures, {0.55f, 1, 0, 0.38f}},
        {{W::Bitmap, W::Measures, W::Distances, W::Colours, W::BorderUValues},
         W::Distances,
         {0.55f, 1, 0.38f, 0.69f}},
        {{W::Bitmap, W::Measures, W::Distances, W::Colours, W::BorderUValues}, W::Colours, {0, 0.77f, 0.69f, 1}},
        {{W::Bitmap, W::Measures, W::Distances, W::Colours, W::BorderUValues},
         W::BorderUValues,
         {0.77f, 1, 0.69f, 1}},
        // Without the bitmap window the right-hand column takes the left edge.
        {{W::BorderlineBcs, W::Colours}, W::BorderlineBcs, {0, 1, 0, 0.69f}},
        // The graphic report makes room for Border U Values as Colours does.
        {{W::Bitmap, W::GraphicReport, W::BorderUValues}, W::GraphicReport, {0, 0.77f, 0.69f, 1}},
        {{W::Bitmap, W::GraphicReport, W::BorderUValues}, W::BorderUValues, {0.77f, 1, 0.69f, 1}},
        // Two windows of one place share it.
        {{W::BorderlineBcs, W::Distances}, W::BorderlineBcs, {0, 1, 0, 1}},
        {{W::BorderlineBcs, W::Distances}, W::Distances, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto r = ArrangeChildFractions(Open(c.open));
        ASSERT_TRUE(r[std::size_t(c.window)].has_value());
        EXPECT_EQ(*r[std::size_t(c.window)], c.expected) << int(c.window) << " of " << c.open.size();
    }
}

TEST(ChildArrangementTest, EverySetOfOpenWindowsFillsTheClientAreaWithoutOverlap)
{
    const int sizes[][2] = {{1000, 800}, {1277, 931}, {613, 389}, {7, 3}};
    for (unsigned bits = 1; bits < (1u << kChildWindowCount); ++bits) {
        const OpenChildren open = OpenSet(bits);
        const auto fractions = ArrangeChildFractions(open);
        double area = 0;
        std::array<bool, kChildWindowCount> counted{};
        for (std::size_t i = 0; i < kChildWindowCount; ++i) {
            ASSERT_EQ(fractions[i].has_value(), open[i]) << bits << " window " << i;
            if (fractions[i] && !counted[std::size_t(PlaceOf(i))]) {
                counted[std::size_t(PlaceOf(i))] = true;
                area += double(fractions[i]->x1 - fractions[i]->x0) * double(fractions[i]->y1 - fractions[i]->y0);
            }
        }
        EXPECT_NEAR(area, 1.0, 1e-5) << bits;

        for (const auto& size : sizes) {
            const auto rects = ArrangeChildWindows(open, size[0], size[1]);
            for (std::size_t i = 0; i < kChildWindowCount; ++i) {
                if (!rects[i])
                    continue;
                const ClientRect& a = *rects[i];
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.width >= 0 && a.height >= 0 && a.x + a.width <= size[0] &&
                            a.y + a.height <= size[1])
                    << bits << " window " << i;
                for (std::size_t j = i + 1; j < kChildWindowCount; ++j) {
                    if (!rects[j])
                        continue;
                    if (PlaceOf(i) == PlaceOf(j))
                        EXPECT_EQ(a, *rects[j]) << bits;
                    else
                        EXPECT_FALSE(Overlap(a, *rects[j])) << bits << " windows " << i << ", " << j;
                }
            }
        }
    }
}

} // namespace
} // namespace dralo::test
