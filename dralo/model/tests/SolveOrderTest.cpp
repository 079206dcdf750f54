// The solve's own order of the mesh points, on a section of some 30000
// points with several colours and holes (a round cavity held at its own
// temperature, an adiabatic slot): the order is a renumbering of the same
// mesh that gives the substitutions wide levels; a calculation gives the
// same result files, bit for bit, on one, two and all threads; and the
// files keep the order of "tmp.tri": the temperatures and flux densities
// read back agree with a tight solve of the system built in the file's
// order.
#include "dralo/model/mesh/SolveOrder.h"

#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/HeatFlows.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/calc/SystemCheck.h"
#include "dralo/model/tests/CalcFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace dralo::test {
namespace {

// SUITE_THREADS set for the life of the object (0: left out).
class ThreadSetting {
  public:
    explicit ThreadSetting(int threads)
    {
        const char* before = std::getenv("SUITE_THREADS");
        had_ = before != nullptr;
        saved_ = had_ ? before : "";
        if (threads > 0)
            setenv("SUITE_THREADS", std::to_string(threads).c_str(), 1);
        else
            unsetenv("SUITE_THREADS");
    }
    ~ThreadSetting()
    {
        if (had_)
            setenv("SUITE_THREADS", saved_.c_str(), 1);
        else
            unsetenv("SUITE_THREADS");
    }

  private:
    bool had_ = false;
    std::string saved_;
};

class SolveOrderTest : public CalcTest {
  protected:
    // 200 x 150 pixels of 1 mm at a mesh size of one pixel: λ 0.5 with bars
    // of λ 50 and 5, a round hole at 40 °C (h 10), an adiabatic slot, 20 °C
    // with h 7.7 on the left and 0 °C with h 25 on the right.
    void SetUp() override
    {
        CalcTest::SetUp();
        AllocatePixels(model, 204, 150, 1);
        Fill(2, 0, 202, 150, 1);
        Fill(30, 20, 170, 26, 4);
        Fill(60, 100, 66, 150, 5);
        Disc(120, 75, 18, 6);
        Fill(150, 110, 190, 114, 7);
        Fill(0, 0, 2, 150, 2);
        Fill(202, 0, 204, 150, 3);
        Finish();
        model.pixs = 0.001f;
        Material(1, 0.5f);
        Material(4, 50.0f);
        Material(5, 5.0f);
        Boundary(2, 20, 7.7f);
        Boundary(3, 0, 25);
        Boundary(6, 40, 10);
        Boundary(7, 0, 0);
        MeshSize(1);
    }
};

TEST_F(SolveOrderTest, RenumbersTheSameMeshIntoWideLevels)
{
    ASSERT_TRUE(Calculate().Normal());
    Mesh file, solve;
    BitmapModel copy = model;
    ReadMeshFile(copy, common::RunFolder::Current(), file);
    ReadMeshFile(copy, common::RunFolder::Current(), solve);
    ASSERT_GE(file.points.size(), std::size_t(kernels::kParallelRows));
    const std::vector<std::int32_t> number = OrderMeshForSolve(solve);
    ASSERT_EQ(number.size(), file.points.size());

    // Every point once, at the same place, with the same triangles and edges.
    std::vector<std::int32_t> sorted = number;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        ASSERT_EQ(sorted[i], std::int32_t(i));
    for (std::size_t p = 0; p < file.points.size(); ++p) {
        const MeshVertex& moved = solve.points[static_cast<std::size_t>(number[p])];
        ASSERT_EQ(moved.x, file.points[p].x);
        ASSERT_EQ(moved.y, file.points[p].y);
    }
    for (std::size_t t = 0; t < file.triangles.size(); ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(solve.triangles[t].v[k], number[static_cast<std::size_t>(file.triangles[t].v[k])]);
    for (std::size_t e = 0; e < file.borders.size(); ++e) {
        ASSERT_EQ(solve.borders[e].start, number[static_cast<std::size_t>(file.borders[e].start)]);
        ASSERT_EQ(solve.borders[e].end, number[static_cast<std::size_t>(file.borders[e].end)]);
    }

    // The factor's rows in the solve's order fall into few levels of many
    // tasks; in the file's order they do not share out.
    auto schedule = [&](Mesh mesh) {
        RunState r;
        r.workFolder = common::RunFolder::Current();
        r.mesh = std::move(mesh);
        r.equations = static_cast<kernels::Index>(r.mesh.points.size());
        BuildMatrixStructure(r, host);
        return r.pattern->Schedule();
    };
    const kernels::LevelSchedule wide = schedule(solve);

    EXPECT_GE(wide.TaskCount(), 8 * wide.LevelCount()) << wide.LevelCount() << " levels";
    const kernels::LevelSchedule natural = schedule(file);
    EXPECT_LT(natural.TaskCount(), 2 * natural.LevelCount()) << natural.TaskCount() << " tasks";
}

TEST_F(SolveOrderTest, ResultFilesAreTheSameForAnyThreadCount)
{
    const char* names[] = {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"};
    std::vector<std::string> files[3];
    const int threads[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        ThreadSetting setting(threads[i]);
        std::remove(kSolutionFileName); // else the run starts from the last one's solution
        const WorkOutcome outcome = Calculate();
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        for (const char* name : names)
            files[i].push_back(ReadBytes(name));
    }
    for (std::size_t f = 0; f < files[0].size(); ++f) {
        ASSERT_FALSE(files[0][f].empty()) << names[f];
        EXPECT_TRUE(files[1][f] == files[0][f]) << names[f] << " on two threads";
        EXPECT_TRUE(files[2][f] == files[0][f]) << names[f] << " on all threads";
    }
}

TEST_F(SolveOrderTest, FilesKeepTheOrderOfTheMeshFile)
{
    ASSERT_TRUE(Calculate().Normal());
    LoadResults();

    // The system in the file's order, solved tightly here.
    BitmapModel copy = model;
    RunState direct;
    direct.workFolder = common::RunFolder::Current();
    ReadMeshFile(copy, direct.workFolder, direct.mesh);
    BuildMeshNeighbours(direct.mesh, host);
    direct.equations = static_cast<kernels::Index>(direct.mesh.points.size());
    ApplyBorderlineBcs(copy, direct, host);
    BuildMatrixStructure(direct, host);
    ClearNodeTemperatures(direct);
    AssembleCoefficients(copy, direct, host);
    PrepareCycleSystem(copy, direct, false);
    FactorIncompleteCholesky(direct, host);
    kernels::SolverState state;
    kernels::SolverHooks hooks;
    hooks.balanceRule = BalanceRule();
    kernels::SolveConjugateGradient(*direct.matrix, direct.factor, direct.rhs.data(), direct.temperature.data(),
                                    direct.work, state, {100000, 1e-11, 1e-9, 1e-9}, hooks);
    double worst = 0;
    for (std::size_t n = 0; n < direct.temperature.size(); ++n)
        worst = std::max(worst, std::abs(result.temperature[n] - direct.temperature[n]));
    EXPECT_LT(worst, 1e-5);

    // The flux densities of those temperatures, point by point as "tmp.flx" has them.
    const std::vector<double> q = ComputeFluxDensities(copy, direct, host);
    std::istringstream flx(ReadBytes("tmp.flx"));
    std::string line;
    std::getline(flx, line); // the owner record
    std::getline(flx, line); // the count
    std::size_t n = 0;
    double largest = 0, worstFlux = 0;
    while (std::getline(flx, line) && n < q.size()) {
        const double read = std::atof(line.c_str() + 2);
        largest = std::max(largest, q[n]);
        worstFlux = std::max(worstFlux, std::abs(read - q[n]));
        ++n;
    }
    EXPECT_EQ(n, q.size());
    EXPECT_LT(worstFlux, 1e-4 * largest);
}

} // namespace
} // namespace dralo::test
