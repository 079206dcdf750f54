// The graphic output window in the running program on the example wall:
// the fixture of its window tests (a calculation, the window opened with a
// script), and Gelmar's row of the checks every program's graphic output
// passes.
#pragma once
#include "common/testing/OutputDialogChecks.h"
#include "common/testing/WindowScripts.h"
#include "common/ui/DlgRanges.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/graphics/GraphicOutputDlg.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>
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

// Gelmar's row of the checks every program's graphic output passes: its
// Image Size has no format, so Save Image proposes the next free PNG.
class GraphicOutputDialogsTest : public GraphicOutputTest {
  protected:
    common::testing::OutputDialogsProgram Program()
    {
        auto open = [this](const std::function<void(CGraphicOutputDlg&)>& script) { Open(script); };
        auto p = common::testing::ProgramWindow<CGraphicOutputDlg>(
            open, {ID_GRAPHIC_SAVE_IMAGE, ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_LINE_STYLES, 0}, {});
        Engine& e = TheEngine();
        p.folder = std::filesystem::path(e.model.dataFilePath).parent_path().string() + "/";
        p.writeParameterFile =
            common::testing::ParameterFileWriter(&WriteParameterFile, &e.parameters, kParameterFileName);
        p.parametersChanged = [&e] { return e.parametersChanged; };
        p.newModel = common::testing::NewModelDroppingChanges(
            [this] { return Doc()->IsModified() != FALSE; }, [this] { Main()->ExecuteCommand(ID_FILE_NEW); });
        p.gridLine = [&e] {
            return std::make_pair(static_cast<COLORREF>(e.view.display.grid.colour),
                                  e.view.display.grid.width);
        };
        p.heatFluxRange = ID_GRAPHIC_HEAT_FLUX_RANGE;
        p.heatFluxMinimum = common::IDC_RANGE_MIN;
        p.modified = [this] { return Doc()->IsModified() != FALSE; };
        return p;
    }
};

} // namespace gelmar::test
