// After a run has put its temperatures on the 3D view, an edit in any table
// of what a run reads (a typed value, an inserted or a deleted row) takes the
// run's results away and the view draws the materials again, on a real
// OpenGL context: the frame shows the lit colour of the wall's face, not the
// freed temperatures. Each table of the example wall, given one record of
// every list, is worked as a user works it, with a run before every edit.
#include "gelmar/app/GraphViews.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/app/tests/AppFixture.h"
#include "gelmar/app/tests/TableSupport.h"
#include "gelmar/graphics/OpenWindows.h"
#include "gelmar/graphics/core/ViewModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/OpenGL.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace gelmar::test {
namespace {

// The wall's outside face, on grid line 5 of x whatever the edits make of
// the widths: the normal of the face, and its centre in y and z.
constexpr int kFaceLine = 5;
constexpr double kFaceNormal[3] = {1, 0, 0};
constexpr double kFaceCentre = 0.5;

// The example wall with one record of every list a run reads: its inside
// air a cavity that a flow of warm air (a colour of no block) feeds, whose
// temperature function a control switches by an output node in the wall.
std::string WallWithLists()
{
    std::string text = ReadFile((std::filesystem::path(SUITE_EXAMPLES_DIR) / "wall.glm").string());
    std::erase(text, '\r');
    const std::string inside = "type=1\nname=Inside";
    const std::size_t at = text.find(inside);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, inside.size(), "type=2\nname=Inside\nhcon=7.7");
    return text +
           "colr=4\ncrgb=0 200 0\ntype=1\nname=Warm air\ntemp=40\nhglo=25\ntmpf=T02\n"
           "funt=1 1\nfunr=T01\nfunp=18 0 0 0 0 0\n"
           "funt=2 1\nfunr=T02\nfunp=40 0 0 0 0 0\n"
           "funt=3 1\nfunr=T03\nfunp=30 0 0 0 0 0\n"
           "nnbc=1\nnbcd=0 3 1 1\nnbty=0\nnbte=10\n"
           "nbor=1\nbori=0\nbor1=1\nbor2=3\nbory=0\nbort=2\n"
           "nmat=1\nmati=0\nmatc=1\nmaty=1\nmatp=100\n"
           "vent=4 2\nveco=0.01\n"
           "nond=1\nonod=0 3 1 1\n"
           "nctr=1\nctrl=0\ncsen=1\nctgf=T01\ncsrf=T02\ncdsf=T03\n"
           "nobl=1\noblk=0 1 5 0 1 0 1\n"
           "nrpt=1\nrept=0 0 1 0 8 2\n"
           "nsob=1\nsobs=0 -180 180 0 5\n";
}

class GlEditAfterRunTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        const std::string path = ScratchFolder() + "/work/lists.glm";
        WriteFile(path, WallWithLists());
        ASSERT_TRUE(Start({path}));
        Main()->MoveWindow(0, 0, 1000, 800);
        Activate(Main());
        Settle();
        view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->m_hRC, nullptr) << "no OpenGL context";
        // The Grid table the program opens tints its interval's faces; the
        // list tables outline with lines only.
        view->m_overlayKind = 0;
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

    // The frame as the view shows it now, without building its list again.
    QImage Shown()
    {
        Settle();
        return platform::GrabOpenGLFrame(view);
    }

    // The fixed-function lighting of a face of colour c with the model
    // normal n: ambient 0.2 + 0.6, diffuse 0.3 times the cosine to the
    // light's direction (-1, 2, 2) in eye coordinates.
    COLORREF Lit(COLORREF c, const double n[3])
    {
        ModelStore& model = TheEngine().model;
        const kernels::GlMatrix m = CameraMatrix(*view, ModelViewAngles(model), ModelViewExtent(model), false);
        double eye[3];
        for (int r = 0; r < 3; ++r)
            eye[r] = m.m[r] * n[0] + m.m[4 + r] * n[1] + m.m[8 + r] * n[2];
        const double length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
        const double cosine = (-eye[0] + 2 * eye[1] + 2 * eye[2]) / (3 * length);
        const double f = 0.2 + 0.6 + 0.3 * std::max(0.0, cosine);
        auto channel = [f](int v) { return static_cast<int>(std::lround(std::min(255.0, v * f))); };
        return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
    }

    // How far the pixel of the face's centre lies from the lit wall colour.
    int FromWallColour(const QImage& frame)
    {
        view->ComputeViewMatrixInverse(0);
        double px = 0, py = 0, depth = 0;
        view->PictureMatrix().Project(GridLineCoordinate(TheEngine().model, 0, kFaceLine), kFaceCentre,
                                      kFaceCentre, px, py, depth);
        const QColor q = frame.pixelColor(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
        const COLORREF c = Lit(TheEngine().model.colours[1].displayColour, kFaceNormal);
        return std::max({std::abs(q.red() - GetRValue(c)), std::abs(q.green() - GetGValue(c)),
                         std::abs(q.blue() - GetBValue(c))});
    }

    // Calc System, its temperatures on the view.
    void RunAndShowTemperatures()
    {
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        Settle();
        // The cavity's question comes before every run.
        for (const auto& m : platform::TestHook::Get().Messages())
            if (m.text != "Recalculate view factors ?")
                ADD_FAILURE() << "the run said: " << m.text;
        ASSERT_EQ(view->m_viewKind, ViewKind::Temperatures);
        ASSERT_TRUE(TheEngine().run.solutionValid);
        ASSERT_GT(FromWallColour(Shown()), 40) << "the run's temperatures are not on the view";
    }

    void ExpectResultsGoneAndMaterialsDrawn(const std::string& edit)
    {
        SCOPED_TRACE(edit);
        const QImage frame = Shown();
        EXPECT_TRUE(TheEngine().run.work.solution.empty());
        EXPECT_FALSE(TheEngine().run.solutionValid);
        EXPECT_EQ(view->m_viewKind, ViewKind::Materials);
        EXPECT_LE(FromWallColour(frame), 2);
    }

    CGraphView* view = nullptr;
};

struct TableCase {
    const char* table;
    UINT open;
    // The edit typed after a run.
    int row, col;
    const char* typed;
    // The table inserts and deletes rows: its insert command, 0 for none.
    UINT insert;
};

TEST_F(GlEditAfterRunTest, EveryTableEditOfWhatARunReadsPutsTheViewBackToTheMaterials)
{
    // In this order, so that no record deleted leaves a reference to it.
    const TableCase cases[] = {
        {"Controls", ID_CONTROLS, 1, 3, "0.5", ID_INSERT_BEFORE},
        {"Ventilation Flows", ID_VENTILATION_FLOWS, 1, 5, "0.02", ID_INSERT_AFTER},
        {"Node BCs", ID_NODE_BCS, 1, 5, "15", ID_INSERT_BEFORE},
        {"Borderface BCs", ID_BORDER_BCS, 1, 6, "4", ID_INSERT_AFTER},
        {"Material BCs", ID_MATERIAL_BCS, 1, 5, "200", ID_INSERT_AFTER},
        {"Sun Obstacles", ID_SUN_OBSTACLES, 1, 1, "10", ID_INSERT_BEFORE},
        {"Output Nodes", ID_OUTPUT_NODES, 1, 1, "2", ID_INSERT_BEFORE},
        {"Output Blocks", ID_OUTPUT_BLOCKS, 1, 2, "3", ID_INSERT_BEFORE},
        {"Report Definition", ID_REPORT_DEFINITION, 1, 4, "9", ID_INSERT_BEFORE},
        {"Functions", ID_FUNCTIONS, 1, 4, "19", ID_INSERT_BEFORE},
        {"Colours", ID_COLOURS, 1, 6, "0.7", 0},
        {"Blocks", ID_BLOCKS, 1, 4, "2", 0},
        {"Grid", ID_GRID, 2, 1, "0.06", 0},
        {"Minimum Grid", ID_MIN_GRID, 1, 0, "0.08", 0},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.table);
        common::CTableView& table = Open(c.open);
        RunAndShowTemperatures();
        TypeInto(table, c.row, c.col, c.typed);
        ExpectResultsGoneAndMaterialsDrawn(std::string("typed ") + c.typed);
        if (!c.insert)
            continue;
        RunAndShowTemperatures();
        table.SetGridFocus(1, 1);
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
        ExpectResultsGoneAndMaterialsDrawn("deleted");
        RunAndShowTemperatures();
        ASSERT_TRUE(Main()->ExecuteCommand(c.insert));
        ExpectResultsGoneAndMaterialsDrawn("inserted");
        // The wall as it was for the next table.
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    }
}

struct DialogCase {
    const char* dialog;
    UINT command;
    // The field given a new value, and the value.
    UINT field;
    const char* value;
};

// The dialogs whose values a run reads (or whose title the results are
// reported under) free its results on OK as a table edit does.
TEST_F(GlEditAfterRunTest, EveryDialogEditOfTheModelPutsTheViewBackToTheMaterials)
{
    const DialogCase cases[] = {
        {"Title", ID_TITLE, 1018, "Another wall"},
        {"Calc Parameters", ID_CALC_PARAMETERS, IDC_MAX_DT, "0.002"},
        {"Save Frequency", ID_SAVE_FREQUENCY, 1198, "2"},
        {"Report Frequency", ID_REPORT_FREQUENCY, 1198, "3"},
        {"Solar Data", ID_SOLAR_DATA, 1205, "45"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        RunAndShowTemperatures();
        platform::TestHook::Get().PushDialogScript([&c](CDialog& d) {
            d.SetDlgItemText(c.field, c.value);
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        ExpectResultsGoneAndMaterialsDrawn(std::string("OK in ") + c.dialog);
    }
}

} // namespace
} // namespace gelmar::test
