// The calculation window of the steady programs on the progress window base:
// the stopping criteria of the model calculated, the cycle and the solver's
// read-outs of each step, the node and view-factor counts, the labels in the
// symbol font, and the engine's work run from the first paint while the
// window is registered where the program's engine host finds it. A program
// gives its control ids, caption and registration.
#pragma once
#include "common/core/EngineHost.h"
#include "common/ui/ProgressWindowBase.h"
#include "platform/ui/Gdi.h"

#include <functional>
#include <span>
#include <string>
#include <utility>

namespace common {

// The window's bar and fields; cycleChangeLimit and cycleChange 0 when the
// window has none.
struct CalcWindowIds {
    UINT bar = 0;
    UINT cyclesLimit = 0, iterationsLimit = 0, changeLimit = 0, objectDivergenceLimit = 0,
         nodeDivergenceLimit = 0;
    UINT cycleChangeLimit = 0;
    UINT cycle = 0, iteration = 0, change = 0, objectDivergence = 0, nodeDivergence = 0, cycleChange = 0;
    UINT nodeCount = 0, viewFactorCount = 0;
};

// The ids of a window whose items are numbered in the shared order
// (Items: resources/common/CalcWindowIds.h), with the read-outs the program numbers on its
// own: the change between cycles, its limit and the view-factor count (0 for
// one the window does not have).
template <class Items>
constexpr CalcWindowIds CalcWindowIdsOf(UINT cycleChangeLimit, UINT cycleChange, UINT viewFactorCount)
{
    return {.bar = Items::IDC_CALC_PROGRESS,
            .cyclesLimit = Items::IDC_CYCLES_LIMIT,
            .iterationsLimit = Items::IDC_ITER_LIMIT,
            .changeLimit = Items::IDC_DT_LIMIT,
            .objectDivergenceLimit = Items::IDC_OBJ_DIV_LIMIT,
            .nodeDivergenceLimit = Items::IDC_NODE_DIV_LIMIT,
            .cycleChangeLimit = cycleChangeLimit,
            .cycle = Items::IDC_CYCLE,
            .iteration = Items::IDC_ITER,
            .change = Items::IDC_DT,
            .objectDivergence = Items::IDC_OBJ_DIV,
            .nodeDivergence = Items::IDC_NODE_DIV,
            .cycleChange = cycleChange,
            .nodeCount = Items::IDC_NODE_COUNT,
            .viewFactorCount = viewFactorCount};
}

struct CalcWindowLimits {
    long long cycles = 0;
    long long iterations = 0;
    double change = 0, objectDivergence = 0, nodeDivergence = 0, cycleChange = 0;
};

class CCalcWindowBase : public CProgressWindowBase {
  public:
    // symbolTexts: the labels and values the run sets to the symbol font.
    CCalcWindowBase(UINT id, int range, EscLatch& latch, CProgressCtrl*& activeBar, const CalcWindowIds& ids,
                    std::span<const UINT> symbolTexts, std::function<void()> work);

    // Read-outs the engine writes during the run.
    void ShowNodeCount(long long nodes);
    void ShowViewFactorCount(long long pairs);
    // The cycle number; the iteration read-outs are emptied.
    void ShowCycle(int cycle);
    void ShowIteration(const SolverReadouts& readouts);

  protected:
    // The stopping criteria, and the caption "<caption> [<data file's
    // name><extension>]".
    void ShowLimits(const CalcWindowLimits& limits);
    void SetCaption(const std::string& caption, const std::string& dataFilePath, const char* extension);
    // Registers the window with the program's engine host (open) or takes it
    // away again.
    virtual void Register(bool open) = 0;
    // A read-out of the solver's step: "%g" unless the program shows it
    // otherwise.
    virtual std::string FormatReadOut(double value) const;
    void RunInWindow() override;

  private:
    CalcWindowIds m_ids;
    std::span<const UINT> m_symbolTexts;
    std::function<void()> m_work;
    CFont m_font;
};

// A program's calculation window: the slot calcProgress of the program's
// window registry holds it while the run goes on, and is cleared should the
// window go first; the registry's activeProgress holds its bar.
template <class Window> class CRegisteredCalcWindow : public CCalcWindowBase {
  public:
    template <class Windows>
    CRegisteredCalcWindow(Windows& windows, EscLatch& latch, UINT id, int range, const CalcWindowIds& ids,
                          std::span<const UINT> symbolTexts, std::function<void()> work)
        : CCalcWindowBase(id, range, latch, windows.activeProgress, ids, symbolTexts, std::move(work)),
          m_slot(windows.calcProgress)
    {
    }
    ~CRegisteredCalcWindow() override
    {
        if (m_slot == this)
            m_slot = nullptr;
    }

  protected:
    void Register(bool open) override { m_slot = open ? static_cast<Window*>(this) : nullptr; }

  private:
    Window*& m_slot;
};

} // namespace common
