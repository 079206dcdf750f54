// Start-up and exit of the application object: the program folder's files
// (or none), a file named on the command line, the language chosen from the
// Settings menu and kept in "Dralo.prm" at exit, and the commands that stay
// disabled until their windows exist; the main toolbar's tips and fly-by
// texts.
#include "AppFixture.h"
#include "common/testing/ToolBarChecks.h"
#include "common/ui/MainFrame.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

using StartupTest = AppFixture;

TEST_F(StartupTest, WithoutProgramFilesTheProgramStartsWithDefaultsAndWritesNoSettings)
{
    PrepareProgramFolder({"Dralo.drl", "Dralo.prm", "Dralo.bmp"});
    ASSERT_TRUE(Start());
    EXPECT_EQ(MainTitle(), "DRALO");
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(m_app->GetEngine().parameters.lang, 0);
    EXPECT_FALSE(CommandEnabled(ID_LANG_ENGLISH));
    EXPECT_TRUE(CommandEnabled(ID_LANG_DUTCH));
    TearDown();
    EXPECT_FALSE(fs::exists(m_programFolder + "/Dralo.prm"));
}

// The parameter file is read at start-up without a word: its bad and unsafe
// lines keep their settings' built-in values, the others load.
TEST_F(StartupTest, BadAndUnsafeParameterLinesAreNotSaid)
{
    PrepareProgramFolder();
    WriteBytes(m_programFolder + "/Dralo.prm", "iter=50\nrays=2e9\nqmax=abc\ncycl=-3\nlwob=5000\nmxod=400\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const ProgramParameters& p = m_app->GetEngine().parameters;
    EXPECT_EQ(p.rays, 100);
    EXPECT_EQ(p.qmax, 120.0f);
    EXPECT_EQ(p.cycl, 5);
    EXPECT_EQ(p.lwob, 1);
    EXPECT_EQ(p.iter, 50);
    EXPECT_EQ(p.mxod, 400.0f);
    EXPECT_EQ(MainTitle(), "DRALO");
}

TEST_F(StartupTest, AFileOnTheCommandLineOpensWithItsBitmapWindow)
{
    PrepareProgramFolder();
    const std::string wall = CopyModel("wall", m_work, "wall");
    ASSERT_TRUE(Start({wall}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(m_app->FindView<CBitmapView>(), nullptr);
    EXPECT_TRUE(Messages().empty());
    // The Measures, Colours and Border U Values tables open with it (no
    // Borderline BCs table: the wall has none).
    EXPECT_NE(m_app->FindView<CMeasureView>(), nullptr);
    EXPECT_NE(m_app->FindView<CThermView>(), nullptr);
    EXPECT_NE(m_app->FindView<CUvalView>(), nullptr);
    EXPECT_EQ(m_app->FindView<CBorderView>(), nullptr);
    // Open, recent files, the calculation, its output windows, the tables,
    // the model's dialogs, the settings and the drawing tools (the Colours
    // table is open) are there; the view steps and Undo wait for their
    // history.
    for (UINT id :
         {UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_CALC_SYSTEM), UINT(ID_ZOOM_WINDOW),
          UINT(ID_GRAPHIC_OUTPUT), UINT(ID_TEXT_OUTPUT), UINT(ID_MEASURES), UINT(ID_COLOURS), UINT(ID_TITLE),
          UINT(ID_HARD_MATERIAL), UINT(ID_EN10077_SETTINGS), UINT(ID_ZOOM_NUMBERS),
          UINT(ID_DERIVED_PROPERTIES), UINT(ID_SIZE), UINT(ID_PIXEL_BAND), UINT(ID_DRAW), UINT(ID_FILL)})
        EXPECT_TRUE(CommandEnabled(id)) << id;
    const UINT disabled[] = {ID_ZOOM_OUT, ID_PREVIOUS_VIEW, ID_EDIT_UNDO};
    for (UINT id : disabled)
        EXPECT_FALSE(CommandEnabled(id)) << id;
}

// A file on the command line that is missing or damaged says why; the
// program stays open without a model, unmodified, as after a File Open that
// failed, and quits cleanly.
TEST_F(StartupTest, AFileOnTheCommandLineThatCannotBeOpenedLeavesTheProgramOpen)
{
    PrepareProgramFolder();
    CopyModel("wall", m_work, "wall");
    std::string damaged = ReadBytes(m_work + "/wall.drl");
    damaged.replace(damaged.find("lamb=50"), 7, "lamb=x");
    WriteBytes(m_work + "/damaged.drl", damaged);
    const std::pair<std::string, std::string> cases[] = {
        {m_work + "/missing.drl", "Failed to open file\n" + m_work + "/missing.drl"},
        {m_work + "/damaged.drl", "Syntax error in file " + m_work + "/damaged.drl\nLine 7"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Start({file})) << "the program stays open";
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_EQ(MainTitle(), "DRALO");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(message), std::string::npos) << Messages()[0];
        EXPECT_TRUE(m_app->GetEngine().model.dataFilePath.empty());
        EXPECT_TRUE(CommandEnabled(ID_FILE_OPEN));
        ExitProgram();
        TearDown();
        platform::TestHook::Get().Enable();
    }
    EXPECT_EQ(ReadBytes(m_work + "/damaged.drl"), damaged);
}

TEST_F(StartupTest, ALanguageChosenIsWrittenAtExitAndReadAtTheNextStart)
{
    PrepareProgramFolder();
    ASSERT_TRUE(Start());
    Command(ID_LANG_DUTCH);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Herstart het programma om de taalinstelling te activeren.");
    EXPECT_FALSE(CommandEnabled(ID_LANG_DUTCH));
    TearDown();
    EXPECT_NE(ReadBytes(m_programFolder + "/Dralo.prm").find("lang=1"), std::string::npos);
    platform::TestHook::Get().Enable();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->GetEngine().parameters.lang, 1);
}

// The main toolbar as usual for such a frame: every button has its picture
// and a tool tip, pointing at one puts its prompt in the status bar, and so
// does a menu command highlighted; leaving the bar says "Ready".
TEST_F(StartupTest, TheMainToolbarHasToolTipsAndFlyByTexts)
{
    PrepareProgramFolder();
    ASSERT_TRUE(Start());
    common::CMainFrame* main = common::GetMainFrame();
    ASSERT_NE(main, nullptr);
    common::testing::ExpectEveryButtonHasPictureAndTip(main->m_wndToolBar, IDR_MAINFRAME);
    EXPECT_EQ(main->m_wndToolBar.FindButton(ID_CALC_SYSTEM)->toolTip().toStdString(), "Calc System");
    main->m_wndToolBar.FindButton(ID_ZOOM_TOTAL)->hover();
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), "Show the whole bitmap");
    main->SetMessageText(ID_ROTATE_90);
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), "Turn the bitmap a quarter turn clockwise");
    main->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(main->m_wndStatusBar.GetPaneText(0), "Ready");
}

} // namespace
} // namespace dralo::test
