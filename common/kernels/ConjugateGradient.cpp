// The preconditioned conjugate-gradient loop. One iteration: forward
// substitution (from the second on with the last iteration's step of r
// taken within it); backward substitution with the dot product r·z; the new
// search direction with A·p, then p·A·p; the update of x with the largest
// change. Each of the four steps polls Esc at its end. Every pass
// runs on the work's thread team, on part of it or on the calling thread
// alone, whichever was timed fastest; sums are taken in fixed blocks (or per
// task of the factor's schedule), so that the iterates are the same for any
// number of threads.
#include "common/kernels/ConjugateGradient.h"

#include "common/kernels/Parallel.h"
#include "common/kernels/VectorOps.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kernels {

namespace {

// p = z + beta·p (p = z when first), then z = A·p; returns p·A·p. On one
// thread in a single pass over the rows: a row's lower neighbours have their
// new p already, and its own p goes into the rows below as it is scattered.
double DirectionAndProduct(const SymmetricMatrix& a, bool first, double beta, double* p, double* z,
                           std::vector<double>& partials, ThreadTeam* team)
{
    const SymmetricPattern& pat = a.Pattern();
    const Index rows = pat.RowCount();
    partials.assign(BlockCount(rows), 0.0);
    // p·z of the rows [from, end), added in row order.
    auto blockDot = [&](Index from, Index end, Index block) {
        double sum = 0.0;
        for (Index n = from; n < end; ++n)
            sum += p[n] * z[n];
        partials[block] = sum;
    };
    if (OnOneThread(team, rows)) {
        const LowerPosition* start = pat.RowStarts();
        const Column* col = pat.Columns();
        const double* l = a.Lower().data();
        const double* d = a.Diagonal().data();
        for (Index n = 0; n < rows; ++n) {
            const double pn = first ? z[n] : z[n] + beta * p[n];
            p[n] = pn;
            double sum = d[n] * pn;
            for (Index e = start[n]; e < start[n + 1]; ++e) {
                sum += l[e] * p[col[e]];
                z[col[e]] += l[e] * pn;
            }
            z[n] = sum;
        }
        ForEachBlock(rows, nullptr, blockDot);
    } else {
        ForEachBlock(rows, team, [&](Index from, Index end, Index) {
            for (Index n = from; n < end; ++n)
                p[n] = first ? z[n] : z[n] + beta * p[n];
        });
        // Each block's products are summed while they are still in the cache.
        ForEachBlock(rows, team, [&](Index from, Index end, Index block) {
            MultiplyMatrixVectorRows(a, p, z, from, end);
            blockDot(from, end, block);
        });
    }
    return SumInOrder(partials);
}

// x += alpha·p; returns the largest |alpha·p|. (The residual's step is
// taken by the next forward substitution.)
double Update(Index rows, double alpha, const double* p, double* x, std::vector<double>& partials,
              ThreadTeam* team)
{
    partials.assign(BlockCount(rows), 0.0);
    ForEachBlock(rows, team, [&](Index first, Index end, Index block) {
        double largest = 0.0;
        for (Index n = first; n < end; ++n) {
            const double dx = alpha * p[n];
            x[n] += dx;
            largest = std::max(largest, std::abs(dx));
        }
        partials[block] = largest;
    });
    double largest = 0.0;
    for (double b : partials)
        largest = std::max(largest, b);
    return largest;
}

// Where a group of an iteration's passes runs: on the whole team, on part
// of it, or on the calling thread alone. On a busy machine, where a team
// thread may be held back for a whole time slice, the waits of the passes
// (at every step of the schedule in the substitutions, at the end of each
// loop in the others) can cost more than the threads save; with other
// processes on some of the cores a smaller team that those cores leave free
// can be the fastest. So each solve times the group once in each way (in
// the iterations after its first, and again every kRetime iterations) and
// otherwise runs it the way whose better one of its last kKept timings is
// fastest: other processes only ever make a pass slower, so one pass that
// another process held back does not decide the way for long. Every way
// gives the same bits.
class Placement {
  public:
    Placement(ThreadTeam* team, bool shared) : team_(team)
    {
        if (!shared)
            return;
        // The whole team, three quarters and half of it (each at least two
        // threads, each once), and the calling thread alone.
        const int size = team->Size();
        for (const int threads : {size, (3 * size + 2) / 4, (size + 1) / 2})
            if (threads >= 2 && (ways_ == 0 || threads < threads_[ways_ - 1]))
                threads_[ways_++] = threads;
        threads_[ways_++] = 1;
    }

    // The team to run the group on (null: alone), limited to the way's
    // threads; then End() after it.
    ThreadTeam* Begin()
    {
        if (ways_ == 0)
            return team_;
        // The group's first run touches fresh vectors and wakes the
        // threads, so its time tells nothing of the ways: it runs on the
        // whole team untimed, and the timings start with the second run.
        if (count_++ == 0) {
            timed_ = false;
            way_ = 0;
            return team_;
        }
        const int phase = (count_ - 2) % kRetime;
        timed_ = phase < ways_;
        way_ = timed_ ? phase : Fastest();
        started_ = std::chrono::steady_clock::now();
        if (threads_[way_] == 1)
            return nullptr;
        team_->LimitThreads(threads_[way_]);
        return team_;
    }
    void End()
    {
        if (ways_ == 0)
            return;
        if (timed_)
            timings_[way_].Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
        team_->LimitThreads(team_->Size());
    }

  private:
    static constexpr int kRetime = 32;
    static constexpr int kKept = 3;
    static constexpr int kWays = 4;
    // The last kKept timings of one way.
    struct Timings {
        double seconds[kKept] = {};
        int count = 0;
        void Add(double s) { seconds[count++ % kKept] = s; }
        double Best() const
        {
            double best = seconds[0];
            for (int i = 1; i < std::min(count, kKept); ++i)
                best = std::min(best, seconds[i]);
            return best;
        }
    };
    // The way of the best timing; on equal times the one with more threads.
    int Fastest() const
    {
        int fastest = 0;
        for (int w = 1; w < ways_; ++w)
            if (timings_[w].Best() < timings_[fastest].Best())
                fastest = w;
        return fastest;
    }
    ThreadTeam* team_;
    int threads_[kWays] = {};
    int ways_ = 0; // 0: the group always runs on the team as it is
    int count_ = 0;
    int way_ = 0;
    bool timed_ = false;
    std::chrono::steady_clock::time_point started_;
    Timings timings_[kWays];
};

} // namespace

SolveOutcome SolveConjugateGradient(const SymmetricMatrix& a, const IncompleteCholeskyFactor& factor,
                                    const double* b, double* x, SolverWork& work, SolverState& state,
                                    const SolverLimits& limits, const SolverHooks& hooks)
{
    const Index rows = a.Pattern().RowCount();
    work.r.resize(rows);
    work.z.resize(rows);
    work.p.resize(rows);
    double* r = work.r.data();
    double* z = work.z.data();
    double* p = work.p.data();
    ThreadTeam* team = &work.team;
    // The team leaves the solve whole, whatever way a group took and also
    // when Esc ends the solve within a group.
    struct WholeTeamAtEnd {
        ThreadTeam& team;
        ~WholeTeamAtEnd() { team.LimitThreads(team.Size()); }
    } wholeAtEnd{work.team};
    const EscCheck& esc = hooks.esc;
    auto show = [&] {
        if (hooks.progress)
            hooks.progress(state);
    };
    // Where the present group of passes runs; the heat balance follows the
    // product and updates.
    ThreadTeam* on = team;
    // A balance that waited for the largest change (see below): the
    // divergences held are of an earlier iterate.
    bool due = false;
    auto balance = [&] {
        due = false;
        HeatBalanceResult result = ComputeHeatBalance(a, b, x, nullptr, hooks.balanceRule, esc, on);
        state.objectDivergence = result.objectDivergence;
        state.nodeDivergence = result.nodeDivergence;
        state.balanceCountdown = state.balanceInterval;
    };

    state.iterations = 0;
    state.balanceInterval = state.balanceCountdown = 10;
    state.objectDivergence = state.nodeDivergence = 200.0f;
    // r = b - A·x (with x = 0 exactly b).
    MultiplyMatrixVector(a, x, z, esc, team);
    AddScaledVector(rows, b, -1.0, z, r, esc, team);

    // The substitutions, and the product and updates of the iteration.
    const Index grid = factor.Pattern().GridRowCount();
    Placement substitutions(team, !OnOneThread(team, grid) && factor.Pattern().Schedule().LevelCount() > 1);
    Placement passes(team, !OnOneThread(team, rows));
    double rhoPrevious = 0.0, alpha = 0.0;
    while (state.iterations < limits.iterations) {
        if (state.largestChange < limits.largestChange && state.objectDivergence < limits.objectDivergence &&
            state.nodeDivergence < limits.nodeDivergence)
            break;
        const bool first = state.iterations == 0;
        ++state.iterations;
        show();

        on = substitutions.Begin();
        // From the second iteration on, z holds A·p of the last one, by
        // which r takes its step r -= alpha·A·p as the substitution reads it.
        if (first)
            ApplyPreconditionerForward(factor, r, z, esc, on);
        else
            ApplyPreconditionerForwardAfterStep(factor, alpha, r, z, esc, on);
        const double rho = ApplyPreconditionerBackwardWithDot(factor, r, z, work.partials, on);
        substitutions.End();
        PollEsc(esc);
        const double beta = first || rhoPrevious == 0.0 ? 0.0 : rho / rhoPrevious;
        rhoPrevious = rho;
        on = passes.Begin();
        const double pap = DirectionAndProduct(a, first, beta, p, z, work.partials, on);
        PollEsc(esc);
        // p·A·p is 0 only for p = 0 (nothing left to change): no step then.
        alpha = pap != 0.0 ? rho / pap : 0.0;
        const double largest = Update(rows, alpha, p, x, work.partials, on);
        passes.End();
        state.largestChange = static_cast<float>(largest);
        PollEsc(esc);

        // Close to convergence a balance is due after every iteration; but
        // the stop test can pass only when the largest change does, so the
        // balance waits (stays due) while the change is still too large.
        // The stop comes at the same iteration, on divergences of the same
        // iterate, as with a balance after every iteration.
        if (--state.balanceCountdown <= 0) {
            if (state.balanceInterval > 1 || state.largestChange < limits.largestChange)
                balance();
            else
                due = true;
        }
        if (state.balanceInterval > 1 && 10.0 * limits.largestChange > state.largestChange &&
            10.0 * limits.objectDivergence > state.objectDivergence &&
            10.0 * limits.nodeDivergence > state.nodeDivergence)
            state.balanceInterval = state.balanceCountdown = 1;
        if (largest < 1e-30) {
            balance();
            return SolveOutcome::Settled;
        }
    }
    // The read-outs left are those of the last iterate.
    if (due)
        balance();
    ++state.iterations;
    show();
    return SolveOutcome::Finished;
}

} // namespace kernels
