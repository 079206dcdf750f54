// Fit Grid: node numbers against a dense reference numbering, box nodes on
// the box's faces, edges and corners, sphere and cylinder nodes on their
// faceted surfaces, cell volumes against block volumes, the relaxation of
// squeezed cells, the cell corners of each show mode, and the stage and
// host read-outs of a run.
#include "parven/model/mesh/FitGrid.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FeatureEdges.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/mesh/VolumeCheck.h"
#include "parven/model/tests/FillFixture.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <set>

namespace {

using namespace parven;
using namespace parven::testing;

// Fixture helpers read the filled model and its node table; Fit runs Fill before FitGrid, so each
// call refits from a fresh fill.
class FitGridTest : public FillTest {
  protected:
    void Fit()
    {
        Fill();
        // When the outcome carries no error object, the failure message reads "Esc".
        const WorkOutcome outcome = FitGrid(engine.model, engine.mesh, host);
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        // A completed fit leaves the fill at stage 3; the Esc test expects 2 after an interrupted
        // run, and GetNodePosition only returns moved node positions at stage 3.
        EXPECT_EQ(engine.mesh.fillStage, 3);
    }
    const NodeTable& Nodes() const { return engine.mesh.nodes; }
    bool Conducting(int i, int j, int k) const
    {
        // A negative value from Cell is never conducting, whatever the colour table holds.
        const int c = Cell(i, j, k);
        return c >= 0 && IsConductingColour(engine.model, std::uint16_t(c));
    }
    // The colours of the cells around node (i, j, k) differ (outside the grid is void).
    bool OnInterface(int i, int j, int k) const
    {
        // The set keeps each distinct colour once. Cells i-1 and i on every axis share the node,
        // so node (0, j, k) also takes the out-of-grid cells at i = -1.
        std::set<int> colours;
        for (int di = -1; di <= 0; ++di)
            for (int dj = -1; dj <= 0; ++dj)
                for (int dk = -1; dk <= 0; ++dk)
                    colours.insert(Cell(i + di, j + dj, k + dk));
        return colours.size() > 1;
    }
    // Every node's number when the used ones are counted in the order i, j, k.
    std::vector<std::int32_t> DenseNumbers() const
    {
        // Nodes run 0..nx inclusive on each axis, giving (nx+1)(ny+1)(nz+1) entries in i, j, k
        // order with k innermost. A node is used when any of the eight cells sharing it is
        // conducting.
        const NodeTable& t = Nodes();
        std::vector<std::int32_t> numbers;
        std::int32_t count = 0;
        for (int i = 0; i <= t.nx; ++i)
            for (int j = 0; j <= t.ny; ++j)
                for (int k = 0; k <= t.nz; ++k) {
                    bool used = false;
                    for (int c = 0; c < 8; ++c)
                        used = used || Conducting(i - 1 + kCornerOffset[c][0], j - 1 + kCornerOffset[c][1],
                                                  k - 1 + kCornerOffset[c][2]);
                    // The post-increment gives the first used node number 0; unused nodes get -1.
                    numbers.push_back(used ? count++ : -1);
                }
        return numbers;
    }
    Vec Fitted(int i, int j, int k) const
    {
        const Point3 p = GetNodePosition(engine.model, engine.mesh, i, j, k);
        return {p.x, p.y, p.z};
    }
    // The distance from p (model units) to the nearest surface triangle.
    double SurfaceDistance(const Vec& p) const
    {
        // Surface vertices hold integers at 16 per resolution step. With reso 0.001, f is 16000,
        // so ix = 1600 maps to 0.1.
        const double f = 16.0 / engine.model.settings.reso;
        const auto& v = Surface().vertices;
        const auto at = [&](std::uint32_t n) { return Vec{v[n].ix / f, v[n].iy / f, v[n].iz / f}; };
        // An empty triangle list leaves 1e30, which fails any distance check.
        double best = 1e30;
        for (const SurfaceTriangle& t : Surface().triangles)
            best = std::min(best, DistanceToTriangle(p, {at(t.a), at(t.b), at(t.c)}));
        return best;
    }
    double ColourVolume(int colour) const
    {
        double sum = 0;
        // CellVolume follows the fitted node positions once the stage is 3, so the sum measures
        // the fitted shape.
        for (int i = 0; i < Nodes().nx; ++i)
            for (int j = 0; j < Nodes().ny; ++j)
                for (int k = 0; k < Nodes().nz; ++k)
                    if (Cell(i, j, k) == colour)
                        sum += CellVolume(engine.model, engine.mesh, i, j, k);
        return sum;
    }
    // Every conducting cell keeps more than 1% of its regular volume.
    void ExpectNoSqueezedCell() const
    {
        for (int i = 0; i < Nodes().nx; ++i)
            for (int j = 0; j < Nodes().ny; ++j)
                for (int k = 0; k < Nodes().nz; ++k)
                    if (Conducting(i, j, k)) {
                        const auto w = [&](int a, int n) {
                            return double(engine.model.axes[std::size_t(a)].widths[std::size_t(n)]);
                        };
                        // The bound is 1% of the product of the regular cell widths. The ASSERT
                        // stops at the first squeezed cell and names it.
                        ASSERT_GT(CellVolume(engine.model, engine.mesh, i, j, k), 0.01 * w(0, i) * w(1, j) * w(2, k))
                            << i << " " << j << " " << k;
                    }
    }
};

TEST_F(FitGridTest, NodeNumbersMatchADenseReferenceNumbering)
{
    // The fixed seed makes the random boxes the same on every run.
    std::mt19937 random(125);
    EXPECT_EQ(GetNodeIndex(Nodes(), 0, 0, 0), -1); // no tables yet
    for (int round = 0; round < 4; ++round) {
        // Clearing the block count rebuilds the model each round while the colour settings stay in
        // place.
        engine.model.blocks.count = 0;
        SetGrid(-0.1, 0.05, 20);
        const std::vector<Box> boxes = RandomBoxes(random, 6, 4, 100, 100.0, 2);
        AddBoxes(boxes);
        SetColour(3, 10.0f, BC_SIMPL); // boundaries hold no nodes
        SetColour(4, 10.0f, EQUIMAT);
        Fill();
        NumberUsedNodes(engine.model, engine.mesh, host);
        const NodeTable& t = Nodes();
        const std::vector<std::int32_t> dense = DenseNumbers();
        // The table must hold exactly as many nodes as the reference marks as used.
        ASSERT_EQ(t.nodes.size(), std::size_t(std::count_if(dense.begin(), dense.end(), [](int n) { return n >= 0; })));
        std::vector<std::int32_t> column(std::size_t(t.nz) + 1);
        // n walks the dense vector in the same i, j, k order as the loops below.
        std::size_t n = 0;
        for (int i = 0; i <= t.nx; ++i)
            for (int j = 0; j <= t.ny; ++j) {
                // The expanded column must agree node by node with single lookups and with the
                // reference numbering.
                ExpandNodeColumn(t, i, j, column);
                for (int k = 0; k <= t.nz; ++k, ++n) {
                    ASSERT_EQ(GetNodeIndex(t, i, j, k), dense[n]) << i << " " << j << " " << k;
                    ASSERT_EQ(column[std::size_t(k)], dense[n]);
                }
            }
        // The column iterator gives every cell's eight corners.
        CellColumnIterator cells(engine.mesh.fill, t);
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j) {
                cells.Load(i, j);
                for (int k = 0; k < t.nz; ++k)
                    for (int c = 0; c < 8; ++c)
                        ASSERT_EQ(cells.Corner(k, c), GetNodeIndex(t, i + kCornerOffset[c][0], j + kCornerOffset[c][1],
                                                                   k + kCornerOffset[c][2]));
            }
        // Indices below zero or past the last node on an axis have no node.
        for (const auto& outside : {std::array{-1, 0, 0}, std::array{0, 21, 0}, std::array{0, 0, 22}})
            EXPECT_EQ(GetNodeIndex(t, outside[0], outside[1], outside[2]), -1);
    }
}

TEST_F(FitGridTest, BoxNodesLandOnTheBoxFacesEdgesAndCorners)
{
    // Grid lines every 0.1 from 0 to 1; the box lies between them but
    // touches the grid's lower x and z bounds with its cells.
    SetGrid(0, 0.1, 10);
    // With lines every 0.1, no face of the box lies on a grid line.
    const Vec lo = {0.03, 0.13, 0.03}, hi = {0.77, 0.77, 0.57};
    AddBoxes({{1, lo, hi}});
    Fit();
    std::size_t moved = 0, kept = 0;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            for (int k = 0; k <= 10; ++k) {
                if (GetNodeIndex(Nodes(), i, j, k) < 0)
                    continue;
                const Point3 r = RegularNodePosition(engine.model, i, j, k);
                const Vec regular = {r.x, r.y, r.z};
                Vec expected;
                // The expected position is the regular position clamped into the box, so outside
                // nodes land on the nearest face, edge or corner. Node (0, 5, 0), regular (0, 0.5,
                // 0), goes to (0.03, 0.5, 0.03) on the box's edge; a regular 0.8 becomes 0.77.
                for (std::size_t a = 0; a < 3; ++a)
                    expected[a] = std::clamp(regular[a], lo[a], hi[a]);
                const Vec at = Fitted(i, j, k);
                for (std::size_t a = 0; a < 3; ++a)
                    ASSERT_NEAR(at[a], expected[a], 1e-6) << i << " " << j << " " << k << " axis " << a;
                (expected == regular ? kept : moved) += 1;
            }
    EXPECT_GT(moved, 100u);
    EXPECT_GT(kept, 100u);
    // The box keeps its volume in the fitted cells.
    EXPECT_NEAR(ColourVolume(1), 0.74 * 0.64 * 0.54, 1e-5);
}

TEST_F(FitGridTest, BoxFeaturesAreItsEdgesAndCorners)
{
    const Vec lo = {0.1, 0.2, 0.3}, hi = {0.5, 0.6, 0.9};
    AddBoxes({{1, lo, hi}});
    SetGrid(0, 0.1, 10);
    // Only Fill runs here, because feature edges are found on the fill's surface triangles.
    Fill();
    FillProgress progress(host, false);
    const std::vector<FeatureEdge> edges = FindFeatureEdges(engine.mesh, progress);
    const double f = 16.0 / engine.model.settings.reso;
    // Checks whether a vertex lies on the box's lower or upper plane on axis a.
    const auto on = [&](std::uint32_t v, std::size_t a) {
        const SurfaceVertex& s = Surface().vertices[v];
        const double x = (a == 0 ? s.ix : a == 1 ? s.iy : s.iz) / f;
        return std::fabs(x - lo[a]) < 1e-6 || std::fabs(x - hi[a]) < 1e-6;
    };
    double length = 0;
    for (const FeatureEdge& e : edges) {
        // Both ends lie on two of the box's bounding planes at least.
        int bounds = 0;
        for (std::size_t a = 0; a < 3; ++a)
            bounds += on(e.u, a) && on(e.v, a);
        EXPECT_GE(bounds, 2);
        const SurfaceVertex &u = Surface().vertices[e.u], &v = Surface().vertices[e.v];
        length += std::hypot(double(u.ix - v.ix), double(u.iy - v.iy), double(u.iz - v.iz)) / f;
        // The test requires each feature edge to store its lower vertex number first.
        EXPECT_LT(e.u, e.v);
    }
    // Four edges of each length give 4 × (0.4 + 0.4 + 0.6) = 5.6. Matching this total shows the
    // edges cover all twelve box edges with no overlap.
    EXPECT_NEAR(length, 4 * (0.4 + 0.4 + 0.6), 1e-5);
    const std::vector<std::uint32_t> points = FindFeaturePoints(engine.mesh, edges, progress);
    // A box has eight corners, and each must lie on all three pairs of planes.
    ASSERT_EQ(points.size(), 8u);
    for (std::uint32_t p : points)
        for (std::size_t a = 0; a < 3; ++a)
            EXPECT_TRUE(on(p, a));
}

// The interface nodes that no volume pass relaxed lie on the faceted
// surface, and no conducting cell is left squeezed.
class CurvedSurfaceTest : public FitGridTest, public ::testing::WithParamInterface<int> {
  protected:
    void Build()
    {
        // The ball case puts colour 1 alone in void. The cylinder case sits inside a colour 2 box
        // and runs below its lower face (z 0.05 against 0.1), so it meets void as well as colour
        // 2.
        if (GetParam() == BAL) {
            SetColour(1, 0.08f);
            AddBox(1, {0.21, 0.23, 0.22}, {0.79, 0.8, 0.77}, BAL);
        } else {
            AddBoxes({{2, {0.1, 0.1, 0.1}, {0.9, 0.9, 0.9}}});
            SetColour(1, 0.08f);
            AddBox(1, {0.22, 0.24, 0.05}, {0.78, 0.77, 0.66}, CYL);
        }
        SetGrid(0, 0.05, 20);
        Fill();
    }
};

TEST_P(CurvedSurfaceTest, UnrelaxedInterfaceNodesLieOnTheSurface)
{
    Build();
    PlaceInterfaceNodes(engine.model, engine.mesh, host);
    // The copy is taken before any volume pass, so moved nodes can be told apart afterwards.
    const std::vector<FitNode> placed = Nodes().nodes;
    // Each call that returns false has relaxed something, so calls repeat until a pass changes
    // nothing.
    while (!CheckFitGridVolumes(engine.model, engine.mesh, host)) {
    }
    // Stage 3 makes Fitted read the node table instead of regular positions.
    engine.mesh.fillStage = 3;
    std::size_t onSurface = 0, relaxed = 0;
    for (int i = 0; i <= Nodes().nx; ++i)
        for (int j = 0; j <= Nodes().ny; ++j)
            for (int k = 0; k <= Nodes().nz; ++k) {
                const std::int32_t n = GetNodeIndex(Nodes(), i, j, k);
                if (n < 0 || !OnInterface(i, j, k))
                    continue;
                const FitNode &a = placed[std::size_t(n)], &b = Nodes().nodes[std::size_t(n)];
                // Any exact change in a coordinate counts the node as relaxed.
                if (a.x != b.x || a.y != b.y || a.z != b.z) {
                    ++relaxed;
                    continue;
                }
                ASSERT_LT(SurfaceDistance(Fitted(i, j, k)), 2e-6) << i << " " << j << " " << k;
                ++onSurface;
            }
    EXPECT_GT(onSurface, 200u);
    EXPECT_LT(relaxed, onSurface);
    ExpectNoSqueezedCell();
    // Fit Grid itself comes to the same nodes.
    const std::vector<FitNode> fitted = Nodes().nodes;
    // Running FitGrid on the already fitted mesh must reproduce every node exactly.
    const WorkOutcome outcome = FitGrid(engine.model, engine.mesh, host);
    ASSERT_TRUE(outcome.Normal());
    ASSERT_EQ(Nodes().nodes.size(), fitted.size());
    for (std::size_t n = 0; n < fitted.size(); ++n)
        ASSERT_TRUE(fitted[n].x == Nodes().nodes[n].x && fitted[n].y == Nodes().nodes[n].y &&
                    fitted[n].z == Nodes().nodes[n].z);
}

INSTANTIATE_TEST_SUITE_P(SphereAndCylinder, CurvedSurfaceTest, ::testing::Values(int(BAL), int(CYL)));

TEST_F(FitGridTest, CellVolumesSumToBlockVolumes)
{
    // Boxes on grid lines: exact.
    SetGrid(0, 0.1, 10);
    // Both boxes lie on grid lines and touch across the x = 0.6 plane where their y and z ranges
    // overlap. The expected volumes are 0.09 and 0.112.
    AddBoxes({{1, {0.1, 0.2, 0.3}, {0.6, 0.5, 0.9}}, {2, {0.6, 0.2, 0.0}, {1.0, 0.9, 0.4}}});
    Fit();
    EXPECT_NEAR(ColourVolume(1), 0.5 * 0.3 * 0.6, 1e-6);
    EXPECT_NEAR(ColourVolume(2), 0.4 * 0.7 * 0.4, 1e-6);
}

TEST_F(FitGridTest, CellVolumesTendToCurvedAndSlantedBlockVolumes)
{
    const double pi = std::numbers::pi;
    struct Case {
        int shape;
        double volume;
    };
    // The parallelepiped's volume is 0.08. Taking the first point as a corner and the others as
    // its neighbours, the edges (0.4, 0.1, 0), (0, 0.5, 0) and (0.1, 0.05, 0.4) have triple
    // product 0.4 × 0.5 × 0.4.
    for (const Case& c : {Case{BAL, 4.0 / 3 * pi * 0.3 * 0.3 * 0.3}, Case{CYL, pi * 0.3 * 0.3 * 0.6},
                          Case{RECT, 0.4 * 0.5 * 0.4}}) {
        std::vector<double> errors;
        for (int n : {8, 16, 32}) {
            ResetModel(engine.model, engine.parameters, engine.startColours);
            engine.model.settings.scal = 1.0f;
            engine.model.settings.reso = 0.001f;
            SetColour(1, 0.02f);
            if (c.shape == RECT)
                AddParallelepiped(1, {Vec{0.2, 0.2, 0.2}, Vec{0.6, 0.3, 0.2}, Vec{0.2, 0.7, 0.2}, Vec{0.3, 0.25, 0.6}});
            else
                AddBox(1, {0.2, 0.2, 0.2}, {0.8, 0.8, 0.8}, c.shape);
            // The grid spans 0.01..0.99, so for n = 8 the lines fall at steps of 0.1225 and miss
            // the block's faces at 0.2 and 0.8.
            SetGrid(0.01, 0.98 / n, n);
            Fit();
            errors.push_back(std::fabs(ColourVolume(1) - c.volume) / c.volume);
        }
        // The error on the finest grid must be under half of the coarsest grid's error and below
        // 1%.
        EXPECT_LT(errors[2], errors[0] / 2) << c.shape;
        EXPECT_LT(errors[2], 0.01) << c.shape;
    }
}

// A grid whose only conducting cell is (1, 1, 1), all nodes at their
// regular positions, the top corners of the cell moved to z = 0.1 + f dz.
class SqueezedCellTest : public FitGridTest {
  protected:
    void Squeeze(double f)
    {
        // The grid has four cells of 0.1 per axis, and the box fills only cell (1, 1, 1), so
        // exactly eight nodes are used.
        SetGrid(0, 0.1, 4);
        AddBoxes({{1, {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}}});
        Fill();
        NumberUsedNodes(engine.model, engine.mesh, host);
        ASSERT_EQ(Nodes().nodes.size(), 8u);
        for (int c = 0; c < 8; ++c) {
            const int* o = kCornerOffset[c];
            const Point3 p = RegularNodePosition(engine.model, 1 + o[0], 1 + o[1], 1 + o[2]);
            FitNode& n = Node(c);
            // Only the corners with a z offset move. With f = 0.005 they sit at 0.1005, giving
            // height 0.0005 and volume 0.1 × 0.1 × 0.0005 = 5e-6. A negative f puts the top below
            // the bottom.
            n = {float(p.x), float(p.y), float(o[2] ? 0.1 + f * 0.1 : p.z)};
        }
        engine.mesh.fillStage = 3;
    }
    FitNode& Node(int corner)
    {
        const int* o = kCornerOffset[corner];
        // Maps a corner of cell (1, 1, 1) to its entry in the node table.
        return engine.mesh.nodes.nodes[std::size_t(GetNodeIndex(Nodes(), 1 + o[0], 1 + o[1], 1 + o[2]))];
    }
};

TEST_F(SqueezedCellTest, OneRoundBringsTheCornersTwentyPercentBack)
{
    Squeeze(0.005);
    EXPECT_NEAR(CellVolume(engine.model, engine.mesh, 1, 1, 1), 0.005 * 0.001, 1e-9);
    EXPECT_FALSE(CheckFitGridVolumes(engine.model, engine.mesh, host));
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(Node(c).z, kCornerOffset[c][2] ? 0.2 * 0.2 + 0.8 * 0.1005 : 0.1, 1e-7) << c;
    // The next call finds nothing to relax and returns true.
    EXPECT_TRUE(CheckFitGridVolumes(engine.model, engine.mesh, host));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SqueezedCellTest, ACellTheTenthRoundBringsAboveOnePercentIsKeptWithAWarningNamingIt)
{
    // After r rounds the height is 1 - 0.8^r (1 - f) of the cell's: 9 rounds
    // leave it below 1%, the tenth brings it to about 11%.
    Squeeze(-7.3);
    EXPECT_FALSE(CheckFitGridVolumes(engine.model, engine.mesh, host));
    // With f = -7.3 the relative height after r rounds is 1 - 0.8^r × 8.3. That is about -0.11
    // after nine rounds and about 0.11 after ten, so this one call ran ten rounds on the cell.
    EXPECT_NEAR(Node(7).z, 0.2 - std::pow(0.8, 10) * (0.2 - (0.1 - 0.73)), 1e-6);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].rfind("Warning: Fit Grid relaxed volume element\nwith grid numbers X=1-2, Y=1-2, "
                               "Z=1-2\nten times",
                               0),
        0u)
        << host.messages[0];
    // The warning leaves viewsWithoutFill at 0, while the failure case below raises it to 1.
    EXPECT_EQ(host.viewsWithoutFill, 0);
    // Nine rounds say nothing.
    host.messages.clear();
    // With f = -5, eight rounds leave 1 - 0.168 × 6 ≈ -0.007 and the ninth reaches about 0.19, so
    // no warning is due.
    Squeeze(-5);
    EXPECT_FALSE(CheckFitGridVolumes(engine.model, engine.mesh, host));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SqueezedCellTest, ACellStillSqueezedAfterTenRoundsFailsWithCodeSeven)
{
    // With f = -9, ten rounds leave 1 - 0.107 × 10 ≈ -0.07, still below 1%.
    Squeeze(-9);
    try {
        CheckFitGridVolumes(engine.model, engine.mesh, host);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Code(), ErrorCode::FitGrid);
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Error: Fit Grid failed for volume element\nwith grid numbers X=1-2, Y=1-2, Z=1-2");
    EXPECT_EQ(host.viewsWithoutFill, 1);
    // The nodes stay as relaxed so far.
    EXPECT_NEAR(Node(7).z, 0.2 - std::pow(0.8, 10) * (0.2 - (0.1 - 0.9)), 1e-6);
}

TEST_F(FitGridTest, CornersFollowTheShowMode)
{
    // The box fills all 27 cells, so all 4 × 4 × 4 = 64 nodes are used.
    SetGrid(0, 0.1, 3);
    AddBoxes({{1, {0.0, 0.0, 0.0}, {0.3, 0.3, 0.3}}});
    Fill();
    // With results present, corners carry temperatures from the run.
    engine.run.resultsPresent = true;
    CellCorners corners(engine.model, engine.mesh, &engine.run);
    // Before Fit Grid no corner has a node: regular positions, no values.
    corners.LoadCellCorners(2, 2, 2);
    const CornerValue last = corners.GetCellCorner(7);
    EXPECT_NEAR(last.position.x, 0.3, 1e-7);
    EXPECT_NEAR(last.position.z, 0.3, 1e-7);
    EXPECT_EQ(last.temperature, 0.0f);
    Fit();
    EXPECT_EQ(host.fillNodeCount, 4 * 4 * 4);
    ASSERT_EQ(Nodes().nodes.size(), 64u);
    // Giving each node its own number as its temperature shows which node a corner reads.
    engine.run.nodeTemperatures.assign(64, 0);
    for (std::size_t n = 0; n < 64; ++n)
        engine.run.nodeTemperatures[n] = double(n);
    // Corner 7 of the last cell is node (nx, ny, nz), the last node.
    corners.LoadCellCorners(2, 2, 2);
    // The last node in i, j, k order gets the highest number, 63.
    EXPECT_EQ(GetNodeIndex(Nodes(), 3, 3, 3), 63);
    EXPECT_EQ(corners.GetCellCorner(7).temperature, 63.0f);
    EXPECT_EQ(corners.GetCellCorner(0).temperature, float(GetNodeIndex(Nodes(), 2, 2, 2)));
    EXPECT_EQ(corners.GetCellCorner(7).flux, 0.0f); // no flux array
    // Moved nodes show in mode 3 only.
    engine.mesh.nodes.nodes[63] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(corners.GetCellCorner(7).position.y, 2.0f);
    EXPECT_EQ(GetNodePosition(engine.model, engine.mesh, 3, 3, 3).z, 3.0f);
    engine.mesh.fillStage = 2;
    EXPECT_NEAR(corners.GetCellCorner(7).position.y, 0.3, 1e-7);
    EXPECT_NEAR(GetNodePosition(engine.model, engine.mesh, 3, 3, 3).z, 0.3, 1e-7);
    // A visiting list of one face.
    const int face[4] = {3, 5, 6, 7};
    // With a list, GetCellCorner(n) reads list corner n, so index 3 reads corner 7, node 63.
    corners.SetCornerList(face);
    EXPECT_EQ(corners.GetCellCorner(3).temperature, 63.0f);
    // Show mode 1: the current triangle's vertices.
    engine.mesh.fillStage = 1;
    corners.LoadSurfaceTriangle(0);
    const SurfaceVertex& v = Surface().vertices[Surface().triangles[0].b];
    // Here vertex b's integer x divided by 16 and scaled by 0.01 gives its position, so this
    // model's resolution is 0.01.
    EXPECT_NEAR(corners.GetCellCorner(1).position.x, v.ix * 0.01 / 16, 1e-8);
}

TEST_F(FitGridTest, ACellNextToVoidKeepsRegularCornersWhereItHasNoNode)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0.0, 0.0, 0.0}, {0.2, 0.4, 0.4}}});
    Fit();
    CellCorners corners(engine.model, engine.mesh);
    // The box covers x 0..0.2 (cells 0 and 1), so cell (3, 1, 1) and node (4, 1, 1) touch no
    // conducting cell.
    corners.LoadCellCorners(3, 1, 1); // void, its x_hi corners have no node
    for (int c : {1, 4, 5, 7}) {
        const CornerValue v = corners.GetCellCorner(c);
        EXPECT_NEAR(v.position.x, 0.4, 1e-7) << c;
    }
    EXPECT_EQ(GetNodeIndex(Nodes(), 4, 1, 1), -1);
    // Node (2, 1, 1) lies on the box's x face and has a number.
    EXPECT_GE(GetNodeIndex(Nodes(), 2, 1, 1), 0);
}

TEST_F(FitGridTest, EscLeavesTheStageBelowThreeAndTheReadOutsClear)
{
    SetGrid(0, 0.1, 4);
    AddBoxes({{1, {0.05, 0.05, 0.05}, {0.35, 0.35, 0.35}}});
    Fill();
    host.escPressed = true;
    const WorkOutcome outcome = FitGrid(engine.model, engine.mesh, host);
    EXPECT_TRUE(outcome.Escaped());
    // An escaped run leaves the stage at 2 and the status text empty.
    EXPECT_EQ(engine.mesh.fillStage, 2);
    EXPECT_EQ(host.statusText, "");
    host.escPressed = false;
    Fit();
    // After a complete fit the host's node count matches the table size.
    EXPECT_EQ(host.fillNodeCount, static_cast<long long>(Nodes().nodes.size()));
    // A new fill drops the nodes.
    Fill();
    EXPECT_FALSE(Nodes().Present());
    EXPECT_EQ(GetNodeIndex(Nodes(), 1, 1, 1), -1);
}

} // namespace
