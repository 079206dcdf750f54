// The graphic output window's tests in the running program on the wall
// example: the program started on it, a calculation of it with its steps
// saved, the window opened with a script run in it, and a command sent to it.
#pragma once
#include "common/testing/WindowScripts.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "resources/gelmar/GelmarIds.h"

#include <functional>

namespace gelmar::test {

class GraphicOutputTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        TheWindows().graphicOutput = GraphicOutputSettings{};
    }
    // Calculates the model, every step (or every frequency-th) saved.
    void Calculate(int duration, int step = 600, int frequency = 1) { CalculateSavingSteps(duration, step, frequency); }
    // Opens the window and runs the script in it.
    void Open(const std::function<void(CGraphicOutputDlg&)>& script)
    {
        bool ran = false;
        common::testing::PushWindowScript(script, IDCANCEL, &ran);
        Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT);
        EXPECT_TRUE(ran);
    }
    static void Command(CGraphicOutputDlg& dlg, UINT id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
};

} // namespace gelmar::test
