// Properties every calculation must have: the temperatures of a dense
// reference solve of the same finite-element system (assembled here from the
// mesh file on its own), the heat balance of the boundary flows, mirror
// symmetry, convergence under mesh refinement, the solver's limits and Esc.
#include "dralo/model/calc/HeatFlows.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/results/MeshResults.h"
#include "common/testing/DeterminedModels.h"
#include "dralo/model/tests/CalcFixture.h"

#include <Eigen/Dense>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <utility>
#include <vector>
#include <stdexcept>

namespace dralo::test {
namespace {

// A block of two materials, a hot boundary hole inside and a cold boundary
// strip at one side; mirrored in x on request.
class CalcPropertiesTest : public CalcTest {
  protected:
    static constexpr int kWide = 40, kHigh = 30;
    void Draw(bool mirrored = false, float tric = 3)
    {
        model = BitmapModel();
        LoadMaterialColours(model);
        CalculationSettings();
        model.calc.mxdt = 1e-10f;
        AllocatePixels(model, kWide, kHigh, 1);
        auto area = [&](int x0, int y0, int x1, int y1, int colour) {
            if (mirrored)
                Fill(kWide - x1, y0, kWide - x0, y1, colour);
            else
                Fill(x0, y0, x1, y1, colour);
        };
        area(10, 8, 25, 20, 2);
        area(30, 5, 35, 10, 3);
        area(0, 0, 1, kHigh, 4);
        Finish();
        model.pixs = 0.002f;
        Material(1, 1.0f);
        Material(2, 0.2f);
        Boundary(3, 20, 7.7f);
        Boundary(4, 0, 25);
        MeshSize(tric);
    }
    double CalculateFlow()
    {
        const WorkOutcome outcome = Calculate();
        EXPECT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        return ReadFlowFile().colours.at(3).first;
    }
};

// Stops the work at the solver's first read-out.
class EscInSolveHost : public RecordingHost {
  public:
    bool EscPressed() override { return solving; }
    void ShowSolverProgress(const SolverReadouts&) override { solving = true; }
    bool solving = false;
};

TEST_F(CalcPropertiesTest, TemperaturesMatchADenseReferenceSolve)
{
    struct Case {
        const char* name;
        bool fixedInterface; // a borderline TEMP between the two materials
    };
    for (const Case& c : {Case{"surface heat transfer only", false}, Case{"with fixed nodes", true}}) {
        SCOPED_TRACE(c.name);
        Draw();
        if (c.fixedInterface)
            BorderlineTemp(1, 2, 5);
        ASSERT_TRUE(Calculate().Normal());
        LoadResults();
        const Mesh& mesh = result.mesh;
        const Eigen::Index n = static_cast<Eigen::Index>(mesh.points.size());
        ASSERT_LT(n, 2000);

        // Fixed nodes: the sides between the two materials.
        std::vector<bool> fixed(static_cast<std::size_t>(n), false);
        if (c.fixedInterface)
            for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
                for (int k = 0; k < 3; ++k) {
                    const std::int32_t nb = mesh.neighbours[t][static_cast<std::size_t>(k)];
                    if (nb >= 0 && mesh.triangles[static_cast<std::size_t>(nb)].colour != mesh.triangles[t].colour) {
                        fixed[static_cast<std::size_t>(mesh.triangles[t].v[k])] = true;
                        fixed[static_cast<std::size_t>(mesh.triangles[t].v[(k + 1) % 3])] = true;
                    }
                }

        // Linear elements from the gradients of the shape functions, in
        // metres; the surface heat transfer of each border edge with the
        // weights 3/8 and 1/8 of h times its length.
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
        Eigen::VectorXd b = Eigen::VectorXd::Zero(n);
        const double unit = model.pixs / 16.0;
        for (const MeshTriangle& t : mesh.triangles) {
            double x[3], y[3];
            for (int k = 0; k < 3; ++k) {
                x[k] = mesh.points[static_cast<std::size_t>(t.v[k])].x * unit;
                y[k] = mesh.points[static_cast<std::size_t>(t.v[k])].y * unit;
            }
            const double area2 = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
            double gx[3], gy[3];
            for (int k = 0; k < 3; ++k) {
                gx[k] = (y[(k + 1) % 3] - y[(k + 2) % 3]) / area2;
                gy[k] = (x[(k + 2) % 3] - x[(k + 1) % 3]) / area2;
            }
            const double lambda = model.colours[t.colour].lamb;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    a(t.v[i], t.v[j]) += lambda * area2 / 2 * (gx[i] * gx[j] + gy[i] * gy[j]);
        }
        for (const BorderEdge& e : mesh.borders) {
            const ColourRecord& bc = model.colours[e.boundary];
            const MeshVertex &p = mesh.points[static_cast<std::size_t>(e.start)],
                             &q = mesh.points[static_cast<std::size_t>(e.end)];
            const double length = std::hypot(double(q.x - p.x), double(q.y - p.y)) * unit;
            const double g = bc.hglo * length;
            for (const auto& [i, j] : {std::pair{e.start, e.end}, std::pair{e.end, e.start}}) {
                a(i, i) += 0.375 * g;
                a(i, j) += 0.125 * g;
                b(i) += 0.5 * g * bc.temp;
            }
        }
        for (Eigen::Index i = 0; i < n; ++i)
            if (fixed[static_cast<std::size_t>(i)]) {
                a.row(i).setZero();
                a(i, i) = 1;
                b(i) = 5;
            }
        const Eigen::VectorXd reference = a.partialPivLu().solve(b);
        double worst = 0;
        for (Eigen::Index i = 0; i < n; ++i)
            worst = std::max(worst, std::abs(reference(i) - result.temperature[static_cast<std::size_t>(i)]));
        EXPECT_LT(worst, 1e-8);
        std::printf("[ NOTE     ] %s: worst deviation from the dense solve %.3g K\n", c.name, worst);
    }
}

TEST_F(CalcPropertiesTest, HeatInEqualsHeatOutAndTheMirrorGivesTheSameFlow)
{
    Draw();
    const double q = CalculateFlow();
    const FlowFile flw = ReadFlowFile();
    EXPECT_GT(q, 0);
    EXPECT_NEAR(flw.colours.at(3).second, 0, 1e-12);
    EXPECT_NEAR(flw.colours.at(4).second, q, 1e-6 * q);
    EXPECT_NEAR(flw.colours.at(4).first, 0, 1e-12);
    EXPECT_LE(run.readouts.objectDivergence, model.calc.mxod);

    Draw(true);
    const double mirrored = CalculateFlow();
    EXPECT_NEAR(mirrored, q, 0.01 * q);
    std::printf("[ NOTE     ] mirrored model: relative flow difference %.3g\n", std::abs(mirrored - q) / q);
}

// The borderline BCs' step is named in every calculation, then the valid
// records' kinds: a pair of colours that never meet is no valid record.
TEST_F(CalcPropertiesTest, TheBorderlineStepsAreNamedByTheKindsOfTheValidRecords)
{
    const struct {
        const char* name;
        std::vector<std::array<int, 3>> records; // colour, colour, kind
        std::vector<int> steps;
    } cases[] = {
        {"none", {}, {kProgressBorderlineBcs}},
        {"temperature", {{1, 2, kBorderlineTemp}}, {kProgressBorderlineBcs, kProgressBorderlineTemp}},
        {"flux", {{1, 3, kBorderlineFlux}}, {kProgressBorderlineBcs, kProgressBorderlineFlux}},
        {"both",
         {{3, 1, kBorderlineFlux}, {1, 2, kBorderlineTemp}},
         {kProgressBorderlineBcs, kProgressBorderlineTemp, kProgressBorderlineFlux}},
        {"colours apart", {{2, 3, kBorderlineTemp}, {2, 3, kBorderlineFlux}}, {kProgressBorderlineBcs}},
    };
    for (const auto& c : cases) {
        SetUpPlaneWall();
        model.nbor = 0;
        for (const auto& r : c.records) {
            BorderlineBcRecord& b = model.borderlineBcs[static_cast<std::size_t>(model.nbor++)];
            b.bor1 = static_cast<std::int16_t>(r[0]);
            b.bor2 = static_cast<std::int16_t>(r[1]);
            b.bory = static_cast<std::uint8_t>(r[2]);
            b.bort = 10;
            b.borq = 5;
        }
        host.steps.clear();
        ASSERT_TRUE(Calculate().Normal()) << c.name;
        EXPECT_EQ(host.steps, c.steps) << c.name;
    }
}

TEST_F(CalcPropertiesTest, FinerMeshesChangeTheFlowBySmallerSteps)
{
    double flows[3];
    const float sizes[3] = {4, 2, 1};
    for (int k = 0; k < 3; ++k) {
        Draw(false, sizes[k]);
        flows[k] = CalculateFlow();
    }
    const double first = std::abs(flows[1] - flows[0]), second = std::abs(flows[2] - flows[1]);
    EXPECT_LT(second, first);
    std::printf("[ NOTE     ] mesh halving: flow steps %.4g then %.4g W/m\n", first, second);
}

TEST_F(CalcPropertiesTest, SolverLimits)
{
    // One iteration: the files are written; the read-out counts on past the
    // last iteration, as after every full run.
    Draw();
    model.calc.iter = 1;
    ASSERT_TRUE(Calculate().Normal());
    EXPECT_EQ(run.readouts.steps, 2);
    EXPECT_TRUE(std::filesystem::exists("tmp.flw"));

    // Nothing drives a flow: every temperature stays 0 °C and no colour
    // takes or gives heat.
    Draw();
    std::remove(kSolutionFileName);
    model.colours[3].temp = 0;
    ASSERT_TRUE(Calculate().Normal());
    // One iteration changes nothing and ends the solve; the balance was
    // judged once.
    EXPECT_EQ(run.readouts.steps, 2);
    EXPECT_LT(run.readouts.objectDivergence, 200.0f);
    LoadResults();
    for (const double t : result.temperature)
        EXPECT_EQ(t, 0.0);
    for (const auto& [colour, flow] : ReadFlowFile().colours) {
        EXPECT_EQ(flow.first, 0.0) << colour;
        EXPECT_EQ(flow.second, 0.0) << colour;
    }
}

TEST_F(CalcPropertiesTest, EscInTheSolveKeepsTheSolutionAndWritesNoFlows)
{
    Draw();
    std::remove(kSolutionFileName);
    std::remove(kFlowFileName);
    EscInSolveHost esc;
    const WorkOutcome outcome = RunCalculation(model, run, esc, true);
    EXPECT_FALSE(outcome.Normal());
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_TRUE(std::filesystem::exists(kSolutionFileName));
    EXPECT_FALSE(std::filesystem::exists(kFlowFileName));
    EXPECT_TRUE(run.mesh.points.empty()) << "the work arrays are released";
    // The solution written is a valid start for the next run.
    LoadResults();
}

// Memory runs out at the n-th progress step of the run: the step throws what
// a failed allocation throws.
class OutOfMemoryHost : public RecordingHost {
  public:
    void StepProgress() override
    {
        if (++steps == failAt) {
            if (lengthError)
                throw std::length_error("vector");
            throw std::bad_alloc();
        }
    }
    long failAt = 0; // 0: never
    bool lengthError = false;
    long steps = 0;
};

TEST_F(CalcPropertiesTest, MemoryRunningOutAnywhereInTheRunIsErrorOneAndLeavesNoPartFile)
{
    const char* const files[] = {kMeshFileName, kSolutionFileName, kFlowFileName, kFluxFileName};
    auto removeResults = [&] {
        for (const char* f : files)
            std::remove(f);
    };
    // The uninterrupted run: its steps and its files.
    Draw();
    removeResults();
    OutOfMemoryHost counter;
    ASSERT_EQ(RunCalcSystem(model, run, undo, counter, true), CalcResult::Done);
    const long steps = counter.steps;
    ASSERT_GT(steps, 20);
    std::map<std::string, std::string> complete;
    for (const char* f : files)
        complete[f] = ReadBytes(f);

    // Failures spread over the run, from the model check to the flux
    // densities: each ends the run with error 1 and its message; the
    // arrays go; a result file is either the whole file of the full run or
    // not there.
    std::set<std::string> stagesReached;
    const int kPoints = 16;
    for (int k = 0; k <= kPoints; ++k) {
        const long at = 1 + (steps - 1) * k / kPoints;
        SCOPED_TRACE(at);
        Draw();
        removeResults();
        OutOfMemoryHost failing;
        failing.failAt = at;
        failing.lengthError = k % 2 == 1;
        EXPECT_EQ(RunCalcSystem(model, run, undo, failing, true), CalcResult::Failed);
        ASSERT_EQ(failing.messages.size(), 1u);
        EXPECT_EQ(failing.messages[0], kMsgNoMemory);
        EXPECT_TRUE(run.mesh.points.empty());
        EXPECT_EQ(run.matrix, nullptr);
        EXPECT_TRUE(run.temperature.empty());
        std::string present;
        for (const char* f : files)
            if (std::filesystem::exists(f)) {
                EXPECT_EQ(ReadBytes(f), complete[f]) << f;
                present += std::string(f) + " ";
            }
        EXPECT_FALSE(std::filesystem::exists(kFluxFileName)) << "the last file follows the last step";
        stagesReached.insert(present);
    }
    // Failures before the mesh file, after it and after the solution file.
    EXPECT_GE(stagesReached.size(), 3u);
}

// A section in which nothing fixes a temperature would compute to 0 °C:
// its air made free cavities or transparent material, or with a borderline
// BC of a temperature only between the two cavities (no meshed colour), or
// of a heat flux, or of a temperature after a flux record of the same pair,
// which takes precedence. Calc System refuses it with the reason and writes
// nothing; a borderline BC of a temperature on the wall fixes one.
TEST_F(CalcPropertiesTest, ASectionInWhichNothingFixesATemperatureIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        int type;
        std::vector<std::pair<std::pair<int, int>, bool>> borderlines; // the colours, a temperature (else a flux)
        bool refused;
    };
    const Case cases[] = {
        {"free cavities", BC_FREE, {}, true},
        {"transparent material", TRANSMAT, {}, true},
        {"free solar cavities", BC_FRE_S, {}, true},
        {"a temperature between the cavities", BC_FREE, {{{2, 3}, true}}, true},
        {"a heat flux on the wall", BC_FREE, {{{1, 2}, false}}, true},
        {"a temperature after a flux of the pair", BC_FREE, {{{2, 1}, false}, {{1, 2}, true}}, true},
        {"a temperature on the wall", BC_FREE, {{{2, 1}, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = BitmapModel();
        LoadMaterialColours(model);
        CalculationSettings();
        SetUpPlaneWall();
        SetColour(2, c.type, 1.0f, 20, 7.7f);
        SetColour(3, c.type, 1.0f, 0, 25);
        for (const auto& [pair, temperature] : c.borderlines) {
            BorderlineTemp(pair.first, pair.second, 15);
            if (!temperature)
                model.borderlineBcs[static_cast<std::size_t>(model.nbor - 1)].bory = kBorderlineFlux;
        }
        for (const char* f : kResultFiles)
            std::filesystem::remove(f);
        host.messages.clear();
        EXPECT_EQ(RunCalcSystem(model, run, undo, host, true), c.refused ? CalcResult::Failed : CalcResult::Done);
        if (c.refused) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].rfind("The model has no boundary condition for colour ", 0), 0u)
                << host.messages[0];
        }
        for (const char* f : kResultFiles)
            EXPECT_EQ(std::filesystem::exists(f), !c.refused) << f;
    }
}

// Calc System calculates the plane wall (colour 1 between the inside colour
// 2 and the outside colour 3) only where every part of it reaches a known
// temperature: surfaces all of coefficient 0, a second material behind an
// adiabatic column that touches nothing else, a borderline BC of a
// temperature on a column of lambda 0 only, a cavity whose faces couple
// nothing, a block whose only boundary is a closed sky hole (which sees only
// itself: no sky), an island behind a ring of lambda 0 that holds such a
// hole are refused with a colour of the part named; heat put where nothing
// takes it away (a flux on a surface of coefficient 0, or on faces of
// lambda 0 that nothing else reaches, a free cavity's convective input or
// its faces' flux in a block of lambda 0, a convective input into the air
// of a cavity without convection, named by the cavity's colour) is refused
// as heat without a way out; nothing is written. The rest are calculated, every node of a part at
// the one temperature that reaches it where no heat flows (a material of
// lambda 0 too, whose faces take the temperatures of their surfaces), and
// the wall whose surfaces take their coefficients from their rules over
// hglo 0 on the exact profile of the plane wall; the outputs take their
// result files for the model's.
TEST_F(CalcPropertiesTest, EveryPartOfTheSectionMustReachAKnownTemperature)
{
    // The lowest and highest temperature of a colour's nodes.
    struct Range {
        int colour;
        double lowest, highest;
    };
    struct Case {
        const char* what;
        std::function<void()> build;
        int refusedColour; // -1: calculated
        std::vector<Range> ranges;
        bool heatWithoutWayOut = false;
    };
    const auto adiabatic = [this] {
        Boundary(2, 20, 0);
        Boundary(3, 0, 0);
    };
    const auto column = [this](int from, int to, int colour) {
        Fill(from, 0, to, 20, colour);
        Finish();
    };
    // A cavity of free air without convection across the wall.
    const auto cavity = [&] {
        SetColour(4, BC_FREE);
        model.colours[4].hcon = 0;
        column(100, 110, 4);
        Boundary(3, 0, 0);
    };
    // A cavity of colour 4 and the type given (hcon or hglo 2.5) inside a
    // block of lambda 0 in the wall, with the convective input and flux
    // given.
    const auto cavityInBlock = [&](int type, float qcon, float flux) {
        Material(6, 0);
        Fill(80, 3, 120, 17, 6);
        Fill(95, 8, 105, 12, 4);
        Finish();
        SetColour(4, type, 1, 0, 2.5f);
        model.colours[4].hcon = 2.5f;
        model.colours[4].qcon = qcon;
        model.colours[4].flux = flux;
    };
    // A hole of colour 4 of the type BC_SKY, air and sky at 5 °C, without
    // convection; an L (a foot to the right at its bottom) on request.
    const auto skyHole = [&](int x0, int y0, int x1, int y1, bool l) {
        Fill(x0, y0, x1, y1, 4);
        if (l)
            Fill(x1, y1 - 3, x1 + 12, y1, 4);
        Finish();
        SetColour(4, BC_SKY);
        model.colours[4].tair = 5;
        model.colours[4].trad = 5;
        model.colours[4].hcon = 0;
    };
    const double q = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);
    const std::vector<Case> cases = {
        {"every surface coefficient 0", adiabatic, 1, {}},
        {"a flux on a surface of coefficient 0",
         [&] {
             adiabatic();
             model.colours[2].flux = 10;
         },
         1,
         {},
         true},
        {"a material behind an adiabatic column, touching nothing else",
         [&] {
             SetColour(4, BC_SIMPL, 1, 0, 0);
             Material(5, 0.5f);
             column(101, 102, 4);
             column(102, 201, 5);
             column(201, 202, 4);
         },
         5,
         {}},
        {"a borderline BC of a temperature on a column of lambda 0 only",
         [&] {
             adiabatic();
             Material(6, 0);
             column(1, 2, 6);
             BorderlineTemp(2, 6, 15);
         },
         1,
         {}},
        {"a cavity whose faces neither radiate nor convect",
         [&] {
             cavity();
             model.colours[1].epsi = 0;
         },
         1,
         {}},
        // A heat flux that nothing takes away: no temperature balances it.
        {"a flux on a surface of coefficient 0 on a layer of lambda 0",
         [&] {
             Material(6, 0);
             column(1, 21, 6);
             Boundary(2, 20, 0);
             model.colours[2].flux = 10;
         },
         6,
         {},
         true},
        {"a borderline BC of a heat flux between two layers of lambda 0",
         [&] {
             Material(6, 0);
             Material(7, 0);
             column(81, 101, 6);
             column(101, 121, 7);
             BorderlineTemp(6, 7, 15);
             model.borderlineBcs[0].bory = kBorderlineFlux;
             model.borderlineBcs[0].borq = 10;
         },
         6,
         {},
         true},
        {"a free cavity's convective input in a block of lambda 0",
         [&] { cavityInBlock(BC_FREE, 5, 0); },
         6,
         {},
         true},
        {"a flux on a free cavity's faces in a block of lambda 0",
         [&] { cavityInBlock(BC_FREE, 0, 10); },
         6,
         {},
         true},
        {"a free solar cavity's convective input in a block of lambda 0",
         [&] { cavityInBlock(BC_FRE_S, 5, 0); },
         6,
         {},
         true},
        // The air of a cavity without convection couples to nothing.
        {"a convective input into a free cavity without convection",
         [&] {
             cavity();
             model.colours[4].qcon = 5;
         },
         4,
         {},
         true},
        {"a block whose only boundary is a closed sky hole",
         [&] {
             adiabatic();
             skyHole(50, 5, 60, 15, false);
         },
         1,
         {}},
        {"an island behind a ring of lambda 0 that holds a closed sky hole",
         [&] {
             Material(5, 1);
             Material(6, 0);
             Fill(40, 2, 80, 18, 6);
             Fill(44, 5, 76, 15, 5);
             skyHole(55, 8, 65, 12, false);
         },
         5,
         {}},
        {"one surface coefficient left", [this] { Boundary(3, 0, 0); }, -1, {{1, 20, 20}}},
        {"a surface of h 1e-6 left",
         [this] {
             Boundary(2, 20, 0);
             Boundary(3, 10, 1e-6f);
         },
         -1,
         {{1, 10, 10}}},
        // The faces of the wall take the temperatures of their surfaces;
        // the points within it, which nothing couples, are left at 0 °C.
        {"a material of lambda 0", [this] { Material(1, 0); }, -1, {{1, 0, 20}}},
        // The rays that the foot hides leave a share of sky.
        {"a block whose only boundary is an L-shaped closed sky hole",
         [&] {
             adiabatic();
             skyHole(50, 2, 56, 18, true);
         },
         -1,
         {{1, 5, 5}}},
        {"a borderline BC on the wall",
         [&] {
             adiabatic();
             BorderlineTemp(2, 1, 15);
         },
         -1,
         {{1, 15, 15}}},
        {"free solar air beside a surface of known temperature",
         [this] {
             SetColour(2, BC_FRE_S, 1, 20, 7.7f);
             Boundary(3, 10, 25);
         },
         -1,
         {{1, 10, 10}, {2, 10, 10}}},
        {"a radiating cavity", cavity, -1, {{1, 20, 20}}},
        {"a column of lambda 0",
         [&] {
             Material(5, 0.5f);
             Material(6, 0);
             column(100, 110, 6);
             column(110, 201, 5);
         },
         -1,
         {{1, 20, 20}, {5, 0, 0}}},
        {"surfaces whose rules give their coefficients over hglo 0",
         [this] {
             Boundary(2, 20, 0);
             Boundary(3, 0, 0);
             model.colours[2].rule = 1; // HI_NORML: 7.7
             model.colours[3].rule = 3; // HE: 25
         },
         -1,
         {{1, q / 25, 20 - q / 7.7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model = BitmapModel();
        LoadMaterialColours(model);
        CalculationSettings();
        SetUpPlaneWall();
        c.build();
        for (const char* f : kResultFiles)
            std::filesystem::remove(f);
        host.messages.clear();
        const CalcResult calculated = RunCalcSystem(model, run, undo, host, true);
        if (c.refusedColour >= 0) {
            EXPECT_EQ(calculated, CalcResult::Failed);
            EXPECT_EQ(host.messages.size(), 1u);
            EXPECT_TRUE(common::testing::RefusalNames(host.messages.empty() ? "" : host.messages[0],
                                                      c.refusedColour, c.heatWithoutWayOut));
            for (const char* f : kResultFiles)
                EXPECT_FALSE(std::filesystem::exists(f)) << f;
            continue;
        }
        ASSERT_EQ(calculated, CalcResult::Done) << (host.messages.empty() ? "" : host.messages.back());
        for (const Range& r : c.ranges) {
            const ColourRecord& colour = model.colours[static_cast<std::size_t>(r.colour)];
            EXPECT_NEAR(colour.lowestTemperature, r.lowest, 1e-4) << r.colour;
            EXPECT_NEAR(colour.highestTemperature, r.highest, 1e-4) << r.colour;
        }
        // The outputs take the result files for the model's.
        EXPECT_TRUE(FinishedResultsExist(model, run.workFolder));
    }
}

TEST_F(CalcPropertiesTest, SolutionFilesThatDoNotFitGiveZeroStartValues)
{
    Draw();
    ASSERT_TRUE(Calculate().Normal());
    LoadResults();
    const std::string good = ReadBytes(kSolutionFileName);
    const std::size_t firstN = good.find("\r\nN ") + 2;
    const std::size_t secondN = good.find("\r\nN ", firstN) + 2;
    const std::string firstLine = good.substr(firstN, secondN - firstN);
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a temperature that is not a number", good.substr(0, firstN) + "N nan\r\n" + good.substr(secondN)},
        {"an infinite temperature", good.substr(0, firstN) + "N inf\r\n" + good.substr(secondN)},
        {"a temperature beyond any float", good.substr(0, firstN) + "N 1e300\r\n" + good.substr(secondN)},
        {"one temperature missing", good.substr(0, firstN) + good.substr(secondN)},
        {"one temperature too many", good.substr(0, firstN) + firstLine + good.substr(firstN)},
        {"another mesh's counts", "D 1 1 0 0\r\n" + good.substr(good.find("\r\nR ") + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(kSolutionFileName, c.text);
        result.solutionAvailable = true;
        BitmapModel copy = model;
        EXPECT_FALSE(ReadSolutionFile(copy, result));
        EXPECT_FALSE(result.solutionAvailable);
        ASSERT_EQ(result.temperature.size(), result.mesh.points.size());
        for (const double t : result.temperature)
            EXPECT_EQ(t, 0.0);
    }
    WriteBytes(kSolutionFileName, good);
    BitmapModel copy = model;
    EXPECT_TRUE(ReadSolutionFile(copy, result));
}

TEST_F(CalcPropertiesTest, RulesChangedByTheCyclesStayInTheModelAndMarkItModified)
{
    // An air cavity whose conductivity follows its temperature difference:
    // the first cycle takes the default difference, the next the solution's,
    // so the value moves. It stays in the model, which becomes modified; the
    // data file is never written by a calculation.
    Draw();
    ColourRecord& cavity = model.colours[2];
    cavity.type = EQUIMAT;
    cavity.rule = CEN_Xy_I;
    model.calc.ccen = 1;
    model.calc.usol = 1;
    model.calc.cycl = 10;
    model.dataFilePath = "model.drl";
    WriteBytes("model.drl", "# the user's file\r\nbmpf=model\r\n");
    std::remove(kSolutionFileName);
    RecordingHost recorder;
    recorder.modified = false;
    const float before = cavity.lamb;
    const WorkOutcome outcome = RunCalculation(model, run, recorder, true);
    ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
    EXPECT_NE(model.colours[2].lamb, before);
    EXPECT_EQ(ReadBytes("model.drl"), "# the user's file\r\nbmpf=model\r\n");
    EXPECT_TRUE(recorder.modified);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(std::filesystem::exists(kFlowFileName));
    EXPECT_TRUE(NotConvergedText(model).empty()) << "the rule value settles within ten cycles";
    EXPECT_EQ(model.lastCalc.cycles, 10);
}

} // namespace
} // namespace dralo::test
