// The Esc watch of a long drawing: Esc pressed during it is latched and
// does not reach the window, the other keys and the mouse are held off,
// and afterwards the window gets its input again.
#include "common/ui/EscLatch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
