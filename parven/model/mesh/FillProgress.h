// The progress of a fill step's long loops: the Esc check every so many
// items, stepping the Calc Fill window's bar only when the mesh is large
// enough to show progress (200 surface triangles or more), and the window's
// counter every 10000 items. A step of several passes may count them as one
// sequence, so that its counter never runs backwards from one pass to the
// next.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cstddef>

namespace parven {

// Surface triangles from which a fill step steps the progress bar.
constexpr std::size_t kProgressTriangles = 200;

class FillProgress {
  public:
    FillProgress(EngineHost& host, bool stepBar) : m_host(host), m_stepBar(stepBar) {}
    // The passes count as one sequence over about stepItems items in all.
    FillProgress(EngineHost& host, bool stepBar, std::size_t stepItems)
        : m_host(host), m_stepBar(stepBar), m_sequence(true), m_stepItems(stepItems)
    {
    }

    // At item n of the pass's total: the Esc check every escEvery items
    // (EscAbort when Esc was pressed) and the counter every 10000, n + 1 of
    // total, or in a sequence the items of the passes before added to both
    // (the total at least stepItems).
    void At(std::size_t n, std::size_t total, std::size_t escEvery)
    {
        if (n % escEvery == 0) {
            if (m_host.EscPressed())
                throw EscAbort{};
            if (m_stepBar)
                m_host.StepProgress();
        }
        m_passItems = total;
        if (n % 10000 == 0)
            m_host.ShowFillProgress(static_cast<long long>(m_before + n + 1),
                                    static_cast<long long>(std::max(m_stepItems, m_before + total)));
    }
    // The end of a pass: clears the counter, or in a sequence lets the next
    // pass count on from this one's items.
    void Done()
    {
        if (!m_sequence) {
            m_host.ShowFillProgress(0, 0);
            return;
        }
        m_before += m_passItems;
        m_passItems = 0;
    }

  private:
    EngineHost& m_host;
    bool m_stepBar;
    bool m_sequence = false;
    std::size_t m_stepItems = 0;
    std::size_t m_before = 0;    // items of the finished passes of a sequence
    std::size_t m_passItems = 0; // the running pass's total
};

} // namespace parven
