// The host of parven-calc: the null host (messages on standard error) that
// also says on standard error how far the run has come, since a small mesh
// size or a fine grid can make one run for minutes: each step as it starts
// ("Triangulate blocks...", "Triangle intersections...", "Fill grid...",
// "Fit grid...", the view factors, the calculation with its node count and
// each cycle), and, while a step runs longer than a second, its counter or
// the solver's read-outs once a second.
#pragma once
#include "parven/model/store/EngineHost.h"

#include <chrono>
#include <string>

namespace parven {

class ProgressHost : public NullEngineHost {
  public:
    ProgressHost() : NullEngineHost(true) {}

    void SetStatusText(std::string_view text) override;
    void ShowFillProgress(long long done, long long total) override;
    void ShowFillNodeCount(long long nodes) override;
    void ShowViewFactorProgress(int item, long long value) override;
    void ShowNodeCount(long long nodes) override;
    void ShowCycle(int cycle) override;
    void ShowSolverProgress(const common::SolverReadouts& readouts) override;

  private:
    // A line on standard error that starts a step (and its second of quiet).
    void Step(const std::string& line);
    // A line of the running step, when a second has passed since the last.
    void Progress(const std::string& line);

    std::string m_step;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

} // namespace parven
