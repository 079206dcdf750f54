// What every program's engine host does alike while a run takes the
// user-interface thread: engine message boxes become the framework's, and
// the Esc check pumps pending events (at most every 50 ms) and answers
// whether Esc was pressed since the run began. An application event filter
// latches the key while a run is under way (and keeps it from the progress
// window, which would close).
#pragma once
#include "common/core/EngineHost.h"

#include <optional>
#include <string_view>

class QObject;

namespace common {

// The framework's message box with the buttons of the style; the button chosen.
MessageAnswer ShowHostMessage(std::string_view text, MessageStyle style);

class EscLatch {
  public:
    EscLatch();
    ~EscLatch();
    EscLatch(const EscLatch&) = delete;
    EscLatch& operator=(const EscLatch&) = delete;

    // A run begins: forget earlier Esc presses and pump at the next check.
    void BeginRun();
    // Pumps pending events when 50 ms have passed since the last pump
    // ended; true when Esc was latched.
    bool PollEsc();

    // Latched by the event filter while running is set.
    bool escLatched = false;
    bool running = false;
    // While set with running, the filter also holds off every other input
    // of mouse and keyboard, so that the pumped events cannot start an edit
    // in the middle of the work.
    bool holdInput = false;

  private:
    QObject* m_filter = nullptr;
    long long m_lastPumpMs = -1;
};

// A piece of work outside the progress windows (a long drawing) for the
// scope's life: Esc presses from its start are latched, other input is held
// off; the latch's earlier state comes back at the end.
class EscWatch {
  public:
    explicit EscWatch(EscLatch& latch);
    ~EscWatch();
    EscWatch(const EscWatch&) = delete;
    EscWatch& operator=(const EscWatch&) = delete;

  private:
    EscLatch& m_latch;
    bool m_running, m_holdInput, m_latched;
};

// An EscWatch on the latch when there is one; without, nothing changes.
class OptionalEscWatch {
  public:
    explicit OptionalEscWatch(EscLatch* latch)
    {
        if (latch)
            m_watch.emplace(*latch);
    }

  private:
    std::optional<EscWatch> m_watch;
};

} // namespace common
