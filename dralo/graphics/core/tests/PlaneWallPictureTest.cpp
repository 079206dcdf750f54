// The pictures of a calculated plane wall (0.2 m of λ 0.5 between 20 °C with
// h 7.7 and 0 °C with h 25, 1 mm pixels) against its exact linear profile
// 15.4421 .. 1.40383 °C and its heat flux 35.0957 W/m²: band colours,
// isotherm positions, flow lines and the temperature read-out.
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/Contours.h"
#include "dralo/graphics/core/ResultPicture.h"
#include "dralo/graphics/core/TemperatureReadout.h"
#include "dralo/model/tests/CalcFixture.h"

#include <cmath>
#include <set>

namespace dralo::test {
namespace {

constexpr double kFlux = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);
constexpr double kWarm = 20 - kFlux / 7.7, kCold = kFlux / 25;
// Four device pixels per bitmap pixel: the 202 x 20 bitmap on 808 x 80.
constexpr int kZoom = 4;

// The exact temperature at a bitmap x (pixels; the wall from 1 to 201).
double Exact(double x)
{
    return kWarm + (kCold - kWarm) * (x - 1) / 200;
}

// A scale of 21 entries, blue to red, read as the program reads it, and the
// range 0 .. 20 °C in bands of 1 °C with a main line every 5 °C.
void SetUpScale(BitmapModel& model, common::ColourScale& scale)
{
    std::string text = "N 21\n";
    for (int k = 0; k <= 20; ++k)
        text += "C " + std::to_string(k * 12) + " 0 " + std::to_string(240 - k * 12) + "\n";
    WriteBytes("scale.rgb", text);
    ASSERT_EQ(common::LoadColourScaleFile("scale.rgb", scale).status, common::ColourFileStatus::Ok);
    model.display.tmin = 0;
    model.display.tmax = 20;
    model.display.tin1 = 1;
    model.display.tin2 = 5;
}

class WallPictureTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        SetUpPlaneWall();
        const WorkOutcome outcome = Calculate();
        ASSERT_TRUE(outcome.Normal());
        ReadResults(model, common::RunFolder::Current(), results);
        SetUpScale(model, scale);
    }

    kernels::MemoryRaster Draw(const PictureOptions& options)
    {
        kernels::MemoryRaster raster(202 * kZoom, 20 * kZoom);
        kernels::PictureCanvas canvas(raster.View());
        PictureView view{101, 10, 101, 10, false};
        const kernels::PicturePanes panes{CRect(0, 0, raster.Width(), raster.Height()), {}};
        outcome = DrawResultPicture(canvas, {model, results, scale, patterns}, options, view, panes, 8);
        return raster;
    }

    // The heat-flow lines alone, every 0.1 W/m with a main line every 0.5.
    PictureOptions FlowLinesOnly()
    {
        model.display.qin1 = 0.1f;
        model.display.qin2 = 0.5f;
        PictureOptions options;
        options.fill = kFillOff;
        options.objectLines = false;
        options.flowLines = true;
        return options;
    }

    MeshResults results;
    common::ColourScale scale;
    common::CPatternList patterns;
    PictureOutcome outcome;
};

TEST_F(WallPictureTest, TemperatureBandsHaveTheColoursOfTheExactProfile)
{
    PictureOptions options;
    options.objectLines = false;
    options.legend = false;
    const kernels::MemoryRaster raster = Draw(options);
    EXPECT_DOUBLE_EQ(outcome.mapping.scale, kZoom / 16.0);
    int checked = 0;
    for (int px = 0; px < raster.Width(); ++px) {
        const double x = (px + 0.5) / kZoom;
        if (x < 1 || x > 201)
            continue;
        // Pixels within one device pixel of a band's edge may go either way.
        const double here = std::floor(Exact(x)), left = std::floor(Exact(x - 1.0 / kZoom)),
                     right = std::floor(Exact(x + 1.0 / kZoom));
        if (here != left || here != right)
            continue;
        for (int py : {5, 40, 75}) {
            ASSERT_EQ(raster.At(px, py), ScaleColour(scale, here / 20)) << "x " << x << " T " << Exact(x);
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
    // The boundary columns are not meshed: the warm one stands at 20 °C, the
    // top of the range (the scale's last entry), the cold one at 0 °C.
    const auto& last = scale.entries.back();
    EXPECT_EQ(raster.At(1, 40), RGB(last[0], last[1], last[2]));
    const auto& first = scale.entries.front();
    EXPECT_EQ(raster.At(raster.Width() - 2, 40), RGB(first[0], first[1], first[2]));
}

// The columns of a row that are not white.
std::vector<int> MarkedColumns(const kernels::MemoryRaster& raster, int row)
{
    std::vector<int> columns;
    for (int px = 0; px < raster.Width(); ++px)
        if (raster.At(px, row) != kernels::kWhite)
            columns.push_back(px);
    return columns;
}

TEST_F(WallPictureTest, IsothermsLieWithinAPixelOfTheExactPositions)
{
    PictureOptions options;
    options.fill = kFillOff;
    options.objectLines = false;
    options.isotherms = true;
    const kernels::MemoryRaster raster = Draw(options);
    for (int row : {10, 41, 70}) {
        const std::vector<int> columns = MarkedColumns(raster, row);
        // Levels 2 .. 15 cross the wall.
        ASSERT_EQ(columns.size(), 14u) << "row " << row;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const double level = 15 - double(k);
            const double x = 1 + 200 * (kWarm - level) / (kWarm - kCold);
            EXPECT_NEAR(columns[k], x * kZoom, 1.0) << "level " << level;
            // Every fifth level is a main line.
            const COLORREF pen = std::fmod(level, 5) == 0 ? model.display.crt2 : model.display.crt1;
            EXPECT_EQ(raster.At(columns[k], row), pen) << "level " << level;
        }
    }
}

TEST_F(WallPictureTest, FlowLinesAreHorizontalAndSpacedByTheIncrementOverTheFlux)
{
    const kernels::MemoryRaster raster = Draw(FlowLinesOnly());
    std::vector<std::vector<int>> rows;
    for (int px : {100, 400, 700}) {
        std::vector<int> marked;
        for (int py = 0; py < raster.Height(); ++py)
            if (raster.At(px, py) != kernels::kWhite)
                marked.push_back(py);
        rows.push_back(marked);
    }
    ASSERT_GE(rows[0].size(), 6u);
    const double spacing = 0.1 / kFlux * 1000 * kZoom; // metres -> pixels -> device pixels
    for (std::size_t k = 0; k < rows[0].size(); ++k) {
        EXPECT_NEAR(rows[1][k], rows[0][k], 1) << "line " << k;
        EXPECT_NEAR(rows[2][k], rows[0][k], 1) << "line " << k;
        if (k > 0)
            EXPECT_NEAR(rows[0][k] - rows[0][k - 1], spacing, 1.01) << "line " << k;
    }
    EXPECT_FALSE(outcome.flowIncrementTooSmall);
}

// The heat-flow function moved so that it is 0 along the wall's edge at the
// bitmap's top but for round-off of either sign from point to point, as a
// solve leaves it: those values lie on the level 0, whose line runs along
// the edge unbroken (round-off drew it in pieces), and the band from 0
// fills the wall beside it.
TEST_F(WallPictureTest, FlowValuesAtRoundOffFromALevelLieOnIt)
{
    float edge = 0;
    for (const ResultTriangle& t : results.triangles)
        for (int k = 0; k < 3; ++k)
            if (results.points[static_cast<std::size_t>(t.v[k])].y == 0)
                edge = t.flow[k];
    for (ResultTriangle& t : results.triangles)
        for (int k = 0; k < 3; ++k) {
            const ResultPoint& p = results.points[static_cast<std::size_t>(t.v[k])];
            t.flow[k] = p.y == 0 ? ((p.x / 16) % 2 ? 3e-8f : -3e-8f) : t.flow[k] - edge;
        }
    PictureOptions options = FlowLinesOnly();
    options.legend = false;
    const kernels::MemoryRaster lines = Draw(options);
    // The columns of the wall (x from 1 to 201 pixels), a device pixel in.
    std::set<int> rows;
    for (int px = kZoom + 1; px < 201 * kZoom - 1; ++px) {
        int lowest = -1;
        for (int py = 0; py < 3; ++py)
            if (lines.At(px, py) != kernels::kWhite)
                lowest = py;
        rows.insert(lowest);
    }
    EXPECT_EQ(rows, std::set<int>{0});
    options.fill = kFillFlow;
    options.flowLines = false;
    const kernels::MemoryRaster bands = Draw(options);
    for (int px = kZoom + 1; px < 201 * kZoom - 1; ++px)
        ASSERT_EQ(bands.At(px, 1), FlowBandColour(0, 0.1f, 0.5f)) << px;
}

TEST_F(WallPictureTest, AFlowIncrementNeedingTooManyLevelsDrawsNoneAndSaysSo)
{
    model.display.qin1 = 1e-6f;
    model.display.qin2 = 1e-5f;
    PictureOptions options;
    options.fill = kFillFlow;
    options.objectLines = false;
    options.legend = false;
    const kernels::MemoryRaster raster = Draw(options);
    EXPECT_TRUE(outcome.flowIncrementTooSmall);
    EXPECT_EQ(raster.Count(kernels::kWhite), static_cast<long long>(raster.Width()) * raster.Height());
}

TEST_F(WallPictureTest, TheReadoutGivesTheExactTemperatureTheZoneTemperatureOrNothing)
{
    const TemperatureReadout readout(model, results);
    for (double x : {1.0, 2.5, 50.0, 100.25, 170.0, 201.0}) {
        const auto t = readout.TemperatureAt(16 * x, 16 * 7.3);
        ASSERT_TRUE(t.has_value()) << x;
        EXPECT_NEAR(*t, Exact(x), 1e-4) << x;
    }
    EXPECT_EQ(readout.TextAt(16 * 0.5, 16 * 10, 2), " 20.00");
    EXPECT_EQ(readout.TextAt(16 * 201.5, 16 * 3, 1), " 0.0");
    EXPECT_EQ(readout.TextAt(-16, 16 * 10, 2), "");
    EXPECT_EQ(readout.TextAt(16 * 100, -16, 2), "");
    EXPECT_EQ(readout.TextAt(16 * 203, 16 * 10, 2), "");
}

// A wall of λ 0.5 that widens to the left in its middle rows, so that the
// warm boundary column beside it runs from the bitmap's top to its bottom
// round the wider part: its border with the mesh is one chain of edges from
// border to border, whatever edge the chain's stored order puts first.
class SteppedWallPictureTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        AllocatePixels(model, 32, 40, 1);
        Fill(0, 0, 10, 40, 2);
        Fill(2, 15, 10, 25, 1);
        Fill(31, 0, 32, 40, 3);
        Finish();
        model.pixs = 0.001f;
        Material(1, 0.5f);
        Boundary(2, 20, 7.7f);
        Boundary(3, 0, 25);
        MeshSize(3);
        ASSERT_TRUE(Calculate().Normal());
        ReadResults(model, common::RunFolder::Current(), results);
        SetUpScale(model, scale);
    }

    MeshResults results;
    common::ColourScale scale;
    common::CPatternList patterns;
};

TEST_F(SteppedWallPictureTest, AnUnmeshedColumnRoundAStepIsFilledWhole)
{
    kernels::MemoryRaster raster(32 * kZoom, 40 * kZoom);
    kernels::PictureCanvas canvas(raster.View());
    PictureOptions options;
    options.objectLines = false;
    options.legend = false;
    const kernels::PicturePanes panes{CRect(0, 0, raster.Width(), raster.Height()), {}};
    PictureView view{16, 20, 16, 20, false};
    DrawResultPicture(canvas, {model, results, scale, patterns}, options, view, panes, 8);
    // Every device pixel of the warm column, but those on its edges, in the
    // colour of 20 °C (the rows are symmetric: either way up alike).
    const auto& last = scale.entries.back();
    const COLORREF warm = RGB(last[0], last[1], last[2]);
    int checked = 0;
    for (int py = 1; py < raster.Height() - 1; ++py)
        for (int px = 1; px < raster.Width() - 1; ++px) {
            const int bx = px / kZoom, by = py / kZoom;
            const bool middle = by >= 15 && by < 25;
            const bool column = middle ? bx < 2 : bx < 10;
            const bool nearEdge =
                px % kZoom == 0 || px % kZoom == kZoom - 1 || py % kZoom == 0 || py % kZoom == kZoom - 1;
            if (!column || nearEdge)
                continue;
            ASSERT_EQ(raster.At(px, py), warm) << "pixel " << bx << ", " << by;
            ++checked;
        }
    EXPECT_GT(checked, 300);
}

} // namespace
} // namespace dralo::test
