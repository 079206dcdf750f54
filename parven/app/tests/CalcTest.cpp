// Calc System and the fill steps through their windows against parven-calc,
// the surface rules' values kept in the model (the file untouched), a second
// Calc System that settles within 0.01 K, a calculation stopped by its limit
// and a block without volume said so, the windows' read-outs, Calc View
// Factors in its window, a second Calc System, Esc in each window (Esc in the
// view-factor window starts no calculation, Esc stops the triangulation of a
// fine mesh whose triangles are counted), and Batch Calculation with a file
// that cannot be read or has no boundary.
#include "AppFixture.h"
#include "common/testing/DeterminedModels.h"
#include "parven/app/CalcProgress.h"
#include "parven/app/ClipViews.h"
#include "common/testing/ModifiedMarkCases.h"
#include "common/testing/TableSupport.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/tests/DeterminedWalls.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <QFontMetrics>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

class CalcTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    // The example opened from the working folder, and calculated by
    // parven-calc in a folder of its own; that folder.
    std::string OpenWithDriverRun(const std::string& example)
    {
        const std::string model = CopyExampleTo(example, m_work + "/" + example);
        const std::string driver = ScratchFolder() + "/driver";
        CopyExampleTo(example, driver + "/" + example);
        EXPECT_TRUE(RunParvenCalc(driver, example));
        EXPECT_TRUE(Start({model}));
        return driver;
    }
    // The example copied into the working folder as `name`, with the lines
    // put before the first `at` of it; its path.
    std::string ExampleWithLines(const std::string& example, const std::string& name, const std::string& at,
                                 const std::string& lines)
    {
        const std::string model = CopyExampleTo(example, m_work + "/" + name);
        std::string text = ReadBytes(model);
        text.insert(text.find(at), lines);
        WriteBytes(model, text);
        return model;
    }
    // Counts the windows of each kind as they close.
    void CountWindows(int windows)
    {
        for (int i = 0; i < windows; ++i)
            platform::TestHook::Get().PushDialogScript([this](CDialog& d) {
                if (d.GetWindowText() == "Calc Fill")
                    ++m_fillWindows;
                else if (d.GetWindowText() == "Calc View Factors")
                    ++m_viewFactorWindows;
                else
                    ++m_calcWindows;
            });
    }
    int m_fillWindows = 0, m_calcWindows = 0, m_viewFactorWindows = 0;
};

TEST_F(CalcTest, CalcSystemInItsWindowsWritesTheDriversSolution)
{
    for (const char* example : {"wall.pvn", "shapes.pvn"}) {
        SCOPED_TRACE(example);
        const std::string driver = OpenWithDriverRun(example);
        std::string caption, cycles;
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            caption = d.GetWindowText();
            cycles = d.GetDlgItemText(IDC_CYCLES_LIMIT);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(caption, std::string("PARVEN - Calculation [") + example + "]");
        EXPECT_EQ(cycles, "1");
        ASSERT_TRUE(fs::exists(m_work + "/tmp.sol"));
        EXPECT_EQ(ReadBytes(m_work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
        EXPECT_EQ(fs::exists(m_work + "/tmp.flx"), fs::exists(driver + "/tmp.flx"));
        EXPECT_TRUE(TheEngine().run.resultsPresent);
        EXPECT_EQ(TheWindows().activeProgress, nullptr);
        EXPECT_EQ(TheWindows().graphView->colourMode, ColourMode::Temperatures);
        TearDown();
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
}

// The cavity's surface rules change its colours' values: they stay in the
// model, which is marked modified, and the file keeps its bytes (as
// parven-calc leaves its copy) until the user saves; the solution is the
// driver's.
TEST_F(CalcTest, TheRulesValuesStayInTheModelAndTheFileIsLeftAsItWas)
{
    const std::string driver = OpenWithDriverRun("cavity.pvn");
    const std::string model = m_work + "/cavity.pvn";
    const std::string before = ReadBytes(model);
    EXPECT_EQ(ReadBytes(driver + "/cavity.pvn"), before);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(model), before);
    EXPECT_EQ(ReadBytes(m_work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - cavity.pvn *");
    EXPECT_TRUE(TheEngine().run.resultsPresent);
    // The air layer's conductivity is its rule's, no longer the file's 0.1.
    const float lambda = TheEngine().model.colours[6].lamb;
    EXPECT_NE(lambda, 0.1f);
    // The user's Save writes them; the results stay.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_NE(ReadBytes(model), before);
    EXPECT_EQ(ReadBytes(model).find("lamb=0.1\r\n"), std::string::npos);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(TheEngine().run.resultsPresent);
}

// The cycles go on until the rule values and the temperatures settle: a
// second Calc System of the unchanged model, from the first one's values,
// moves no node by 0.01 K.
TEST_F(CalcTest, ASecondCalcSystemOfTheCavityMovesNoTemperatureByAHundredthOfAKelvin)
{
    OpenWithDriverRun("cavity.pvn");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::vector<double> first = TheEngine().run.nodeTemperatures;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::vector<double>& second = TheEngine().run.nodeTemperatures;
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    double largest = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        largest = std::max(largest, std::abs(first[i] - second[i]));
    EXPECT_LE(largest, 0.01);
    EXPECT_EQ(TheEngine().run.convergence, Convergence::Met);
    EXPECT_TRUE(Messages().empty());
}

// A calculation stopped by its iteration limit says so once its window has
// closed; its results are there all the same.
TEST_F(CalcTest, ACalculationStoppedByItsIterationLimitSaysSo)
{
    OpenWithDriverRun("wall.pvn");
    TheEngine().model.settings.iter = 2;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(
        Messages()[0].find("The calculation did not converge: its solve ended after 2 iterations (limit 2)"),
        std::string::npos)
        << Messages()[0];
    EXPECT_EQ(TheEngine().run.convergence, Convergence::SolveCriteria);
    EXPECT_TRUE(TheEngine().run.resultsPresent);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
}

// The wall's insulation drawn with no thickness: the fill names it (its
// corners enclose no volume) before the calculation window opens.
TEST_F(CalcTest, ABlockWithoutVolumeIsNamedBeforeTheCalculation)
{
    std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.pvn");
    const std::string face = "bpnt=7 22 100 100";
    text.replace(text.find(face), face.size(), "bpnt=7 10 100 100");
    const std::string flat = m_work + "/flat.pvn";
    WriteBytes(flat, text);
    ASSERT_TRUE(Start({flat}));
    std::size_t shownBeforeCalculation = 0;
    for (int i = 0; i < 3; ++i)
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
    platform::TestHook::Get().PushDialogScript([&](CDialog&) { shownBeforeCalculation = Messages().size(); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_GE(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Block 3 encloses no volume"), std::string::npos) << Messages()[0];
    EXPECT_EQ(shownBeforeCalculation, 1u);
}

TEST_F(CalcTest, ASecondCalcSystemSkipsTheFillStepsAndAnEditBringsThemBack)
{
    OpenWithDriverRun("wall.pvn");
    CountWindows(4);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(m_fillWindows, 3);
    EXPECT_EQ(m_calcWindows, 1);
    m_fillWindows = m_calcWindows = 0;
    CountWindows(1);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(m_fillWindows, 0);
    EXPECT_EQ(m_calcWindows, 1);
    // A grid edit: the results and the fill go, the triangles stay.
    Doc()->SetModified(true, false, true);
    EXPECT_FALSE(TheEngine().run.resultsPresent);
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    m_fillWindows = m_calcWindows = 0;
    CountWindows(3);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(m_fillWindows, 2);
    EXPECT_EQ(m_calcWindows, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CalcTest, TheFillCommandsRunInOrderInTheCalcFillWindow)
{
    OpenWithDriverRun("wall.pvn");
    EXPECT_TRUE(MenuItemEnabled(ID_FILL_BLOCKS));
    EXPECT_FALSE(MenuItemEnabled(ID_FILL_GRID));
    EXPECT_FALSE(MenuItemEnabled(ID_FIT_GRID));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_EQ(TheEngine().mesh.fillStage, 1);
    EXPECT_TRUE(MenuItemEnabled(ID_FILL_GRID));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    EXPECT_EQ(TheEngine().mesh.fillStage, 2);
    EXPECT_TRUE(MenuItemEnabled(ID_FIT_GRID));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FIT_GRID));
    EXPECT_EQ(TheEngine().mesh.fillStage, 3);
    // The show commands follow the stages reached.
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_GRID));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_OFF));
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_TRUE(Messages().empty());
}

// The wall's few triangles leave the bar where it is; the node count of the
// fit is shown.
TEST_F(CalcTest, UnderTwoHundredTrianglesTheFillBarStays)
{
    OpenWithDriverRun("wall.pvn");
    int position = -1;
    std::string nodes;
    const Engine& e = TheEngine();
    CCalcFillDlg dlg(e.mesh, [&] {
        ASSERT_NE(TheWindows().calcFill, nullptr);
        TheAppHost().StepProgress();
        TheAppHost().ShowFillNodeCount(20);
        position = TheWindows().calcFill->m_progress.GetPos();
        nodes = TheWindows().calcFill->GetDlgItemText(IDC_NODE_COUNT);
    });
    dlg.DoModal();
    ASSERT_LT(e.mesh.surface.triangles.size(), 200u);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(nodes, "20 nodes");
    EXPECT_EQ(TheWindows().calcFill, nullptr);
    EXPECT_EQ(TheWindows().fillMesh, nullptr);
}

// The wall has no radiating colour: nothing for view factors, also when its
// inside air is a surface of type BC_FRE_S, whose faces Calc System makes.
TEST_F(CalcTest, CalcViewFactorsIsGreyedWithoutARadiatingColour)
{
    const std::string model = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    ASSERT_TRUE(Start({model}));
    EXPECT_FALSE(MenuItemEnabled(ID_CALC_VIEW_FACTORS));
    TheEngine().model.colours[10].type = BC_FRE_S;
    EXPECT_FALSE(MenuItemEnabled(ID_CALC_VIEW_FACTORS));
    TheEngine().model.colours[10].type = BC_FREE;
    EXPECT_TRUE(MenuItemEnabled(ID_CALC_VIEW_FACTORS));
}

// The 3D view opens on the blocks alone and, with automatic block filling
// set in the model, fills them at once.
TEST_F(CalcTest, TheViewOpensOnTheBlocksAndFillsThemWhenTheModelAsks)
{
    ASSERT_TRUE(Start({ExampleWithLines("wall.pvn", "wall.pvn", "vwpt=", "aufb=1\r\n")}));
    ASSERT_NE(TheWindows().graphView, nullptr);
    EXPECT_EQ(TheEngine().model.settings.aufb, 1);
    EXPECT_EQ(TheEngine().mesh.fillStage, 1);
}

// Calc View Factors fills and fits the cavity, runs in its window with its
// labels and keeps the colours' view factors for the outputs; Calc System then runs the view-factor window
// before the calculation window, with the driver's solution.
TEST_F(CalcTest, CalcViewFactorsRunsInItsWindowAndCalcSystemRunsItFirst)
{
    const std::string driver = OpenWithDriverRun("cavity.pvn");
    ASSERT_TRUE(MenuItemEnabled(ID_CALC_VIEW_FACTORS));
    for (int i = 0; i < 3; ++i)
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
    std::string zoneHead, escLine;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        zoneHead = d.GetDlgItemText(1082);
        escLine = d.GetDlgItemText(1089);
    });
    EXPECT_EQ(Doc()->CalcViewFactors(), common::CalcResult::Done);
    EXPECT_EQ(zoneHead, "\nZone");
    EXPECT_EQ(escLine, "<Esc>: cancel");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheWindows().viewFactorProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
    EXPECT_EQ(TheEngine().mesh.fillStage, 3);
    EXPECT_FALSE(TheEngine().run.colourFactors.empty());
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));

    CountWindows(2);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(m_fillWindows, 0);
    EXPECT_EQ(m_viewFactorWindows, 1);
    EXPECT_EQ(m_calcWindows, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(m_work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
}

// The read-outs the engine writes reach the window's texts through the host.
TEST_F(CalcTest, TheViewFactorReadOutsReachTheirTexts)
{
    ASSERT_TRUE(Start());
    std::map<UINT, std::string> texts;
    CViewFactorProgressDlg dlg([&] {
        ASSERT_NE(TheWindows().viewFactorProgress, nullptr);
        const UINT ids[] = {1149, 1150, 1151, 1152, 1153, 1154, 1155};
        for (UINT id : ids)
            TheAppHost().ShowViewFactorProgress(int(id), 10LL * id);
        for (UINT id : ids)
            texts[id] = TheWindows().viewFactorProgress->GetDlgItemText(id);
    });
    dlg.DoModal();
    for (UINT id = 1149; id <= 1155; ++id)
        EXPECT_EQ(texts[id], std::to_string(10 * id)) << id;
    EXPECT_EQ(dlg.GetWindowText(), "Calc View Factors");
    EXPECT_EQ(TheWindows().viewFactorProgress, nullptr);
    EXPECT_EQ(TheWindows().activeProgress, nullptr);
}

// Esc from the first paint on: the engine's first check stops the run.
class EscTest : public CalcTest {
  protected:
    void PressEscDuring(bool fill)
    {
        PressEscWhile([fill] {
            return fill ? TheWindows().calcFill != nullptr : TheWindows().calcProgress != nullptr;
        });
    }
    void PressEscWhile(std::function<bool()> open)
    {
        m_esc = std::make_unique<QTimer>();
        QObject::connect(m_esc.get(), &QTimer::timeout, [open] {
            if (open() && TheAppHost().running)
                TheAppHost().escLatched = true;
        });
        m_esc->start(0);
    }
    std::unique_ptr<QTimer> m_esc;
};

// The calculation does not go on with the factors made so far.
TEST_F(EscTest, EscInTheViewFactorWindowStartsNoCalculationAndSaysNothing)
{
    OpenWithDriverRun("cavity.pvn");
    CountWindows(4);
    PressEscWhile([] { return TheWindows().viewFactorProgress != nullptr; });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    m_esc->stop();
    EXPECT_EQ(m_fillWindows, 3);
    EXPECT_EQ(m_viewFactorWindows, 1);
    EXPECT_EQ(m_calcWindows, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_FALSE(fs::exists(m_work + "/tmp.flx"));
    EXPECT_FALSE(TheEngine().run.resultsPresent);
    EXPECT_TRUE(TheEngine().run.colourFactors.empty());
    EXPECT_EQ(TheWindows().viewFactorProgress, nullptr);
}

TEST_F(EscTest, EscInTheCalculationWindowWritesNoSolutionAndSaysNothing)
{
    OpenWithDriverRun("wall.pvn");
    PressEscDuring(false);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    m_esc->stop();
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_FALSE(TheEngine().run.resultsPresent);
}

TEST_F(EscTest, EscInTheCalcFillWindowLeavesNoFillStageAndSaysNothing)
{
    OpenWithDriverRun("wall.pvn");
    PressEscDuring(true);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    m_esc->stop();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
}

// Undo and Redo of a clip change after the calculation restore a model
// without its mesh and results: the 3D view draws it again, in its
// materials, with the clip box restored.
TEST_F(CalcTest, UndoAndRedoOfAClipChangeAfterTheCalculationDrawTheModelInItsMaterials)
{
    ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
    common::testing::Activate(Main());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    CGraphView* view = TheWindows().graphView;
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->colourMode, ColourMode::Temperatures);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OBJECT));
    CClipView* clip = m_app->FindView<CClipView>();
    ASSERT_NE(clip, nullptr);
    common::testing::TypeInto(*clip, 2, 1, "3");
    ASSERT_EQ(TheEngine().model.clipHi[0], 3);
    EXPECT_EQ(Doc()->MainTitle(), "PARVEN - wall.pvn");

    for (const UINT command : {UINT(ID_EDIT_UNDO), UINT(ID_EDIT_REDO)}) {
        SCOPED_TRACE(command == ID_EDIT_UNDO ? "Undo" : "Redo");
        const int builds = view->SceneBuilds();
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        EXPECT_EQ(TheEngine().model.clipHi[0], command == ID_EDIT_UNDO ? 6 : 3);
        EXPECT_FALSE(TheEngine().run.resultsPresent);
        EXPECT_EQ(view->colourMode, ColourMode::Materials);
        EXPECT_GT(view->SceneBuilds(), builds);
    }
    EXPECT_TRUE(Messages().empty());
}

// A calculation refused before its grid is ready (a colour mesh of 0.1 mm
// would need more triangles than the memory holds) keeps the undo of the
// edits before it, and of those after it; Undo back to the opened file
// clears the mark, and an edit made before stays marked until then.
TEST_F(CalcTest, AnEditAfterACalculationRefusedBeforeItsGridCanBeUndone)
{
    struct Case {
        const char* example;
        const char* colour;
        UINT command;
        bool editBefore;
    };
    const auto setIterations = [this](const char* text) {
        platform::TestHook::Get().PushDialogScript([text](CDialog& d) {
            d.SetDlgItemText(IDC_ITERATIONS, text);
            d.ClickButton(IDOK);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_PARAMETERS));
    };
    ASSERT_TRUE(Start());
    for (const Case& c : {Case{"wall.pvn", "cnam=Concrete", ID_CALC_SYSTEM, false},
                          Case{"cavity.pvn", "cnam=Masonry", ID_CALC_VIEW_FACTORS, false},
                          Case{"wall.pvn", "cnam=Concrete", ID_CALC_SYSTEM, true},
                          Case{"cavity.pvn", "cnam=Masonry", ID_CALC_VIEW_FACTORS, true}}) {
        SCOPED_TRACE(std::string(c.example) + (c.editBefore ? " edited" : ""));
        const std::string model = ExampleWithLines(c.example, std::string("fine-") + c.example, c.colour, "csiz=0.01\r\n");
        ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
        if (c.editBefore)
            setIterations("66");
        const std::int32_t iterations = TheEngine().model.settings.iter;
        platform::TestHook::Get().ClearMessages();
        EXPECT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Not enough memory"});
        EXPECT_EQ(MenuItemEnabled(ID_EDIT_UNDO), c.editBefore);

        setIterations("77");
        ASSERT_EQ(TheEngine().model.settings.iter, 77);
        EXPECT_TRUE(MenuItemEnabled(ID_EDIT_UNDO));
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(TheEngine().model.settings.iter, iterations);
        EXPECT_EQ(bool(Doc()->IsModified()), c.editBefore);
        EXPECT_EQ(Main()->GetWindowText(), std::string("PARVEN - fine-") + c.example + (c.editBefore ? " *" : ""));
        platform::TestHook::Get().ClearMessages();
        Doc()->DiscardModel(false);
    }
}

// The modified mark follows the record of the file last opened or saved:
// an edit before a calculation (or a Calc Fill stopped with Esc) stays
// marked when an edit after it is undone, and Close asks about it; undoing
// down to the opened file's record clears the mark.
TEST_F(EscTest, TheMarkFollowsTheRecordOfTheFileThroughEveryBaseRecord)
{
    ASSERT_TRUE(Start());
    std::string example;
    const auto setIterations = [this](const char* text) {
        platform::TestHook::Get().PushDialogScript([text](CDialog& d) {
            d.SetDlgItemText(IDC_ITERATIONS, text);
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_PARAMETERS));
    };
    common::testing::MarkSequence s;
    s.open = [&] {
        const std::string model = CopyExampleTo(example, m_work + "/" + example);
        ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
    };
    s.firstEdit = [&] { setIterations("66"); };
    s.secondEdit = [&] { setIterations("77"); };
    s.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
    s.undoCommand = ID_EDIT_UNDO;
    s.closeCommand = ID_FILE_CLOSE;
    s.canUndo = [] { return TheEngine().history.CanUndo(); };
    s.modified = [this] { return Doc()->IsModified() != FALSE; };
    s.title = [this] { return Main()->GetWindowText(); };
    s.messages = [this] { return Messages(); };
    s.isOpen = [this] { return Doc() != nullptr; };
    s.closeUnasked = [this] { Doc()->DiscardModel(false); };
    const auto run = [&s](UINT command) { return [&s, command] { s.execute(command); }; };
    const auto fillStoppedWithEsc = [this] {
        PressEscDuring(true);
        Main()->ExecuteCommand(ID_CALC_SYSTEM);
        m_esc->stop();
        ASSERT_EQ(TheEngine().mesh.fillStage, 0);
    };
    using common::testing::MarkCase;
    example = "wall.pvn";
    s.closeQuestion = "Save changes to wall.pvn ?";
    CheckMarkCases(s, {
                          {"Calc System", nullptr, run(ID_CALC_SYSTEM), true, true, true},
                          {"Calc System", nullptr, run(ID_CALC_SYSTEM), false, false, false},
                          {"Calc Fill stopped with Esc", nullptr, fillStoppedWithEsc, true, true, true},
                          {"Calc Fill stopped with Esc", nullptr, fillStoppedWithEsc, false, false, false},
                          {"Save", nullptr, run(ID_FILE_SAVE), true, false, false},
                      });
    example = "cavity.pvn";
    s.closeQuestion = "Save changes to cavity.pvn ?";
    CheckMarkCases(s, {
                          {"Calc View Factors", nullptr, run(ID_CALC_VIEW_FACTORS), true, true, true},
                          {"Calc View Factors", nullptr, run(ID_CALC_VIEW_FACTORS), false, false, false},
                      });
}

// A colour mesh of 2.5 mm on the wall's concrete (832,000 triangles): the
// Calc Fill window counts the triangles as they are made, with room for the
// whole count, and Esc stops the triangulation without a word and gives the
// mesh's memory back.
TEST_F(EscTest, TheTrianglesOfAFineMeshAreCountedAndEscStopsThem)
{
    ASSERT_TRUE(Start({ExampleWithLines("wall.pvn", "fine.pvn", "cnam=Concrete", "csiz=0.25\r\n")}));
    std::string counter, step;
    bool shownWhole = false;
    m_esc = std::make_unique<QTimer>();
    QObject::connect(m_esc.get(), &QTimer::timeout, [&] {
        CCalcFillDlg* fill = TheWindows().calcFill;
        if (fill && TheAppHost().running && counter.empty()) {
            counter = fill->GetDlgItemText(IDC_FILL_TEXT);
            step = Main()->m_wndStatusBar.GetPaneText(0);
            const QWidget* label = fill->GetDlgItem(IDC_FILL_TEXT)->GetWidget();
            shownWhole = label->width() >= QFontMetrics(label->font()).horizontalAdvance("8320000 / 8320000");
            TheAppHost().escLatched = !counter.empty();
        }
    });
    m_esc->start(0);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    m_esc->stop();
    EXPECT_EQ(step, "Triangulate blocks...");
    EXPECT_NE(counter.find(" / 832"), std::string::npos) << counter;
    EXPECT_TRUE(shownWhole);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_EQ(TheEngine().mesh.surface.triangles.capacity(), 0u);
}

TEST_F(CalcTest, ABatchOfThreeCalculatesTwoAndListsTheUnreadableOne)
{
    ASSERT_TRUE(Start());
    const std::string first = CopyExampleTo("wall.pvn", m_work + "/a/first.pvn");
    const std::string bad = m_work + "/b/second.pvn";
    WriteBytes(bad, "nblk=x\r\n");
    const std::string third = CopyExampleTo("shapes.pvn", m_work + "/c/third.pvn");
    const std::string driver = ScratchFolder() + "/driver";
    CopyExampleTo("wall.pvn", driver + "/a/first.pvn");
    CopyExampleTo("shapes.pvn", driver + "/c/third.pvn");
    ASSERT_TRUE(RunParvenCalc(driver + "/a", "first.pvn"));
    ASSERT_TRUE(RunParvenCalc(driver + "/c", "third.pvn"));
    // The new model of the start-up is closed unasked: nothing was edited.
    platform::TestHook::Get().PushFileDialogAnswer({first, bad, third});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadBytes(m_work + "/a/tmp.sol"), ReadBytes(driver + "/a/tmp.sol"));
    EXPECT_EQ(ReadBytes(m_work + "/c/tmp.sol"), ReadBytes(driver + "/c/tmp.sol"));
    EXPECT_FALSE(fs::exists(m_work + "/b/tmp.sol"));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("second.pvn"), std::string::npos);
    EXPECT_EQ(shown[1], "These files were not calculated:\n" + bad + ": the file could not be read");
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

// The window's Calc System on the walls of DeterminedWalls: a wall a part of
// which nothing of known temperature reaches is refused with a colour of
// the part named and no result file is written; the first two that every
// part's temperature reaches are calculated.
TEST_F(CalcTest, CalcSystemCalculatesAWallOnlyWhereEveryPartReachesAKnownTemperature)
{
    ASSERT_TRUE(Start());
    common::testing::ForWindowModels(
        parven::testing::DeterminedWalls(), 2, [&](const common::testing::DeterminedModel& wall, int row) {
            const std::string folder = m_work + "/wall" + std::to_string(row);
            fs::create_directories(folder);
            const std::string model = folder + "/wall.pvn";
            WriteBytes(model, wall.text);
            ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
            platform::TestHook::Get().ClearMessages();
            EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
            common::testing::ExpectWindowOutcome(wall, Messages(), TheEngine().run.resultsPresent);
            if (wall.refusedColour >= 0)
                for (const std::string& at : {m_work, folder})
                    EXPECT_FALSE(fs::exists(at + "/tmp.sol")) << at;
            platform::TestHook::Get().ClearMessages();
            Doc()->DiscardModel(false);
        });
}

// A model without a boundary condition is not calculated by the batch:
// Calc System's refusal says why, the closing list names it, and nothing
// is written beside it.
TEST_F(CalcTest, ABatchCalculatesNoModelWithoutABoundary)
{
    ASSERT_TRUE(Start());
    const std::string solid = CopyExampleTo("wall.pvn", m_work + "/s/solid.pvn");
    std::string text = ReadBytes(solid);
    for (std::size_t at; (at = text.find("ctyp=1")) != std::string::npos;)
        text.replace(at, 6, "ctyp=0");
    WriteBytes(solid, text);
    platform::TestHook::Get().PushFileDialogAnswer({solid});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("The model has no boundary condition", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1], "These files were not calculated:\n" + solid + ": the calculation failed");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_work + "/s"), fs::directory_iterator()), 1);
}

// The batch over the walls of DeterminedWalls that put heat where it has no
// way out: each is refused with the reason and a colour of its part, the
// closing list names every one as not calculated, and nothing is written
// beside any of them.
TEST_F(CalcTest, ABatchCalculatesNoModelThatPutsHeatWhereItHasNoWayOut)
{
    ASSERT_TRUE(Start());
    std::vector<common::testing::DeterminedModel> walls;
    std::string list = "These files were not calculated:";
    for (const common::testing::DeterminedModel& wall : parven::testing::DeterminedWalls())
        if (wall.heatWithoutWayOut) {
            const std::string model = m_work + "/heat" + std::to_string(walls.size() + 1) + "/wall.pvn";
            fs::create_directories(fs::path(model).parent_path());
            WriteBytes(model, wall.text);
            list += "\n" + model + ": the calculation failed";
            walls.push_back(wall);
        }
    ASSERT_GE(walls.size(), 3u);
    std::vector<std::string> models;
    for (std::size_t w = 1; w <= walls.size(); ++w)
        models.push_back(m_work + "/heat" + std::to_string(w) + "/wall.pvn");
    platform::TestHook::Get().PushFileDialogAnswer(models);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), walls.size() + 1);
    for (std::size_t w = 0; w < walls.size(); ++w) {
        SCOPED_TRACE(walls[w].what);
        EXPECT_TRUE(common::testing::RefusalNames(shown[w], walls[w].refusedColour, true));
        EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(models[w]).parent_path()), fs::directory_iterator()),
                  1);
    }
    EXPECT_EQ(shown.back(), list);
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
}

} // namespace
} // namespace parven::test
