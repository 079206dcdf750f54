// The Esc watch of a long drawing: Esc pressed during it is latched and
// does not reach the window, the other keys and the mouse are held off,
// and afterwards the window gets its input again. The Esc check's pumps
// leave the run 50 ms after each pump, however long the pump took, and a
// run begun by a pumped event pumps at its first check.
#include "common/ui/EscLatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class CountingWidget : public QWidget {
  public:
    int keys = 0, presses = 0;

  protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void PostKey(QWidget& w, int key)
{
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

void PostClick(QWidget& w)
{
    const QPointF at(5, 5);
    QCoreApplication::postEvent(
        &w, new QMouseEvent(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier));
}

TEST(EscWatch, LatchesEscAndHoldsOffOtherInputForItsScopeOnly)
{
    common::EscLatch latch;
    CountingWidget widget;
    widget.resize(40, 40);
    widget.show();
    {
        common::EscWatch watch(latch);
        PostKey(widget, Qt::Key_A);
        PostClick(widget);
        EXPECT_FALSE(latch.PollEsc());
        EXPECT_EQ(widget.keys, 0);
        EXPECT_EQ(widget.presses, 0);
        PostKey(widget, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(latch.PollEsc());
        EXPECT_EQ(widget.keys, 0);
    }
    EXPECT_FALSE(latch.running);
    EXPECT_FALSE(latch.escLatched);
    PostKey(widget, Qt::Key_Escape);
    PostClick(widget);
    QCoreApplication::processEvents();
    EXPECT_FALSE(latch.escLatched);
    EXPECT_EQ(widget.keys, 1);
    EXPECT_EQ(widget.presses, 1);

    // Inside a run of a progress window the watch leaves the run as it was.
    latch.running = true;
    {
        common::EscWatch watch(latch);
    }
    EXPECT_TRUE(latch.running);
    EXPECT_FALSE(latch.holdInput);
    latch.running = false;
}

// A pump that takes long (a slow picture painted with the events) is
// followed by 50 ms of the run before the next pump, counted from its end,
// not from its start: otherwise the next check would pump again at once and
// the run would get nothing between two slow pictures.
TEST(EscLatch, TheNextPumpComesFiftyMillisecondsAfterTheLastOneEnded)
{
    using namespace std::chrono;
    common::EscLatch latch;
    latch.BeginRun();
    latch.running = true;
    CountingWidget widget;
    int handled = 0;
    const auto post = [&widget, &handled](milliseconds work) {
        QMetaObject::invokeMethod(
            &widget,
            [&handled, work] {
                std::this_thread::sleep_for(work);
                ++handled;
            },
            Qt::QueuedConnection);
    };
    post(milliseconds(80));
    EXPECT_FALSE(latch.PollEsc());
    const auto pumpEnded = steady_clock::now();
    ASSERT_EQ(handled, 1);
    post(milliseconds(0));
    latch.PollEsc();
    // Checked well inside the 50 ms (a machine that held this thread back
    // longer says nothing either way).
    if (steady_clock::now() - pumpEnded < milliseconds(40))
        EXPECT_EQ(handled, 1) << "pumped again at once";
    std::this_thread::sleep_for(milliseconds(55));
    PostKey(widget, Qt::Key_Escape);
    EXPECT_TRUE(latch.PollEsc());
    EXPECT_EQ(handled, 2);
    latch.running = false;
}

// A run begun by an event the Esc check pumped (a progress window opened
// from it) pumps at its own first check, as every run does: the end of the
// pump that began it does not count as its last pump.
TEST(EscLatch, ARunBegunByThePumpedEventsPumpsAtItsFirstCheck)
{
    common::EscLatch latch;
    latch.BeginRun();
    CountingWidget widget;
    int handled = 0;
    const auto post = [&](bool beginRun) {
        QMetaObject::invokeMethod(
            &widget,
            [&handled, &latch, beginRun] {
                if (beginRun)
                    latch.BeginRun();
                ++handled;
            },
            Qt::QueuedConnection);
    };
    post(true);
    latch.PollEsc();
    ASSERT_EQ(handled, 1);
    post(false);
    latch.PollEsc();
    EXPECT_EQ(handled, 2);
}

} // namespace
