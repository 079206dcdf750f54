// The base of the programs' modal progress windows: the run starts at the
// first paint, so that the window is on screen before the engine takes the
// thread; the bar (0..range, step 1) is handed to the engine's host for the
// run and the Esc latch is armed; Esc belongs to the engine while the run is
// under way; the window closes itself by a posted WM_CLOSE when the run ends.
// The read-outs (static texts still empty) keep room for the widest text a
// run writes. A program's window says what the run is.
#pragma once
#include "common/ui/EscLatch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <string_view>
#include <unordered_map>

namespace common {

class CProgressWindowBase : public CDialog {
  public:
    // activeBar is the host's slot of the bar the engine steps; it holds this
    // window's bar for the duration of the run.
    CProgressWindowBase(UINT id, UINT progressId, int range, EscLatch& latch, CProgressCtrl*& activeBar);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    void OnCancel() override;

    CProgressCtrl m_progress;
    bool Started() const { return m_started; }
    // A read-out of the window, repainted at once, or during the run with
    // the events the Esc check pumps.
    void SetReadOut(UINT id, std::string_view text);

  protected:
    // The run proper, between the set-up of the bar and the clean-up.
    virtual void RunInWindow() = 0;
    // "%d" numbers and "%g" floats.
    void SetNumber(UINT id, long long value);
    void SetFloat(UINT id, double value);

  private:
    CWnd* ReadOutItem(UINT id);
    EscLatch& m_latch;
    CProgressCtrl*& m_activeBar;
    UINT m_progressId;
    int m_range;
    bool m_started = false;
    bool m_running = false;
    // The read-outs written during the run, by id.
    std::unordered_map<UINT, CWnd*> m_readOuts;
};

} // namespace common
