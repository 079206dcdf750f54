// The document's file commands: Save and Save As through the engine's
// writer, reopening, failures that keep the modified mark, Import Data of a
// section (its title, its refusals, the open model closed first), the
// question before a modified model is dropped, undo back to the saved state.
#include "AppFixture.h"
#include "common/testing/FolderSwap.h"
#include "common/testing/SectionFiles.h"
#include "novelk/model/editing/UndoRedo.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

class DocumentTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        wall = CopyExample("wall.nvk", "wall.nvk");
        ASSERT_TRUE(Start({wall}));
        ASSERT_NE(Doc(), nullptr);
    }
    // An edit as a table makes it: the title changes, with an undo record.
    void Edit()
    {
        TheEngine().model.title = "edited";
        SaveUndoRecord(TheEngine().history, TheEngine().model, kUndoTitle, 0, 0, TheEngine().host);
        Doc()->SetModified(TRUE);
    }
    std::string wall;
};

TEST_F(DocumentTest, SaveAsWritesWhatTheDriverWritesAndOpensAgainToTheSameBytes)
{
    const std::string driver = ScratchFolder() + "/driver";
    ASSERT_TRUE(RunDriver(driver, "--no-calc --save '" + driver + "/saved.nvk' '" + wall + "'"));
    const std::string copy = ScratchFolder() + "/work/copy.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(driver + "/saved.nvk"));
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - copy.nvk");

    platform::TestHook::Get().PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, copy);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(driver + "/saved.nvk"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocumentTest, AFailedSaveIsSaidAndKeepsTheModifiedMarkAndTheUndoHistory)
{
    Edit();
    TheEngine().model.dataFilePath = ScratchFolder() + "/missing/wall.nvk";
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Not saved: " + ScratchFolder() +
                                 "/missing/wall.nvk\nIts folder does not exist. Nothing was written.");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_NE(Doc()->MainTitle().find(" *"), std::string::npos);
    EXPECT_TRUE(TheEngine().history.CanUndo());
}

TEST_F(DocumentTest, SaveClearsTheMarkAndTheUndoHistory)
{
    Edit();
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk *");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk");
    EXPECT_FALSE(TheEngine().history.CanUndo());
}

// Only the snapshot of Open or Save is clean. Undo and Redo of a title
// show the Title dialog with the title now in force; Cancel keeps it.
TEST_F(DocumentTest, UndoBackToTheOpenedModelClearsTheMarkAndRedoSetsIt)
{
    Edit();
    std::vector<std::string> shown;
    for (int n = 0; n < 2; ++n)
        platform::TestHook::Get().PushDialogScript([&shown](CDialog& d) {
            shown.push_back(d.GetDlgItemText(1018));
            d.ClickButton(IDCANCEL);
        });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(shown, (std::vector<std::string>{"Layered wall", "edited"}));
    EXPECT_EQ(TheEngine().model.title, "edited");
}

TEST_F(DocumentTest, DroppingAModifiedModelAsksAndCancelKeepsIt)
{
    Edit();
    struct Case {
        UINT command;
        int answer;
        bool kept;
    };
    // Import Data asks before its file dialog.
    for (const Case c : {Case{ID_FILE_NEW, IDCANCEL, true}, Case{ID_FILE_CLOSE, IDCANCEL, true},
                         Case{ID_BATCH_CALCULATION, IDCANCEL, true}, Case{ID_IMPORT_DATA, IDCANCEL, true}}) {
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(c.answer);
        Main()->ExecuteCommand(c.command);
        ASSERT_EQ(Messages().size(), 1u) << c.command;
        EXPECT_EQ(Messages()[0], "Save changes to wall.nvk ?");
        EXPECT_EQ(Doc() != nullptr, c.kept);
    }
    // No: the model goes unsaved.
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(ReadBytes(wall), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"));
}

// Close asks as New, Open and Exit do: Yes saves the edits, then closes.
TEST_F(DocumentTest, CloseAsksAndYesSavesTheEdits)
{
    Edit();
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Save changes to wall.nvk ?");
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_NE(ReadBytes(wall).find("titl=edited\r\n"), std::string::npos);
}

// Import Data reads a section of the section program into a new model that
// has no file of its own: Save asks where.
TEST_F(DocumentTest, ImportDataOpensASectionAsAModifiedModelWithoutAFile)
{
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "Dralo.drl", fs::path(m_programFolder) / "Dralo.drl");
    const std::string section = CopyExample("wall.drl", "wall.drl");
    CopyExample("wall.bmp", "wall.bmp");
    platform::TestHook::Get().PushFileDialogAnswer({section});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
    const ModelStore& m = TheEngine().model;
    EXPECT_TRUE(m.dataFilePath.empty());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(m.axes[2].n, 1);
    EXPECT_GT(m.blocks.count, 3);
    EXPECT_EQ(m.colours[174].name, "Interior"); // the start-up file of the program folder
    EXPECT_EQ(m.colours[15].name, "Steel tie"); // the section's own
    // Named after the section, as a model to be saved.
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - wall.nvk *");
    EXPECT_EQ(Main()->GetWindowText(), "NOVELK - wall.nvk *");
    EXPECT_EQ(Doc()->GetTitle(), "wall.nvk");

    // Leaving it asks first, although nothing was edited; Cancel keeps it.
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_GT(TheEngine().model.blocks.count, 3);
    EXPECT_TRUE(Doc()->IsModified());

    const std::string saved = ScratchFolder() + "/work/imported.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(TheEngine().model.dataFilePath, saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - imported.nvk");
    EXPECT_NE(ReadBytes(saved).find("name=Steel tie\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(section), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.drl"));
}

// A file of another program's name read as a data file (the Gelmar model
// of the wall beside wall.nvk, as the examples lie) is saved through Save
// As proposing its ".nvk" name, never over the file read or the model of
// that name unasked; Cancel leaves both files and the mark.
TEST_F(DocumentTest, AModelReadFromAFileOfAnotherNameIsSavedThroughSaveAs)
{
    const std::string glm = CopyExample("wall.glm", "wall.glm");
    const std::string glmBytes = ReadBytes(glm), nvkBytes = ReadBytes(wall);
    platform::TestHook::Get().PushFileDialogAnswer({glm});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(TheEngine().model.dataFilePath, glm);
    Edit();
    auto& hook = platform::TestHook::Get();
    const std::size_t shown = hook.FileDialogs().size();
    hook.PushFileDialogAnswer({});
    Main()->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_EQ(hook.FileDialogs().size(), shown + 1) << "Save asks where";
    EXPECT_EQ(hook.FileDialogs().back().defaultExtension, "nvk");
    EXPECT_EQ(fs::path(hook.FileDialogs().back().fileName), fs::path(wall));
    EXPECT_EQ(ReadBytes(glm), glmBytes);
    EXPECT_EQ(ReadBytes(wall), nvkBytes);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// Import Data closes the open model before its file dialog, as Open does:
// a file that cannot be imported says why, naming it, and leaves no model
// open; Cancel in the dialog leaves none either.
TEST_F(DocumentTest, ImportDataClosesTheOpenModelFirst)
{
    const std::string work = ScratchFolder() + "/work/";
    for (const auto& c : common::testing::WriteImportRefusals(work, {"old.DAT"})) {
        SCOPED_TRACE(c.file);
        if (!Doc())
            ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushFileDialogAnswer({work + c.file});
        EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    }
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(wall), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk"));
}

// A model opened from shared/out, "shared" being a folder another user may
// write, who has put a link to the user's private folder at that name
// since: Save goes through Save As (cancelled here) and writes nothing.
using SaveFolderTest = AppFixture;

TEST_F(SaveFolderTest, SaveGoesThroughSaveAsOnceAnotherFolderHasTheModelsFolderName)
{
    PrepareProgramFolder();
    common::testing::SharedModelFolder folder(ScratchFolder() + "/work", "wall.nvk");
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "shared/out/wall.nvk")}));
    if (!folder.Swap())
        GTEST_SKIP() << folder.WhyNot();
    Doc()->SetModified(TRUE);
    ExpectSaveAsksWhere([this] { Main()->ExecuteCommand(ID_FILE_SAVE); });
    folder.ExpectNothingWritten();
}

// Whoever may write the folder above the model's may put a link to the
// user's private folder at its name while the program runs, and a user
// alone moves a project folder away and makes another at its name. Exit,
// also after File > Close, then removes no temporary file of the folder that
// has the name, nor of the one the model was opened from, which is no
// longer at it.
TEST_F(SaveFolderTest, ExitRemovesNoTemporaryFileThroughAModelFolderNameTakenByAnotherFolder)
{
    PrepareProgramFolder();
    const auto& cases = common::testing::kTakenFolderCases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "case" + std::to_string(&c - cases);
        common::testing::SharedModelFolder folder(ScratchFolder() + "/work/" + name, "wall.nvk",
                                                  {"tmp.sol", "tmp.flx", "tmp.vwf"});
        ASSERT_TRUE(Start({CopyExample("wall.nvk", name + "/shared/out/wall.nvk")}));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(std::filesystem::exists(ScratchFolder() + "/work/" + name + "/shared/out/tmp.sol"));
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

// The model's folder moved away while the program runs, and another folder
// (or a link to the private one) put at its name: Calc System calculates in
// the folder the model was opened from, whatever folder a dialog made
// current since, Make Report writes the reports beside the model there, and
// Save, which writes nothing where another folder has taken the name, says
// so and offers Save As beside the model where it lies now, the results
// going along. Nothing is written or removed in the folder that has the
// name, then or at Exit.
TEST_F(SaveFolderTest, CalcSystemWorksInTheFolderTheModelWasOpenedFromWhateverHasItsNameNow)
{
    PrepareProgramFolder();
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "swapped for a link to the private folder" : "moved away");
        const std::string name = otherUser ? "link" : "moved";
        common::testing::SharedModelFolder folder(ScratchFolder() + "/work/" + name, "wall.nvk",
                                                  {"tmp.sol", "tmp.flx", "tmp.vwf", "wall.sol", "wall_RES.txt"});
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", name + "/shared/out/wall.nvk")}));
        // A dialog that showed another folder made it current.
        platform::SetWorkingFolder(ScratchFolder());
        if (!otherUser)
            folder.MoveAway();
        else if (!folder.Swap())
            GTEST_SKIP() << folder.WhyNot();
        const fs::path gone = folder.Gone();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_TRUE(TheEngine().run.resultsLoaded);
        EXPECT_TRUE(fs::exists(gone / "tmp.sol"));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_MAKE_REPORT));
        EXPECT_TRUE(fs::exists(gone / "wall_RES.txt"));
        EXPECT_FALSE(fs::exists(ScratchFolder() + "/tmp.sol"));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Written: wall_DAT.txt, wall_RES.txt, wall_COR.txt, "
                                                       "wall_MAT.txt, wall_BOC.txt, wall_UEL.txt, wall.nvr."});
        platform::TestHook::Get().ClearMessages();

        Doc()->SetModified(TRUE);
        platform::TestHook::Get().PushFileDialogAcceptingProposal();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "wall.nvk is not saved where it was opened or last saved: its folder " +
                                  fs::path(folder.Model()).parent_path().string() +
                                  " is no longer at that name, another folder or a link has taken it. Choose "
                                  "where to save the model."});
        EXPECT_EQ(TheEngine().model.dataFilePath, (gone / "wall.nvk").string());
        EXPECT_EQ(ReadBytes((gone / "wall.sol").string()), ReadBytes((gone / "tmp.sol").string()));
        QuitThroughFileExit();
        QCoreApplication::processEvents();
        m_app.reset();
        folder.ExpectNothingWrittenAtTheName();
    }
}

// Where no name leads to the model's folder any more (moved away, another
// folder made at its name, and then removed), a command that would write
// beside the model writes nowhere: it says why, and writes nothing in the
// folder at the name.
TEST_F(SaveFolderTest, CommandsThatWriteBesideTheModelSaySoWhereItsFolderIsNoLongerAtAnyName)
{
    PrepareProgramFolder();
    const struct {
        const char* what;
        UINT command;
    } cases[] = {
        {"Calc System", ID_CALC_SYSTEM},
        {"Make Report", ID_MAKE_REPORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "removed" + std::to_string(&c - cases);
        common::testing::SharedModelFolder folder(ScratchFolder() + "/work/" + name, "wall.nvk",
                                                  {"tmp.sol", "tmp.flx", "tmp.vwf", "wall_RES.txt"});
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Start({CopyExample("wall.nvk", name + "/shared/out/wall.nvk")}));
        folder.MoveAway();
        fs::remove_all(folder.Gone());
        ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "The model's folder " + fs::path(folder.Model()).parent_path().string() +
                                  " is no longer at that name, and no other name leads to it now (it was "
                                  "removed, or moved where it cannot be found): nothing is read or written there. "
                                  "Save the model with Save As to go on in another folder."});
        folder.ExpectNothingWrittenAtTheName();
        m_app->CloseAllDocuments(FALSE);
        m_app->m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
        m_app.reset();
    }
}

// A program that opened no model, and calculated none, removes no file at
// Exit from the folder it was started in: no run of it wrote them.
TEST_F(SaveFolderTest, ExitWithoutAModelRemovesNothingOfTheFolderItStartedIn)
{
    PrepareProgramFolder();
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
        for (const char* file : {"tmp.sol", "tmp.flx", "tmp.vwf"})
            std::ofstream(start / file, std::ios::binary) << "the user's own " << file;
        const std::vector<std::string> before = common::testing::FolderListing(start);
        platform::SetWorkingFolder(start.string());
        ASSERT_TRUE(Start());
        if (c.command)
            ASSERT_TRUE(Main()->ExecuteCommand(c.command));
        QuitThroughFileExit();
        QCoreApplication::processEvents();
        m_app.reset();
        EXPECT_EQ(common::testing::FolderListing(start), before);
    }
}

} // namespace
} // namespace novelk::test
