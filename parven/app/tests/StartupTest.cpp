// The start-up: the splash window, the start-up model untitled in a new
// document with the 3D view, the defaults and English when the program
// folder lacks its files, one message for a language file that cannot be
// read, the language commands, the parameter file written at exit only
// when a setting changed, and a file on the command line that opens, or
// cannot be opened and leaves the program open.
#include "AppFixture.h"

#include "common/ui/SplashWnd.h"
#include "parven/graphics/GraphView.h"
#include "platform/core/StringTable.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

using StartupTest = AppFixture;

TEST_F(StartupTest, ANewUntitledModelOpensWithTheThreeDViewBehindTheSplash)
{
    PrepareProgramFolder();
    WriteBytes(m_programFolder + "/Parven.pvn", "titl=Start-up model\r\nscal=0.02\r\n");
    ASSERT_TRUE(Start());
    EXPECT_NE(m_app->GetSplash(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_NE(TheWindows().graphView, nullptr);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN");
    // File New starts from the defaults, not from the start-up model.
    EXPECT_EQ(TheEngine().model.axes[0].n, 1);
    EXPECT_EQ(TheEngine().model.axes[0].widths[0], 100.0f);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(StartupTest, WithoutItsFilesTheProgramStartsOnDefaultsInEnglish)
{
    PrepareProgramFolder({"Parven.prm", "Parven.pvn"});
    ASSERT_TRUE(Start());
    EXPECT_EQ(TheEngine().parameters, ProgramParameters{});
    EXPECT_EQ(platform::LoadString(IDS_CALCULATION_CAPTION), "PARVEN - Calculation");
    EXPECT_TRUE(Messages().empty());
    TearDown();
    EXPECT_FALSE(fs::exists(m_programFolder + "/Parven.prm"));
}

TEST_F(StartupTest, ALanguageFileThatCannotBeReadIsNamedOnceAndEnglishStays)
{
    PrepareProgramFolder();
    std::string prm = ReadBytes(m_programFolder + "/Parven.prm");
    prm.replace(prm.find("lang=0"), 6, "lang=2");
    WriteBytes(m_programFolder + "/Parven.prm", prm);
    WriteBytes(m_programFolder + "/ParvenFRA.str", "556 \"unterminated\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("ParvenFRA.str"), std::string::npos);
    EXPECT_EQ(platform::LoadString(IDS_CALCULATION_CAPTION), "PARVEN - Calculation");
}

// The parameter file is read at start-up without a word: its bad and unsafe
// lines keep their settings' built-in values, the others load.
TEST_F(StartupTest, BadAndUnsafeParameterLinesAreNotSaid)
{
    PrepareProgramFolder();
    WriteBytes(m_programFolder + "/Parven.prm", "iter=50\nqmax=abc\ncycl=-3\nlwob=5000\nimgf=0\nmxod=400\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const ProgramParameters& p = TheEngine().parameters;
    EXPECT_EQ(p.qmax, 50.0f);
    EXPECT_EQ(p.cycl, 5);
    EXPECT_EQ(p.lwob, 1);
    EXPECT_EQ(p.imgf, 10);
    EXPECT_EQ(p.iter, 50);
    EXPECT_EQ(p.mxod, 400.0f);
}

TEST_F(StartupTest, AnotherLanguageIsCheckedAtOnceAndWrittenAtExit)
{
    PrepareProgramFolder();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(MenuItemEnabled(ID_LANG_ENGLISH));
    EXPECT_TRUE(MenuItemEnabled(ID_LANG_GERMAN));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_LANG_GERMAN));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Das Programm wieder starten zur Aktivierung der Sprache-Einstellung."});
    EXPECT_FALSE(MenuItemEnabled(ID_LANG_GERMAN));
    EXPECT_TRUE(MenuItemEnabled(ID_LANG_ENGLISH));
    TearDown();
    EXPECT_NE(ReadBytes(m_programFolder + "/Parven.prm").find("lang=3"), std::string::npos);
}

TEST_F(StartupTest, AFileOnTheCommandLineOpens)
{
    PrepareProgramFolder();
    const std::string wall = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    ASSERT_TRUE(Start({wall}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn");
    EXPECT_FALSE(Doc()->IsModified());
}

// A file on the command line that is missing or cannot be read is named,
// and the program stays open with its start-up model, untitled and not
// edited: Exit asks nothing.
TEST_F(StartupTest, AMissingOrDamagedFileOnTheCommandLineLeavesTheProgramOpen)
{
    struct Case {
        const char* name;
        const char* bytes; // null: no file
        const char* says;
    };
    const Case cases[] = {
        {"missing.pvn", nullptr, "Cannot open file"},
        {"damaged.pvn", "scal=0.01\r\nnblk=x\r\n", "damaged.pvn, line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareProgramFolder();
        const std::string path = m_work + "/" + c.name;
        if (c.bytes)
            WriteBytes(path, c.bytes);
        ASSERT_TRUE(Start({path}));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.says), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find(c.name), std::string::npos) << Messages()[0];
        ASSERT_NE(Doc(), nullptr);
        EXPECT_NE(TheWindows().graphView, nullptr);
        EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
        EXPECT_EQ(Main()->GetWindowText(), "PARVEN");
        EXPECT_EQ(TheEngine().model.axes[0].n, 1);
        EXPECT_EQ(TheEngine().model.blocks.count, 1u);
        platform::TestHook::Get().ClearMessages();
        EXPECT_TRUE(m_app->SaveAllModified());
        EXPECT_TRUE(Messages().empty());
        if (c.bytes)
            EXPECT_EQ(ReadBytes(path), c.bytes);
        TearDown();
        AppFixture::SetUp();
    }
}

} // namespace
} // namespace parven::test
