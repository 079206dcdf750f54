// After Calc System has put its temperatures on the 3D view, an edit in any
// table whose edit takes the results away (a typed value, an inserted or a
// deleted row) puts the view back to the materials, on a real OpenGL
// context: the frame shows the lit colour of the brick's top, not the
// temperatures the model no longer has. The Graphic Report Definition
// chooses pictures of the results and keeps them on the view. Each table of
// the example wall, given one record of every list of boundary conditions,
// is worked as a user works it, with a run before every edit.
#include "AppFixture.h"
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/ViewMatrices.h"
#include "common/testing/GlColours.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/SceneModel.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <string>

namespace novelk::test {
namespace {

using common::testing::Click;
using common::testing::TypeInto;

// The example wall with a node BC in the inner brick, a border-face BC
// between the outer brick and the exterior, and a power in the insulation.
std::string WallWithBcLists()
{
    std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk");
    std::erase(text, '\r');
    return text + "nnbc=1\nnbcd=0 3 1 1\nnbty=0\nnbte=10\n"
                  "nbor=1\nbori=0\nbor1=2\nbor2=12\nbory=0\nbort=2\n"
                  "nmat=1\nmati=0\nmatc=3\nmaty=1\nmatp=100\n";
}

class EditAfterRunTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        const std::string path = ScratchFolder() + "/work/lists.nvk";
        WriteBytes(path, WallWithBcLists());
        ASSERT_TRUE(Start({path}));
        Main()->MoveWindow(0, 0, 1000, 800);
        common::testing::Activate(Main());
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
    common::CTableView& Open(UINT command)
    {
        Main()->ExecuteCommand(command);
        Settle();
        auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        auto* table = dynamic_cast<common::CTableView*>(main->MDIGetActive()->GetActiveView());
        EXPECT_NE(table, nullptr);
        return *table;
    }

    // How far the frame shown now, its list not built again, lies from the
    // lit colour of the brick at the middle of the inner brick's top (grid
    // lines 4 and 5 of x, whatever the edits make of the widths).
    int FromBrickColour()
    {
        Settle();
        const QImage frame = platform::GrabOpenGLFrame(view);
        ModelStore& m = TheEngine().model;
        const auto at = [&m](int axis, std::size_t line) {
            return static_cast<double>(kernels::LineCoordinate(m.axes[static_cast<std::size_t>(axis)], line));
        };
        const double top[3] = {(at(0, 4) + at(0, 5)) / 2, at(1, 1) / 2, at(2, 1)};
        const double up[3] = {0, 0, 1};
        view->ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        view->PictureMatrix().Project(top[0], top[1], top[2], px, py, depth);
        const kernels::GlMatrix look = kernels::CameraMatrix(*view, ModelViewAngles(m), ModelViewExtent(m), false);
        const COLORREF lit = common::testing::LitColour(m.colours[2].displayColour, look, up);
        return common::testing::ColourDifference(
            frame, {static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))}, lit);
    }

    void RunAndShowTemperatures()
    {
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        Settle();
        for (const auto& m : platform::TestHook::Get().Messages())
            ADD_FAILURE() << "the run said: " << m.text;
        ASSERT_TRUE(TheEngine().run.resultsLoaded);
        ASSERT_EQ(view->Kind(), ViewKind::Temperatures);
        ASSERT_GT(FromBrickColour(), 40) << "the run's temperatures are not on the view";
    }

    void ExpectMaterialsDrawn(const std::string& edit)
    {
        SCOPED_TRACE(edit);
        EXPECT_FALSE(TheEngine().run.resultsLoaded);
        EXPECT_EQ(view->Kind(), ViewKind::Materials);
        EXPECT_LE(FromBrickColour(), 2);
    }

    CGraphView* view = nullptr;
};

struct TableCase {
    const char* table;
    UINT open;
    // The edit typed (or clicked, with no text) after a run.
    int row, col;
    const char* typed;
    // The table inserts and deletes rows: its insert command, 0 for none.
    UINT insert;
};

TEST_F(EditAfterRunTest, EveryTableEditThatTakesTheResultsPutsTheViewBackToTheMaterials)
{
    const TableCase cases[] = {
        {"Node BCs", ID_NODE_BCS, 1, 5, "15", ID_INSERT_BEFORE},
        {"Borderface BCs", ID_BORDER_BCS, 1, 6, "4", ID_INSERT_AFTER},
        {"Material BCs", ID_MATERIAL_BCS, 1, 5, "200", ID_INSERT_AFTER},
        {"Areas", ID_AREAS, 2, 2, "3", 0},
        {"U Values", ID_U_VALUES, 1, 8, "0.3", 0},
        {"Colours", ID_COLOURS, 3, 6, "0.04", 0},
        {"Blocks", ID_BLOCKS, 1, 4, "2", 0},
        {"Grid", ID_GRID, 11, 1, "60", 0},
        {"Minimum Grid", ID_MIN_GRID, 6, 0, "60", 0},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.table);
        common::CTableView& table = Open(c.open);
        RunAndShowTemperatures();
        TypeInto(table, c.row, c.col, c.typed);
        ExpectMaterialsDrawn(std::string("typed ") + c.typed);
        if (!c.insert)
            continue;
        RunAndShowTemperatures();
        table.SetGridFocus(1, 1);
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
        ExpectMaterialsDrawn("deleted");
        RunAndShowTemperatures();
        ASSERT_TRUE(Main()->ExecuteCommand(c.insert));
        ExpectMaterialsDrawn("inserted");
        // The wall as it was for the next table.
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    }

    // A picture chosen for the report changes no result.
    common::CTableView& pictures = Open(ID_REPORT_DEFINITION);
    RunAndShowTemperatures();
    Click(pictures, 1, 1);
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
    EXPECT_EQ(view->Kind(), ViewKind::Temperatures);
    EXPECT_GT(FromBrickColour(), 40);
}

// The Title and Calc Parameters dialogs take the results with them on OK as a
// table edit does, and so does Init Areas and U Values.
TEST_F(EditAfterRunTest, EveryDialogEditThatTakesTheResultsPutsTheViewBackToTheMaterials)
{
    struct DialogCase {
        const char* dialog;
        UINT command;
        UINT field;
        const char* value;
    };
    const DialogCase cases[] = {
        {"Title", ID_TITLE, 1018, "Another wall"},
        {"Calc Parameters", ID_CALC_PARAMETERS, IDC_ITERATIONS, "777"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        RunAndShowTemperatures();
        platform::TestHook::Get().PushDialogScript([&c](CDialog& d) {
            d.SetDlgItemText(c.field, c.value);
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        ExpectMaterialsDrawn(std::string("OK in ") + c.dialog);
    }
    RunAndShowTemperatures();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INIT_AREAS_U));
    ExpectMaterialsDrawn("Init Areas and U Values");
}

} // namespace
} // namespace novelk::test
