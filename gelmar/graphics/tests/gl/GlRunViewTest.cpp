// The 3D view during a transient run of many short steps, on a real OpenGL
// context: it shows the temperatures of the steps the run finishes, but its
// display list is built only when it is painted, from the last finished
// step: never while it is minimised (once when it is restored), and while
// it is shown as often as the run's pumped events paint it, not at every
// step. A command's rebuild after the run draws the field the model then
// holds.
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/tests/CalcModel.h"
#include "platform/ui/OpenGL.h"
#include "resources/gelmar/GelmarIds.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <chrono>

namespace gelmar::test {
namespace {

class GlRunViewTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        Main()->MoveWindow(0, 0, 1000, 800);
        Settle();
        view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
    }

    static void Settle()
    {
        for (int n = 0; n < 8; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // The example wall in steps of a minute, its outside air warming from 0
    // to 20 °C over the whole run, so that every step has a field of its
    // own; a step file every saveFrequency steps.
    static void RampedRun(int steps, int saveFrequency = 1000)
    {
        ModelStore& m = TheEngine().model;
        m.timeStep = 60;
        m.calcDuration = steps * 60;
        m.saveFrequency = saveFrequency;
        m.colours[3].temperatureFunc = FunctionName("T01");
        AppendFunction(m, "T01", 2, {0.0f, 20.0f, 0.0f, static_cast<float>(steps)});
    }

    // Calc System from the menu, its events handled; the milliseconds it took.
    double CalcSystem()
    {
        const auto t0 = std::chrono::steady_clock::now();
        Main()->ExecuteCommand(ID_CALC_SYSTEM);
        Settle();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }

    // The step file of the run's step at the given minute read back into
    // the run's arrays, as the output windows read a step.
    static void ReadStepBack(int minute)
    {
        Engine& e = TheEngine();
        e.run.calcTime = minute * 60;
        ASSERT_TRUE(LoadStepResults(e.model, e.run)) << "no step file of minute " << minute;
    }

    // The frame shown, and the frame of a list built at once from the
    // run's arrays as they stand (after a run, the last step's field).
    void ExpectTheLastStepShown()
    {
        const QImage shown = platform::GrabOpenGLFrame(view);
        view->BuildDisplayList();
        view->Invalidate(FALSE);
        Settle();
        EXPECT_EQ(shown, platform::GrabOpenGLFrame(view));
    }

    void ShowTheView(bool shown)
    {
        view->GetParentFrame()->ShowWindow(shown ? SW_RESTORE : SW_SHOWMINIMIZED);
        Settle();
        ASSERT_EQ(view->GetWidget()->isVisible(), shown);
    }

    CGraphView* view = nullptr;
};

TEST_F(GlRunViewTest, AMinimisedViewBuildsNoListDuringARunAndShowsTheLastStepWhenRestored)
{
    constexpr int kSteps = 300;
    RampedRun(kSteps);
    ShowTheView(false);
    const long long before = view->m_listBuilds;
    CalcSystem();
    ASSERT_EQ(TheEngine().run.calcTime, kSteps * 60) << "the run did not end";
    EXPECT_EQ(view->m_viewKind, ViewKind::Temperatures);
    EXPECT_EQ(view->m_listBuilds, before);

    ShowTheView(true);
    EXPECT_EQ(view->m_listBuilds, before + 1);
    ExpectTheLastStepShown();
}

TEST_F(GlRunViewTest, AShownViewIsRebuiltAsTimePassesNotAtEveryStep)
{
    constexpr int kSteps = 3000;
    RampedRun(kSteps);
    const long long before = view->m_listBuilds;
    const double ms = CalcSystem();
    ASSERT_EQ(TheEngine().run.calcTime, kSteps * 60) << "the run did not end";
    EXPECT_EQ(view->m_viewKind, ViewKind::Temperatures);
    const long long builds = view->m_listBuilds - before;
    // At least the last step's; at most one a pump of the run (every 50 ms),
    // the last step's and one of the events handled after the run.
    EXPECT_GE(builds, ms > 2000 ? 2 : 1) << "in " << ms << " ms";
    EXPECT_LE(builds, ms / 50 + 3) << "in " << ms << " ms";
    ExpectTheLastStepShown();
}

// The output windows read an earlier step back into the run's arrays and
// rebuild the view: with the view minimised since the run, the step it shows
// when restored is the one read back, not the run's last.
TEST_F(GlRunViewTest, ACommandsRebuildAfterARunDrawsTheStepReadBack)
{
    RampedRun(300, 100);
    ShowTheView(false);
    CalcSystem();
    ASSERT_EQ(TheEngine().run.calcTime, 300 * 60) << "the run did not end";
    ReadStepBack(100);
    view->BuildDisplayList();
    view->Invalidate(FALSE);
    ShowTheView(true);
    const QImage earlier = platform::GrabOpenGLFrame(view);
    ExpectTheLastStepShown();
    // The two steps differ on the screen.
    ReadStepBack(300);
    view->BuildDisplayList();
    view->Invalidate(FALSE);
    Settle();
    EXPECT_NE(platform::GrabOpenGLFrame(view), earlier);
}

} // namespace
} // namespace gelmar::test
