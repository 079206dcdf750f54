// Pictures of the calculated wall of examples/wall.nvk against its
// analytical solution by series resistances: the isotherms and band edges of
// a section at the positions of their temperatures, the band colours by the
// colour scale, the heat flux at the surfaces against U (ti - te) and the
// inside colour's flow, the temperature profile against the straight layers,
// and the temperature legend.
#include "PictureFixture.h"

#include "novelk/graphics/core/FaceHeatFlux.h"
#include "novelk/graphics/core/PictureContext.h"
#include "platform/core/Ascii.h"

#include <cmath>
#include <set>

namespace novelk::test {
namespace {

class WallPicture : public PictureTest {
  protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        CalculateExample("wall");
    }
    // The section Ymin (x to the right, z upwards), drawn at 1000 x 2200 pixels
    // so that the wall fills the width.
    Picture Section(FillMode fill)
    {
        Picture p;
        p.settings = Bare(fill);
        p.projection = 3;
        SetSectionFullWindow(p, model);
        return p;
    }
    // The continuous pixel coordinate of x (pixel column c covers c .. c + 1;
    // the transform's offset holds 0.5 for rounding).
    double PixelX(const Picture& p, double x) const
    {
        return x * p.SectionTransform().scale + p.SectionTransform().x0 - 0.5;
    }
    double ModelX(const Picture& p, double column) const
    {
        return (column + 0.5 - (p.SectionTransform().x0 - 0.5)) / p.SectionTransform().scale;
    }
    // The mid-height row of the wall in the section.
    int MidRow(const Picture& p) const
    {
        return static_cast<int>(-500 * p.SectionTransform().scale + p.SectionTransform().y0);
    }
    // The pixel positions of the whole-degree isotherms inside the wall.
    std::vector<double> LevelColumns(const Picture& p) const
    {
        std::vector<double> columns;
        for (int t = 1; t < 20; ++t)
            if (const double x = wall.X(t); x >= 0)
                columns.push_back(PixelX(p, x));
        return columns;
    }
    static double Nearest(const std::vector<double>& columns, double c)
    {
        double best = 1e9;
        for (double x : columns)
            best = std::min(best, std::fabs(x - c));
        return best;
    }

    WallProfile wall;
};

TEST_F(WallPicture, IsothermsOfTheSectionLieWhereTheirTemperaturesAre)
{
    Picture p = Section(FillMode::Off);
    p.settings.isothermalLines = true;
    kernels::MemoryRaster raster(1000, 2200);
    ASSERT_FALSE(Draw(p, raster).stopped);
    const std::vector<double> levels = LevelColumns(p);
    ASSERT_GE(levels.size(), 17u);
    const int row = MidRow(p);
    std::vector<int> lines;
    for (int x = 0; x < raster.Width(); ++x)
        if (raster.At(x, row) != kernels::kWhite)
            lines.push_back(x);
    for (int x : lines)
        EXPECT_LE(Nearest(levels, x + 0.5), 1.0) << "isotherm pixel at column " << x;
    // Every level is drawn, every fifth with the second pen.
    for (int t = 1; t < 20; ++t) {
        const double c = PixelX(p, wall.X(t));
        const int column = static_cast<int>(std::lround(c));
        const COLORREF pen = t % 5 == 0 ? 0x00FF00 : 0x0000FF;
        bool found = false;
        for (int x = column - 1; x <= column + 1; ++x)
            found = found || raster.At(x, row) == pen;
        EXPECT_TRUE(found) << "level " << t << " near column " << c;
    }
}

TEST_F(WallPicture, TemperatureBandsTakeTheScaleColourOfTheirTemperature)
{
    Picture p = Section(FillMode::Temperatures);
    kernels::MemoryRaster raster(1000, 2200);
    ASSERT_FALSE(Draw(p, raster).stopped);
    const std::vector<double> levels = LevelColumns(p);
    const int row = MidRow(p);
    const double x0 = PixelX(p, WallProfile::kBounds[0]), x1 = PixelX(p, WallProfile::kBounds[4]);
    int checked = 0;
    for (int x = static_cast<int>(x0) + 2; x < static_cast<int>(x1) - 1; ++x) {
        // Band edges lie at the levels' positions.
        // (The edge between columns x - 1 and x lies at x - 0.5.)
        if (raster.At(x, row) != raster.At(x - 1, row))
            EXPECT_LE(Nearest(levels, x - 0.5), 1.0) << "band edge at column " << x;
        // Columns within two pixels of a level may take either band.
        if (Nearest(levels, x + 0.5) < 2.0)
            continue;
        const double t = wall.T(ModelX(p, x));
        const COLORREF expected = common::ValueToColour(scale, static_cast<float>(std::floor(t) / 20.0));
        EXPECT_EQ(raster.At(x, row), expected) << "column " << x << " at " << t << " C";
        ++checked;
    }
    EXPECT_GT(checked, 300);
    // Outside the wall (the boundary colours' cells) the section stays white.
    EXPECT_EQ(raster.At(static_cast<int>(x0) - 3, row), kernels::kWhite);
    EXPECT_EQ(raster.At(static_cast<int>(x1) + 3, row), kernels::kWhite);
}

TEST_F(WallPicture, SurfaceHeatFluxIsUTimesTheTemperatureDifference)
{
    const double q = wall.Flux();
    EXPECT_NEAR(q, 5.925, 1e-3);
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            EXPECT_NEAR(HeatFluxAtFacePoint(model, run, 1, j, k, 0), q, 1e-4);
            EXPECT_NEAR(HeatFluxAtFacePoint(model, run, 10, j, k, 1), -q, 1e-4);
        }
    // Over the inside surface (1 m x 1 m, its four corners) the flux sums to
    // the flow the inside colour gives.
    double sum = 0;
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k)
            sum += 0.25 * HeatFluxAtFacePoint(model, run, 1, j, k, 0);
    const ColourRecord& inside = model.colours[10];
    EXPECT_NEAR(sum, std::max(std::fabs(inside.flowIn), std::fabs(inside.flowOut)), 1e-3);
}

TEST_F(WallPicture, ProfileFollowsTheStraightLayers)
{
    PictureSettings s = Bare(FillMode::Off);
    const kernels::ProfileLine line{{0, 0, 0}, {11, 0, 0}};
    kernels::MemoryRaster raster(800, 600);
    kernels::PictureCanvas canvas(raster.View());
    ASSERT_TRUE(DrawTemperatureProfile(canvas, 800, 600, {}, Source(), s, line));
    // The graph's scales: line 0 at 12 % of the width, the end at 92 %;
    // 20 C at 8 % of the height, 0 C at 88 %.
    const double xs = 800 / (505 * 1.25), xo = 0.12 * 800;
    const double ys = 600 / (-20 * 1.25), yo = 0.08 * 600 - 20 * ys;
    const COLORREF blue = 0xFF0000;
    int columns = 0;
    for (int px = static_cast<int>(50 * xs + xo) + 2; px < static_cast<int>(455 * xs + xo) - 1; ++px) {
        // Every curve pixel of the column lies within a pixel of the line
        // over the column and its neighbours.
        auto y = [&](double column) { return wall.T((column - xo) / xs) * ys + yo; };
        const double lo = std::min(y(px - 1), y(px + 1)) - 1, hi = std::max(y(px - 1), y(px + 1)) + 1;
        int pixels = 0;
        for (int py = 0; py < 600; ++py)
            if (raster.At(px, py) == blue) {
                EXPECT_GE(py, lo) << px;
                EXPECT_LE(py, hi) << px;
                ++pixels;
            }
        ASSERT_GT(pixels, 0) << "no curve at column " << px;
        ++columns;
    }
    EXPECT_GT(columns, 500);
    // A line between equal points draws nothing.
    kernels::MemoryRaster empty(200, 100);
    kernels::PictureCanvas canvas2(empty.View());
    EXPECT_FALSE(DrawTemperatureProfile(canvas2, 200, 100, {}, Source(), s, {{3, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(empty.Count(kernels::kWhite), 200 * 100);
}

// The numbers among the legend's texts.
std::vector<std::string> Labels(const PictureResult& r)
{
    std::vector<std::string> labels;
    for (const kernels::PictureText& t : r.texts)
        if (!t.text.empty() && (platform::IsAsciiDigit(t.text[0]) || t.text[0] == '-'))
            labels.push_back(t.text);
    return labels;
}

TEST_F(WallPicture, TemperatureLegendLabelsEveryIncrement)
{
    Picture p = Section(FillMode::Temperatures);
    p.settings.legend = true;
    kernels::MemoryRaster raster(1000, 600);
    const PictureResult whole = Draw(p, raster, true);
    std::vector<std::string> expected;
    for (int t = 0; t <= 20; ++t)
        expected.push_back(std::to_string(t));
    EXPECT_EQ(Labels(whole), expected);
    bool unit = false, label = false;
    for (const kernels::PictureText& t : whole.texts) {
        unit = unit || t.text == "[°C]";
        label = label || t.text == "Y = 0";
    }
    EXPECT_TRUE(unit);
    EXPECT_TRUE(label);
    // Twenty boxes, one above the other, down the box columns' middle.
    const int x = 850 + 150 * 8 / 30;
    int boxes = 0;
    for (int y = 1; y < 600; ++y) {
        const COLORREF c = raster.At(x, y), above = raster.At(x, y - 1);
        if (c != kernels::kWhite && c != kernels::kBlack && (above == kernels::kBlack || above == kernels::kWhite))
            ++boxes;
    }
    EXPECT_EQ(boxes, 20);

    p.settings.temperature.inc = 0.25f;
    kernels::MemoryRaster quarter(1000, 2000);
    const std::vector<std::string> labels = Labels(Draw(p, quarter, true));
    ASSERT_EQ(labels.size(), 81u);
    EXPECT_EQ(labels[0], "0.00");
    EXPECT_EQ(labels[1], "0.25");
    EXPECT_EQ(labels[80], "20.00");
}

TEST_F(WallPicture, ReadoutGivesTheTemperatureUnderThePointer)
{
    Picture p = Section(FillMode::Temperatures);
    kernels::MemoryRaster raster(1000, 2200);
    Draw(p, raster);
    const int row = MidRow(p);
    const PictureSource source = Source();
    for (double x : {60.0, 150.0, 300.0, 400.0}) {
        const int px = static_cast<int>(PixelX(p, x));
        std::string label;
        ASSERT_TRUE(p.ValueLabelAtPoint(source, px, row, false, label)) << x;
        const double t = wall.T(ModelX(p, px));
        // Within the change over one pixel (0.09 K in the insulation): the
        // quad's corners lie on whole pixels.
        EXPECT_NEAR(std::stod(label), t, 0.1) << label;
        EXPECT_EQ(label.substr(label.size() - 3), "°C");
    }
    std::string label;
    EXPECT_FALSE(p.ValueLabelAtPoint(source, 2, 2, false, label));
}

} // namespace
} // namespace novelk::test
