// The Esc latch and the message boxes of the engine hosts (see EscLatch.h).
#include "common/ui/EscLatch.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <chrono>
#include <string>

namespace common {

MessageAnswer ShowHostMessage(std::string_view text, MessageStyle style)
{
    const UINT type = style == MessageStyle::YesNo         ? MB_YESNO
                      : style == MessageStyle::YesNoCancel ? MB_YESNOCANCEL
                      : style == MessageStyle::OkCancel    ? MB_OKCANCEL
                                                           : MB_OK;
    switch (AfxMessageBox(std::string(text), type)) {
    case IDYES:
        return MessageAnswer::Yes;
    case IDNO:
        return MessageAnswer::No;
    case IDCANCEL:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

namespace {

// Milliseconds on a steady clock.
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

class EscFilter : public QObject {
  public:
    explicit EscFilter(EscLatch* latch) : m_latch(latch) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_latch->running && e->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            m_latch->escLatched = true;
            return true;
        }
        if (m_latch->running && m_latch->holdInput && IsUserInput(e->type()))
            return true;
        return QObject::eventFilter(watched, e);
    }

  private:
    EscLatch* m_latch;
};

} // namespace

EscLatch::EscLatch() = default;

EscLatch::~EscLatch()
{
    delete m_filter;
}

void EscLatch::BeginRun()
{
    if (!m_filter && QCoreApplication::instance()) {
        m_filter = new EscFilter(this);
        QCoreApplication::instance()->installEventFilter(m_filter);
    }
    escLatched = false;
    m_lastPumpMs = -1;
}

EscWatch::EscWatch(EscLatch& latch)
    : m_latch(latch), m_running(latch.running), m_holdInput(latch.holdInput), m_latched(latch.escLatched)
{
    latch.BeginRun();
    latch.running = true;
    latch.holdInput = true;
}

EscWatch::~EscWatch()
{
    m_latch.running = m_running;
    m_latch.holdInput = m_holdInput;
    m_latch.escLatched = m_latched;
}

// The 50 ms are counted from the end of the last pump: a pump that paints a
// slow picture (the 3D view on a display without a graphics card takes tens
// of milliseconds) still leaves the run its 50 ms, and Esc is answered
// within 50 ms and that paint.
bool EscLatch::PollEsc()
{
    const long long now = NowMs();
    if (m_lastPumpMs < 0 || now - m_lastPumpMs >= 50) {
        m_lastPumpMs = now;
        QCoreApplication::processEvents();
        // A run begun by the events pumped pumps at its next check.
        if (m_lastPumpMs >= 0)
            m_lastPumpMs = NowMs();
    }
    return escLatched;
}

} // namespace common
