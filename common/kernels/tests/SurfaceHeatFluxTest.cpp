// The surface heat flux at a node over explicit grid axes and a program's
// cells given as callbacks: each kind of cell across the face against
// Fourier's and Newton's laws on a linear field, the area weighting of the
// cells around the node, and a node with no conducting cell; the kind of
// cell of each colour type and the look-up of a face's heat-flux record.
#include "common/kernels/picture/SurfaceHeatFlux.h"

#include "common/kernels/picture/FaceQuads.h"

#include <gtest/gtest.h>

namespace kernels {
namespace {

// x: two cells of 1; y: cells of 1 and 3; z: two cells of 2 (grid units of
// 0.5 m). The node (1, 1, 1) lies on the x-min face of the solid cell i = 1;
// the cells across are i = 0.
GridAxes Axes()
{
    GridAxes axes;
    const std::vector<float> widths[3] = {{1.0f, 1.0f}, {1.0f, 3.0f}, {2.0f, 2.0f}};
    for (int a = 0; a < 3; ++a) {
        axes[a].n = static_cast<std::uint16_t>(widths[a].size());
        axes[a].widths = widths[a];
        float sum = 0.0f;
        for (float w : widths[a])
            axes[a].coords.push_back(sum += w);
    }
    return axes;
}

constexpr double kGridUnit = 0.5;
constexpr double kLambdaIn = 1.0, kLambdaOut = 2.0;
// T = 5 + 3 x (x in grid units): a gradient of 6 K/m.
constexpr double kT0 = 5.0, kSlope = 3.0;

FluxCell Cell(FluxCellKind kind, double lambda = 0.0)
{
    FluxCell c;
    c.kind = kind;
    c.lambda = lambda;
    c.temperature = 20.0;
    c.h = 4.0;
    c.flux = 10.0;
    return c;
}

TEST(SurfaceHeatFlux, EachKindOfCellAcrossTheFace)
{
    const GridAxes axes = Axes();
    const double gradient = kSlope / kGridUnit; // K/m along +x, into the solid
    const double t = kT0 + kSlope * 1.0;        // at the node
    struct Case {
        const char* name;
        // The cell across the face in the y row j; the solid side conducts
        // unless none is.
        std::function<FluxCell(int j)> outer;
        bool solid;
        double expected;
    };
    const Case cases[] = {
        // Fourier with the mean conductivity of the two materials.
        {"materials", [](int) { return Cell(FluxCellKind::Conductive, kLambdaOut); }, true,
         -(kLambdaIn + kLambdaOut) / 2 * gradient},
        // Fourier in the solid alone.
        {"transparent", [](int) { return Cell(FluxCellKind::Transparent); }, true, -kLambdaIn * gradient},
        // Newton: h (Tb - T) + q.
        {"simple", [](int) { return Cell(FluxCellKind::Simple); }, true, 4.0 * (20.0 - t) + 10.0},
        {"radiating", [](int) { return Cell(FluxCellKind::Radiating); }, true, 7.0},
        // The row j = 0 of width 1 simple, the row j = 1 of width 3 radiating:
        // the mean weighted by the cells' areas.
        {"area weighted", [](int j) { return Cell(j == 0 ? FluxCellKind::Simple : FluxCellKind::Radiating); },
         true, (1.0 * (4.0 * (20.0 - t) + 10.0) + 3.0 * 7.0) / 4.0},
        {"outside", [](int) { return Cell(FluxCellKind::None); }, true, 0.0},
        {"no solid", [](int) { return Cell(FluxCellKind::Conductive, kLambdaOut); }, false, 0.0},
    };
    for (const Case& c : cases) {
        const SurfaceFluxSource source{
            axes,
            kGridUnit,
            [&](int i, int, int) { return kT0 + kSlope * GridLineCoordinate(axes, 0, i); },
            [&](int i, int, int) {
                return c.solid && i == 1 ? Cell(FluxCellKind::Conductive, kLambdaIn)
                                         : Cell(FluxCellKind::None);
            },
            [&](int i, int j, int) { return i == 0 ? c.outer(j) : Cell(FluxCellKind::None); },
            [](int i, int, int, int orientation) { return i == 1 && orientation == 0 ? 7.0f : 0.0f; },
        };
        EXPECT_NEAR(HeatFluxAtSurfaceNode(source, 1, 1, 1, 0), c.expected, 1e-5) << c.name;
    }
}

struct Colour {
    int type;
    float lambda, temperature, hGlobal, flux;
};

TEST(SurfaceHeatFlux, CellOfEachColourType)
{
    struct Case {
        int type;
        FluxCellKind kind;
    };
    const Case cases[] = {
        {0, FluxCellKind::Conductive}, {1, FluxCellKind::Simple},      {2, FluxCellKind::Radiating},
        {3, FluxCellKind::Radiating},  {4, FluxCellKind::Radiating},   {5, FluxCellKind::Conductive},
        {6, FluxCellKind::Simple},     {7, FluxCellKind::Transparent},
    };
    for (const Case& c : cases) {
        const Colour colours[2] = {{0, 0, 0, 0, 0}, {c.type, 1.5f, 12.0f, 8.0f, -3.0f}};
        const FluxCell cell = FluxCellOfColour(colours, 2, 1);
        EXPECT_EQ(cell.kind, c.kind) << c.type;
        EXPECT_EQ(cell.lambda, 1.5);
        EXPECT_EQ(cell.temperature, 12.0);
        EXPECT_EQ(cell.h, 8.0);
        EXPECT_EQ(cell.flux, -3.0);
    }
    // Outside the colours, and -1 outside the clip box: no cell.
    const Colour colours[1] = {{0, 1, 0, 0, 0}};
    EXPECT_EQ(FluxCellOfColour(colours, 1, -1).kind, FluxCellKind::None);
    EXPECT_EQ(FluxCellOfColour(colours, 1, 1).kind, FluxCellKind::None);
}

TEST(SurfaceHeatFlux, RecordOfAFace)
{
    auto record = [](int i, int j, int k, int d, float flow) {
        FluxRecord r;
        r.i = static_cast<std::uint16_t>(i);
        r.j = static_cast<std::uint16_t>(j);
        r.k = static_cast<std::uint16_t>(k);
        r.direction = static_cast<std::uint8_t>(d);
        r.flow = flow;
        return r;
    };
    // Sorted by i, j, k and orientation.
    const std::vector<FluxRecord> records = {record(0, 5, 5, 3, 1.0f), record(1, 0, 0, 0, 2.0f),
                                             record(1, 0, 0, 4, 3.0f), record(1, 2, 0, 1, 4.0f),
                                             record(300, 0, 0, 5, 5.0f)};
    struct Case {
        int i, j, k, d;
        float expected;
    };
    const Case cases[] = {
        {0, 5, 5, 3, 1.0f},
        {1, 0, 0, 0, 2.0f},
        {1, 0, 0, 4, 3.0f},
        {1, 2, 0, 1, 4.0f},
        {300, 0, 0, 5, 5.0f},
        // The same cell with another orientation, a cell between two
        // records, before the first and after the last.
        {1, 0, 0, 1, 0.0f},
        {1, 1, 0, 0, 0.0f},
        {0, 0, 0, 0, 0.0f},
        {301, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedFluxRecordFlow(records, c.i, c.j, c.k, c.d), c.expected)
            << c.i << " " << c.j << " " << c.d;
    EXPECT_EQ(SortedFluxRecordFlow({}, 0, 0, 0, 0), 0.0f);
}

} // namespace
} // namespace kernels
