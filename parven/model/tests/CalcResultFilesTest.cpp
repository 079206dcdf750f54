// The calculation's result files and colour results on a hand-made mesh: a
// plain wall solved with the shared kernels (checked against a dense solve
// and the wall's analytical flow) writes the same "tmp.sol" on any number of
// threads; what is written reads back as results only for the fingerprint
// its record holds, and as start values for any other; damaged files are
// refused whole; the files of the data file stand in for missing temporary
// ones.
#include "common/core/ResultOwner.h"
#include "common/kernels/ConjugateGradient.h"
#include "common/kernels/HeatBalance.h"
#include "parven/model/calc/ColourResults.h"
#include "parven/model/calc/Cycles.h"
#include "parven/model/calc/ResultFiles.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <memory>

namespace parven {
namespace {

using testing::TinyMesh;

constexpr int kWall = 1, kWarm = 10, kCold = 11, kCavity = 12;

// The fingerprint the files of these tests record, and another model's.
const std::string kPrint = "00000000000000a1";
const std::string kOtherPrint = "00000000000000b2";

// The record line of a file of the kind ("sol", "flx") for the fingerprint.
std::string RecordLine(const char* format, const std::string& fingerprint = kPrint)
{
    return common::OwnerRecordLine('D', {"parven", format, fingerprint}, "") + "\n";
}

// λ 0.5 W/(m.K), 0.2 m in four cells between 20 °C with h 7.7 and 0 °C
// with h 25, 1 m × 1 m, in metres; a cavity colour whose air node is the
// one zone node.
ShapeModel WallModel()
{
    ShapeModel m;
    m.settings.scal = 1.0f;
    auto use = [&](int n, ColourType type) -> ColourRecord& {
        ColourRecord& c = m.colours[std::size_t(n)];
        c.inUse = 1;
        c.type = type;
        return c;
    };
    use(kWall, MATERIAL).lamb = 0.5f;
    ColourRecord& warm = use(kWarm, BC_SIMPL);
    warm.hglo = 7.7f, warm.temp = 20;
    ColourRecord& cold = use(kCold, BC_SIMPL);
    cold.hglo = 25, cold.temp = 0;
    use(kCavity, BC_FREE);
    return m;
}

TinyMesh WallMesh(const ShapeModel& m)
{
    return TinyMesh(m, {std::vector<float>{0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.1f}, {1.0f}, {1.0f}},
                    {kWarm, kWall, kWall, kWall, kWall, kCold});
}

// The wall's equations, assembled here: every cell edge of a wall cell a
// conductance λ·V/(4·L²), every node of a face between a boundary cell and
// the wall a quarter of h·A to the boundary's temperature; the zone node
// alone at 5 °C.
struct WallSystem {
    std::unique_ptr<kernels::SymmetricPattern> pattern;
    std::unique_ptr<kernels::SymmetricMatrix> a;
    std::vector<double> b;
};

WallSystem AssembleWall(const ShapeModel& m, const TinyMesh& mesh, int zoneNodes)
{
    const kernels::Index g = mesh.NodeCount(), n = g + zoneNodes;
    struct Edge {
        std::int32_t a, b;
        double g;
    };
    std::vector<Edge> edges;
    std::vector<double> diagonal(std::size_t(n), 0.0), rhs(std::size_t(n), 0.0);
    mesh.ForEachCell([&](const MeshCell& cell) {
        const ColourRecord& c = m.colours[std::size_t(cell.colour)];
        if (c.type == MATERIAL) {
            for (int q = 0; q < 8; ++q)
                for (int bit : {1, 2, 4})
                    if (!(q & bit)) {
                        const auto pa = mesh.NodePosition(cell.nodes[std::size_t(q)]);
                        const auto pb = mesh.NodePosition(cell.nodes[std::size_t(q | bit)]);
                        double l2 = 0;
                        for (int k = 0; k < 3; ++k)
                            l2 += double(pb[std::size_t(k)] - pa[std::size_t(k)]) * (pb[std::size_t(k)] - pa[std::size_t(k)]);
                        const double v = 0.05 * 1.0 * 1.0;
                        edges.push_back({cell.nodes[std::size_t(q)], cell.nodes[std::size_t(q | bit)], c.lamb * v / (4 * l2)});
                    }
            return;
        }
        for (std::int32_t node : cell.nodes)
            if (node >= 0) {
                diagonal[std::size_t(node)] += c.hglo * 1.0 / 4;
                rhs[std::size_t(node)] += c.hglo * 1.0 / 4 * c.temp;
            }
    });
    WallSystem s;
    s.pattern = std::make_unique<kernels::SymmetricPattern>(kernels::BuildSymmetricPattern(
        n, g, [&](auto&& link) {
            for (const Edge& e : edges)
                link(e.a, e.b);
        },
        {}));
    s.a = std::make_unique<kernels::SymmetricMatrix>(*s.pattern);
    for (const Edge& e : edges) {
        s.a->Diagonal()[std::size_t(e.a)] += e.g;
        s.a->Diagonal()[std::size_t(e.b)] += e.g;
        s.a->Element(e.a, e.b) -= e.g;
    }
    for (kernels::Index r = 0; r < g; ++r)
        s.a->Diagonal()[std::size_t(r)] += diagonal[std::size_t(r)];
    for (kernels::Index r = g; r < n; ++r)
        s.a->Diagonal()[std::size_t(r)] = 1, rhs[std::size_t(r)] = 5;
    s.b = rhs;
    return s;
}

Eigen::VectorXd DenseSolve(const WallSystem& s)
{
    const kernels::Index n = s.pattern->RowCount();
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
    for (kernels::Index r = 0; r < n; ++r) {
        a(r, r) = s.a->Diagonal()[std::size_t(r)];
        const auto cols = s.pattern->LowerColumns(r);
        for (std::size_t e = 0; e < cols.size(); ++e)
            a(r, cols[e]) = a(cols[e], r) = s.a->Lower()[std::size_t(s.pattern->RowStarts()[r]) + e];
    }
    return a.ldlt().solve(Eigen::Map<const Eigen::VectorXd>(s.b.data(), n));
}

class CalcResultFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { common::testing::EnterOwnFolder(); }

    // The wall solved on a team of the given threads, its final balance
    // taken, its colour flows summed and its "tmp.sol" written into folder.
    CalcArrays SolveWall(ShapeModel& m, const TinyMesh& mesh, int threads, const std::string& folder)
    {
        const WallSystem s = AssembleWall(m, mesh, 1);
        CalcArrays calc;
        calc.gridNodeCount = mesh.NodeCount();
        calc.nodeCount = calc.gridNodeCount + 1;
        calc.airNode[kCavity] = calc.gridNodeCount;
        calc.temperature.assign(std::size_t(calc.nodeCount), 0.0);
        kernels::SolverWork work;
        work.team = kernels::ThreadTeam(threads);
        kernels::IncompleteCholeskyFactor factor;
        factor.Factorise(*s.a, {}, &work.team);
        kernels::SolverState state;
        kernels::SolveConjugateGradient(*s.a, factor, s.b.data(), calc.temperature.data(), work, state,
                                        {10000, 1e-12, 1e-9, 1e-9}, {});
        calc.readouts.largestChange = state.largestChange;
        calc.boundaryFlows.assign(std::size_t(calc.gridNodeCount), 0.0);
        const kernels::HeatBalanceResult balance = kernels::ComputeHeatBalance(
            *s.a, s.b.data(), calc.temperature.data(), calc.boundaryFlows.data(), {}, {}, &work.team);
        calc.readouts.objectDivergence = balance.objectDivergence;
        calc.readouts.nodeDivergence = balance.nodeDivergence;
        EXPECT_NEAR(balance.heatIn, -balance.heatOut, 1e-9);
        ComputeColourFlows(m, mesh, calc.boundaryFlows);
        std::filesystem::create_directory(folder);
        calc.workFolder = common::RunFolder::Named(folder);
        WriteSolutionFile(m, mesh, calc, kPrint);
        return calc;
    }
};

TEST_F(CalcResultFilesTest, WallSolvedOnAnyThreadCountWritesTheSameFile)
{
    ShapeModel m = WallModel();
    const TinyMesh mesh = WallMesh(m);
    ASSERT_EQ(mesh.NodeCount(), 20);
    const Eigen::VectorXd dense = DenseSolve(AssembleWall(m, mesh, 1));
    std::string first;
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        const CalcArrays calc = SolveWall(m, mesh, threads, "t" + std::to_string(threads));
        for (std::size_t n = 0; n < calc.temperature.size(); ++n)
            EXPECT_NEAR(calc.temperature[n], dense(Eigen::Index(n)), 1e-8) << n;
        const std::string bytes = testing::ReadBytes(calc.workFolder.PathToRead("tmp.sol"));
        if (first.empty())
            first = bytes;
        EXPECT_EQ(bytes, first);
    }
    // 1/(1/7.7 + 0.2/0.5 + 1/25) W/(m².K) across 20 K through 1 m².
    const double q = 20 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);
    EXPECT_NEAR(m.colours[kWarm].flowIn, q, q * 1e-3);
    EXPECT_EQ(m.colours[kWarm].flowOut, 0.0f);
    EXPECT_NEAR(m.colours[kCold].flowOut, q, q * 1e-3);
    EXPECT_NEAR(m.colours[kWall].minTemperature, 1.40383, 0.01);
    EXPECT_NEAR(m.colours[kWall].maxTemperature, 15.4421, 0.01);
    // The lowest wall temperature at the first node of the cold face met.
    EXPECT_EQ(m.colours[kWall].minNode, std::uint32_t(mesh.NodeAt(5, 0, 0)));
    EXPECT_EQ(m.colours[kWall].maxNode, std::uint32_t(mesh.NodeAt(1, 0, 0)));
    // The owner record first, then the solution's lines.
    EXPECT_EQ(first.substr(0, first.find("\r\n") + 2), "D parven sol " + kPrint + " \r\n");
    EXPECT_EQ(first.substr(first.find("\r\n") + 2, 6), "R 21 2");
    EXPECT_NE(first.find("\r\nC 12 5.0000000000\r\n"), std::string::npos);
    EXPECT_EQ(first.find("D ", 1), std::string::npos);
}

TEST_F(CalcResultFilesTest, SolutionReadsBackAsResults)
{
    ShapeModel m = WallModel();
    const TinyMesh mesh = WallMesh(m);
    const CalcArrays written = SolveWall(m, mesh, 1, ".");

    ShapeModel fresh = WallModel();
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.gridNodeCount = written.gridNodeCount;
    calc.nodeCount = written.nodeCount;
    calc.fluxPresent = true;
    ASSERT_EQ(ReadSolutionFile(fresh, calc, kPrint), SolutionRead::Results);
    EXPECT_TRUE(calc.resultsPresent);
    EXPECT_FALSE(calc.fluxPresent);
    ASSERT_EQ(calc.temperature.size(), written.temperature.size());
    for (std::size_t n = 0; n < calc.temperature.size(); ++n)
        EXPECT_NEAR(calc.temperature[n], written.temperature[n], 1e-10);
    EXPECT_EQ(fresh.colours[kCavity].tair, 5.0f);
    for (int c : {kWall, kWarm, kCold}) {
        EXPECT_EQ(fresh.colours[std::size_t(c)].minNode, m.colours[std::size_t(c)].minNode);
        EXPECT_EQ(fresh.colours[std::size_t(c)].maxNode, m.colours[std::size_t(c)].maxNode);
        EXPECT_NEAR(fresh.colours[std::size_t(c)].maxTemperature, m.colours[std::size_t(c)].maxTemperature, 1e-4);
        EXPECT_NEAR(fresh.colours[std::size_t(c)].flowIn, m.colours[std::size_t(c)].flowIn, 1e-4);
        EXPECT_NEAR(fresh.colours[std::size_t(c)].flowOut, m.colours[std::size_t(c)].flowOut, 1e-4);
    }
    EXPECT_NEAR(calc.readouts.nodeDivergence, written.readouts.nodeDivergence, 1e-5);

    // Another model of this grid takes the temperatures as start values,
    // and none of the colour results.
    ShapeModel other = WallModel();
    const ShapeModel before = other;
    calc.temperature.clear();
    ASSERT_EQ(ReadSolutionFile(other, calc, kOtherPrint), SolutionRead::StartValues);
    EXPECT_TRUE(calc.resultsPresent);
    ASSERT_EQ(calc.temperature.size(), written.temperature.size());
    for (std::size_t n = 0; n < calc.temperature.size(); ++n)
        EXPECT_NEAR(calc.temperature[n], written.temperature[n], 1e-10);
    EXPECT_EQ(other.colours, before.colours);

    // A model of another grid node count refuses the file.
    calc.gridNodeCount = 19;
    EXPECT_EQ(ReadSolutionFile(fresh, calc, kPrint), SolutionRead::None);
    EXPECT_FALSE(calc.resultsPresent);
    EXPECT_EQ(calc.readouts.objectDivergence, 200.0f);
}

TEST_F(CalcResultFilesTest, DamagedSolutionFilesAreRefusedWhole)
{
    const std::string head = "R 3 2 0 1 2\n";
    const std::string good = head + "N 1\nN 2\nN 3\n";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"no R line", "N 1\n"},
        {"another model's grid nodes", "R 3 3 0 1 2\nN 1\nN 2\nN 3\n"},
        {"cut short", head + "N 1\nN 2\n"},
        {"temperature not a number", head + "N 1\nN nan\nN 3\n"},
        {"temperature infinite", head + "N 1\nN -inf\nN 3\n"},
        {"air temperature before a bad line", good + "C 12 7\nT 1 0 5 1 0\n"},
        {"colour 256", good + "Q 256 1 1\n"},
        {"negative flow", good + "Q 12 -1 1\n"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\xff", 10)},
        {"garbage in a value", head + "N 1\nN \x01\xfe\nN 3\n"},
        {"long line", good + "N " + std::string(400, '7') + "\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        testing::WriteBytes("tmp.sol", RecordLine("sol") + text);
        ShapeModel m = WallModel();
        const ShapeModel before = m;
        CalcArrays calc;
        calc.workFolder = common::RunFolder::Current();
        calc.gridNodeCount = 2;
        calc.nodeCount = 3;
        calc.temperature = {9, 9, 9};
        EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::None);
        EXPECT_FALSE(calc.resultsPresent);
        EXPECT_EQ(calc.temperature, (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(m.colours, before.colours);
    }
    // Fewer zone nodes than the model has: those missing start at 0; more
    // N lines than nodes: the rest is ignored.
    ShapeModel m = WallModel();
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.gridNodeCount = 2;
    calc.nodeCount = 4;
    testing::WriteBytes("tmp.sol", RecordLine("sol") + good + "C 12 7\nC 1 8\nX\nD 1 2 3\n");
    EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::Results);
    EXPECT_EQ(calc.temperature, (std::vector<double>{1, 2, 3, 0}));
    EXPECT_EQ(m.colours[kCavity].tair, 7.0f);
    EXPECT_EQ(m.colours[kWall].tair, 0.0f) << "only a cavity colour takes an air temperature";
    calc.nodeCount = 2;
    testing::WriteBytes("tmp.sol", RecordLine("sol") + "R 3 2 0 1 2\nN 1\nN 2\nN 3\nN 4\n");
    EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::Results);
    EXPECT_EQ(calc.temperature, (std::vector<double>{1, 2}));
}

TEST_F(CalcResultFilesTest, FilesOfTheDataFileStandInForMissingOnes)
{
    ShapeModel m = WallModel();
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.gridNodeCount = 1;
    calc.nodeCount = 1;
    std::filesystem::create_directory("models.v2");
    testing::WriteBytes("models.v2/wall.sol", RecordLine("sol") + "R 1 1 0 0 0\nN 4\n");
    testing::WriteBytes("models.v2/wall.flx", RecordLine("flx") + "0 2.5\n");
    // Without a data file nothing stands in.
    EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::None);
    EXPECT_FALSE(ReadFluxFile(m, calc, kPrint));
    EXPECT_EQ(calc.flux, (std::vector<float>{0}));
    EXPECT_TRUE(calc.fluxPresent);
    // The data file's extension is replaced, whatever its length.
    m.dataFilePath = "models.v2/wall.parven";
    EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::Results);
    EXPECT_EQ(calc.temperature, (std::vector<double>{4}));
    EXPECT_TRUE(ReadFluxFile(m, calc, kPrint));
    EXPECT_EQ(calc.flux, (std::vector<float>{2.5f}));
    // The working folder's files come first.
    testing::WriteBytes("tmp.sol", RecordLine("sol") + "R 1 1 0 0 0\nN 6\n");
    testing::WriteBytes("tmp.flx", RecordLine("flx") + "0 -1\n");
    EXPECT_EQ(ReadSolutionFile(m, calc, kPrint), SolutionRead::Results);
    EXPECT_EQ(calc.temperature, (std::vector<double>{6}));
    EXPECT_TRUE(ReadFluxFile(m, calc, kPrint));
    EXPECT_EQ(calc.flux, (std::vector<float>{-1}));
    // A heat-flux file of another model, one of a solution's kind and one
    // without a record give no fluxes.
    for (const std::string& text : {RecordLine("flx", kOtherPrint), RecordLine("sol"), std::string()}) {
        testing::WriteBytes("tmp.flx", text + "0 -1\n");
        EXPECT_FALSE(ReadFluxFile(m, calc, kPrint)) << text;
        EXPECT_EQ(calc.flux, (std::vector<float>{0})) << text;
    }
}

TEST_F(CalcResultFilesTest, FluxFileHoldsTheNodesWithAFlux)
{
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.nodeCount = 4;
    calc.flux = {0, -35.0957f, 0, 1.5e-3f};
    ShapeModel m;
    m.dataFilePath = "models/wall.pvn";
    WriteFluxFile(m, calc, kPrint);
    EXPECT_EQ(testing::ReadBytes("tmp.flx"),
              "D parven flx " + kPrint + " wall.pvn\r\n1 -35.0957\r\n3 0.0015\r\n");
    calc.flux.clear();
    EXPECT_TRUE(ReadFluxFile(ShapeModel{}, calc, kPrint));
    EXPECT_EQ(calc.flux, (std::vector<float>{0, -35.0957f, 0, 1.5e-3f}));
}

TEST_F(CalcResultFilesTest, WritersRefuseAFolderThatIsNotThere)
{
    ShapeModel m = WallModel();
    const TinyMesh mesh = WallMesh(m);
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Named("no such folder");
    for (auto write :
         {+[](ShapeModel&s, const TinyMesh&t, const CalcArrays&c) { WriteSolutionFile(s, t, c, kPrint); },
          +[](ShapeModel&s, const TinyMesh&, const CalcArrays&c) { WriteFluxFile(s, c, kPrint); }}) {
        try {
            write(m, mesh, calc);
            ADD_FAILURE() << "written";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Code(), ErrorCode::FileOpen);
        }
    }
}

TEST(ColourResults, ExtremesKeepTheFirstNodeAndFlowsCountEachNodeOnce)
{
    ShapeModel m = WallModel();
    ColourRecord& bare = m.colours[13];
    bare.inUse = 1, bare.type = BC_SIMPL, bare.hglo = 0, bare.flux = 0;
    m.colours[kCavity].minTemperature = 3; // a used colour without cells starts afresh
    m.colours[20].minTemperature = 3;      // an unused colour is left alone
    // warm | wall | wall | cold, and a bare BC_SIMPL cell beside the first
    // wall cell in y.
    const TinyMesh mesh(m, {std::vector<float>{1, 1, 1, 1}, {1, 1}, {1}},
                        {kWarm, 13, kWall, kWall, kWall, -1, kCold, -1});
    std::vector<double> t(std::size_t(mesh.NodeCount()), 1.0);
    ComputeColourTemperatures(m, mesh, t);
    EXPECT_EQ(m.colours[kWall].minNode, 0u);
    EXPECT_EQ(m.colours[kWall].maxNode, 0u);
    EXPECT_EQ(m.colours[kCavity].minTemperature, 9.0e9f);
    EXPECT_EQ(m.colours[20].minTemperature, 3.0f);
    t[std::size_t(mesh.NodeAt(2, 1, 1))] = 7;
    t[std::size_t(mesh.NodeAt(3, 1, 0))] = -2;
    ComputeColourTemperatures(m, mesh, t);
    EXPECT_EQ(m.colours[kWall].maxNode, std::uint32_t(mesh.NodeAt(2, 1, 1)));
    EXPECT_EQ(m.colours[kWall].minTemperature, -2.0f);
    EXPECT_EQ(m.colours[kCold].minTemperature, -2.0f) << "a node of the face belongs to both colours";

    // Nodes of the warm face carry +1 W, those of the cold face -2 W; the
    // bare cell shares the warm face's edge nodes but adds nothing.
    std::vector<double> flows(std::size_t(mesh.NodeCount()), 0.0);
    for (int j = 0; j <= 2; ++j)
        for (int k = 0; k <= 1; ++k) {
            if (mesh.NodeAt(1, j, k) >= 0)
                flows[std::size_t(mesh.NodeAt(1, j, k))] = 1;
            if (mesh.NodeAt(3, j, k) >= 0)
                flows[std::size_t(mesh.NodeAt(3, j, k))] = -2;
        }
    ComputeColourFlows(m, mesh, flows);
    EXPECT_EQ(m.colours[kWarm].flowIn, 4.0f);
    EXPECT_EQ(m.colours[kCold].flowOut, 8.0f);
    EXPECT_EQ(m.colours[13].flowIn, 0.0f);
    EXPECT_EQ(m.colours[kWall].flowIn, 0.0f);
    // Only the nodes of the bare cell alone keep their flows.
    EXPECT_EQ(std::count(flows.begin(), flows.end(), 0.0), std::ptrdiff_t(flows.size()) - 2);
}

TEST(Cycles, ConvergedWhenNoNodeMovedMoreThanTheLimit)
{
    ShapeModel m;
    m.settings.mxdc = 0.01f;
    NullEngineHost host;
    CalcArrays calc;
    calc.workFolder = common::RunFolder::Current();
    calc.temperature = {1, 2, 3};
    SavePreviousTemperatures(calc);
    calc.temperature = {1, 2.02, 2.995};
    EXPECT_FALSE(CheckCycleConvergence(m, calc, host));
    EXPECT_FLOAT_EQ(calc.readouts.cycleChange, 0.02f);
    SavePreviousTemperatures(calc);
    calc.temperature[0] += 0.005;
    EXPECT_TRUE(CheckCycleConvergence(m, calc, host));
    EXPECT_FLOAT_EQ(calc.readouts.cycleChange, 0.005f);
}

} // namespace
} // namespace parven
