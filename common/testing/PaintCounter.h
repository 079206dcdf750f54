// Counts the paint and update requests of a window and its widgets while it
// is installed on the application as an event filter: the window tests of
// the calculation windows check with it that what a run writes at every
// step is painted with the events the run pumps, not at each step.
#pragma once
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace common::testing {

class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest)
            if (auto* w = qobject_cast<QWidget*>(watched); w && (w == m_window || m_window->isAncestorOf(w)))
                ++paints;
        return QObject::eventFilter(watched, e);
    }
    int paints = 0;

  private:
    QWidget* m_window;
};

} // namespace common::testing
