// Calc System in its window gives the result files dralo-calc gives, byte
// for byte; a second calculation asks whether to triangulate anew (No keeps
// the mesh, Cancel runs nothing); Esc ends the run without result files or
// a message; the engine's read-outs and bar steps reach the calculation
// window during its run only; a batch of three files, one of them
// unreadable, reports the two others as dralo-calc does, names the third
// and leaves no model open; a batch writes the pictures of each model's
// graphic report definition as Make Report does, PNG or BMP by the image
// format, and the definition file names the files written; after dralo-calc
// has calculated another model in the folder of the open one, the open
// model's outputs, Results page and Make Report show and write none of that
// model's figures, and a batch of both in one folder reports each its own;
// a model the check refuses keeps its undo history.
#include "AppFixture.h"
#include "common/core/tests/PngTestUtil.h"
#include "common/testing/DeterminedModels.h"
#include "common/testing/PaintCounter.h"
#include "common/testing/RefusedCalcCases.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/CalcProgress.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/app/ThermView.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/tests/DeterminedWalls.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

const char* const kResultFiles[] = {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"};

class CalcTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
    }
};

TEST_F(CalcTest, TheWindowsResultFilesAreTheDriversByteForByte)
{
    for (const std::string name : {"wall", "frame"}) {
        SCOPED_TRACE(name);
        const std::string driver = ScratchFolder() + "/driver-" + name;
        CopyModel(name, driver, name);
        ASSERT_TRUE(RunDriver(driver, name + ".drl"));
        const std::string drl = CopyModel(name, m_work, name);
        ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
        ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
        Command(ID_CALC_SYSTEM);
        EXPECT_TRUE(Messages().empty());
        for (const char* file : kResultFiles) {
            const std::string expected = ReadBytes(driver + "/" + file);
            EXPECT_FALSE(expected.empty()) << file;
            EXPECT_EQ(ReadBytes(m_work + "/" + file), expected) << file;
        }
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

// The driver calculates an old data file as Import Data and Calc System do,
// its colour 30 described by the file's own `col` line: the same result
// files.
TEST_F(CalcTest, AnOldDataFileGivesTheWindowsResultFilesInTheDriver)
{
    const std::string old =
        "bmp undefined-colour\r\npix 0.005\r\ncol 30 0 1 0.035 1e-20 1e-20 1e-20 Insulation\r\n";
    const std::string bitmap = ReadBytes(SUITE_SOURCE_DIR "/dralo/calc/tests/undefined-colour.bmp");
    const std::string driver = ScratchFolder() + "/driver-old";
    fs::create_directories(driver);
    for (const std::string& folder : {driver, m_work}) {
        WriteBytes(folder + "/old.dat", old);
        WriteBytes(folder + "/undefined-colour.bmp", bitmap);
    }
    ASSERT_TRUE(RunDriver(driver, "old.dat"));
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/old.dat"});
    Command(ID_IMPORT_DATA);
    ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    for (const char* file : kResultFiles) {
        const std::string expected = ReadBytes(driver + "/" + file);
        EXPECT_FALSE(expected.empty()) << file;
        EXPECT_EQ(ReadBytes(m_work + "/" + file), expected) << file;
    }
}

TEST_F(CalcTest, ASecondCalculationAsksAboutTheMeshNoKeepsItCancelRunsNothing)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    const std::string mesh = ReadBytes(m_work + "/tmp.tri");
    ASSERT_FALSE(mesh.empty());
    const auto meshTime = fs::last_write_time(m_work + "/tmp.tri");

    fs::remove(m_work + "/tmp.sol");
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    Command(ID_CALC_SYSTEM);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Recalculate triangulation ?");
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));

    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_EQ(fs::last_write_time(m_work + "/tmp.tri"), meshTime);
    EXPECT_EQ(ReadBytes(m_work + "/tmp.tri"), mesh);
}

// A mesh is kept only for the model it was made from: after an edit of what
// the mesh depends on (the pixels, a colour's mesh size) the calculation
// meshes anew without asking, and its mesh is the one a first calculation
// of the edited model makes; after other edits, and for a mesh file that
// does not say what it was made from, the question stays.
TEST_F(CalcTest, AMeshOfAnotherGeometryIsMadeAnewUnasked)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    const std::string tri = m_work + "/tmp.tri";
    const struct {
        const char* what;
        std::function<void()> edit;
        bool asked;
    } cases[] = {
        {"no edit", [] {}, true},
        {"a conductivity", [] { TheEngine().model.colours[21].lamb = 3.5f; }, true},
        {"Rotate 90", [this] { Command(ID_ROTATE_90); }, false},
        {"a colour's mesh size", [] { TheEngine().model.colours[21].tric = 2.0f; }, false},
        {"a mesh file without its record",
         [&] {
             std::string mesh = ReadBytes(tri);
             const std::size_t at = mesh.find("\nF ");
             ASSERT_NE(at, std::string::npos);
             mesh.erase(at + 1, mesh.find('\n', at + 1) - at);
             WriteBytes(tri, mesh);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        const std::string before = ReadBytes(tri);
        platform::TestHook::Get().ClearMessages();
        if (c.asked)
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO); // keep the mesh
        Command(ID_CALC_SYSTEM);
        EXPECT_EQ(Messages(), c.asked ? std::vector<std::string>{"Recalculate triangulation ?"}
                                      : std::vector<std::string>{});
        if (c.asked) {
            EXPECT_EQ(ReadBytes(tri), before);
            continue;
        }
        const std::string made = ReadBytes(tri);
        EXPECT_NE(made, before);
        fs::remove(tri);
        Command(ID_CALC_SYSTEM);
        EXPECT_EQ(ReadBytes(tri), made) << "the mesh of the edited model";
    }
}

// A run that stops at its iteration limit before it meets its criteria says
// so in a message and on the text output's Results page; within its limit
// it says nothing.
TEST_F(CalcTest, ARunThatMissesItsCriteriaSaysSo)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    const char* const kSays = "The calculation did not converge: the iteration limit (3) was reached";
    TheEngine().model.calc.iter = 3;
    Command(ID_CALC_SYSTEM);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind(kSays, 0), 0u) << Messages()[0];
    EXPECT_NE(ResultsPage().find(kSays), std::string::npos);

    TheEngine().model.calc.iter = 10000;
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Recalculate triangulation ?"});
    EXPECT_EQ(ResultsPage().find("did not converge"), std::string::npos);
}

TEST_F(CalcTest, EscStopsTheRunWithoutResultFilesOrAMessage)
{
    const std::string drl = CopyModel("frame", m_work, "frame");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    // Esc from the first paint on: the engine's first check stops it.
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (TheWindows().calcProgress && TheAppHost().running)
            TheAppHost().escLatched = true;
    });
    esc.start(0);
    Command(ID_CALC_SYSTEM);
    esc.stop();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    for (const char* file : {"tmp.sol", "tmp.flw", "tmp.flx"})
        EXPECT_FALSE(fs::exists(m_work + "/" + file)) << file;
    // The model stays open and can be calculated again.
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.flx"));
}

// After an edit, a Calc System stopped by Esc leaves the first run's
// solution and mesh in the folder, but no result is shown as the edited
// model's: the outputs have none, Make Report writes nothing, Save writes
// the model without a solution, and the model saved opens without results.
TEST_F(CalcTest, AnEditedModelStoppedByEscShowsAndSavesNoEarlierResults)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    ASSERT_TRUE(fs::exists(m_work + "/tmp.flw"));
    TheEngine().model.colours[21].lamb = 3.5f;
    Doc()->SetModified(true);
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (TheWindows().calcProgress && TheAppHost().running)
            TheAppHost().escLatched = true;
    });
    esc.start(0);
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO); // keep the mesh
    Command(ID_CALC_SYSTEM);
    esc.stop();
    ASSERT_TRUE(fs::exists(m_work + "/tmp.sol")) << "the first run's solution is still there";
    EXPECT_FALSE(fs::exists(m_work + "/tmp.flw"));
    bool textResults = true;
    platform::TestHook::Get().PushDialogScript(
        [&](CDialog& d) { textResults = dynamic_cast<CTextOutputDlg&>(d).HasResults(); });
    Command(ID_TEXT_OUTPUT);
    EXPECT_FALSE(textResults);
    platform::TestHook::Get().ClearMessages();
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Cannot find solution file (with extension TRI or SOL)\nRedo Calculation (Calc System)"});
    platform::TestHook::Get().ClearMessages();
    Command(ID_MAKE_REPORT);
    EXPECT_FALSE(fs::exists(m_work + "/wall_RES.txt"));
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(m_work))
        if (entry.path().stem() == "wall")
            beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"wall.bmp", "wall.drl"})) << "no solution is saved";
    ASSERT_TRUE(m_app->CloseActiveModel());
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    EXPECT_EQ(TheEngine().model.colours[21].lamb, 3.5f);
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    platform::TestHook::Get().PushDialogScript(
        [&](CDialog& d) { textResults = dynamic_cast<CTextOutputDlg&>(d).HasResults(); });
    Command(ID_TEXT_OUTPUT);
    EXPECT_FALSE(textResults);
}

TEST_F(CalcTest, TheHostsReadOutsReachTheCalculationWindowDuringItsRunOnly)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    AppEngineHost& host = TheAppHost();
    SolverReadouts solver;
    solver.steps = 17;
    solver.largestChange = 0.5f;
    const struct {
        std::function<void()> show;
        UINT id;
        const char* text;
    } readouts[] = {
        {[&] { host.ShowTriangleCount(789); }, IDC_TRIANGLE_COUNT, "789"},
        {[&] { host.ShowNodeCount(1234); }, IDC_NODE_COUNT, "1234"},
        {[&] { host.ShowViewFactorCount(56); }, IDC_VIEW_FACTOR_COUNT, "56"},
        {[&] { host.ShowCycle(2); }, IDC_CYCLE, "2"},
        {[&] { host.ShowSolverProgress(solver); }, IDC_DT, "0.5"},
    };
    std::map<UINT, std::string> shown;
    int position = -1;
    host.RunCalculationWindow([&] {
        CCalcProgressDlg* dlg = TheWindows().calcProgress;
        ASSERT_NE(dlg, nullptr);
        for (const auto& r : readouts) {
            r.show();
            shown[r.id] = dlg->GetDlgItemText(r.id);
            host.StepProgress();
        }
        position = dlg->m_progress.GetPos();
    });
    for (const auto& r : readouts)
        EXPECT_EQ(shown[r.id], r.text) << r.id;
    EXPECT_EQ(position, static_cast<int>(std::size(readouts)));
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
    // Outside the run they go nowhere.
    for (const auto& r : readouts)
        r.show();
    host.StepProgress();
    EXPECT_TRUE(Messages().empty());
}

// The solver's read-outs and the bar's steps come at every iteration: both
// are painted with the events the Esc check pumps, not at each step (a
// run of short steps spent more time painting its bar than solving).
TEST_F(CalcTest, TheReadOutsArePaintedWithThePumpedEventsNotAtEachStep)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    AppEngineHost& host = TheAppHost();
    constexpr int kSteps = 200;
    const struct {
        const char* what;
        std::function<void(int)> step;
        int most; // paint and update requests the steps may cause
    } cases[] = {
        {"solver read-outs", [&](int i) {
             SolverReadouts solver;
             solver.steps = i;
             host.ShowSolverProgress(solver);
         }, 0},
        {"bar steps", [&](int) { host.StepProgress(); }, kSteps / 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int duringSteps = -1, afterPump = -1;
        host.RunCalculationWindow([&] {
            CCalcProgressDlg* dlg = TheWindows().calcProgress;
            ASSERT_NE(dlg, nullptr);
            common::testing::PaintCounter counter(dlg->GetWidget());
            qApp->installEventFilter(&counter);
            for (int i = 1; i <= kSteps; ++i)
                c.step(i);
            duringSteps = counter.paints;
            // The run's first Esc check pumps the events at once.
            EXPECT_FALSE(host.EscPressed());
            afterPump = counter.paints;
            qApp->removeEventFilter(&counter);
            if (c.most == 0)
                EXPECT_EQ(dlg->GetDlgItemText(IDC_ITER), std::to_string(kSteps));
            else if (auto* bar = qobject_cast<QProgressBar*>(dlg->m_progress.GetWidget()))
                EXPECT_EQ(bar->value(), kSteps) << "the pumped bar stands where the steps left it";
            else
                ADD_FAILURE() << "no bar";
        });
        EXPECT_LE(duringSteps, c.most);
        EXPECT_GT(afterPump, duringSteps) << "the pump paints them";
    }
}

// The named steps of a calculation stand in the main window's status bar
// while the calculation window is open, and go with it.
TEST_F(CalcTest, TheStepsAreNamedInTheStatusBarDuringTheRun)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    AppEngineHost& host = TheAppHost();
    const auto pane = [] { return common::GetMainFrame()->m_wndStatusBar.GetPaneText(0); };
    std::vector<std::string> shown;
    host.RunCalculationWindow([&] {
        for (int step : {kProgressBorderlineBcs, kProgressBorderlineTemp, kProgressBorderlineFlux}) {
            host.ShowProgressText(step);
            shown.push_back(pane());
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Borderline BCs",
                                               "Borderline boundary condition with known temperature",
                                               "Borderline boundary condition with known heat flux"}));
    EXPECT_EQ(pane(), "");
}

TEST_F(CalcTest, ABatchReportsAsTheDriverAndListsTheFileThatFailed)
{
    const std::string driver = ScratchFolder() + "/driver";
    CopyModel("wall", driver, "a");
    ASSERT_TRUE(RunDriver(driver, "a.drl"));
    const std::string a = CopyModel("wall", m_work, "a");
    const std::string b = CopyModel("frame", m_work, "b");
    const std::string c = m_work + "/c.drl";
    WriteBytes(c, "bmpf=missing\r\n");
    // The program's image format is the driver's: the same parameter file.
    const std::vector<BatchEntry> entries = m_app->RunBatch({a, c, b});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(entries[1].outcome, BatchOutcome::Unreadable);
    EXPECT_EQ(entries[2].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO");
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(driver)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("a_", 0) != 0 && name != "a.bri")
            continue;
        ++reports;
        // The batch wrote the figures and names them; the driver writes none.
        std::string batch = ReadBytes(m_work + "/" + name);
        if (name == "a.bri")
            for (std::size_t at; (at = batch.find("GRA")) != std::string::npos;)
                batch.erase(at, batch.find('\n', at) + 1 - at);
        EXPECT_EQ(batch, ReadBytes(entry.path().string())) << name;
    }
    EXPECT_GE(reports, 3);
    EXPECT_TRUE(fs::exists(m_work + "/b_RES.txt"));
}

// A layered wall, 44 x 10 pixels of 5 mm: the start-up interior (20 °C,
// h 7.7) in columns 0..1, brick 0.2 m thick, the exterior (0 °C, h 25) in
// columns 42..43; "wall.bmp" with "<name>.drl" giving the brick's λ.
std::string WriteLayeredWall(const std::string& folder, const std::string& name, const char* lambda)
{
    BitmapModel b;
    AllocatePixels(b, 44, 10, 20);
    for (int y = 0; y < 10; ++y)
        for (int x : {0, 1, 42, 43})
            b.pixels[static_cast<std::size_t>(x + 44 * y)] = x < 2 ? 174 : 170;
    for (int c : {20, 170, 174}) {
        b.colours[static_cast<std::size_t>(c)].red = static_cast<std::uint8_t>(c);
        b.colours[static_cast<std::size_t>(c)].blue = static_cast<std::uint8_t>(255 - c);
    }
    fs::create_directories(folder);
    EXPECT_TRUE(WriteModelBmp(b, folder + "/wall.bmp"));
    const std::string drl = folder + "/" + name + ".drl";
    WriteBytes(drl, std::string("titl=Layered wall\r\nbmpf=wall\r\npixs=0.005\r\ntris=4\r\ncolr=20\r\nlamb=") + lambda +
                        "\r\n");
    return drl;
}

// The wall's heat flow per metre, 20 K × 0.05 m / (1/7.7 + 0.2/λ + 1/25),
// as the Results page prints it.
std::string WallFlowText(double lambda)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 20 * 0.05 / (1 / 7.7 + 0.2 / lambda + 1 / 25.0));
    return text;
}

TEST_F(CalcTest, AnotherModelCalculatedInTheFolderGivesTheOpenModelNoResults)
{
    const std::string a = WriteLayeredWall(m_work, "a", "0.9");
    WriteLayeredWall(m_work, "b", "0.5");
    const std::string own = WallFlowText(0.9), other = WallFlowText(0.5);
    ASSERT_EQ(own, "2.55");
    ASSERT_EQ(other, "1.75");
    ASSERT_NE(m_app->OpenDocumentFile(a.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    ASSERT_TRUE(Messages().empty());
    EXPECT_NE(ResultsPage().find(own), std::string::npos);

    ASSERT_TRUE(RunDriver(m_work, "b.drl"));
    EXPECT_NE(ReadBytes(m_work + "/b_RES.txt").find(other), std::string::npos);
    const std::string page = ResultsPage();
    EXPECT_EQ(page.find(other), std::string::npos) << page;
    EXPECT_EQ(page.find("Calculation Results"), std::string::npos) << "the Input Data page instead";
    const std::vector<std::string> noResults = {
        "Cannot find solution file (with extension TRI or SOL)\nRedo Calculation (Calc System)"};
    platform::TestHook::Get().ClearMessages();
    bool opened = false;
    Script([&](CDialog& d) {
        opened = true;
        d.EndDialog(IDCANCEL);
    });
    Command(ID_GRAPHIC_OUTPUT);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Messages(), noResults);
    platform::TestHook::Get().ClearMessages();
    Command(ID_MAKE_REPORT);
    EXPECT_EQ(Messages(), noResults);
    EXPECT_FALSE(fs::exists(m_work + "/a_RES.txt"));

    // Calculated again (the mesh is the same wall's), the model has its own.
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Recalculate triangulation ?"});
    EXPECT_NE(ResultsPage().find(own), std::string::npos);
    Command(ID_MAKE_REPORT);
    EXPECT_NE(ReadBytes(m_work + "/a_RES.txt").find(own), std::string::npos);
    ASSERT_TRUE(m_app->CloseActiveModel());

    // A batch of both in one folder: each model's report is its own.
    const std::string batch = ScratchFolder() + "/batch";
    const std::vector<BatchEntry> entries =
        m_app->RunBatch({WriteLayeredWall(batch, "a", "0.9"), WriteLayeredWall(batch, "b", "0.5")});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(entries[1].outcome, BatchOutcome::Calculated);
    EXPECT_NE(ReadBytes(batch + "/a_RES.txt").find(own), std::string::npos);
    EXPECT_NE(ReadBytes(batch + "/b_RES.txt").find(other), std::string::npos);
}

// Batch Calculation stops at no message box: once it has ended, one message
// names each file that could not be read, whose run missed its criteria or
// whose reports cannot give psi and Ueq, with what was said of it; a file
// calculated as asked is not named.
TEST_F(CalcTest, ABatchStopsAtNoBoxAndItsClosingMessageGivesEachFilesReason)
{
    const std::string fine = CopyModel("wall", m_work, "fine");
    const std::string noPsi = CopyModel("wall", m_work, "nopsi");
    // A second flanking element along the left border, in the exterior
    // colour alone: its U value cannot be computed.
    WriteBytes(noPsi, ReadBytes(noPsi) + "flk2=1\r\nsid2=0\r\ndis2=1\r\n");
    const std::string limited = CopyModel("wall", m_work, "limited");
    WriteBytes(limited, ReadBytes(limited) + "iter=3\r\n");
    const std::string unreadable = m_work + "/unreadable.drl";
    WriteBytes(unreadable, "bmpf=missing\r\n");

    platform::TestHook::Get().PushFileDialogAnswer({noPsi, fine, unreadable, limited});
    Command(ID_BATCH_CALCULATION);
    ASSERT_EQ(Messages().size(), 1u);
    const std::string end = Messages()[0];
    EXPECT_EQ(end.rfind("These files were not calculated as asked:\n" + noPsi +
                            ": psi and Ueq are not computed: U2 (left edge of bitmap) cannot be computed",
                        0),
              0u)
        << end;
    EXPECT_NE(end.find("\n" + unreadable + ": cannot be read: "), std::string::npos) << end;
    EXPECT_NE(end.find("missing"), std::string::npos) << "the reading's own message: " << end;
    EXPECT_NE(end.find("\n" + limited + ": The calculation did not converge: the iteration limit (3) was reached"),
              std::string::npos)
        << end;
    EXPECT_EQ(end.find(fine), std::string::npos) << end;
    for (const char* name : {"fine", "nopsi", "limited"})
        EXPECT_TRUE(fs::exists(m_work + "/" + name + "_RES.txt")) << name;
    EXPECT_EQ(Doc(), nullptr);
}

// A model the window offers no Calc System for (its airs made materials:
// no boundary colour) is not calculated by the batch: nothing is written
// beside it, and the closing message gives the reason.
TEST_F(CalcTest, ABatchCalculatesNoModelThatCalcSystemIsNotOfferedFor)
{
    const std::string folder = m_work + "/solid";
    const std::string solid = CopyModel("wall", folder, "solid");
    std::string text = ReadBytes(solid);
    text.insert(text.find("colr=15"), "colr=170\r\ntype=0\r\ncolr=174\r\ntype=0\r\ncolr=182\r\ntype=0\r\n");
    WriteBytes(solid, text);
    platform::TestHook::Get().PushFileDialogAnswer({solid});
    Command(ID_BATCH_CALCULATION);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("\n" + solid + ": the calculation failed: The model has no boundary colour: Calc "
                                                   "System needs"),
              std::string::npos)
        << Messages()[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "solid.drl, wall.bmp";
}

// The window's Calc System on the sections of DeterminedSections: one a part
// of which nothing of known temperature reaches, or into a part of which
// heat is put that nothing leads out, is refused with the reason and a
// colour of the part named, and nothing is written; those that every
// part's temperature reaches are calculated, with their results shown from
// the first run on.
TEST_F(CalcTest, CalcSystemCalculatesASectionOnlyWhereEveryPartReachesAKnownTemperature)
{
    const std::vector<common::testing::DeterminedModel> sections = dralo::test::DeterminedSections();
    common::testing::ForWindowModels(
        sections, int(sections.size()), [&](const common::testing::DeterminedModel& wall, int row) {
            const std::string folder = m_work + "/wall" + std::to_string(row);
            const std::string model = CopyModel("wall", folder, "wall");
            WriteBytes(model, wall.text);
            for (const auto& [name, bytes] : dralo::test::SectionBitmaps())
                WriteBytes(folder + "/" + name, bytes);
            ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
            platform::TestHook::Get().ClearMessages();
            Command(ID_CALC_SYSTEM);
            common::testing::ExpectWindowOutcome(wall, Messages(),
                                                 FinishedResultsExist(TheEngine().model, TheEngine().run.workFolder));
            if (wall.refusedColour >= 0)
                for (const std::string& at : {m_work, folder})
                    for (const char* file : kResultFiles)
                        EXPECT_FALSE(fs::exists(at + "/" + file)) << at << "/" << file;
            ASSERT_TRUE(m_app->CloseActiveModel());
        });
}

// A model in which nothing fixes a temperature (its airs made free
// cavities, whose air temperatures the run would compute) is offered Calc
// System, which refuses it with the reason and writes nothing; the batch
// gives the reason in its closing message and writes nothing beside it.
TEST_F(CalcTest, AModelInWhichNothingFixesATemperatureIsRefusedWithTheReason)
{
    const std::string folder = m_work + "/free";
    const std::string free = CopyModel("wall", folder, "free");
    std::string text = ReadBytes(free);
    text.insert(text.find("colr=15"), "colr=170\r\ntype=3\r\ncolr=174\r\ntype=3\r\ncolr=182\r\ntype=3\r\n");
    WriteBytes(free, text);
    ASSERT_NE(m_app->OpenDocumentFile(free.c_str()), nullptr);
    ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
    Command(ID_CALC_SYSTEM);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("The model has no boundary condition for colour 20: nothing", 0), 0u) << Messages()[0];
    for (const std::string& at : {m_work, folder})
        for (const char* file : kResultFiles)
            EXPECT_FALSE(fs::exists(at + "/" + file)) << at << "/" << file;
    ASSERT_TRUE(m_app->CloseActiveModel());

    platform::TestHook::Get().PushFileDialogAnswer({free});
    Command(ID_BATCH_CALCULATION);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[1].find("\n" + free + ": the calculation failed: The model has no boundary condition"),
              std::string::npos)
        << Messages()[1];
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "free.drl, wall.bmp";
}

// The mineral wool made a free cavity: the steel tie parts it into two
// zones, which the model check refuses when Calc System triangulates. The
// exterior and the interior made free solar air (BC_FRE_S): nothing of
// known temperature reaches the wall, which the first cycle's system
// refuses. Undo then takes the edits back to the opened file, and Redo
// brings them again: the refused model kept its undo history.
TEST_F(CalcTest, AModelTheCheckRefusesKeepsTheUndoOfTheEditsThatMadeItRefused)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    common::testing::RefusedCalcProgram p;
    p.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
    p.undoCommand = ID_EDIT_UNDO;
    p.redoCommand = ID_EDIT_REDO;
    p.canUndo = [] { return TheEngine().history.CanUndo(); };
    p.canRedo = [] { return TheEngine().history.CanRedo(); };
    p.modified = [this] { return Doc()->IsModified() != FALSE; };
    p.title = [this] { return MainTitle(); };
    p.messages = [this] { return Messages(); };
    p.closeUnasked = [this] { ASSERT_TRUE(m_app->CloseActiveModel()); };
    common::testing::RefusedCalcCase wool;
    wool.what = "Calc System, the mineral wool a cavity in two zones";
    wool.open = [this, drl] { ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr); };
    wool.edit = [this] {
        Command(ID_COLOURS);
        auto* colours = m_app->FindView<CThermView>();
        ASSERT_NE(colours, nullptr);
        common::testing::ClickUntil(*colours, 22, 2, "BC_FREE");
    };
    wool.edited = [] { return TheEngine().model.colours[21].type == BC_FREE; };
    wool.command = ID_CALC_SYSTEM;
    wool.refusal = "Boundary condition (colour 21) occurs in ";
    common::testing::RefusedCalcCase air;
    air.what = "Calc System, the air on both sides free solar air";
    air.open = wool.open;
    air.edit = [this] {
        Command(ID_COLOURS);
        auto* colours = m_app->FindView<CThermView>();
        ASSERT_NE(colours, nullptr);
        for (const int row : {171, 175})
            common::testing::ClickUntil(*colours, row, 2, "BC_FRE_S");
    };
    air.edited = [] {
        return TheEngine().model.colours[170].type == BC_FRE_S &&
               TheEngine().model.colours[174].type == BC_FRE_S;
    };
    air.command = ID_CALC_SYSTEM;
    air.refusal = "The model has no boundary condition for colour 20: nothing";
    common::testing::CheckRefusedCalculations(p, {air, wool});
}

// The "GRA" lines of a report definition: the picture files it names.
std::vector<std::string> NamedFigures(const std::string& definition)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while ((at = definition.find("GRA", at)) != std::string::npos) {
        const std::size_t start = definition.find(' ', at) + 1;
        const std::size_t end = definition.find_first_of("\r\n", start);
        names.push_back(definition.substr(start, end - start));
        at = end;
    }
    return names;
}

// The pictures of a batch in each image format: the wall's two enabled
// report pictures are written in it and the definition file names exactly
// those files; the frame has none enabled.
TEST_F(CalcTest, ABatchWritesTheReportPicturesItsDefinitionNames)
{
    struct Case {
        int imgt;
        const char* extension;
    };
    for (const Case& k : {Case{0, ".png"}, Case{1, ".bmp"}}) {
        SCOPED_TRACE(k.extension);
        const std::string folder = m_work + "/format" + std::to_string(k.imgt);
        const std::string a = CopyModel("wall", folder, "a");
        const std::string b = CopyModel("frame", folder, "b");
        TheEngine().session.imgt = k.imgt;
        const std::vector<BatchEntry> entries = m_app->RunBatch({a, b});
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
        EXPECT_EQ(entries[1].outcome, BatchOutcome::Calculated);
        const std::vector<std::string> expected{std::string("a1") + k.extension, std::string("a2") + k.extension};
        EXPECT_EQ(NamedFigures(ReadBytes(folder + "/a.bri")), expected);
        EXPECT_EQ(NamedFigures(ReadBytes(folder + "/b.bri")), std::vector<std::string>());
        // The pictures in the folder beside the models' own bitmaps.
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            const std::string stem = entry.path().stem().string();
            if ((ext == ".png" || ext == ".bmp") && stem != "wall" && stem != "frame")
                written.push_back(entry.path().filename().string());
        }
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, expected);
        if (k.imgt == 1) {
            // 8-bit BMP files.
            for (const std::string& name : expected) {
                const std::string bmp = ReadBytes(folder + "/" + name);
                ASSERT_GT(bmp.size(), 54u) << name;
                EXPECT_EQ(bmp.substr(0, 2), "BM") << name;
                EXPECT_EQ(bmp[28], 8) << name;
            }
        }
    }
}

// PNG pictures of a batch at the Image Size: the first entry of the wall
// (temperatures with the legend) shows the warm side and the cold side in
// different colours and the legend's white margin on the right.
TEST_F(CalcTest, ABatchWritesTheReportPicturesAtTheImageSize)
{
    const std::string a = CopyModel("wall", m_work, "a");
    Engine& e = TheEngine();
    e.session.imgt = 0;
    e.session.imgw = 600;
    e.session.imgh = 400;
    const std::vector<BatchEntry> entries = m_app->RunBatch({a});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_TRUE(Messages().empty());
    pngtest::Rgb first, second;
    ASSERT_TRUE(pngtest::ReadRgb(m_work + "/a1.png", first));
    ASSERT_TRUE(pngtest::ReadRgb(m_work + "/a2.png", second));
    for (const pngtest::Rgb* picture : {&first, &second}) {
        EXPECT_EQ(picture->width, 600);
        EXPECT_EQ(picture->height, 400);
    }
    auto rgb = [](const pngtest::Rgb& p, int x, int y) {
        const unsigned char* c = p.At(x, y);
        return (c[0] << 16) | (c[1] << 8) | c[2];
    };
    // The wall spans the middle of the picture's 85 %; its warm left layer
    // and its cold right layer differ.
    const int warm = rgb(first, 510 / 2 - 100, 150), cold = rgb(first, 510 / 2 + 100, 150);
    EXPECT_NE(warm, cold);
    EXPECT_NE(warm, 0xFFFFFF);
    EXPECT_NE(cold, 0xFFFFFF);
    EXPECT_EQ(rgb(first, 599, 1), 0xFFFFFF);
}

} // namespace
} // namespace dralo::test
