// The heat-flow quads and their stream function: straight parallel flow
// lines through a layered wall, the stream values of a region's adiabatic
// edges apart by its heat flow, flow lines at right angles to the isotherms
// of a linear field, regions that start at 0, no lines in a uniform field,
// the cells round a power source left out, and the heat-flow fill of a
// linear field in the colours its legend gives the values.
#include "PictureFixture.h"
#include "common/kernels/picture/FlowBands.h"
#include "novelk/model/calc/NodeNumbering.h"
#include "platform/core/Ascii.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace novelk::test {
namespace {

class FlowLines : public PictureTest {
  protected:
    // The colour that gives the heat to the model: its flow.
    double ColourFlow(int colour) const
    {
        const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
        return std::max(std::fabs(c.flowIn), std::fabs(c.flowOut));
    }
    // A square of nx x ny unit cells (metres) of one material, one cell
    // along z.
    void Square(int nx, int ny)
    {
        std::vector<float> x(static_cast<std::size_t>(nx), 1000.0f), y(static_cast<std::size_t>(ny), 1000.0f);
        SetGrid(x, y, {1000.0f});
        model.gridUnit = 0.001f;
        Material(1, 1.0f);
        AddBlock(1, 0, nx, 0, ny, 0, 1);
    }
    // The square of 4 x 4 cells calculated with T = 2 x + 3 y (x, y in
    // metres) held on its border.
    void LinearField()
    {
        Square(4, 4);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                if (i == 0 || j == 0 || i == 4 || j == 4)
                    for (int k = 0; k <= 1; ++k)
                        AddNodeBc(NODE_TEMP, i, j, k, static_cast<float>(2 * i + 3 * j));
        Tight();
        ASSERT_EQ(Calculate(), "");
    }
    // The isotherm-free picture of the section Zmin with the heat flow
    // lines only.
    kernels::MemoryRaster FlowLinePicture(int projection)
    {
        Picture p;
        p.settings = Bare(FillMode::Off);
        p.settings.isofluxLines = true;
        p.settings.flux.firstPen = {0x123456, 1};
        p.settings.flux.secondPen = {0x123456, 1};
        p.projection = projection;
        SetSectionFullWindow(p, model);
        kernels::MemoryRaster raster(600, 600);
        Draw(p, raster);
        return raster;
    }
};

TEST_F(FlowLines, AWallHasStraightParallelFlowLinesCarryingItsFlow)
{
    CalculateExample("wall");
    BuildSectionFlowQuads(model, run, quads);
    // One cell along y and z: the plane is the y plane, a along z, b along x.
    EXPECT_EQ(quads.axisA, 2);
    EXPECT_EQ(quads.axisB, 0);
    ASSERT_EQ(quads.na, 1);
    ASSERT_EQ(quads.nb, 11);
    const double q = WallProfile().Flux(); // 1 m x 1 m
    const double s0 = quads.At(0, 1).corner[0], s1 = quads.At(0, 1).corner[2];
    EXPECT_NEAR(std::fabs(s1 - s0), q, 1e-3);
    for (int b = 1; b < 10; ++b) {
        ASSERT_TRUE(quads.Usable(0, b)) << b;
        const SectionFlowQuad& quad = quads.At(0, b);
        EXPECT_NEAR(quad.corner[0], s0, 1e-6) << b;
        EXPECT_NEAR(quad.corner[1], s0, 1e-6) << b;
        EXPECT_NEAR(quad.corner[2], s1, 1e-6) << b;
        EXPECT_NEAR(quad.corner[3], s1, 1e-6) << b;
    }
    // The boundary colours' cells have no quad.
    EXPECT_FALSE(quads.Usable(0, 0));
    EXPECT_FALSE(quads.Usable(0, 10));

    // In the section Ymin the lines run along x: every column inside the
    // wall has its line pixels on the same rows.
    model.output.qin1 = 1;
    model.output.qin2 = 5;
    Picture section;
    section.projection = 3;
    SetSectionFullWindow(section, model);
    const kernels::SectionTransform t = section.sectionView.Transform(600, 600);
    const kernels::MemoryRaster raster = FlowLinePicture(3);
    // Rows strictly inside the wall (z from 0 to 1000 mm upwards), columns
    // strictly inside its solid (x from 50 to 455 mm).
    const int top = static_cast<int>(-1000 * t.scale + t.y0) + 2, bottom = static_cast<int>(t.y0) - 2;
    const int left = static_cast<int>(50 * t.scale + t.x0) + 2, right = static_cast<int>(455 * t.scale + t.x0) - 2;
    // Every line pixel lies on one of a few rows, each drawn across the
    // wall (a column where two quads' lines meet may miss one pixel: the
    // plotter leaves a line's end out).
    std::map<int, int> pixelsOfRow;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (raster.At(x, y) == 0x123456)
                ++pixelsOfRow[y];
    std::vector<int> reference;
    for (const auto& [row, count] : pixelsOfRow) {
        EXPECT_GE(count, (right - left) * 9 / 10) << "row " << row;
        reference.push_back(row);
    }
    // 5.9 W in steps of 1 W, evenly spaced.
    ASSERT_EQ(reference.size(), 5u);
    for (std::size_t n = 2; n < reference.size(); ++n)
        EXPECT_NEAR(reference[n] - reference[n - 1], reference[1] - reference[0], 1);
}

// The wall calculated with its own limits, as the program calculates it:
// along its lower edge (the section Zmin) the heat-flow function is 0 but
// for the solve's round-off, of either sign from cell to cell. Those values
// lie on the level 0: Fill Heat Flows paints the section in the colour of
// the band from 0 and Heat Flow Lines draws no line across it.
TEST_F(FlowLines, TheLowerEdgeOfAOneDimensionalWallIsOnTheLevelZero)
{
    ASSERT_EQ(ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"), "");
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    const double flow = WallProfile().Flux();
    EXPECT_NEAR(quads.spread, flow, 1e-3 * flow);
    bool below = false, above = false;
    for (int b = 1; b < 10; ++b)
        for (int n : {0, 1}) {
            const double c = quads.At(0, b).corner[n];
            EXPECT_LT(std::fabs(c), 1e-6 * flow) << b;
            below = below || c < 0;
            above = above || c > 0;
        }
    EXPECT_TRUE(below && above) << "no round-off of both signs: the case shows nothing";

    Picture p;
    p.settings = Bare(FillMode::Isofluxes);
    p.settings.isofluxLines = true;
    p.settings.flux.inc = 1;
    p.settings.flux.inc2 = 5;
    p.settings.flux.firstPen = {0x123456, 1};
    p.settings.flux.secondPen = {0x123456, 1};
    p.projection = 5;
    SetSectionFullWindow(p, model);
    kernels::MemoryRaster raster(1000, 600);
    ASSERT_FALSE(Draw(p, raster).stopped);
    // The solid from x 50 to 455 mm, y 0 to 1000 mm (seen from below: x to
    // the left, y upwards), less two pixels a side.
    const kernels::SectionTransform t = p.SectionTransform();
    const int left = static_cast<int>(-455 * t.scale + t.x0) + 2, right = static_cast<int>(-50 * t.scale + t.x0) - 2;
    const int top = static_cast<int>(-1000 * t.scale + t.y0) + 2, bottom = static_cast<int>(t.y0) - 2;
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);
    const COLORREF band = kernels::FlowBandColour(0, 1, 5);
    long long lines = 0, others = 0;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y) {
            const COLORREF c = raster.At(x, y);
            lines += c == 0x123456;
            others += c != band;
        }
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(others, 0);
}

TEST_F(FlowLines, AdiabaticEdgesOfACornerDifferByItsHeatFlow)
{
    CalculateExample("corner");
    BuildSectionFlowQuads(model, run, quads);
    // One cell along z: the z plane, a along x, b along y.
    ASSERT_EQ(quads.axisA, 0);
    ASSERT_EQ(quads.axisB, 1);
    // The edge y = 0 of the wall along y (x from 10 to 15) and the edge x = 0
    // of the wall along x (y from 10 to 15): no heat crosses them, so each
    // keeps one stream value.
    const double flow = ColourFlow(10);
    EXPECT_GT(flow, 5.0);
    // Within the run's divergence: a thousandth of the flow.
    const double edge1 = quads.At(10, 0).corner[0], edge2 = quads.At(0, 10).corner[0];
    for (int a = 10; a < 15; ++a) {
        EXPECT_NEAR(quads.At(a, 0).corner[0], edge1, 1e-3 * flow) << a;
        EXPECT_NEAR(quads.At(a, 0).corner[3], edge1, 1e-3 * flow) << a;
    }
    for (int b = 10; b < 15; ++b) {
        EXPECT_NEAR(quads.At(0, b).corner[0], edge2, 1e-3 * flow) << b;
        EXPECT_NEAR(quads.At(0, b).corner[1], edge2, 1e-3 * flow) << b;
    }
    EXPECT_NEAR(std::fabs(edge1 - edge2), flow, 1e-3 * flow);
}

TEST_F(FlowLines, FlowLinesCrossALinearFieldsIsothermsAtRightAngles)
{
    ASSERT_NO_FATAL_FAILURE(LinearField());
    ASSERT_NEAR(T(2, 2, 0), 10.0, 1e-6);
    BuildSectionFlowQuads(model, run, quads);
    int cells = 0;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            ASSERT_TRUE(quads.Usable(a, b));
            const SectionFlowQuad& q = quads.At(a, b);
            // Gradients at the cell centre: a is x, b is y.
            const double sx = (q.corner[2] + q.corner[3] - q.corner[0] - q.corner[1]) / 2;
            const double sy = (q.corner[1] + q.corner[2] - q.corner[0] - q.corner[3]) / 2;
            const double norm = std::hypot(sx, sy) * std::hypot(2.0, 3.0);
            ASSERT_GT(norm, 1e-6);
            EXPECT_NEAR((2 * sx + 3 * sy) / norm, 0.0, 1e-6) << a << " " << b;
            ++cells;
        }
    EXPECT_EQ(cells, 16);
}

TEST_F(FlowLines, UnconnectedRegionsStartAtZeroAndAUniformFieldDrawsNone)
{
    // Two material strips apart by an empty column, both between the same
    // temperatures.
    SetGrid({1000, 1000, 1000, 1000, 1000}, {1000, 1000, 1000}, {1000});
    model.gridUnit = 0.001f;
    Material(1, 1.0f);
    Surface(10, 20, 10);
    Surface(12, 0, 10);
    AddBlock(1, 0, 2, 1, 2, 0, 1);
    AddBlock(1, 3, 5, 1, 2, 0, 1);
    AddBlock(10, 0, 5, 0, 1, 0, 1);
    AddBlock(12, 0, 5, 2, 3, 0, 1);
    Tight();
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    ASSERT_TRUE(quads.Usable(0, 1));
    ASSERT_TRUE(quads.Usable(3, 1));
    ASSERT_FALSE(quads.Usable(2, 1));
    // Each region's first quad in array order keeps its side value 0.
    EXPECT_EQ(quads.At(0, 1).side[0], 0.0);
    EXPECT_EQ(quads.At(3, 1).side[0], 0.0);
    EXPECT_NE(quads.At(0, 1).corner[2], quads.At(0, 1).corner[0]);

    // Both sides at one temperature: no flow, no lines.
    model.colours[12].temperature = 20;
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    for (const SectionFlowQuad& q : quads.quads)
        for (double c : q.corner)
            EXPECT_NEAR(c, 0.0, 1e-9);
    const kernels::MemoryRaster raster = FlowLinePicture(5);
    EXPECT_EQ(raster.Count(0x123456), 0);
}

TEST_F(FlowLines, APowerSourceStopsTheLines)
{
    Square(4, 4);
    Surface(10, 0, 10);
    SetGrid({1000, 1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}, {1000});
    AddBlock(10, 4, 5, 0, 4, 0, 1);
    AddNodeBc(NODE_POWER, 1, 2, 0, 0, 10);
    AddNodeBc(NODE_POWER, 1, 2, 1, 0, 10);
    Tight();
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    // The four cells round the source's point take no part.
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            const bool round = (a == 0 || a == 1) && (b == 1 || b == 2);
            EXPECT_EQ(quads.Usable(a, b), !round) << a << " " << b;
            if (round) {
                // Their corners read 0.
                EXPECT_EQ(StreamValueAtCorner(quads, a, b, 0, 0, 4), 0.0);
            }
        }
    EXPECT_TRUE(QuadTouchesBoundary(model, run, 1, 1, 0));
    EXPECT_FALSE(QuadTouchesBoundary(model, run, 3, 3, 0));
}

// A build into the quads of an earlier build of the same size gives what a
// build into empty quads gives: the power source's cells, usable before, are
// left out, their values cleared, and every region is walked afresh.
TEST_F(FlowLines, ABuildOverAnEarlierOneEqualsAFreshBuild)
{
    Square(4, 4);
    Surface(10, 0, 10);
    SetGrid({1000, 1000, 1000, 1000, 1000}, {1000, 1000, 1000, 1000}, {1000});
    AddBlock(10, 4, 5, 0, 4, 0, 1);
    AddNodeBc(NODE_TEMP, 0, 0, 0, 20, 0);
    AddNodeBc(NODE_TEMP, 0, 0, 1, 20, 0);
    Tight();
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    ASSERT_TRUE(quads.Usable(1, 1));
    // The second condition becomes a power source at (1, 2).
    AddNodeBc(NODE_POWER, 1, 2, 0, 0, 10);
    AddNodeBc(NODE_POWER, 1, 2, 1, 0, 10);
    ASSERT_EQ(Calculate(), "");
    BuildSectionFlowQuads(model, run, quads);
    SectionFlowQuads fresh;
    BuildSectionFlowQuads(model, run, fresh);
    ASSERT_EQ(quads.quads.size(), fresh.quads.size());
    EXPECT_FALSE(quads.Usable(1, 1));
    for (std::size_t s = 0; s < fresh.quads.size(); ++s) {
        const SectionFlowQuad &got = quads.quads[s], &want = fresh.quads[s];
        EXPECT_EQ(got.flags, want.flags) << s;
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(got.node[n], want.node[n]) << s;
            EXPECT_EQ(got.side[n], want.side[n]) << s;
            EXPECT_EQ(got.corner[n], want.corner[n]) << s;
        }
        EXPECT_EQ(got.q01, want.q01) << s;
        EXPECT_EQ(got.q12, want.q12) << s;
        EXPECT_EQ(got.q23, want.q23) << s;
        EXPECT_EQ(got.q30, want.q30) << s;
    }
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(quads.At(1, 1).corner[n], 0.0);
}

TEST_F(FlowLines, StreamValueAtCornerReadsTheOwningCellsQuad)
{
    CalculateExample("corner");
    BuildSectionFlowQuads(model, run, quads);
    // Zmin faces (orientation 4): corner 0 of the quad at cell (i, j) is the
    // point (i, j); corner 2 the point (i + 1, j + 1) of the same cell.
    const SectionFlowQuad& q = quads.At(11, 3);
    EXPECT_EQ(StreamValueAtCorner(quads, 11, 3, 0, 0, 4), q.corner[0]);
    EXPECT_EQ(StreamValueAtCorner(quads, 12, 4, 0, 2, 4), q.corner[2]);
    // Zmax faces (orientation 5) take the cell below the point in z.
    EXPECT_EQ(StreamValueAtCorner(quads, 11, 3, 1, 0, 5), q.corner[0]);
}

// The heat-flow fill of a linear field against its legend: every pixel of
// the section lies in the band of the stream value the field gives there
// (the flow across a line from a reference corner), and takes the colour of
// the legend entry whose range holds that value within the legend's two
// second increments, the range read from the entry's labels.
TEST_F(FlowLines, HeatFlowFillTakesTheLegendColourOfItsValue)
{
    // Conductivity 1, 1 m deep: the flux (-2, -3) W/m2, so the flow across
    // a segment from (0, 0) to (x, y) is 3 x - 2 y W, by sign.
    ASSERT_NO_FATAL_FAILURE(LinearField());
    BuildSectionFlowQuads(model, run, quads);
    // The stream function is fixed up to its sign and a constant: both come
    // from the quads' corners at (0, 0) and (1, 0); every corner then agrees
    // with the field.
    // (Quad (a, b) has its corners 0, 1, 2, 3 at grid points (a, b),
    // (a, b + 1), (a + 1, b + 1), (a + 1, b).)
    auto corner = [&](int i, int j) {
        const int a = std::min(i, 3), b = std::min(j, 3);
        const int n = i == a ? (j == b ? 0 : 1) : (j == b ? 3 : 2);
        return quads.At(a, b).corner[n];
    };
    const double origin = corner(0, 0);
    const double sign = corner(1, 0) - origin > 0 ? 1.0 : -1.0;
    auto stream = [&](double x, double y) { return origin + sign * (3 * x - 2 * y); };
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            EXPECT_NEAR(corner(i, j), stream(i, j), 1e-4) << i << " " << j;

    model.output.qin1 = 1;
    model.output.qin2 = 5;
    Picture p;
    p.settings = Bare(FillMode::Isofluxes);
    p.settings.flux.inc = 1;
    p.settings.flux.inc2 = 5;
    p.settings.legend = true;
    p.projection = 6; // Zmax: x to the right, y upwards
    SetSectionFullWindow(p, model);
    kernels::MemoryRaster raster(1000, 600);
    const PictureResult result = Draw(p, raster, true);
    ASSERT_FALSE(result.stopped);

    // The legend: labels 0 .. 10 on the lines between the boxes; box i
    // (between labels i and i + 1) is the entry of the values i .. i + 1.
    std::map<int, double> labelRow;
    for (const kernels::PictureText& t : result.texts)
        if (t.rect.left >= 850 && !t.text.empty() && platform::IsAsciiDigit(t.text[0]))
            labelRow[std::stoi(t.text)] = (t.rect.top + t.rect.bottom) / 2.0;
    ASSERT_EQ(labelRow.size(), 11u);
    std::vector<COLORREF> entry;
    for (int i = 0; i < 10; ++i) {
        const int y = static_cast<int>(std::lround((labelRow[i] + labelRow[i + 1]) / 2));
        entry.push_back(raster.At(850 + 150 * 17 / 60, y));
    }

    const kernels::SectionTransform t = p.sectionView.Transform(850, 600);
    std::vector<int> checked(10, 0);
    const int left = static_cast<int>(t.x0) + 3, right = static_cast<int>(4000 * t.scale + t.x0) - 3;
    const int top = static_cast<int>(-4000 * t.scale + t.y0) + 3, bottom = static_cast<int>(t.y0) - 3;
    for (int py = top; py < bottom; py += 3)
        for (int px = left; px < right; px += 3) {
            // The model point (m) at the pixel's centre.
            const double x = (px + 1.0 - t.x0) / t.scale / 1000, y = (t.y0 - py - 1.0) / t.scale / 1000;
            const double v = stream(x, y);
            // Pixels within 0.1 W of a band edge may take either band.
            if (std::fabs(v - std::round(v)) < 0.1)
                continue;
            const double inPeriod = v - 10 * std::floor(v / 10);
            const int i = static_cast<int>(inPeriod);
            EXPECT_EQ(raster.At(px, py), entry[static_cast<std::size_t>(i)])
                << "pixel " << px << ", " << py << " at " << v << " W";
            ++checked[static_cast<std::size_t>(i)];
        }
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(checked[static_cast<std::size_t>(i)], 20) << "entry " << i;
}

} // namespace
} // namespace novelk::test
