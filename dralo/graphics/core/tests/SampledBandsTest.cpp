// Bands of triangles about a pixel in size filled pixel by pixel, on a fine
// regular mesh under a smooth field: against the polygon of every band
// (the drawing of larger triangles) and against the band of the exact field
// at each pixel's centre, for a full temperature range, a range cutting the
// field at both ends and heat-flow bands.
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/Contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace dralo {
namespace {

// 267 x 200 cells of 32 mesh units (two bitmap pixels) at 1.5 device
// pixels each cover the 400 x 300 raster.
constexpr int kCellsX = 267, kCellsY = 200, kCell = 32;
constexpr int kWidth = 400, kHeight = 300;
constexpr double kScale = 1.5 / kCell;

double BandField(double x, double y)
{
    const double w = kCellsX * kCell, h = kCellsY * kCell;
    return 20.0 * (1.0 - x / w) + 1.5 * std::sin(6.0 * y / h) * std::sin(3.14159 * x / w) - 0.7;
}

PictureMapping Mapping()
{
    PictureMapping map;
    map.scale = kScale;
    map.ex = map.ey = 0.5; // as ComputeMapping lays pixel centres
    return map;
}

// The two triangles of each cell, as the mesh writer splits them.
template <class Visit>
void EachTriangle(Visit&& visit)
{
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            const auto corner = [](int ci, int cj) {
                const double x = double(ci) * kCell, y = double(cj) * kCell;
                return ContourCorner{x, y, BandField(x, y)};
            };
            visit(ContourTriangle{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)});
            visit(ContourTriangle{corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)});
        }
}

struct BandCase {
    const char* name;
    bool flow;
    double lower, upper, inc, second;
    std::size_t colours; // the colours the picture shows, white among them
    // The exact band's colour of a value, none where unpainted (worked out
    // by hand from the range: the first level at or above the lower limit,
    // the last band the one ending at or above the upper limit).
    std::function<std::optional<COLORREF>(double, const common::ColourScale&)> expected;
};

TEST(SampledBands, EqualThePolygonsOfEveryBandAndTheExactFieldsBands)
{
    common::ColourScale scale;
    for (int k = 0; k <= 20; ++k)
        scale.entries.push_back({static_cast<std::uint8_t>(k * 12), 0, static_cast<std::uint8_t>(240 - k * 12)});
    // Bands some 40 pixels wide, as a picture of 20 or so bands shows them.
    const BandCase cases[] = {
        {"range 0..20 by 2", false, 0, 20, 2, 0, 11,
         [](double v, const common::ColourScale& s) -> std::optional<COLORREF> {
             if (v < 0 || v > 20)
                 return std::nullopt;
             return RangeBandColour(s, std::min(std::floor(v / 2), 9.0) * 2, 0, 20);
         }},
        // Levels 6 .. 12: values 6 .. 14 painted.
        {"range 5.3..14.8 by 2", false, 5.3, 14.8, 2, 0, 5,
         [](double v, const common::ColourScale& s) -> std::optional<COLORREF> {
             if (v < 6 || v > 14)
                 return std::nullopt;
             return RangeBandColour(s, std::min(std::floor(v / 2), 6.0) * 2, 5.3, 14.8);
         }},
        {"heat flows by 2.5 and 5", true, 0, 0, 2.5, 5, 4,
         [](double v, const common::ColourScale&) -> std::optional<COLORREF> {
             return FlowBandColour(std::floor(v / 2.5) * 2.5, 2.5, 5);
         }},
    };
    const PictureMapping map = Mapping();
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every band as a polygon.
        kernels::MemoryRaster full(kWidth, kHeight);
        kernels::PictureCanvas fullCanvas(full.View());
        std::vector<CPoint> polygon;
        EachTriangle([&](const ContourTriangle& t) {
            const double vmin = std::min({t[0].value, t[1].value, t[2].value});
            const double vmax = std::max({t[0].value, t[1].value, t[2].value});
            const LevelRange levels =
                c.flow ? FlowLevels(vmin, vmax, c.inc) : RangeLevels(vmin, vmax, c.lower, c.upper, c.inc, true);
            for (long k = 0; k < levels.count; ++k) {
                const double v = levels.first + k * c.inc;
                BandPolygon(t, v, c.inc, map, polygon);
                const COLORREF colour =
                    c.flow ? FlowBandColour(v, c.inc, c.second) : RangeBandColour(scale, v, c.lower, c.upper);
                if (polygon.size() >= 3)
                    fullCanvas.FillPolygon(polygon, kernels::FillBrush::Solid(colour));
            }
        });
        // Pixel by pixel.
        kernels::MemoryRaster sampled(kWidth, kHeight);
        kernels::PictureCanvas sampledCanvas(sampled.View());
        BandSampler bands = c.flow ? BandSampler::Flow(c.inc, c.second)
                                   : BandSampler::Range(scale, c.lower, c.upper, c.inc);
        EachTriangle([&](const ContourTriangle& t) { ASSERT_TRUE(SampleBandTriangle(sampledCanvas, t, map, bands)); });

        long same = 0, exact = 0, checked = 0;
        std::set<COLORREF> colours;
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const COLORREF got = sampled.At(px, py);
                colours.insert(got);
                same += got == full.At(px, py) ? 1 : 0;
                // The exact field at the centre, where the band is the same a
                // pixel away on every side.
                const auto bandAt = [&](double dx, double dy) {
                    return c.expected(BandField((px + 0.5 + dx) / kScale, (py + 0.5 + dy) / kScale), scale);
                };
                const std::optional<COLORREF> want = bandAt(0, 0);
                if (want != bandAt(-1, 0) || want != bandAt(1, 0) || want != bandAt(0, -1) || want != bandAt(0, 1))
                    continue;
                ++checked;
                exact += got == want.value_or(kernels::kWhite) ? 1 : 0;
            }
        const long pixels = long(kWidth) * kHeight;
        EXPECT_GE(same, pixels * 99 / 100) << "equal to the polygons";
        EXPECT_GT(checked, pixels * 2 / 3);
        EXPECT_EQ(exact, checked) << "the exact field's bands";
        EXPECT_EQ(colours.size(), c.colours);
    }
}

TEST(SampledBands, LargerTrianglesAreLeftToThePolygons)
{
    // Spanning kSampledSpan pixels is sampled, one more is not; nothing is
    // drawn then.
    common::ColourScale scale;
    scale.entries = {{0, 0, 255}, {255, 0, 0}};
    BandSampler bands = BandSampler::Range(scale, 0, 10, 1);
    PictureMapping map;
    map.scale = 1.0 / 16;
    for (int span : {kSampledSpan, kSampledSpan + 1}) {
        kernels::MemoryRaster raster(16, 16);
        kernels::PictureCanvas canvas(raster.View());
        const double s = 16.0 * span;
        const ContourTriangle t{{{16, 16, 1}, {16 + s, 16, 5}, {16, 16 + s, 9}}};
        EXPECT_EQ(SampleBandTriangle(canvas, t, map, bands), span <= kSampledSpan) << span;
        EXPECT_EQ(raster.Count(kernels::kWhite) < 16 * 16, span <= kSampledSpan) << span;
    }
}

} // namespace
} // namespace dralo
