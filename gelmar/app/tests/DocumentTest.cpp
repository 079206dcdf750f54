// The document: open and save round trip, the caption with " *", the file
// commands asking about unsaved edits, Batch Calculation leaving the
// data-file path alone, Save never writing over another format's file, and
// Import Data of a section with its refusals.
#include "AppFixture.h"
#include "CalcDriver.h"
#include "common/testing/DecoyFiles.h"
#include "common/testing/EnabledCommands.h"
#include "common/testing/FolderSwap.h"
#include "common/testing/SectionFiles.h"
#include "common/testing/ViewFactorFiles.h"
#include "gelmar/app/ModelSeams.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QCoreApplication>
#include <filesystem>
#include <iterator>

namespace gelmar::test {
namespace {

class DocumentTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
    }
    platform::TestHook& Hook() { return platform::TestHook::Get(); }
};

TEST_F(DocumentTest, SaveAsWritesAFileThatReadsBackToTheSameModel)
{
    const std::string wall = CopyWall("wall.glm");
    ASSERT_TRUE(Start({wall}));
    const std::string before = FormatDataFile(TheEngine().model);
    const std::string out = ScratchFolder() + "/work/copy.glm";
    Hook().PushFileDialogAnswer({out});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadFile(out), before);
    EXPECT_EQ(TheEngine().model.dataFilePath, out);
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - copy.glm");

    // Opening the saved file gives the same model.
    Hook().PushFileDialogAnswer({out});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(FormatDataFile(TheEngine().model), before);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// A NOVELK file beside a Gelmar model of its name (as the examples lie):
// the caption names the ".glm", but Save writes over neither file unasked.
// It goes through Save As, which proposes the ".glm" name (its dialog asks
// before a file is replaced); Cancel leaves both files and the mark.
TEST_F(DocumentTest, CaptionShowsTheModifiedFlagAndSaveClearsIt)
{
    const std::string nvk = CopyWall("a.nvk");
    const std::string glm = ScratchFolder() + "/work/a.glm";
    const std::string other = "titl=Another model\r\nnxwi=1\r\nxwid=2\r\n";
    WriteFile(glm, other);
    const std::string nvkBytes = ReadFile(nvk);
    ASSERT_TRUE(Start({nvk}));
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - a.glm");
    Doc()->SetModified(TRUE);
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - a.glm *");
    // Tiling the windows rewrites the caption, keeping the mark.
    Main()->ArrangeViewFrames();
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - a.glm *");

    const std::size_t shown = Hook().FileDialogs().size();
    Hook().PushFileDialogAnswer({}); // Cancel
    Main()->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_EQ(Hook().FileDialogs().size(), shown + 1) << "Save asks where";
    EXPECT_EQ(Hook().FileDialogs().back().defaultExtension, "glm");
    EXPECT_EQ(std::filesystem::path(Hook().FileDialogs().back().fileName), std::filesystem::path(glm));
    EXPECT_EQ(ReadFile(glm), other);
    EXPECT_EQ(ReadFile(nvk), nvkBytes);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - a.glm *");

    // The name chosen (here the one proposed, the user having answered the
    // dialog's question) becomes the model's file, which the next Save
    // writes without asking.
    Hook().PushFileDialogAnswer({glm});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(Main()->GetWindowText(), "GELMAR - a.glm");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(TheEngine().model.dataFilePath, glm);
    EXPECT_EQ(ReadFile(glm), FormatDataFile(TheEngine().model));
    EXPECT_EQ(ReadFile(nvk), nvkBytes);
    Doc()->SetModified(TRUE);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(Hook().FileDialogs().size(), shown + 2);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// A model opened from shared/out, "shared" being a folder another user may
// write: Save writes the model there without asking until that user puts a
// link to the user's private folder at the name; then Ctrl+S goes through
// Save As (cancelled here) and writes nothing, there or in the folder the
// model came from.
TEST_F(DocumentTest, SaveGoesThroughSaveAsOnceAnotherFolderHasTheModelsFolderName)
{
    common::testing::SharedModelFolder folder(ScratchFolder() + "/work", "wall.glm");
    ASSERT_TRUE(Start({CopyWall("shared/out/wall.glm")}));
    const std::size_t shown = Hook().FileDialogs().size();
    Doc()->SetModified(TRUE);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(Hook().FileDialogs().size(), shown);
    EXPECT_FALSE(Doc()->IsModified());

    if (!folder.Swap())
        GTEST_SKIP() << folder.WhyNot();
    Doc()->SetModified(TRUE);
    ExpectSaveAsksWhere([this] { Main()->ExecuteCommand(ID_FILE_SAVE); });
    folder.ExpectNothingWritten();
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(DocumentTest, SaveNeverWritesOverAnImportedFile)
{
    Seams().importFile = [](const std::string&) {
        TheEngine().model.title = "imported";
        return true;
    };
    const std::string bmp = ScratchFolder() + "/work/section.bmp";
    WriteFile(bmp, "BM not really a bitmap");
    ASSERT_TRUE(Start({bmp}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->IsModified());
    Hook().PushFileDialogAnswer({}); // Save As cancelled
    Main()->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(bmp), "BM not really a bitmap");
    EXPECT_TRUE(Doc()->IsModified());
}

// Import Data reads a section of the section program into a 2D model one
// cell deep; Save asks where, and never writes over the section.
TEST_F(DocumentTest, ImportDataOpensASectionAsAModifiedModel)
{
    ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    std::filesystem::copy_file(std::filesystem::path(SUITE_EXAMPLES_DIR) / "Dralo.drl",
                               std::filesystem::path(m_programFolder) / "Dralo.drl");
    const std::string work = ScratchFolder() + "/work/";
    for (const char* name : {"wall.drl", "wall.bmp"})
        std::filesystem::copy_file(std::filesystem::path(SUITE_EXAMPLES_DIR) / name, work + name);
    Hook().PushFileDialogAnswer({work + "wall.drl"});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Doc()->IsModified());
    const ModelStore& m = TheEngine().model;
    EXPECT_EQ(m.axes[2].n, 1);
    EXPECT_GT(m.blocks.count, 3);
    EXPECT_EQ(m.colours[174].name, "Interior"); // the start-up file of the program folder
    EXPECT_EQ(m.colours[15].name, "Steel tie"); // the section's own

    const std::string glm = work + "imported.glm";
    Hook().PushFileDialogAnswer({glm});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(ReadFile(glm).find("name=Steel tie\r\n"), std::string::npos);
    EXPECT_EQ(ReadFile(work + "wall.drl"), ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/wall.drl"));
}

// A file that cannot be imported says why, naming it, and the model open
// before stays as it was.
TEST_F(DocumentTest, ImportDataRefusalsKeepTheOpenModel)
{
    const std::string wall = CopyWall("wall.glm");
    ASSERT_TRUE(Start({wall}));
    const std::string before = FormatDataFile(TheEngine().model);
    const std::string work = ScratchFolder() + "/work/";
    for (const auto& c : common::testing::WriteImportRefusals(work, {"old.hmk", "old.DAT"})) {
        SCOPED_TRACE(c.file);
        Hook().ClearMessages();
        Hook().PushFileDialogAnswer({work + c.file});
        Main()->ExecuteCommand(ID_IMPORT_DATA);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(FormatDataFile(TheEngine().model), before);
        EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    }
}

TEST_F(DocumentTest, ReplacingAnEditedModelAsksAndCancelKeepsIt)
{
    ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    CGelmarDoc* doc = Doc();
    doc->SetModified(TRUE);
    struct Case {
        UINT command;
        int answer;
    };
    for (Case c : {Case{ID_FILE_NEW, IDCANCEL}, Case{ID_FILE_OPEN, IDCANCEL}, Case{ID_IMPORT_DATA, IDCANCEL},
                   Case{ID_BATCH_CALCULATION, IDCANCEL}}) {
        Hook().ClearMessages();
        Hook().PushMessageBoxAnswer(c.answer);
        Main()->ExecuteCommand(c.command);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Save changes to wall.glm ?"}) << c.command;
        EXPECT_EQ(Doc(), doc) << c.command;
    }
    // No: the edits go and a new model comes.
    Hook().PushMessageBoxAnswer(IDNO);
    Main()->ExecuteCommand(ID_FILE_NEW);
    ASSERT_NE(Doc(), nullptr);
    // (The new document may take the old one's address: its state tells.)
    EXPECT_FALSE(Doc()->HasUnsavedEdits());
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    // An untouched new model goes without a question.
    Hook().ClearMessages();
    Main()->ExecuteCommand(ID_FILE_NEW);
    EXPECT_TRUE(Messages().empty());
}

// Insert File into a model without a file reads a file in a folder the user
// only reads from, which the file dialog made current: nothing of that
// folder goes or changes.
TEST_F(DocumentTest, InsertFileRemovesNothingInTheFolderOfTheFileInserted)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    const std::string shared = ScratchFolder() + "/shared";
    common::testing::WriteDecoys(shared);
    const std::string part = shared + "/part.glm";
    WriteFile(part, "nxwi=1\r\nxwid=0.05\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\nzwid=1\r\ncolr=7\r\n"
                    "crgb=9 9 9\r\nnblk=1\r\nblok=0 7 0 1 0 1 0 1\r\n");
    const auto theirs = common::testing::FolderContents(shared);
    const int before = TheEngine().model.blocks.count;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    Hook().PushFileDialogAnswer({part});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
    EXPECT_EQ(TheEngine().model.blocks.count, before + 1);
    EXPECT_EQ(common::testing::FolderContents(shared), theirs);
}

// A model without a file saved with Save As in a folder of another model's
// result files, and refused there (a folder has the name): the dialog made
// that folder current and the model has no folder of its own; every command
// then enabled for it leaves that folder's files as they were.
TEST_F(DocumentTest, NoCommandTouchesTheFolderOfARefusedSaveAs)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    common::testing::ExpectNoCommandTouchesTheFolderOfARefusedSaveAs(
        *Main(), {"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}},
        ScratchFolder() + "/shared", "taken.glm", {ID_APP_EXIT});
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

TEST_F(DocumentTest, YesSavesBeforeTheModelIsReplaced)
{
    const std::string wall = CopyWall("wall.glm");
    ASSERT_TRUE(Start({wall}));
    TheEngine().model.title = "edited";
    Doc()->SetModified(TRUE);
    Hook().PushMessageBoxAnswer(IDYES);
    Main()->ExecuteCommand(ID_FILE_NEW);
    EXPECT_NE(ReadFile(wall).find("titl=edited"), std::string::npos);
}

TEST_F(DocumentTest, BatchCalculatesReadableFilesAndLeavesTheDataFilePathAlone)
{
    ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    const std::string a = CopyWall("a.glm"), b = CopyWall("b.glm");
    // b runs two hours of one-hour steps: its last result file is tmp0002.sol.
    std::string text = ReadFile(b);
    const std::size_t calc = text.find("calc=0");
    ASSERT_NE(calc, std::string::npos);
    text.replace(calc, 6, "step=3600\r\ncalc=7200");
    WriteFile(b, text);
    const std::string missing = ScratchFolder() + "/work/missing.glm";
    Hook().PushFileDialogAnswer({a, missing, b});
    Hook().ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    // The unreadable file is skipped without a message that would stop the
    // batch; the one message after the batch names it.
    ASSERT_EQ(Hook().Messages().size(), 1u);
    EXPECT_EQ(
        Hook().Messages()[0].text.rfind("Batch Calculation: 1 of 3 files were not calculated as asked:\n\n" +
                                            missing + "\nNot read: Failed to open file\n",
                                        0),
        0u)
        << Hook().Messages()[0].text;
    EXPECT_TRUE(std::filesystem::exists(ScratchFolder() + "/work/tmp0002.sol"));
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_EQ(m_app->GetActiveDocument(), nullptr);
    EXPECT_FALSE(g_app.batch);
}

// A model the window offers no Calc System for (every colour in use a
// material, or none a material) is not calculated by the batch: nothing is
// written in its folder, and the closing message gives the reason; the wall
// between them is calculated.
TEST_F(DocumentTest, ABatchCalculatesNoModelThatCalcSystemIsNotOfferedFor)
{
    ASSERT_TRUE(Start());
    struct Row {
        const char* name;
        const char* from; // every type line of the wall's that becomes
        const char* to;
        const char* reason;
    } rows[] = {
        {"solid", "type=1", "type=0", "The model has no boundary colour: Calc System needs"},
        {"airs", "type=0", "type=1", "The model has no colour of type MATERIAL or EQUIMAT: Calc System needs"},
    };
    std::vector<std::string> paths = {CopyWall("wall.glm")};
    for (const Row& row : rows) {
        std::string text = ReadFile(paths.front());
        for (std::size_t at; (at = text.find(row.from)) != std::string::npos;)
            text.replace(at, 6, row.to);
        const std::string folder = ScratchFolder() + "/" + row.name;
        std::filesystem::create_directories(folder);
        paths.push_back(folder + "/" + row.name + ".glm");
        WriteFile(paths.back(), text);
    }
    Hook().PushFileDialogAnswer({paths[1], paths[0], paths[2]});
    Hook().ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    ASSERT_EQ(Hook().Messages().size(), 1u);
    const std::string shown = Hook().Messages()[0].text;
    EXPECT_EQ(shown.rfind("Batch Calculation: 2 of 3 files were not calculated as asked:", 0), 0u) << shown;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        EXPECT_NE(shown.find(paths[r + 1] + "\nNot calculated: " + rows[r].reason), std::string::npos) << shown;
        const auto files = std::distance(std::filesystem::directory_iterator(ScratchFolder() + "/" + rows[r].name),
                                         std::filesystem::directory_iterator());
        EXPECT_EQ(files, 1) << rows[r].name << ": files written beside it";
    }
    EXPECT_TRUE(std::filesystem::exists(ScratchFolder() + "/work/tmp0000.sol"));
}

// A cavity between two walls, 0.5 m x 0.5 m; the first cell along y `first`
// wide.
std::string CavityModel(const std::string& first)
{
    std::string text = "titl=cavity\r\ngrun=1\r\ncalc=0\r\nsave=1 1\r\nnxwi=5\r\n";
    for (const char* w : {"0.05", "0.05", "0.1", "0.05", "0.05"})
        text += std::string("xwid=") + w + "\r\n";
    text += "nywi=4\r\nywid=" + first + "\r\nywid=0.125\r\nywid=0.125\r\nywid=0.125\r\n";
    text += "nzwi=4\r\nzwid=0.125\r\nzwid=0.125\r\nzwid=0.125\r\nzwid=0.125\r\n";
    text += "colr=1\r\ntype=1\r\ntemp=20\r\nhglo=7.7\r\n"
            "colr=2\r\ntype=0\r\nlamb=1\r\nepsi=0.9\r\n"
            "colr=3\r\ntype=2\r\nhcon=3\r\n"
            "colr=4\r\ntype=0\r\nlamb=1\r\nepsi=0.6\r\n"
            "colr=5\r\ntype=1\r\ntemp=0\r\nhglo=25\r\n"
            "nblk=5\r\nblok=0 1 0 1 0 4 0 4\r\nblok=1 2 1 2 0 4 0 4\r\nblok=2 3 2 3 0 4 0 4\r\n"
            "blok=3 4 3 4 0 4 0 4\r\nblok=4 5 4 5 0 4 0 4\r\n";
    return text;
}

// The file beside the model was computed for other faces, or is of the
// other block program's layout, or names no layout (as the builds before
// wrote them): the batch computes the factors anew, as the driver does in a
// folder without any.
TEST_F(DocumentTest, ABatchComputesTheViewFactorsAnewWhenTheFileBesideTheModelDoesNotFit)
{
    ASSERT_TRUE(Start());
    const std::string work = ScratchFolder() + "/work";
    const std::string other = ScratchFolder() + "/other", driver = ScratchFolder() + "/driver";
    std::filesystem::create_directories(other);
    std::filesystem::create_directories(driver);
    WriteFile(other + "/cav.glm", CavityModel("0.25"));
    ASSERT_TRUE(RunDriver(other, "cav.glm"));
    WriteFile(driver + "/cav.glm", CavityModel("0.125"));
    ASSERT_TRUE(RunDriver(driver, "cav.glm"));
    // For a cavity 0.125 m longer, and the model's own factors as other
    // programs and builds could leave them.
    std::vector<common::testing::OtherViewFactorFile> files = {{"other faces", ReadFile(other + "/tmp.vwf")}};
    for (common::testing::OtherViewFactorFile& f : common::testing::OtherViewFactorFiles(driver + "/tmp.vwf", {true}))
        files.push_back(std::move(f));
    ASSERT_EQ(files.size(), 4u);
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const std::string folder = work + "/" + std::to_string(&f - files.data());
        std::filesystem::create_directories(folder);
        WriteFile(folder + "/cav.glm", CavityModel("0.125"));
        WriteFile(folder + "/cav.vwf", f.text);
        Hook().PushFileDialogAnswer({folder + "/cav.glm"});
        Hook().ClearMessages();
        EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
        EXPECT_TRUE(Hook().Messages().empty());
        EXPECT_EQ(ReadFile(folder + "/tmp.vwf"), ReadFile(driver + "/tmp.vwf"));
        EXPECT_EQ(ReadFile(folder + "/tmp0000.sol"), ReadFile(driver + "/tmp0000.sol"));
    }
}

TEST_F(DocumentTest, FailedOpenLeavesNoFileBehind)
{
    ASSERT_TRUE(Start());
    CGelmarDoc* doc = Doc();
    const std::string bad = ScratchFolder() + "/work/bad.glm";
    WriteFile(bad, "nxwi=abc\r\n");
    Hook().PushFileDialogAnswer({bad});
    Main()->ExecuteCommand(ID_FILE_OPEN);
    // The new model stays, with no file.
    EXPECT_EQ(Doc(), doc);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Syntax error in file"), std::string::npos);
}

TEST_F(DocumentTest, GridAndMinimumGridReplaceEachOther)
{
    ASSERT_TRUE(Start());
    Main()->ExecuteCommand(ID_COORDINATES);
    EXPECT_NE(m_app->FindView<CCoordView>(), nullptr);
    Main()->ExecuteCommand(ID_MIN_GRID);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->FindView<CGridView>(), nullptr);
    EXPECT_EQ(m_app->FindView<CCoordView>(), nullptr);
    EXPECT_NE(m_app->FindView<CMinGridView>(), nullptr);
    Main()->ExecuteCommand(ID_GRID);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->FindView<CMinGridView>(), nullptr);
    EXPECT_NE(m_app->FindView<CGridView>(), nullptr);
}

TEST_F(DocumentTest, AFileThatFailsToOpenNeverEntersTheRecentFileList)
{
    ASSERT_TRUE(Start());
    const std::string wall = CopyWall("wall.glm");
    const std::string bad = ScratchFolder() + "/work/bad.glm";
    WriteFile(bad, "nxwi=abc\r\n");
    const std::string missing = ScratchFolder() + "/work/missing.glm";
    for (const std::string& path : {wall, bad, missing}) {
        Hook().PushFileDialogAnswer({path});
        Main()->ExecuteCommand(ID_FILE_OPEN);
    }
    EXPECT_EQ(m_app->m_pRecentFileList->Entries(), std::vector<std::string>{wall});
    // A listed file that has gone since leaves the list when it fails.
    std::filesystem::remove(wall);
    Main()->ExecuteCommand(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(m_app->m_pRecentFileList->Entries().empty());
}

TEST_F(DocumentTest, SettingsAreWrittenAtExitAndReadAtTheNextStart)
{
    ASSERT_TRUE(Start());
    const std::string wall = CopyWall("wall.glm");
    Hook().PushFileDialogAnswer({wall});
    Main()->ExecuteCommand(ID_FILE_OPEN);
    Hook().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(1146, 1147, 1147);
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_DRAG_MODE));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_LANG_DUTCH));
    // File > Exit, then the end of the program: the application goes.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_APP_EXIT));
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    m_app->ExitInstance();
    QCoreApplication::processEvents();
    m_app.reset();

    // The next start knows nothing but what the files carry.
    g_app = AppState{};
    Hook().ClearMessages();
    ASSERT_TRUE(Start());
    EXPECT_EQ(TheEngine().parameters.drag, 1);
    EXPECT_EQ(TheEngine().parameters.lang, 1);
    EXPECT_EQ(m_app->m_pRecentFileList->Entries(), std::vector<std::string>{wall});
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace gelmar::test
