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

// The window's fields; cycleChangeLimit and cycleChange 0 when the window
// has none.
struct CalcWindowIds {
    UINT cyclesLimit = 0, iterationsLimit = 0, changeLimit = 0, objectDivergenceLimit = 0,
         nodeDivergenceLimit = 0;
    UINT cycleChangeLimit = 0;
    UINT cycle = 0, iteration = 0, change = 0, objectDivergence = 0, nodeDivergence = 0, cycleChange = 0;
    UINT nodeCount = 0, viewFactorCount = 0;
};

struct CalcWindowLimits {
    long long cycles = 0;
    long long iterations = 0;
    double change = 0, objectDivergence = 0, nodeDivergence = 0, cycleChange = 0;
};

class CCalcWindowBase : public CProgressWindowBase {
  public:
    // symbolTexts: the labels and values the run sets to the symbol font.
    CCalcWindowBase(UINT id, UINT progressId, int range, EscLatch& latch, CProgressCtrl*& activeBar,
                    const CalcWindowIds& ids, std::span<const UINT> symbolTexts, std::function<void()> work);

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

// A program's calculation window: its registry's slot holds it while the run
// goes on, and is cleared should the window go first.
template <class Window> class CRegisteredCalcWindow : public CCalcWindowBase {
  public:
    template <class... BaseArgs>
    explicit CRegisteredCalcWindow(Window*& slot, BaseArgs&&... args)
        : CCalcWindowBase(std::forward<BaseArgs>(args)...), m_slot(slot)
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
