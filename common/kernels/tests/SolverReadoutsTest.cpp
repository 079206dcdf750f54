// The solver's state reaches the calculation window's read-outs.
#include "common/kernels/SolverReadouts.h"

#include "TestSystems.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

namespace {

class ReadoutHost : public common::NullHost<common::EngineHostBase> {
  public:
    void ShowSolverProgress(const common::SolverReadouts& r) override { shown.push_back(r.steps); }
    std::vector<int> shown;
};

TEST(SolverReadouts, TheStateIsCopiedAndShown)
{
    kernels::SolverState s;
    s.iterations = 12;
    s.largestChange = 0.5f;
    s.objectDivergence = 3.0f;
    s.nodeDivergence = 4.0f;
    common::SolverReadouts r;
    r.cycleChange = 7.0f;
    ReadoutHost host;
    kernels::ShowSolverReadouts(s, r, host);
    EXPECT_EQ(r.steps, 12);
    EXPECT_EQ(r.largestChange, 0.5f);
    EXPECT_EQ(r.objectDivergence, 3.0f);
    EXPECT_EQ(r.nodeDivergence, 4.0f);
    EXPECT_EQ(r.cycleChange, 7.0f) << "the cycle's change is the engine's own";
    EXPECT_EQ(host.shown, std::vector<int>{12});
}

struct ShownSolveCase {
    const char* name;
    bool exactStart;      // x starts at the solution
    float previousChange; // the read-outs' largest change before the solve
    kernels::SolverLimits limits;
    bool met;
    std::vector<int> shown; // the step counters the host saw; empty: any
};

TEST(SolverReadouts, ASolveShowsItsStepsAndTellsWhetherItMetTheLimits)
{
    // A 2x2 system made from its solution (2, 1): b = A·x holds exactly.
    Eigen::MatrixXd a(2, 2);
    a << 3.0, -1.0, -1.0, 2.0;
    Eigen::VectorXd reference(2);
    reference << 2.0, 1.0;
    const Eigen::VectorXd b = a * reference;
    const ShownSolveCase cases[] = {
        {"tight limits reach the solution", false, 1.0f, kernels::test::TightLimits(), true, {}},
        {"one iteration is not enough", false, 1.0f, {1, 1e-12, 1e-9, 1e-9}, false, {1, 2}},
        // r = 0 at the start: nothing changes, the solve settles at its first
        // step and shows its read-outs once more, one step further.
        {"an exact start settles", true, 1.0f, {50, 1e-12, 1e-9, 1e-9}, true, {1, 2}},
        // Limits the start passes except for the change carried over.
        {"a small carried change stops at once", false, 0.0f, {50, 1e-3, 1e3, 1e3}, true, {1}},
        {"a large carried change takes a step", false, 5.0f, {1, 1e-3, 1e3, 1e3}, false, {1, 2}},
    };
    for (const ShownSolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        kernels::test::System s = kernels::test::FromDense(a, b, 2);
        kernels::IncompleteCholeskyFactor factor;
        factor.Factorise(*s.matrix, {});
        Eigen::VectorXd x = c.exactStart ? reference : Eigen::VectorXd::Zero(2);
        kernels::SolverWork work;
        kernels::SolverState state;
        common::SolverReadouts readouts;
        readouts.largestChange = c.previousChange;
        ReadoutHost host;
        const bool met = kernels::SolveShowingReadouts(*s.matrix, factor, s.b.data(), x.data(), work, state,
                                                       c.limits, {}, readouts, host);
        EXPECT_EQ(met, c.met);
        if (!c.shown.empty())
            EXPECT_EQ(host.shown, c.shown);
        ASSERT_FALSE(host.shown.empty());
        EXPECT_EQ(host.shown.back(), state.iterations) << "the last read-outs are the solve's own";
        EXPECT_EQ(readouts.largestChange, state.largestChange);
        if (c.met && c.limits.largestChange < 1e-6)
            EXPECT_LT((x - reference).cwiseAbs().maxCoeff(), 1e-9);
    }
}

} // namespace
