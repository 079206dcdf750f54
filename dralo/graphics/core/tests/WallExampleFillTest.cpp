// The heat-flow fill of the shipped cavity wall (a steel tie through brick
// and insulation) covers the whole section: every device pixel that one of
// the mesh's triangles covers takes a band colour, at several increments
// and picture sizes. The heat-flow function is each triangle's own, so two
// neighbours cut a level at slightly different points of their common edge.
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/Contours.h"
#include "dralo/graphics/core/ResultPicture.h"
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/tests/ModelFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dralo::test {
namespace {

class WallExampleFillTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        StartEngine(engine, SUITE_EXAMPLES_DIR);
        for (const char* name : {"wall.drl", "wall.bmp"})
            std::filesystem::copy_file(std::string(SUITE_EXAMPLES_DIR) + "/" + name, name);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", engine.dxf, common::WorkFolder::CurrentFolder()));
        ASSERT_EQ(RunCalcSystem(model, engine.run, undo, host, true), CalcResult::Done);
        ReadResults(model, common::RunFolder::Current(), results);
        ASSERT_FALSE(results.triangles.empty());
    }

    MeshResults results;
    common::ColourScale scale;
    common::CPatternList patterns;
};

// A triangle's heat-flow values as a plane over its mesh points: corners,
// twice its signed area, the gradient per mesh unit and its device box.
struct FlowPlane {
    double x[3], y[3], v[3];
    double area, gx, gy;
    CPoint low, high;

    FlowPlane(const MeshResults& results, const ResultTriangle& t, const PictureMapping& map)
    {
        for (std::size_t k = 0; k < 3; ++k) {
            const ResultPoint& c = results.points[static_cast<std::size_t>(t.v[k])];
            x[k] = c.x;
            y[k] = c.y;
            v[k] = t.flow[k];
        }
        area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        gx = ((v[1] - v[0]) * (y[2] - y[0]) - (v[2] - v[0]) * (y[1] - y[0])) / area;
        gy = ((v[2] - v[0]) * (x[1] - x[0]) - (v[1] - v[0]) * (x[2] - x[0])) / area;
        low = map.Map(std::min({x[0], x[1], x[2]}), std::min({y[0], y[1], y[2]}));
        high = map.Map(std::max({x[0], x[1], x[2]}), std::max({y[0], y[1], y[2]}));
    }
};

// The steepest heat-flow gradient (per mesh unit) of the triangles whose
// device box, widened by `margin` pixels, holds each pixel.
std::vector<double> SteepestNear(const MeshResults& results, const PictureMapping& map, int width, int height,
                                 int margin)
{
    std::vector<double> steepest(static_cast<std::size_t>(width) * height, 0.0);
    for (const ResultTriangle& t : results.triangles) {
        const FlowPlane f(results, t, map);
        for (int py = std::max(f.low.y - margin, 0); py <= std::min(f.high.y + margin, height - 1); ++py)
            for (int px = std::max(f.low.x - margin, 0); px <= std::min(f.high.x + margin, width - 1); ++px) {
                double& g = steepest[static_cast<std::size_t>(py) * width + px];
                g = std::max(g, std::hypot(f.gx, f.gy));
            }
    }
    return steepest;
}

// Every pixel of the section whose centre lies inside a triangle has the
// band colour of the value there (linear over the triangle's mesh points)
// or of a value within two and a half device pixels of it: band edges lie
// on the pixel grid, and near a triangle's edge a neighbour's may reach over.
void ExpectBandColours(const kernels::MemoryRaster& raster, const kernels::MemoryRaster& section,
                       const MeshResults& results, const PictureMapping& map, double first, double second)
{
    constexpr double kPixels = 2.5;
    const std::vector<double> steepest =
        SteepestNear(results, map, raster.Width(), raster.Height(), static_cast<int>(kPixels) + 1);
    int wrong = 0;
    std::string where;
    for (const ResultTriangle& t : results.triangles) {
        const FlowPlane f(results, t, map);
        for (int py = std::max(f.low.y, 0); py <= std::min(f.high.y, raster.Height() - 1); ++py)
            for (int px = std::max(f.low.x, 0); px <= std::min(f.high.x, raster.Width() - 1); ++px) {
                const double mx = map.MeshX(px) + 0.5 / map.scale, my = map.MeshY(py) + 0.5 / map.scale;
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    const int n = (k + 1) % 3;
                    inside = ((f.x[n] - f.x[k]) * (my - f.y[k]) - (f.y[n] - f.y[k]) * (mx - f.x[k])) * f.area > 0;
                }
                if (!inside || section.At(px, py) == kernels::kWhite)
                    continue;
                const double value = f.v[0] + f.gx * (mx - f.x[0]) + f.gy * (my - f.y[0]);
                const double reach =
                    kPixels * steepest[static_cast<std::size_t>(py) * raster.Width() + px] / map.scale +
                    0.002 * first;
                bool near = false;
                for (double k = std::floor((value - reach) / first); k <= std::floor((value + reach) / first); ++k)
                    near = near || raster.At(px, py) == FlowBandColour(k * first, first, second);
                if (!near && wrong++ == 0)
                    where = std::to_string(px) + ", " + std::to_string(py) + " value " + std::to_string(value);
            }
    }
    EXPECT_EQ(wrong, 0) << "first at " << where;
}

TEST_F(WallExampleFillTest, TheHeatFlowBandsLeaveNoPixelOfTheSectionUnpainted)
{
    struct Increments {
        float first, second;
    };
    const Increments increments[] = {{2, 3}, {0.5f, 0.75f}, {0.1f, 1}};
    // Pictures about as large as the output window's, one pixel apart in
    // width: where a cut falls on the pixel grid differs from one to the next.
    std::vector<CPoint> sizes;
    for (int width = 1100; width <= 1120; ++width)
        sizes.push_back({width, 860});
    for (const Increments& inc : increments)
        for (const CPoint& size : sizes) {
            SCOPED_TRACE("increments " + std::to_string(inc.first) + " / " + std::to_string(inc.second) +
                         " on " + std::to_string(size.x) + " x " + std::to_string(size.y));
            model.display.qin1 = inc.first;
            model.display.qin2 = inc.second;
            PictureOptions options;
            options.fill = kFillFlow;
            options.objectLines = false;
            options.legend = false;
            kernels::MemoryRaster raster(size.x, size.y);
            kernels::PictureCanvas canvas(raster.View());
            PictureView view;
            const kernels::PicturePanes panes{CRect(0, 0, size.x, size.y), {}};
            const PictureOutcome outcome =
                DrawResultPicture(canvas, {model, results, scale, patterns}, options, view, panes, 8);
            // The section: the pixels the triangles themselves fill.
            kernels::MemoryRaster section(size.x, size.y);
            kernels::PictureCanvas mask(section.View());
            for (const ResultTriangle& t : results.triangles) {
                CPoint p[3];
                for (std::size_t k = 0; k < 3; ++k) {
                    const ResultPoint& c = results.points[static_cast<std::size_t>(t.v[k])];
                    p[k] = outcome.mapping.Map(c.x, c.y);
                }
                mask.FillPolygon(p, kernels::FillBrush::Solid(RGB(0, 0, 0)));
            }
            int inside = 0, unpainted = 0;
            std::string first;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x) {
                    if (section.At(x, y) == kernels::kWhite)
                        continue;
                    ++inside;
                    if (raster.At(x, y) == kernels::kWhite && unpainted++ == 0)
                        first = std::to_string(x) + ", " + std::to_string(y);
                }
            EXPECT_GT(inside, size.x * size.y / 3);
            EXPECT_EQ(unpainted, 0) << "first at " << first;
            ExpectBandColours(raster, section, results, outcome.mapping, inc.first, inc.second);
        }
}

} // namespace
} // namespace dralo::test
