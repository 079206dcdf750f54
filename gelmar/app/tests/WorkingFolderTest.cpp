// A model's results go to its own folder however it was opened: after a
// Save As into another folder (whose file dialog made that folder current),
// a model opened from the recent-file list, from the command line or by Batch
// Calculation computes beside its data file, and the other folder, which
// holds another model's results, is left as it was.
#include "AppFixture.h"
#include "common/testing/FolderSwap.h"
#include "gelmar/graphics/AppState.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace gelmar::test {
namespace {

class WorkingFolderTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        home = fs::path(ScratchFolder()) / "home";
        other = fs::path(ScratchFolder()) / "other";
        fs::create_directories(home);
        fs::create_directories(other);
        model = (home / "wall.glm").string();
        fs::copy_file(CopyWall("wall.glm"), model);
        // Another model's result in the other folder.
        WriteFile((other / "tmp0000.sol").string(), "another model's result");
    }
    // Saves the open model under the other folder, as Save As does: its
    // file dialog makes that folder current.
    void SaveAsInTheOtherFolder()
    {
        platform::TestHook::Get().PushFileDialogAnswer({(other / "copy.glm").string()});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
        ASSERT_EQ(fs::path(platform::WorkingFolder()), other);
    }
    // Calc System; its result files are beside the model, and the other
    // folder holds what it held.
    void ExpectResultsBesideTheModel()
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_EQ(fs::path(platform::WorkingFolder()), home);
        EXPECT_TRUE(fs::exists(home / "tmp0000.sol"));
        EXPECT_EQ(ReadFile((other / "tmp0000.sol").string()), "another model's result");
        EXPECT_FALSE(fs::exists(other / "tmp.sol"));
    }

    fs::path home, other;
    std::string model;
};

TEST_F(WorkingFolderTest, ModelOpenedFromTheRecentFileListComputesInItsFolder)
{
    ASSERT_TRUE(Start({model}));
    SaveAsInTheOtherFolder();
    // The copy is the newest entry; the model in its own folder the next.
    const auto& recent = m_app->m_pRecentFileList->Entries();
    ASSERT_EQ(recent.size(), 2u);
    ASSERT_EQ(recent[1], model);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_MRU_FILE1 + 1));
    ASSERT_EQ(TheEngine().model.dataFilePath, model);
    ExpectResultsBesideTheModel();
}

TEST_F(WorkingFolderTest, ModelOnTheCommandLineComputesInItsFolder)
{
    platform::SetWorkingFolder(other.string());
    // Named relative to the folder the program starts in.
    ASSERT_TRUE(Start({"../home/wall.glm"}));
    EXPECT_EQ(TheEngine().model.dataFilePath, model);
    ExpectResultsBesideTheModel();
}

TEST_F(WorkingFolderTest, BatchCalculationComputesEachFileInItsFolder)
{
    ASSERT_TRUE(Start({model}));
    SaveAsInTheOtherFolder();
    // The dialog makes the first file's folder current; the second file
    // lies in a third folder.
    const fs::path third = fs::path(ScratchFolder()) / "third";
    fs::create_directories(third);
    fs::copy_file(model, third / "b.glm");
    platform::TestHook::Get().PushFileDialogAnswer({model, (third / "b.glm").string()});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_TRUE(fs::exists(home / "tmp0000.sol"));
    EXPECT_TRUE(fs::exists(third / "tmp0000.sol"));
    EXPECT_EQ(ReadFile((other / "tmp0000.sol").string()), "another model's result");
}

// Whoever may write the folder above the model's may put a link to the
// user's private folder at its name while the program runs, and a user
// alone moves a project folder away and makes another at its name. Exit,
// also after File > Close, then removes no temporary file of the folder that
// has the name, nor of the one the model was opened from, which is no
// longer at it.
TEST_F(WorkingFolderTest, ExitRemovesNoTemporaryFileThroughAModelFolderNameTakenByAnotherFolder)
{
    const auto& cases = common::testing::kTakenFolderCases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::SharedModelFolder folder(ScratchFolder() + "/case" + std::to_string(&c - cases),
                                                  "wall.glm", {"tmp.sol", "tmp.flx", "tmp.vwf"});
        fs::copy_file(model, folder.Model());
        g_app = AppState{};
        ASSERT_TRUE(Start({folder.Model()}));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(fs::exists(fs::path(folder.Model()).parent_path() / "tmp0000.sol"));
        if (!c.otherUser)
            folder.MoveAway();
        else if (!folder.Swap())
            GTEST_SKIP() << folder.WhyNot();
        if (c.closeFirst)
            ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
        QuitThroughFileExit();
        QCoreApplication::processEvents();
        m_app.reset();
        folder.ExpectNothingWritten();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
    }
}

// A model imported from a section is calculated in the section's folder as
// the import looked at it: once another folder has taken that folder's
// name, Calc System removes no step file of that folder (nor of the one
// moved away), and writes none there.
TEST_F(WorkingFolderTest, CalcSystemOfAnImportedModelRemovesNoStepFileOfAFolderThatTookItsFoldersName)
{
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "Dralo.drl", fs::path(m_programFolder) / "Dralo.drl");
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "swapped for a link to the private folder" : "moved away");
        common::testing::SharedModelFolder folder(ScratchFolder() + (otherUser ? "/link" : "/moved"), "wall.drl",
                                                  {"tmp0000.sol", "tmp0001.sol", "tmp0000.flx"});
        const fs::path section = fs::path(folder.Model()).parent_path();
        for (const char* name : {"wall.drl", "wall.bmp"})
            fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / name, section / name);
        g_app = AppState{};
        ASSERT_TRUE(Start());
        platform::TestHook::Get().PushFileDialogAnswer({folder.Model()});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        if (!otherUser)
            folder.MoveAway();
        else if (!folder.Swap())
            GTEST_SKIP() << folder.WhyNot();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        folder.ExpectNothingWritten();
        m_app->CloseAllDocuments(FALSE);
        m_app->m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
        m_app.reset();
    }
}

// The model's folder moved away while the program runs, and another folder
// (or a link to the private one) put at its name: Calc System calculates in
// the folder the model was opened from, beside the model, whatever folder a
// dialog made current since, and writes the run's report there too; Save,
// which writes nothing where another folder has taken the name, says so and
// offers Save As beside the model where it lies now. Nothing is written or
// removed in the folder that has the name, then or at Exit.
TEST_F(WorkingFolderTest, CalcSystemWorksInTheFolderTheModelWasOpenedFromWhateverHasItsNameNow)
{
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "swapped for a link to the private folder" : "moved away");
        common::testing::SharedModelFolder folder(ScratchFolder() + (otherUser ? "/link" : "/moved"), "wall.glm",
                                                  {"tmp.sol", "tmp.flx", "tmp.vwf", "tmp0000.sol", "wall.txt"});
        // The wall with a report of the time and the inside's heat.
        WriteFile(folder.Model(), ReadFile(model) + "nrpt=2\r\nrept=0 0 1 0 8 0\r\nrept=1 1 2 8 12 3\r\n");
        g_app = AppState{};
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Start({folder.Model()}));
        // A dialog that showed another folder made it current.
        platform::SetWorkingFolder(other.string());
        if (!otherUser)
            folder.MoveAway();
        else if (!folder.Swap())
            GTEST_SKIP() << folder.WhyNot();
        const fs::path gone = folder.Gone();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_TRUE(TheEngine().run.solutionValid);
        EXPECT_TRUE(fs::exists(gone / "tmp0000.sol"));
        EXPECT_TRUE(fs::exists(gone / "wall.txt"));
        EXPECT_EQ(ReadFile((other / "tmp0000.sol").string()), "another model's result");
        EXPECT_TRUE(Messages().empty()) << Messages().front();

        Doc()->SetModified(TRUE);
        platform::TestHook::Get().PushFileDialogAcceptingProposal();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "wall.glm is not saved where it was opened or last saved: its folder " +
                                  fs::path(folder.Model()).parent_path().string() +
                                  " is no longer at that name, another folder or a link has taken it. Choose "
                                  "where to save the model."});
        EXPECT_EQ(TheEngine().model.dataFilePath, (gone / "wall.glm").string());
        EXPECT_FALSE(Doc()->IsModified());
        QuitThroughFileExit();
        QCoreApplication::processEvents();
        m_app.reset();
        folder.ExpectNothingWrittenAtTheName();
    }
}

// The model's folder moved away while the program runs, and another folder
// made at its name: Save Image of the graphic output window opens where the
// model lies now, proposes the first free figure there and writes it; a
// name chosen in the folder that took the name is refused with that cause,
// and nothing is written there.
TEST_F(WorkingFolderTest, SaveImageOpensWhereTheModelLiesNow)
{
    common::testing::SharedModelFolder folder(ScratchFolder() + "/image", "wall.glm", {"Fig001.png"});
    fs::copy_file(model, folder.Model());
    ASSERT_TRUE(Start({folder.Model()}));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    folder.MoveAway();
    const fs::path gone = folder.Gone();
    const std::string taken = fs::path(folder.Model()).parent_path().string();
    platform::TestHook::Get().ClearMessages();
    const std::size_t shown = platform::TestHook::Get().FileDialogs().size();
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        const auto save = [&d] { d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_SAVE_IMAGE, 0), 0); };
        platform::TestHook::Get().PushFileDialogAcceptingProposal();
        save();
        platform::TestHook::Get().PushMessageBoxAnswer(IDOK);
        platform::TestHook::Get().PushFileDialogAnswer({taken + "/chosen.png"});
        save();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT));
    const std::vector<platform::ShownFileDialog>& dialogs = platform::TestHook::Get().FileDialogs();
    ASSERT_EQ(dialogs.size(), shown + 2);
    EXPECT_EQ(dialogs[shown].fileName, (gone / "Fig001").string());
    EXPECT_TRUE(fs::exists(gone / "Fig001.png"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to open file\n" + taken + "/chosen.png\nIts folder is "
                                                   "no longer the one looked at before: another folder or a link "
                                                   "has taken its name."});
    folder.ExpectNothingWrittenAtTheName();
}

// Where no name leads to the model's folder any more (moved away, another
// folder made at its name, and then removed), Calc System calculates
// nowhere: it says why, and writes nothing in the folder at the name.
TEST_F(WorkingFolderTest, CalcSystemSaysSoWhereTheModelsFolderIsNoLongerAtAnyName)
{
    common::testing::SharedModelFolder folder(ScratchFolder() + "/removed", "wall.glm",
                                              {"tmp.sol", "tmp.flx", "tmp.vwf", "tmp0000.sol"});
    fs::copy_file(model, folder.Model());
    ASSERT_TRUE(Start({folder.Model()}));
    folder.MoveAway();
    fs::remove_all(folder.Gone());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_FALSE(TheEngine().run.solutionValid);
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "The model's folder " + fs::path(folder.Model()).parent_path().string() +
                              " is no longer at that name, and no other name leads to it now (it was removed, or "
                              "moved where it cannot be found): nothing is read or written there. Save the "
                              "model with Save As to go on in another folder."});
    folder.ExpectNothingWrittenAtTheName();
}

// A program that opened no model, and calculated none, removes no file at
// Exit from the folder it was started in: no run of it wrote them.
TEST_F(WorkingFolderTest, ExitWithoutAModelRemovesNothingOfTheFolderItStartedIn)
{
    const struct {
        const char* what;
        UINT command; // given before Exit, or 0
    } cases[] = {
        {"started without a model", 0},
        {"a new model made", ID_FILE_NEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path start = fs::path(ScratchFolder()) / ("start" + std::to_string(&c - cases));
        fs::create_directories(start);
        for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
            WriteFile((start / name).string(), std::string("the user's own ") + name);
        const std::vector<std::string> before = common::testing::FolderListing(start);
        platform::SetWorkingFolder(start.string());
        g_app = AppState{};
        ASSERT_TRUE(Start());
        if (c.command)
            ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        QuitThroughFileExit();
        QCoreApplication::processEvents();
        m_app.reset();
        EXPECT_EQ(common::testing::FolderListing(start), before);
    }
}

TEST_F(WorkingFolderTest, StartUpLeavesTheStartFolderAlone)
{
    // The default model is read without removing the start folder's files.
    platform::SetWorkingFolder(other.string());
    ASSERT_TRUE(Start());
    EXPECT_EQ(fs::path(platform::WorkingFolder()), other);
    EXPECT_EQ(ReadFile((other / "tmp0000.sol").string()), "another model's result");
}

} // namespace
} // namespace gelmar::test
