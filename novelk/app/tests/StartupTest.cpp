// Start-up and exit: the program folder's files, the file on the command
// line, what is missing or unreadable, the settings written at exit only
// when one changed.
#include "AppFixture.h"

#include "platform/ui/Controls.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <QCoreApplication>
#include <filesystem>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

using StartupTest = AppFixture;

// Exit as the program's: the windows go, then the application object.
void Exit(std::unique_ptr<CNovelkApp>& app)
{
    app->SaveAllModified();
    app->m_pMainWnd->DestroyWindow();
    QCoreApplication::processEvents();
    app.reset();
}

TEST_F(StartupTest, StartsWithANewModelAndExitWritesNoParameterFileWhenNothingChanged)
{
    PrepareProgramFolder({"Novelk.prm"});
    ASSERT_TRUE(Start());
    EXPECT_NE(Main(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
    // A new model has no file.
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    Exit(m_app);
    // An untouched new model is dropped without a question.
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(fs::exists(m_programFolder + "/Novelk.prm"));
}

TEST_F(StartupTest, MissingStartupFilesGiveTheDefaultsWithoutAMessage)
{
    PrepareProgramFolder({"Novelk.prm", "Novelk.nvk", "MatColor.rgb"});
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheEngine().parameters.lang, 0);
}

// The parameter file is read at start-up without a word: its bad and unsafe
// lines keep their settings' built-in values, the others load.
TEST_F(StartupTest, BadAndUnsafeParameterLinesAreNotSaid)
{
    PrepareProgramFolder();
    WriteBytes(m_programFolder + "/Novelk.prm", "iter=50\nrays=2e9\nqmax=abc\ncycl=-3\ndecv=12\nlinr=2\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const ProgramParameters& p = TheEngine().parameters;
    EXPECT_EQ(p.rays, 100);
    EXPECT_EQ(p.qmax, 50);
    EXPECT_EQ(p.cycl, 5);
    EXPECT_EQ(p.decv, 4);
    EXPECT_EQ(p.iter, 50);
    EXPECT_EQ(p.linr, 2);
    EXPECT_NE(Main(), nullptr);
    Exit(m_app);
}

TEST_F(StartupTest, TheFileOnTheCommandLineOpensWithItsTitle)
{
    PrepareProgramFolder();
    const std::string wall = CopyExample("wall.nvk", "Wall.nvk");
    ASSERT_TRUE(Start({wall}));
    ASSERT_NE(Doc(), nullptr);
    // The path keeps its case.
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - Wall.nvk");
    EXPECT_NE(TheWindows().graphView, nullptr);
}

TEST_F(StartupTest, AnUnreadableFileIsSaidWithItsLineAndTheProgramStaysWithANewModel)
{
    PrepareProgramFolder();
    const std::string bad = ScratchFolder() + "/work/bad.nvk";
    WriteBytes(bad, "nxwi=1\r\nxwid=abc\r\n");
    EXPECT_TRUE(Start({bad}));
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("bad.nvk"), std::string::npos);
    EXPECT_NE(Messages()[0].find("Line 2"), std::string::npos);
    // The start-up model, as a start without a file gives it: nothing of
    // the damaged file, no modified mark, and nothing to ask at exit.
    const ModelStore& m = TheEngine().model;
    EXPECT_TRUE(m.dataFilePath.empty());
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(m.axes[0].n, 1u);
    EXPECT_EQ(m.blocks.count, 1);
    for (std::size_t c = 0; c < m.colours.size(); ++c) {
        ColourRecord expected = TheEngine().parameters.startColours[c];
        expected.inUse = c == m.blocks[0].colour ? 1 : 0;
        EXPECT_EQ(m.colours[c], expected) << c;
    }
    EXPECT_EQ(Main()->GetWindowText().find("bad"), std::string::npos);
    EXPECT_EQ(Main()->GetWindowText().find('*'), std::string::npos);
    EXPECT_FALSE(TheEngine().history.CanUndo());
    Exit(m_app);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(StartupTest, DragModeAndFlankingElementsAreKeptInTheParameterFileAtExit)
{
    PrepareProgramFolder();
    ASSERT_TRUE(Start());
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(1146, 1147, 1147);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DRAG_MODE));
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(IDC_EXTERNAL_DIMENSIONS, 1218, 1218);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FLANKING_ELEMENTS));
    EXPECT_EQ(TheEngine().parameters.drag, 1);
    EXPECT_EQ(TheEngine().parameters.exte, 0);
    Exit(m_app);
    const std::string prm = ReadBytes(m_programFolder + "/Novelk.prm");
    EXPECT_NE(prm.find("drag=1"), std::string::npos);
    EXPECT_NE(prm.find("exte=0"), std::string::npos);
}

// Cancel leaves the setting and the file alone.
TEST_F(StartupTest, CancelledSettingsChangeNothing)
{
    PrepareProgramFolder({"Novelk.prm"});
    ASSERT_TRUE(Start());
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(IDC_EXTERNAL_DIMENSIONS, 1218, 1218);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FLANKING_ELEMENTS));
    EXPECT_EQ(TheEngine().parameters.exte, 1);
    EXPECT_FALSE(m_app->settingsChanged);
}

} // namespace
} // namespace novelk::test
