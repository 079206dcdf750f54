// The driver's progress lines.
#include "parven/calc/ProgressHost.h"

#include "common/kernels/ViewFactorZone.h"

#include <cstdio>

namespace parven {

void ProgressHost::Step(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Restarting the clock here keeps any counter line from following a step's own line within the
    // next second.
    m_last = std::chrono::steady_clock::now();
}

void ProgressHost::Progress(const std::string& line)
{
    // Lines within a second of the last printed one are dropped, so counters at 0.4 s and 0.9 s
    // stay silent and one at 1.1 s prints.
    if (std::chrono::steady_clock::now() - m_last < std::chrono::seconds(1))
        return;
    Step(line);
}

void ProgressHost::SetStatusText(std::string_view text)
{
    NullEngineHost::SetStatusText(text);
    // Empty or repeated status texts print nothing, while m_step keeps the label that later
    // counter lines start with.
    if (!text.empty() && text != m_step) {
        m_step = std::string(text);
        Step(m_step);
    }
}

void ProgressHost::ShowFillProgress(long long done, long long total)
{
    // A zero or negative total prints no counter line.
    if (total > 0)
        Progress(m_step + " " + std::to_string(done) + " / " + std::to_string(total));
}

void ProgressHost::ShowFillNodeCount(long long nodes)
{
    NullEngineHost::ShowFillNodeCount(nodes);
    Step(m_step + " " + std::to_string(nodes) + " nodes");
}

void ProgressHost::ShowViewFactorProgress(int item, long long value)
{
    // The pair total opens the view-factor step under its own label, and a done count of zero is
    // skipped.
    if (item == kernels::kProgressTotalPairs) {
        m_step = "Calc view factors...";
        Step(m_step + " " + std::to_string(value) + " view factors");
    } else if (item == kernels::kProgressPairsDone && value > 0) {
        Progress(m_step + " " + std::to_string(value) + " of the zone's pairs done");
    }
}

void ProgressHost::ShowNodeCount(long long nodes)
{
    m_step = "Calculation:";
    Step(m_step + " " + std::to_string(nodes) + " nodes");
}

void ProgressHost::ShowCycle(int cycle)
{
    Step("Cycle " + std::to_string(cycle));
}

void ProgressHost::ShowSolverProgress(const common::SolverReadouts& r)
{
    char line[200];
    // snprintf cuts a line longer than 200 bytes rather than writing past the buffer.
    std::snprintf(line, sizeof line,
                  "Iteration %d: largest temperature change %.3g °C, object divergence %.3g %%, node divergence %.3g %%",
                  r.steps, double(r.largestChange), double(r.objectDivergence), double(r.nodeDivergence));
    Progress(line);
}

} // namespace parven
