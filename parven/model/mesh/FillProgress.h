// The progress of a fill step's long loops: the Esc check every so many
// items, stepping the Calc Fill window's bar only when the mesh is large
// enough to show progress (200 surface triangles or more), and the window's
// counter every 10000 items.
#pragma once
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/Errors.h"

#include <cstddef>

namespace parven {

// Surface triangles from which a fill step steps the progress bar.
constexpr std::size_t kProgressTriangles = 200;

class FillProgress {
  public:
    FillProgress(EngineHost& host, bool stepBar) : m_host(host), m_stepBar(stepBar) {}

    // At item n of total: the Esc check every escEvery items (EscAbort when
    // Esc was pressed) and the counter n + 1 of total every 10000.
    void At(std::size_t n, std::size_t total, std::size_t escEvery)
    {
        if (n % escEvery == 0) {
            if (m_host.EscPressed())
                throw EscAbort{};
            if (m_stepBar)
                m_host.StepProgress();
        }
        if (n % 10000 == 0)
            m_host.ShowFillProgress(static_cast<long long>(n + 1), static_cast<long long>(total));
    }
    // Clears the counter.
    void Done() { m_host.ShowFillProgress(0, 0); }

  private:
    EngineHost& m_host;
    bool m_stepBar;
};

} // namespace parven
