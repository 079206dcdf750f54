// The graphic output window's walk through the saved time steps of a
// calculated wall: First, Next, Previous and Go To, and Play ended by Esc
// (the series it exports: GraphicOutputAnimationTest.cpp).
#include "GraphicOutputFixture.h"
#include "gelmar/graphics/GraphicOutputDlg.h"

#include "common/core/ErrorCode.h"
#include "common/testing/OutputDialogChecks.h"
#include "common/testing/OutputWindowChecks.h"
#include "common/testing/TestFiles.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgImageSize.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgTempProfileLine.h"
#include "common/ui/DlgZoomNumbers2D.h"
#include "common/ui/SetAsDefaultDialog.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/GraphView.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/TextOutputDlg.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;

TEST_F(GraphicOutputTest, TheTimeStepsWalkTheSavedResults)
{
    // End 2000 with an interval of 600: saved results at 0, 600, 1200, 1800.
    Calculate(2000);
    struct Case {
        int from;
        UINT id;
        int to;
    } cases[] = {
        {0, ID_GRAPHIC_NEXT_STEP, 600},     {1200, ID_GRAPHIC_NEXT_STEP, 1800},
        {1800, ID_GRAPHIC_NEXT_STEP, 0},    {0, ID_GRAPHIC_PREVIOUS_STEP, 1800},
        {600, ID_GRAPHIC_PREVIOUS_STEP, 0}, {1200, ID_GRAPHIC_FIRST_STEP, 0},
    };
    Open([&](CGraphicOutputDlg& dlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.id));
            TheEngine().run.calcTime = c.from;
            Command(dlg, c.id);
            EXPECT_EQ(TheEngine().run.calcTime, c.to);
            EXPECT_TRUE(TheEngine().run.solutionValid);
        }
        // No saved results to walk: Next and Previous stay.
        TheEngine().model.saveFrequency = 0;
        TheEngine().run.calcTime = 600;
        Command(dlg, ID_GRAPHIC_NEXT_STEP);
        Command(dlg, ID_GRAPHIC_PREVIOUS_STEP);
        Command(dlg, ID_GRAPHIC_PLAY);
        EXPECT_EQ(TheEngine().run.calcTime, 600);
        TheEngine().model.saveFrequency = 1;
        TheEngine().model.timeStep = 0;
        Command(dlg, ID_GRAPHIC_PREVIOUS_STEP);
        EXPECT_EQ(TheEngine().run.calcTime, 600);
        TheEngine().model.timeStep = 600;
    });
}

// Saved results at 0, 20 and 40 min of a wall warmed from inside: Go To a
// time between two of them shows the results of the one at or before it,
// and that step's time; a time past the last saved step shows the last.
TEST_F(GraphicOutputTest, GoToATimeBetweenSavedStepsShowsTheStepAtOrBeforeIt)
{
    ASSERT_NE(m_app->OpenDocumentFile(CopyRampedWall("ramp.glm").c_str()), nullptr);
    Calculate(2400, 600, 2);
    Open([&](CGraphicOutputDlg& dlg) {
        const auto goTo = [&](const char* time) {
            platform::TestHook::Get().PushDialogScript([time](CDialog& d) {
                d.SetDlgItemText(IDC_GO_TO_TIME, time);
                d.ClickButton(IDOK);
            });
            Command(dlg, ID_GRAPHIC_GO_TO);
            EXPECT_TRUE(TheEngine().run.solutionValid) << time;
            return TheEngine().run.work.solution;
        };
        const std::vector<double> at20 = goTo("0000:00:20:00");
        const std::vector<double> at40 = goTo("0000:00:40:00");
        ASSERT_NE(at20, at40);
        struct Case {
            const char* typed;
            int shown;
            const std::vector<double>& results;
        } cases[] = {{"0000:00:30:00", 1200, at20}, {"0000:00:39:59", 1200, at20}, {"0000:00:40:00", 2400, at40},
                     {"0001:00:00:00", 2400, at40}, {"0000:00:19:59", 0, at20}};
        for (const Case& c : cases) {
            const std::vector<double> shown = goTo(c.typed);
            EXPECT_EQ(TheEngine().run.calcTime, c.shown) << c.typed;
            if (c.shown != 0)
                EXPECT_EQ(shown, c.results) << c.typed;
        }
    });
}

TEST_F(GraphicOutputTest, EscDuringPlayStopsAfterTheFrameAndLeavesTheWindowOpen)
{
    Calculate(1800);
    Open([&](CGraphicOutputDlg& dlg) {
        const int before = dlg.PicturesDrawn();
        // Esc arrives while Play draws, once two pictures are drawn (the host
        // pumps events while it polls), however fast the machine draws.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (dlg.PicturesDrawn() - before < 2)
                return;
            poll.stop();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dlg.GetWidget(), &press);
        });
        poll.start();
        Command(dlg, ID_GRAPHIC_PLAY);
        poll.stop();
        EXPECT_FALSE(dlg.Looping());
        EXPECT_GT(dlg.PicturesDrawn() - before, 1);
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_EQ(TheEngine().run.calcTime % 600, 0);
        // The Esc that ended Play is spent: the next picture is drawn whole.
        Command(dlg, ID_GRAPHIC_NEXT_STEP);
        EXPECT_FALSE(dlg.StopFlag());
        // Esc with nothing drawn clears the stop flag and keeps the window.
        dlg.OnCancel();
        EXPECT_FALSE(dlg.StopFlag());
        EXPECT_FALSE(dlg.IsEnded());
    });
}

} // namespace
} // namespace gelmar::test
