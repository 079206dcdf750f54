// The check of an assembled system against a dense oracle: a system is
// refused exactly when its matrix, with unit diagonals for the unknowns that
// nothing couples, is singular; and for the reason "heat without a way out"
// exactly when no temperatures at all satisfy it (the right-hand side lies
// outside the matrix's range).
#include "common/kernels/SystemGroups.h"

#include "TestSystems.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kernels {
namespace {

using test::Link;

// What a dense solve says of the system. An unknown that nothing couples and
// nothing heats is left out (the run leaves it as it is); one that heat is
// put into has no solution.
SystemFault DenseOracle(const SymmetricMatrix& matrix, const Eigen::VectorXd& b)
{
    const Eigen::MatrixXd full = test::ToDense(matrix);
    std::vector<Index> kept;
    for (Index i = 0; i < full.rows(); ++i)
        if (full.row(i).cwiseAbs().sum() != 0.0 || b(i) != 0.0)
            kept.push_back(i);
    const Index n = Index(kept.size());
    if (n == 0)
        return SystemFault::None;
    Eigen::MatrixXd a(n, n);
    Eigen::VectorXd rhs(n);
    for (Index i = 0; i < n; ++i) {
        rhs(i) = b(kept[std::size_t(i)]);
        for (Index j = 0; j < n; ++j)
            a(i, j) = full(kept[std::size_t(i)], kept[std::size_t(j)]);
    }
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(a);
    const Eigen::VectorXd values = eigen.eigenvalues().cwiseAbs();
    if (values.minCoeff() > 1e-12 * values.maxCoeff())
        return SystemFault::None;
    const Eigen::VectorXd x = a.completeOrthogonalDecomposition().solve(rhs);
    return (a * x - rhs).norm() > 1e-9 * std::max(1.0, rhs.norm()) ? SystemFault::HeatWithoutWayOut
                                                                   : SystemFault::NoKnownTemperature;
}

struct Case {
    std::string name;
    Index rows;
    std::vector<Link> links;   // conductances between unknowns
    std::vector<double> known; // per row: conductance to a known temperature
    std::vector<double> b;
    SystemFault fault;
    Index row; // the row the verdict names
};

TEST(SystemGroupsTest, ASystemIsRefusedExactlyWhenItHasNoSingleAnswer)
{
    const std::vector<Case> cases = {
        {"a chain that reaches a known temperature", 3, {{0, 1, 2}, {1, 2, 3}}, {0, 0, 5}, {0, 0, 100},
         SystemFault::None, -1},
        {"a floating pair", 2, {{0, 1, 2}}, {0, 0}, {0, 0}, SystemFault::NoKnownTemperature, 0},
        {"a floating pair with heat put in", 2, {{0, 1, 2}}, {0, 0}, {10, 0}, SystemFault::HeatWithoutWayOut, 0},
        {"heat put in and taken out of a floating pair", 2, {{0, 1, 2}}, {0, 0}, {10, -10},
         SystemFault::NoKnownTemperature, 0},
        {"an unknown nothing couples", 2, {}, {1, 0}, {20, 0}, SystemFault::None, -1},
        {"heat on an unknown nothing couples", 2, {}, {1, 0}, {20, 7}, SystemFault::HeatWithoutWayOut, 1},
        {"a floating group behind a determined one", 5, {{0, 1, 1}, {2, 3, 1}, {3, 4, 1}}, {1, 0, 0, 0, 0},
         {20, 0, 0, 0, 0}, SystemFault::NoKnownTemperature, 2},
        {"a group held by a tiny surface coefficient", 3, {{0, 1, 1}, {1, 2, 1}}, {1e-6, 0, 0}, {2e-5, 0, 5},
         SystemFault::None, -1},
        {"a group whose hold is lost in rounding", 3, {{0, 1, 1}, {1, 2, 1}}, {1e-17, 0, 0}, {0, 0, 0},
         SystemFault::NoKnownTemperature, 0},
        // A time step: each unknown's capacity ties it to its temperature of
        // the step before.
        {"a time step of a floating pair with capacity", 2, {{0, 1, 2}}, {0.5, 0.5}, {15, 5}, SystemFault::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::System s =
            test::FromLinks(c.rows, c.rows, c.links, c.known, Eigen::Map<const Eigen::VectorXd>(c.b.data(), c.rows));
        const SystemVerdict verdict = CheckSystem(*s.matrix, c.b);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.row, c.row);
        EXPECT_EQ(DenseOracle(*s.matrix, s.b), c.fault);
    }
}

// A surface over a face of a conducting cell: each corner sees half its own
// and a quarter of each edge neighbour's temperature, which couples the
// corners by positive terms, and the surface's own node (a radiosity row, an
// air node) by -g; conduction joins the corners along the edges. A row alone
// may give less than nothing for a uniform field; the group gives what its
// fixed corner passes.
TEST(SystemGroupsTest, SurfaceTermsOfPositiveCouplingsCountByTheirGroup)
{
    const double g = 2.0, k = 0.1;
    for (const bool cornerFixed : {false, true}) {
        SCOPED_TRACE(cornerFixed ? "corner 3 fixed" : "no corner fixed");
        // Rows 0..corners-1 the unknown corners around the face, then the
        // surface's node; corner 3 at 20 °C when fixed.
        const int corners = cornerFixed ? 3 : 4;
        const int surface = corners;
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(corners + 1, corners + 1);
        Eigen::VectorXd b = Eigen::VectorXd::Zero(corners + 1);
        bool negativeRow = false;
        for (int c = 0; c < 4; ++c) {
            if (c >= corners) {
                b(surface) += g * 20.0;
                continue;
            }
            a(c, c) += 0.5 * g;
            for (const int e : {(c + 1) % 4, (c + 3) % 4}) {
                a(c, c) += k;
                if (e < corners) {
                    a(c, e) += 0.25 * g - k;
                } else {
                    b(c) += (k - 0.25 * g) * 20.0;
                }
            }
            a(c, surface) -= g;
            a(surface, c) -= g;
        }
        a(surface, surface) = 4.0 * g;
        for (int r = 0; r <= corners; ++r)
            negativeRow = negativeRow || a.row(r).sum() < 0;
        EXPECT_EQ(negativeRow, cornerFixed);
        const test::System s = test::FromDense(a, b, corners + 1);
        const std::vector<double> rhs(b.data(), b.data() + b.size());
        const SystemVerdict verdict = CheckSystem(*s.matrix, rhs);
        EXPECT_EQ(verdict.fault, DenseOracle(*s.matrix, s.b));
        EXPECT_EQ(verdict.Refused(), !cornerFixed);
    }
}

TEST(SystemGroupsTest, RandomNetworksAgreeWithADenseSolve)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> weight(0.1, 10.0);
    for (int trial = 0; trial < 200; ++trial) {
        const int rows = 3 + trial % 9;
        std::uniform_int_distribution<int> node(0, rows - 1);
        std::vector<Link> links;
        const int count = int(rng() % (2 * rows));
        for (int k = 0; k < count; ++k) {
            const int i = node(rng), j = node(rng);
            if (i != j)
                links.push_back({i, j, weight(rng)});
        }
        std::vector<double> known(std::size_t(rows), 0.0), b(std::size_t(rows), 0.0);
        for (int i = 0; i < rows; ++i) {
            if (rng() % 4 == 0)
                known[std::size_t(i)] = weight(rng);
            if (rng() % 3 == 0)
                b[std::size_t(i)] = weight(rng) - 5.0;
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const test::System s =
            test::FromLinks(rows, rows, links, known, Eigen::Map<const Eigen::VectorXd>(b.data(), rows));
        const SystemVerdict verdict = CheckSystem(*s.matrix, b);
        const SystemFault oracle = DenseOracle(*s.matrix, s.b);
        EXPECT_EQ(verdict.Refused(), oracle != SystemFault::None);
        // With one group refused, the reason is the dense solve's.
        SystemGroups groups(rows);
        groups.AddMatrix(*s.matrix);
        groups.AddRhs(b);
        const std::vector<Index> refused = groups.RefusedRows();
        if (verdict.Refused())
            EXPECT_EQ(refused.front(), verdict.row);
        else
            EXPECT_TRUE(refused.empty());
    }
}

// Two systems that hold each other's rows at their last values are one
// system: a zone's air held by a network whose only input is that air
// floats, however each half looks alone.
TEST(SystemGroupsTest, CouplingsBetweenSystemsJoinTheirGroups)
{
    // System 1: an air row 0 with a term 3 to its network node, held at its
    // last value (diagonal and right-hand side). System 2: the network node,
    // fed by that air row alone.
    SystemGroups groups(2);
    groups.AddDiagonal(0, 3.0);
    groups.AddDiagonal(1, 3.0);
    EXPECT_FALSE(groups.Verdict().Refused());
    groups.AddCoupling(0, 1, -3.0);
    groups.AddCoupling(1, 0, -3.0);
    EXPECT_EQ(groups.Verdict().fault, SystemFault::NoKnownTemperature);
    groups.AddRhs(1, 50.0);
    EXPECT_EQ(groups.Verdict().fault, SystemFault::HeatWithoutWayOut);
    // Outdoor air flowing into the node too gives it a known temperature.
    groups.AddDiagonal(1, 1.0);
    EXPECT_FALSE(groups.Verdict().Refused());
}

TEST(SystemGroupsTest, GroupsOfRowsThatDoNotCountAreLeftAsTheyAre)
{
    // 0-1 float, and so do 2-3 (rows that stand for no temperature) with 4
    // heated; 5 reaches a known temperature.
    const std::vector<Link> links = {{0, 1, 1}, {2, 3, 1}};
    const std::vector<double> b = {0, 0, 0, 0, 3, 0};
    const test::System s = test::FromLinks(6, 6, links, {0, 0, 0, 0, 0, 1}, Eigen::Map<const Eigen::VectorXd>(b.data(), 6));
    const auto verdict = [&](const std::function<bool(Index)>& counts) {
        SystemGroups groups(6);
        groups.AddMatrix(*s.matrix);
        groups.AddRhs(b);
        return groups.Verdict(counts);
    };
    const SystemVerdict all = verdict([](Index) { return true; });
    EXPECT_EQ(all.fault, SystemFault::NoKnownTemperature);
    EXPECT_EQ(all.row, 0);
    const SystemVerdict later = verdict([](Index r) { return r >= 2; });
    EXPECT_EQ(later.fault, SystemFault::NoKnownTemperature);
    EXPECT_EQ(later.row, 2);
    const SystemVerdict heat = verdict([](Index r) { return r == 3 || r >= 4; });
    EXPECT_EQ(heat.fault, SystemFault::NoKnownTemperature);
    EXPECT_EQ(heat.row, 3);
    const SystemVerdict last = verdict([](Index r) { return r >= 4; });
    EXPECT_EQ(last.fault, SystemFault::HeatWithoutWayOut);
    EXPECT_EQ(last.row, 4);
    EXPECT_FALSE(verdict([](Index r) { return r == 5; }).Refused());

    // A first cycle holds the groups that count alone.
    std::vector<double> held = b;
    EXPECT_EQ(HoldFloatingGroups(*s.matrix, held, 10.0, [](Index r) { return r != 2 && r != 3; }), 3);
    const Eigen::MatrixXd a = test::ToDense(*s.matrix);
    EXPECT_EQ(a(2, 3), -1.0);
    EXPECT_EQ(a(0, 1), 0.0);
    EXPECT_EQ(held[2], 0.0);
    EXPECT_EQ(held[4], 10.0);
}

TEST(SystemGroupsTest, AFirstCycleHoldsItsFloatingGroupsAtTheStartTemperature)
{
    // 0-1 reach a known 20 °C; 2-3 only through a coefficient that the first
    // cycle gives as 0, with heat in 3; 4 nothing couples.
    const std::vector<Link> links = {{0, 1, 1}, {2, 3, 1}};
    std::vector<double> b = {20, 0, 0, 4, 0};
    test::System s = test::FromLinks(5, 5, links, {1, 0, 0, 0, 0}, Eigen::Map<Eigen::VectorXd>(b.data(), 5));
    EXPECT_EQ(HoldFloatingGroups(*s.matrix, b, 10.0), 2);
    s.matrix->FixZeroDiagonals();
    EXPECT_FALSE(CheckSystem(*s.matrix, b).Refused());
    const Eigen::MatrixXd a = test::ToDense(*s.matrix);
    const Eigen::VectorXd x = a.ldlt().solve(Eigen::Map<Eigen::VectorXd>(b.data(), 5));
    EXPECT_NEAR(x(0), 20.0, 1e-12);
    EXPECT_NEAR(x(1), 20.0, 1e-12);
    EXPECT_NEAR(x(2), 10.0, 1e-12);
    EXPECT_NEAR(x(3), 10.0, 1e-12);
    EXPECT_NEAR(x(4), 0.0, 1e-12);
}

} // namespace
} // namespace kernels
