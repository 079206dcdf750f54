// The document's files and its question about unsaved changes: Save then
// Open gives the same bytes and keeps the results, an unreadable file leaves
// the model open as it was and no recent entry, every open starts from the
// start-up colours, a section and a Novelk file are imported, Save As writes
// only the file its dialog asked about, a copy as a Novelk file, New, Open,
// Close and
// Exit ask before a modified model goes, and Calc System asks an untitled
// model for its name.
#include "AppFixture.h"
#include "common/testing/EnabledCommands.h"
#include "common/testing/FolderSwap.h"
#include "common/testing/SectionFiles.h"
#include "parven/graphics/GraphView.h"
#include "parven/model/files/DataFile.h"
#include "platform/core/FileSet.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <algorithm>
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
        ScratchFolder() + "/shared", "taken.pvn", {ID_APP_EXIT});
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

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

// The read comes before the model open goes: a file that cannot be read
// leaves the model as it was (edits, title, file and working folder), and
// is no recent file.
TEST_F(DocumentTest, AnUnreadableFileSaysWhereAndLeavesTheModelAsItWas)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    TheEngine().model.title = "edited";
    Doc()->SetModified(true, false, false);
    const std::string bad = m_work + "/other/bad.pvn";
    WriteBytes(bad, "scal=0.01\r\nnblk=x\r\n");
    hook.PushMessageBoxAnswer(IDNO);
    hook.PushFileDialogAnswer({bad});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Save changes to wall.pvn ?");
    EXPECT_NE(Messages()[1].find("bad.pvn, line 2"), std::string::npos);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_EQ(TheEngine().model.title, "edited");
    EXPECT_EQ(TheEngine().model.blocks.count, 6u);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn *");
    EXPECT_EQ(fs::path(platform::WorkingFolder()), fs::path(m_work));
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    for (const std::string& entry : m_app->m_pRecentFileList->Entries())
        EXPECT_EQ(entry.find("bad.pvn"), std::string::npos);
    // Without a model open, a file that cannot be read opens none.
    hook.PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(m_app->OpenDocumentFile(bad.c_str()), nullptr);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

// B leaves the insulation's colour 3 to the start-up colour table; A (the
// wall as it is) defines it. Opened after A, by File Open or from the recent
// files, B has the start-up colour and the results of B opened alone (by
// parven-calc, a process of its own), and its Save writes none of A's values.
TEST_F(DocumentTest, EveryOpenStartsFromTheStartUpColours)
{
    std::string text = ReadBytes(wall);
    const std::string insulation = "colr=3\r\ncnam=Insulation\r\nlamb=0.035\r\n";
    ASSERT_NE(text.find(insulation), std::string::npos);
    text.erase(text.find(insulation), insulation.size());
    const std::string b = m_work + "/b/b.pvn";
    WriteBytes(b, text);
    const std::string driver = ScratchFolder() + "/driver";
    WriteBytes(driver + "/b.pvn", text);
    ASSERT_TRUE(RunParvenCalc(driver, "b.pvn"));
    const std::string alone = ReadBytes(driver + "/tmp.sol");
    ASSERT_FALSE(alone.empty());

    ASSERT_TRUE(Start({wall}));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const ColourRecord startColour = TheEngine().startColours[3];
    ASSERT_NE(TheEngine().model.colours[3].lamb, startColour.lamb);
    platform::TestHook::Get().PushFileDialogAnswer({b});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(TheEngine().model.dataFilePath, b);
    EXPECT_EQ(TheEngine().model.colours[3].lamb, startColour.lamb);
    EXPECT_EQ(TheEngine().model.colours[3].name, startColour.name);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(ReadBytes(m_work + "/b/tmp.sol"), alone);

    // A again, then B from the recent files.
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::vector<std::string> recent = m_app->m_pRecentFileList->Entries();
    const auto entry = std::find(recent.begin(), recent.end(), b);
    ASSERT_NE(entry, recent.end());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_MRU_FILE1 + UINT(entry - recent.begin())));
    ASSERT_EQ(TheEngine().model.dataFilePath, b);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(ReadBytes(m_work + "/b/tmp.sol"), alone);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(b).find("Insulation"), std::string::npos);
    EXPECT_TRUE(Messages().empty());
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

// Import Data reads a Novelk file into box blocks on its grid: a modified
// model without a file of its own, named in the titles after the file it
// came from, also after a copy saved as a Novelk file; a file with a syntax
// error says so at its line and the model open stays.
TEST_F(DocumentTest, ImportDataOpensANovelkFileAsAModifiedModel)
{
    ASSERT_TRUE(Start({wall}));
    const std::string nvk = CopyExampleTo("corner.nvk", m_work + "/corner.nvk");
    const std::string bad = m_work + "/bad.nvk";
    WriteBytes(bad, "nxwi=1\r\nxwid=wide\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({bad});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Syntax error in file " + bad + ", line 2"});
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_FALSE(Doc()->IsModified());

    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({nvk});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Doc(), nullptr);
    const ShapeModel& m = TheEngine().model;
    EXPECT_EQ(m.dataFilePath, nvk);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - corner.pvn *");
    EXPECT_EQ(m.title, "External corner");
    EXPECT_EQ(m.blocks.count, 7u);
    EXPECT_EQ(m.axes[0].n, 16);
    EXPECT_EQ(m.colours[12].name, "Exterior");
    EXPECT_EQ(ReadBytes(nvk), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/corner.nvk"));

    // A copy in the Novelk format leaves the model, and its titles, as they were.
    const std::string copy = m_work + "/copy.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(m.dataFilePath, nvk);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - corner.pvn *");

    // Save asks where, offering the imported file's name, and writes
    // Parven's own file.
    const std::string saved = m_work + "/corner.pvn";
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_FALSE(platform::TestHook::Get().FileDialogs().empty());
    EXPECT_EQ(fs::path(platform::TestHook::Get().FileDialogs().back().fileName).filename(), "corner");
    EXPECT_EQ(TheEngine().model.dataFilePath, saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - corner.pvn");
    EXPECT_EQ(ReadBytes(nvk), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/corner.nvk"));
    EXPECT_TRUE(Messages().empty());
}

// Save As writes the very file its dialog asked about: after Import Data of
// the Novelk model beside Parven's own of that name, a name of another
// extension is refused, naming the two the program writes, and the dialog
// comes again with the name's stem, every file as it was; a ".PVN" name is
// written as chosen, the ".pvn" file of its stem left as it was.
TEST_F(DocumentTest, SaveAsWritesOnlyTheFileItsDialogAskedAbout)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    const std::string nvk = CopyExampleTo("wall.nvk", m_work + "/wall.nvk");
    hook.PushFileDialogAnswer({nvk});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    ASSERT_TRUE(Doc()->IsModified());
    const std::string own = ReadBytes(wall);
    WriteBytes(m_work + "/wall.glm", "a Gelmar model");
    for (const char* name : {"wall.txt", "wall.glm"}) {
        SCOPED_TRACE(name);
        hook.ClearMessages();
        const std::string chosen = m_work + "/" + name;
        hook.PushFileDialogAnswer({chosen});
        hook.PushFileDialogAnswer({});
        EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Not saved: " + chosen +
                                                       "\nPARVEN saves a model only under a name ending in .pvn, or "
                                                       "a copy of it in NOVELK's format under one ending in .nvk. "
                                                       "Nothing was written. Choose a name with one of them."});
        ASSERT_FALSE(hook.FileDialogs().empty());
        EXPECT_EQ(hook.FileDialogs().back().fileName, m_work + "/wall");
        EXPECT_EQ(ReadBytes(wall), own);
        EXPECT_EQ(ReadBytes(m_work + "/wall.glm"), "a Gelmar model");
        EXPECT_FALSE(fs::exists(m_work + "/wall.txt"));
        EXPECT_EQ(TheEngine().model.dataFilePath, nvk);
        EXPECT_TRUE(Doc()->IsModified());
    }
    hook.ClearMessages();
    WriteBytes(m_work + "/v.pvn", "another model");
    const std::string upper = m_work + "/v.PVN";
    hook.PushFileDialogAnswer({upper});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(m_work + "/v.pvn"), "another model");
    EXPECT_EQ(ReadBytes(upper), FormatDataFile(TheEngine().model, TheEngine().startColours));
    EXPECT_EQ(TheEngine().model.dataFilePath, upper);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(wall), own);
}

// Save As of a Novelk copy beside the user's own files at the names of the
// block program's results (p6.sol, p6.flx): each is asked about, No the
// default; No keeps it as it is and the Save names it; Yes removes it.
TEST_F(DocumentTest, SaveAsNovelkAsksAboutTheUsersFilesAtTheResultsNames)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    const std::string copy = m_work + "/p6.nvk";
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        WriteBytes(m_work + "/p6.sol", "my notes\r\n");
        WriteBytes(m_work + "/p6.flx", "my sketch\r\n");
        hook.ClearMessages();
        hook.PushFileDialogAnswer({copy});
        hook.PushMessageBoxAnswer(answer);
        hook.PushMessageBoxAnswer(answer);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
        const std::vector<platform::ShownMessage> shown = hook.Messages();
        ASSERT_GE(shown.size(), 2u);
        for (std::size_t q = 0; q < 2; ++q) {
            EXPECT_EQ(shown[q].text.rfind(m_work + (q == 0 ? "/p6.sol" : "/p6.flx") +
                                              " already exists, and it is not a result file of this model",
                                          0),
                      0u)
                << shown[q].text;
            EXPECT_EQ(shown[q].style & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
        }
        EXPECT_TRUE(fs::exists(copy));
        if (answer == IDNO) {
            EXPECT_EQ(ReadBytes(m_work + "/p6.sol"), "my notes\r\n");
            EXPECT_EQ(ReadBytes(m_work + "/p6.flx"), "my sketch\r\n");
            ASSERT_EQ(shown.size(), 3u);
            EXPECT_NE(shown[2].text.find(m_work +
                                         "/p6.sol is not a result file of this model: it was kept as it is."),
                      std::string::npos)
                << shown[2].text;
        } else {
            EXPECT_FALSE(fs::exists(m_work + "/p6.sol"));
            EXPECT_FALSE(fs::exists(m_work + "/p6.flx"));
            EXPECT_EQ(shown.size(), 2u);
        }
    }
}

// Save As offers the Novelk format and writes a copy of a box model in it:
// the model keeps its own file, title and modified flag. A model with a
// block of another shape is refused, naming the block, and nothing is
// written.
TEST_F(DocumentTest, SaveAsNovelkWritesACopyAndKeepsTheModelsFile)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    const std::string copy = m_work + "/copy.nvk";
    hook.PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    ASSERT_FALSE(hook.FileDialogs().empty());
    EXPECT_EQ(hook.FileDialogs().back().filter,
              "PARVEN Data Files (*.pvn)|*.pvn|NOVELK Data Files (*.nvk)|*.nvk||");
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(ReadBytes(copy).find("nblk=6\r\n"), std::string::npos);
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn");
    EXPECT_FALSE(Doc()->IsModified());

    // An edited model stays modified: its changes are not yet in its own file.
    TheEngine().model.colours[3].lamb = 0.04f;
    Doc()->SetModified(true, false, false);
    hook.PushFileDialogAnswer({copy});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_NE(ReadBytes(copy).find("lamb=0.04\r\n"), std::string::npos);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn *");
    EXPECT_TRUE(Messages().empty());

    const std::string refused = m_work + "/refused.nvk";
    TheEngine().model.blocks[2].shape = CYL;
    hook.PushFileDialogAnswer({refused});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Block 3 is not a box along the axes; a NOVELK data file holds "
                                       "box blocks only. Nothing was written.\n" +
                                       refused});
    EXPECT_FALSE(fs::exists(refused));
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
}

// Import Data reads a section of the bitmap program into box blocks: a
// modified model without a file of its own, named in the titles after the
// section, which Save asks a name for.
TEST_F(DocumentTest, ImportDataOpensASectionAsAModifiedModel)
{
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "Dralo.drl", fs::path(m_programFolder) / "Dralo.drl");
    ASSERT_TRUE(Start({wall}));
    const std::string section = CopyExampleTo("wall.drl", m_work + "/wall.drl");
    CopyExampleTo("wall.bmp", m_work + "/wall.bmp");
    platform::TestHook::Get().PushFileDialogAnswer({section});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(Doc(), nullptr);
    const ShapeModel& m = TheEngine().model;
    EXPECT_EQ(m.dataFilePath, section);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn *");
    EXPECT_GT(m.blocks.count, 3u);
    EXPECT_EQ(m.colours[174].name, "Interior"); // the start-up file of the program folder
    EXPECT_EQ(m.colours[15].name, "Steel tie"); // the section's own

    // Leaving it asks first, although nothing was edited; Cancel keeps it.
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_GT(TheEngine().model.blocks.count, 3u);
    EXPECT_TRUE(Doc()->IsModified());

    const std::string saved = m_work + "/imported.pvn";
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_EQ(TheEngine().model.dataFilePath, saved);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ReadBytes(section), ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.drl"));
}

// A section that cannot be read says why, naming the file, and the model
// open stays as it was.
TEST_F(DocumentTest, ImportDataRefusalsKeepTheOpenModel)
{
    ASSERT_TRUE(Start({wall}));
    const std::string work = m_work + "/";
    WriteBytes(work + "lost.drl", "bmpf=nowhere\r\n");
    WriteBytes(work + "grey.drl", "bmpf=grey\r\n");
    WriteBytes(work + "grey.bmp", common::testing::SectionBmpBytes(2, 2, {1, 2, 3, 4}, 24));
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"lost.drl", "Cannot open file " + work + "nowhere.bmp"},
        {"grey.drl",
         "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file\n" + work + "grey.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushFileDialogAnswer({work + c.file});
        EXPECT_TRUE(Main()->ExecuteCommand(ID_IMPORT_DATA));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(TheEngine().model.dataFilePath, wall);
        EXPECT_FALSE(Doc()->IsModified());
    }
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

// File > Close asks as New, Open and Exit do: Cancel keeps the model, No
// lets it go with the file as it was; an unedited model goes unasked.
TEST_F(DocumentTest, CloseAsksAboutUnsavedEdits)
{
    ASSERT_TRUE(Start({wall}));
    auto& hook = platform::TestHook::Get();
    const std::string before = ReadBytes(wall);
    TheEngine().model.title = "changed";
    Doc()->SetModified(true, false, false);
    hook.PushMessageBoxAnswer(IDCANCEL);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.title, "changed");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save changes to wall.pvn ?"});
    hook.PushMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(ReadBytes(wall), before);
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    hook.ClearMessages();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_TRUE(Messages().empty());
}

// Results go beside the model: an untitled one is saved first (Save As);
// Cancel runs nothing and writes nothing.
TEST_F(DocumentTest, CalcSystemOnAnUntitledModelAsksForAFileNameFirst)
{
    ASSERT_TRUE(Start({wall}));
    TheEngine().model.dataFilePath.clear();
    auto& hook = platform::TestHook::Get();
    hook.PushFileDialogAnswer({});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_FALSE(TheEngine().run.resultsPresent);
    EXPECT_TRUE(Messages().empty());

    const std::string named = m_work + "/new/named.pvn";
    fs::create_directories(m_work + "/new");
    hook.PushFileDialogAnswer({named});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(TheEngine().model.dataFilePath, named);
    EXPECT_TRUE(fs::exists(named));
    EXPECT_TRUE(fs::exists(m_work + "/new/tmp.sol"));
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_TRUE(TheEngine().run.resultsPresent);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - named.pvn");
    EXPECT_TRUE(Messages().empty());
}

// A model opened from shared/out, "shared" being a folder another user may
// write, who has put a link to the user's private folder at that name
// since: Save says so, goes through Save As (cancelled here) and writes
// nothing.
TEST_F(DocumentTest, SaveGoesThroughSaveAsOnceAnotherFolderHasTheModelsFolderName)
{
    common::testing::SharedModelFolder folder(m_work, "wall.pvn");
    ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", folder.Model())}));
    if (!folder.Swap())
        GTEST_SKIP() << folder.WhyNot();
    Doc()->SetModified(true, false, false);
    ExpectSaveAsksWhere([this] { Main()->ExecuteCommand(ID_FILE_SAVE); });
    folder.ExpectNothingWritten();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "wall.pvn is not saved where it was opened or last saved: its folder " +
                              fs::path(folder.Model()).parent_path().string() +
                              " is no longer at that name, another folder or a link has taken it. Choose where "
                              "to save the model."});
}

// Whoever may write the folder above the model's may put a link to the
// user's private folder at its name while the program runs, and a user
// alone moves a project folder away and makes another at its name. Exit,
// also after File > Close, then removes no temporary file of the folder that
// has the name, nor of the one the model was opened from, which is no
// longer at it.
TEST_F(DocumentTest, ExitRemovesNoTemporaryFileThroughAModelFolderNameTakenByAnotherFolder)
{
    const auto& cases = common::testing::kTakenFolderCases;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::SharedModelFolder folder(m_work + "/case" + std::to_string(&c - cases), "wall.pvn",
                                                  {"tmp.sol", "tmp.flx"});
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", folder.Model())}));
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_TRUE(fs::exists(fs::path(folder.Model()).parent_path() / "tmp.sol"));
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

// Calc System after the model's folder was moved away, and another folder
// (or a link to the private one) put at its name, calculates in the folder
// the model was opened from, beside the model: nothing is written or
// removed in the folder that has the name. Save, which writes nothing
// there either, says so and offers Save As beside the model where it lies
// now.
TEST_F(DocumentTest, CalcSystemWorksInTheFolderTheModelWasOpenedFromWhateverHasItsNameNow)
{
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "swapped for a link to the private folder" : "moved away");
        common::testing::SharedModelFolder folder(m_work + (otherUser ? "/link" : "/moved"), "wall.pvn",
                                                  {"tmp.sol", "tmp.flx"});
        platform::TestHook::Get().ClearMessages();
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", folder.Model())}));
        // A dialog that showed another folder made it current.
        platform::SetWorkingFolder(m_work);
        if (!otherUser)
            folder.MoveAway();
        else if (!folder.Swap())
            GTEST_SKIP() << folder.WhyNot();
        const fs::path gone = fs::path(folder.Model()).parent_path().parent_path() / "gone";
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_TRUE(TheEngine().run.resultsPresent);
        EXPECT_TRUE(fs::exists(gone / "tmp.sol"));
        EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));
        fs::remove(gone / "tmp.sol");
        fs::remove(gone / "tmp.flx");
        folder.ExpectNothingWritten();
        EXPECT_TRUE(Messages().empty()) << Messages().front();

        Doc()->SetModified(true, false, false);
        platform::TestHook::Get().PushFileDialogAcceptingProposal();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
        EXPECT_EQ(Messages(), std::vector<std::string>{
                                  "wall.pvn is not saved where it was opened or last saved: its folder " +
                                  fs::path(folder.Model()).parent_path().string() +
                                  " is no longer at that name, another folder or a link has taken it. Choose "
                                  "where to save the model."});
        EXPECT_EQ(TheEngine().model.dataFilePath, (gone / "wall.pvn").string());
        folder.ExpectNothingWrittenAtTheName();
        m_app->CloseAllDocuments(FALSE);
        m_app->m_pMainWnd->DestroyWindow();
        QCoreApplication::processEvents();
        m_app.reset();
    }
}

// The other user's move in the middle of a Save As of a Novelk copy into
// shared/out: made at the first step of the copy's commit, after its files
// were written beside their names.
std::string g_sharedFolder, g_privateFolder;
common::testing::FolderSwap g_swap;
void SwapAtFirstStep(const char*, const std::string&)
{
    if (g_swap.ran || !g_swap.why.empty())
        return;
    g_swap = common::testing::SwapFolderForLink(g_sharedFolder, "out", "gone", g_privateFolder);
    if (!g_swap.ran && g_swap.why.empty())
        g_swap.why = "no move";
}

// Save As of a copy in the Novelk format writes it, and removes the results
// beside it that are not its own, in the folder looked up once at the Save
// As: once another folder has taken that folder's name, nothing is written
// or removed, neither in the private folder the name leads to now nor in
// the folder looked up, and the Save As says so; the model keeps its own
// file and folder.
TEST_F(DocumentTest, ANovelkCopyIsWrittenOnlyIntoTheFolderLookedUpAtItsSaveAs)
{
    ASSERT_TRUE(Start({wall}));
    common::testing::SharedModelFolder folder(m_work, "copy.nvk");
    const std::string copy = m_work + "/shared/out/copy.nvk";
    WriteBytes(m_work + "/shared/out/copy.sol", "D 1 20\r\n");
    WriteBytes(m_work + "/priv/copy.sol", "the user's own results");
    const std::vector<std::string> before = common::testing::FolderListing(m_work + "/shared/out");
    const std::vector<std::string> own = common::testing::FolderListing(m_work + "/priv");
    g_sharedFolder = m_work + "/shared";
    g_privateFolder = m_work + "/priv";
    g_swap = {};
    platform::SetFileSetStepHook(SwapAtFirstStep);
    platform::TestHook::Get().PushFileDialogAnswer({copy});
    // The results beside the copy, which no record shows to be the block
    // program's, are let go when asked.
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    platform::SetFileSetStepHook(nullptr);
    if (!g_swap.ran)
        GTEST_SKIP() << g_swap.why;
    ASSERT_EQ(g_swap.why, "");
    EXPECT_EQ(common::testing::FolderListing(m_work + "/priv"), own);
    EXPECT_EQ(common::testing::FolderListing(m_work + "/shared/gone"), before);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages().front().find(" already exists, and it is not a result file of this model"),
              std::string::npos)
        << Messages().front();
    EXPECT_NE(
        Messages().back().find("Its folder is no longer the one looked at before: another folder or a link "
                               "has taken its name. Nothing was written."),
        std::string::npos)
        << Messages().back();
    EXPECT_EQ(TheEngine().model.dataFilePath, wall);
    EXPECT_EQ(Main()->GetWindowText(), "PARVEN - wall.pvn");
}

} // namespace
} // namespace parven::test
