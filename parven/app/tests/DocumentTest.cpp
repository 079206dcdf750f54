// The document's files and its question about unsaved changes: Save then
// Open gives the same bytes and keeps the results, an unreadable file leaves
// no document and no recent entry, the sibling formats are not opened, and
// New, Open, Close and Exit ask before a modified model goes.
#include "AppFixture.h"

#include "parven/graphics/GraphView.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

class DocumentTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        wall = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    }
    std::string wall;
};

TEST_F(DocumentTest, SaveThenOpenGivesTheSameBytesAndKeepsTheResults)
{
    ASSERT_TRUE(Start({wall}));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.resultsPresent);
    const std::string copy = m_work + "/copy.pvn";
    platform::TestHook::Get().PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - copy.pvn");
    // A save writes the file and leaves the model, its results and its fill.
    Doc()->SetModified(true, false, false);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - copy.pvn *");
    TheEngine().run.resultsPresent = true;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_TRUE(TheEngine().run.resultsPresent);
    EXPECT_EQ(TheEngine().mesh.fillStage, 3);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - copy.pvn");
    const std::string saved = ReadBytes(copy);

    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(copy.c_str()), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(copy), saved);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocumentTest, AnUnreadableFileSaysWhereAndLeavesNoDocumentNorRecentEntry)
{
    ASSERT_TRUE(Start());
    const std::string bad = m_work + "/bad.pvn";
    WriteBytes(bad, "scal=0.01\r\nnblk=x\r\n");
    Doc()->OnCloseDocument();
    platform::TestHook::Get().PushFileDialogAnswer({bad});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("bad.pvn, line 2"), std::string::npos);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    EXPECT_TRUE(m_app->m_pRecentFileList->Entries().empty());
}

TEST_F(DocumentTest, OpenTakesTheChosenNameAsAPvnFile)
{
    ASSERT_TRUE(Start());
    const std::string other = m_work + "/wall.txt";
    platform::TestHook::Get().PushFileDialogAnswer({other});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocumentTest, TheSiblingFormatsAreNotOpened)
{
    ASSERT_TRUE(Start());
    const std::string nvk = m_work + "/model.nvk";
    WriteBytes(nvk, "nxwi=1\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({nvk});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Import of this file format is not available."});
    EXPECT_EQ(Doc(), nullptr);
}

// Cancel keeps the model; No lets it go; Yes saves it first.
TEST_F(DocumentTest, AModifiedModelIsNeverDroppedUnasked)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    Doc()->SetModified(true, true, false);
    hook.PushMessageBoxAnswer(IDCANCEL);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Save changes to wall.pvn ?");

    TheEngine().model.title = "changed";
    hook.PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_NE(ReadBytes(wall).find("titl=changed"), std::string::npos);

    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    Doc()->SetModified(true, false, false);
    hook.PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    // The new model, not edited, goes unasked; an exit asks about an edited one.
    hook.ClearMessages();
    EXPECT_TRUE(m_app->SaveAllModified());
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    Doc()->SetModified(true, false, false);
    hook.PushMessageBoxAnswer(IDCANCEL);
    EXPECT_FALSE(m_app->SaveAllModified());
    EXPECT_NE(Doc(), nullptr);
}

TEST_F(DocumentTest, AnEditDropsTheResultsAndTheFill)
{
    ASSERT_TRUE(Start({wall}));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(MenuItemEnabled(ID_SHOW_MATERIALS));
    Doc()->SetModified(true, true, false);
    EXPECT_FALSE(TheEngine().run.resultsPresent);
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_FALSE(TheEngine().mesh.nodes.Present());
    EXPECT_FALSE(TheEngine().mesh.fill.Present());
    EXPECT_EQ(TheWindows().graphView->colourMode, ColourMode::Materials);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_FALSE(MenuItemEnabled(ID_FILL_GRID));
}

TEST_F(DocumentTest, AnUntitledModelIsNotCalculated)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace parven::test
