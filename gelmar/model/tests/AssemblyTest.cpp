// Sources and surface terms of the assembly: point, face and volume powers
// reach the boundaries in full, a uniformly heated slab takes its parabola,
// surfaces without a coefficient or flux add nothing, and a large model is
// assembled to the same bits on any number of threads.
#include "CalcModel.h"
#include "gelmar/model/calc/Assembly.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/SurfaceRules.h"

#include <cmath>
#include <cstring>
#include <set>

namespace gelmar::test {
namespace {

class AssemblyTest : public CalcEngineTest {
  protected:
    // Surfaces 1 and 2 at 0 °C around four 50 mm cells of colours 3 (the
    // first two) and 4.
    void Wall(float h)
    {
        SetGrid({1, 0.05f, 0.05f, 0.05f, 0.05f, 1}, {1}, {1});
        Surface(1, 0, h);
        Surface(2, 0, h);
        Colour(3, MATERIAL, 0.5f);
        Colour(4, MATERIAL, 0.5f);
        Block(1, 0, 1, 0, 1, 0, 1);
        Block(3, 1, 3, 0, 1, 0, 1);
        Block(4, 3, 5, 0, 1, 0, 1);
        Block(2, 5, 6, 0, 1, 0, 1);
    }
    double NetOutflow() const
    {
        double out = 0;
        for (int c = 1; c <= 2; ++c)
            out += double(engine.model.colours[c].resultValue2) - engine.model.colours[c].resultValue1;
        return out;
    }
};

TEST_F(AssemblyTest, PointAndFacePowersLeaveThroughTheSurfaces)
{
    Wall(10);
    // Along z the grid has one cell: each record feeds (3, j, 0) and (3, j, 1).
    NodeBc(1, 3, 0, 0).power = 6;
    NodeBc(1, 3, 1, 0).power = 6;
    GrowBorderBcArray(engine.model, 1);
    engine.model.borderBcs.count = 1;
    BorderFaceBcRecord& face = engine.model.borderBcs[0];
    face = BorderFaceBcRecord{};
    face.colour1 = 4;
    face.colour2 = 3;
    face.type = 1;
    face.flux = 7; // W/m2 over 1 m2
    ASSERT_TRUE(Run());
    EXPECT_NEAR(NetOutflow(), 12 + 7, 1e-4);
    EXPECT_NEAR(T(3, 0, 0), T(3, 1, 1), 1e-9);
    // Symmetric wall: the two surfaces share the heat.
    EXPECT_NEAR(engine.model.colours[1].resultValue2, 9.5, 1e-4);

    // A later step of the unchanged model keeps the field.
    const double steady = T(3, 0, 0);
    engine.model.calcDuration = 2 * 3600;
    engine.model.colours[3].density = engine.model.colours[4].density = 1000;
    ASSERT_TRUE(Run());
    EXPECT_NEAR(T(3, 0, 0), steady, 1e-8);
}

TEST_F(AssemblyTest, UniformlyHeatedSlabTakesItsParabola)
{
    Wall(10);
    engine.model.colours[1].type = MATERIAL; // the two end cells become held layers
    engine.model.colours[2].type = MATERIAL;
    FixedMaterial(1, 0);
    FixedMaterial(2, 0);
    for (int c : {3, 4}) {
        MaterialBcRecord& r = FixedMaterial(c, 0);
        r.type = 1;
        r.power = 100; // W/m3
    }
    ASSERT_TRUE(Run());
    const double lambda = 0.5f, w = 0.05f, length = 4 * w;
    for (int i = 1; i <= 5; ++i) {
        const double x = (i - 1) * w;
        EXPECT_NEAR(T(i, 0, 1), 100 * x * (length - x) / (2 * lambda), 1e-7) << "point " << i;
    }
}

TEST_F(AssemblyTest, SurfaceWithoutCoefficientOrFluxIsAdiabatic)
{
    Wall(0);
    engine.model.colours[1].temperature = 50; // no coefficient: no effect
    NodeBc(0, 5, 0, 0).temperature = 4;
    NodeBc(0, 5, 1, 0).temperature = 4;
    ASSERT_TRUE(Run());
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(T(i, 1, 0), 4.0, 1e-8);
    engine.model.colours[1].flux = 20; // W/m2 into the wall, out at the held point
    ASSERT_TRUE(Run());
    EXPECT_NEAR(T(1, 0, 0) - T(5, 0, 0), 20 * 0.2 / 0.5, 1e-6);
}

// The matrix and right-hand side of a steady assembly and of a later step's,
// on a team of the given size.
struct Assembled {
    std::vector<double> diagonal, lower, rhs, laterDiagonal, laterLower, laterRhs;
};

Assembled AssembleOnThreads(Engine& engine, int threads)
{
    ModelStore& m = engine.model;
    RunState& run = engine.run;
    run = RunState{};
    RasteriseBlocks(m, run);
    ResolveFunctionReferences(m, run.functions);
    PrepareConductivities(m, run);
    run.work.solverWork.team = kernels::ThreadTeam(threads);
    BuildNodeNumbering(m, run, engine.host);
    BuildMatrixPattern(m, run, engine.host);
    // A field that varies from node to node, so that the terms of fixed and
    // earlier temperatures differ everywhere.
    for (std::size_t n = 0; n < run.work.solution.size(); ++n)
        run.work.solution[n] = 10 + 5 * std::sin(0.01 * double(n));
    EvaluateColourFunctions(m, run.functions, FunctionClockOf(run), true);
    AssembleEquations(m, run, engine.host, 0);
    Assembled a;
    a.diagonal.assign(run.work.matrix->Diagonal().begin(), run.work.matrix->Diagonal().end());
    a.lower.assign(run.work.matrix->Lower().begin(), run.work.matrix->Lower().end());
    a.rhs = run.work.rhs;
    run.work.previous = run.work.previous2 = run.work.keptRhs = run.work.solution;
    for (double& t : run.work.previous)
        t -= 0.5;
    run.step = 2;
    run.stepLength = m.timeStep;
    AssembleEquations(m, run, engine.host, 2);
    a.laterDiagonal.assign(run.work.matrix->Diagonal().begin(), run.work.matrix->Diagonal().end());
    a.laterLower.assign(run.work.matrix->Lower().begin(), run.work.matrix->Lower().end());
    a.laterRhs = run.work.rhs;
    return a;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(AssemblyTest, EveryThreadCountAssemblesTheSameBits)
{
    // 36 x 30 x 24 cells of two materials between a warm and a cold
    // surface, with a surface block inside the material (its faces cross
    // the planes the threads share out), a void pocket (cells no block
    // covers), a layer held at a fixed temperature and a point power.
    SetGrid(Uniform(36, 0.02f), Uniform(30, 0.03f), Uniform(24, 0.025f));
    Surface(1, 20, 7.7f);
    Surface(2, 0, 25);
    ColourRecord& warm = Surface(5, 15, 3);
    warm.flux = 4;
    for (int c : {3, 4, 6}) {
        ColourRecord& r = Colour(c, MATERIAL, c == 3 ? 0.5f : c == 4 ? 2.0f : 0.1f);
        r.density = 1000;
        r.heatCapacity = 900 + 10 * c;
    }
    Block(1, 0, 1, 0, 30, 0, 24);
    Block(3, 1, 20, 0, 30, 0, 24);
    Block(4, 20, 35, 0, 24, 0, 24);
    Block(4, 20, 35, 24, 30, 0, 14);
    Block(4, 20, 35, 24, 30, 20, 24);
    Block(4, 20, 24, 24, 30, 14, 20);
    Block(2, 35, 36, 0, 30, 0, 24);
    Block(5, 10, 27, 8, 14, 5, 11);
    Block(6, 4, 30, 20, 22, 2, 22);
    FixedMaterial(6, 12);
    NodeBc(1, 18, 3, 3).power = 9;

    const Assembled one = AssembleOnThreads(engine, 1);
    ASSERT_GE(engine.run.work.gridNodeCount, kernels::kParallelRows);
    for (int threads : std::set<int>{2, 3, kernels::MachineThreads()}) {
        SCOPED_TRACE(threads);
        const Assembled many = AssembleOnThreads(engine, threads);
        EXPECT_TRUE(SameBits(many.diagonal, one.diagonal));
        EXPECT_TRUE(SameBits(many.lower, one.lower));
        EXPECT_TRUE(SameBits(many.rhs, one.rhs));
        EXPECT_TRUE(SameBits(many.laterDiagonal, one.laterDiagonal));
        EXPECT_TRUE(SameBits(many.laterLower, one.laterLower));
        EXPECT_TRUE(SameBits(many.laterRhs, one.laterRhs));
    }
}

} // namespace
} // namespace gelmar::test
