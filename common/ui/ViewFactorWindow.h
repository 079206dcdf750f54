// The view-factor window of the programs that compute view factors in a
// window of their own ("Calc View Factors"): the zone and total read-outs
// 1149 to 1155 that the engine writes through the program's host, its bar,
// and the engine's work run from the first paint while the window is
// registered in the slot where the host finds it. A program gives its
// dialog, bar and label ids and its slot.
#pragma once
#include "common/ui/ProgressWindowBase.h"

#include <functional>
#include <span>

namespace common {

class CViewFactorWindow : public CProgressWindowBase {
  public:
    // registered: the host's slot of the running window; labels: the
    // window's texts shown at once when the run starts.
    CViewFactorWindow(UINT id, UINT progressId, EscLatch& latch, CProgressCtrl*& activeBar,
                      CViewFactorWindow*& registered, std::span<const UINT> labels, std::function<void()> work);
    ~CViewFactorWindow() override;

    // A read-out of the run (one of the kernels' progress items) as a
    // decimal number.
    void ShowProgress(int item, long long value);

  protected:
    void RunInWindow() override;

  private:
    CViewFactorWindow*& m_registered;
    std::span<const UINT> m_labels;
    std::function<void()> m_work;
};

} // namespace common
