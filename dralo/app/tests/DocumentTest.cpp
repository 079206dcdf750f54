// The document: files opened by their extension (the modified flag, the
// titles, the messages of files that cannot be read), the question about
// unsaved changes, and Save As writing the bitmap and the data file that
// open again as the same model.
#include "AppFixture.h"
#include "common/testing/FolderSwap.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

class DocumentTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        CopyModel("wall", m_work, "wall");
        ASSERT_TRUE(Start());
    }
};

TEST_F(DocumentTest, FilesOpenByTheirExtensionInAnyCase)
{
    CopyExample("wall.drl", m_work, "WALL.DRL");
    CopyExample("wall.bmp", m_work, "MODEL.BMP");
    WriteBytes(m_work + "/garbage.drl", std::string("\x01\x02\xff binary\n", 12));
    WriteBytes(m_work + "/nobitmap.drl", "bmpf=missing\r\n");
    struct Case {
        const char* file;
        bool opens;
        bool modified;
        const char* title;
    } cases[] = {
        {"wall.drl", true, false, "DRALO - wall.drl"},
        {"WALL.DRL", true, false, "DRALO - WALL.drl"},
        {"MODEL.BMP", true, true, "DRALO - MODEL.drl *"},
        {"garbage.drl", false, false, "DRALO"},
        {"nobitmap.drl", false, false, "DRALO"},
        {"absent.drl", false, false, "DRALO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::TestHook::Get().ClearMessages();
        const bool opened = m_app->OpenDocumentFile((m_work + "/" + c.file).c_str()) != nullptr;
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(MainTitle(), c.title);
        if (opened) {
            EXPECT_EQ(Doc()->IsModified() != FALSE, c.modified);
            EXPECT_TRUE(Messages().empty());
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
            ASSERT_TRUE(m_app->CloseActiveModel());
        } else {
            EXPECT_EQ(Doc(), nullptr);
            EXPECT_FALSE(Messages().empty());
            EXPECT_TRUE(m_app->GetEngine().model.dataFilePath.empty());
        }
    }
}

TEST_F(DocumentTest, AModifiedModelIsNotDroppedUnasked)
{
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.bmp").c_str()), nullptr);
    ASSERT_TRUE(Doc()->IsModified());
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    Command(ID_FILE_CLOSE);
    ASSERT_NE(Doc(), nullptr);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Save changes to wall.drl ?");
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO");
    EXPECT_FALSE(fs::exists(m_work + "/wall.drl.part"));

    // Yes saves, then closes: a bitmap without a data file of its name is
    // saved beside it.
    CopyExample("wall.bmp", m_work, "fresh.bmp");
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/fresh.bmp").c_str()), nullptr);
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save changes to fresh.drl ?"});
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_NE(ReadBytes(m_work + "/fresh.drl").find("bmpf=fresh"), std::string::npos);
    // An unmodified model closes unasked.
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    platform::TestHook::Get().ClearMessages();
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Doc(), nullptr);
}

// A bitmap opened beside another model's data file of its name (wall.drl,
// whose bitmap it is) is a new model: Save writes over neither file
// unasked. It goes through Save As, the bitmap first, then the data file
// proposing that name (each dialog asks before a file is replaced); Cancel
// in both leaves the files and the mark. A name chosen becomes the model's.
TEST_F(DocumentTest, ABitmapBesideAnotherModelsDataFileIsSavedThroughSaveAs)
{
    const std::string wall = m_work + "/wall.drl", bitmap = m_work + "/wall.bmp";
    const std::string wallBytes = ReadBytes(wall), bitmapBytes = ReadBytes(bitmap);
    ASSERT_NE(m_app->OpenDocumentFile(bitmap.c_str()), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
    auto& hook = platform::TestHook::Get();
    const std::size_t shown = hook.FileDialogs().size();
    hook.PushFileDialogAnswer({});
    hook.PushFileDialogAnswer({});
    Command(ID_FILE_SAVE);
    ASSERT_EQ(hook.FileDialogs().size(), shown + 2) << "Save asks where";
    EXPECT_EQ(hook.FileDialogs()[shown].defaultExtension, "bmp");
    EXPECT_EQ(fs::path(hook.FileDialogs()[shown].fileName), fs::path(bitmap));
    EXPECT_EQ(hook.FileDialogs()[shown + 1].defaultExtension, "drl");
    EXPECT_EQ(fs::path(hook.FileDialogs()[shown + 1].fileName), fs::path(wall));
    EXPECT_EQ(ReadBytes(wall), wallBytes);
    EXPECT_EQ(ReadBytes(bitmap), bitmapBytes);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");

    const std::string saved = m_work + "/new.drl";
    hook.PushFileDialogAnswer({});
    hook.PushFileDialogAnswer({saved});
    Command(ID_FILE_SAVE);
    EXPECT_EQ(MainTitle(), "DRALO - new.drl");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_NE(ReadBytes(saved).find("bmpf=wall"), std::string::npos);
    EXPECT_EQ(ReadBytes(wall), wallBytes);
    EXPECT_TRUE(Messages().empty());
}

// Model A defines colour 20 (concrete); the wall uses colour 20 of the
// start-up table without defining it. However it is opened after A (File
// Open, the recent-file list), the wall gives the results it gives alone,
// unmodified, and Save writes its own colours.
TEST_F(DocumentTest, AModelOpenedAfterAnotherGivesTheResultsItGivesAlone)
{
    CopyExample("wall.bmp", m_work, "concrete.bmp");
    WriteBytes(m_work + "/concrete.drl", "bmpf=concrete\r\ncolr=20\r\nname=Concrete\r\nlamb=2.3\r\n");
    const std::string wall = m_work + "/wall.drl";
    const std::string wallBytes = ReadBytes(wall);
    auto calculate = [&] {
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES); // a new mesh when one exists
        Command(ID_CALC_SYSTEM);
        return ReadBytes(m_work + "/tmp.sol");
    };
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    const std::string alone = calculate();
    ASSERT_NE(alone.find("\nN "), std::string::npos);
    const std::string savedAlone = FormatDataFile(TheEngine().model, TheEngine().startup.colours);
    for (const char* how : {"File Open", "recent file"}) {
        SCOPED_TRACE(how);
        platform::TestHook::Get().PushFileDialogAnswer({m_work + "/concrete.drl"});
        Command(ID_FILE_OPEN);
        ASSERT_EQ(TheEngine().model.colours[20].lamb, 2.3f);
        calculate();
        if (std::string(how) == "File Open") {
            platform::TestHook::Get().PushFileDialogAnswer({wall});
            Command(ID_FILE_OPEN);
        } else {
            m_app->AddToRecentFileList(wall);
            Command(ID_FILE_MRU_FILE1);
        }
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(MainTitle(), "DRALO - wall.drl");
        EXPECT_NE(TheEngine().model.colours[20].lamb, 2.3f);
        EXPECT_EQ(FormatDataFile(TheEngine().model, TheEngine().startup.colours), savedAlone);
        EXPECT_EQ(calculate(), alone);
        EXPECT_FALSE(Doc()->IsModified());
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadBytes(wall), wallBytes);
}

// A data file that stops at a bad line opens nothing: no half model stays
// under its name for Save to write; the program is left as after a File
// Open that failed, and the file keeps its bytes.
TEST_F(DocumentTest, ADamagedFileLeavesNoHalfModel)
{
    std::string damaged = ReadBytes(m_work + "/wall.drl");
    damaged.replace(damaged.find("lamb=50"), 7, "lamb=-1");
    WriteBytes(m_work + "/damaged.drl", damaged);
    CopyExample("wall.bmp", m_work, "damaged.bmp");
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/damaged.drl"});
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Syntax error in file " + m_work + "/damaged.drl\nLine 7"});
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO");
    EXPECT_FALSE(CommandEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_EQ(ReadBytes(m_work + "/damaged.drl"), damaged);
}

// A picture saved into another folder makes that folder current, as file
// dialogs do; the model's results stay in its own folder: the text output
// still shows them and the next calculation writes beside the model.
TEST_F(DocumentTest, ResultsStayInTheModelsFolderAfterAnExportIntoAnother)
{
    const std::string other = ScratchFolder() + "/elsewhere";
    fs::create_directories(other);
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    ASSERT_TRUE(fs::exists(m_work + "/tmp.sol"));
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        platform::TestHook::Get().PushFileDialogAnswer({other + "/picture.png"});
        d.SendMessage(WM_COMMAND, ID_GRAPHIC_SAVE_AS, 0);
    });
    Command(ID_GRAPHIC_OUTPUT);
    ASSERT_TRUE(fs::exists(other + "/picture.png"));
    ASSERT_EQ(fs::canonical(fs::current_path()), fs::canonical(other)) << "the dialog's folder is current";
    bool results = false;
    platform::TestHook::Get().PushDialogScript(
        [&](CDialog& d) { results = dynamic_cast<CTextOutputDlg&>(d).HasResults(); });
    Command(ID_TEXT_OUTPUT);
    EXPECT_TRUE(results);
    fs::remove(m_work + "/tmp.sol");
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
    for (const char* name : {"tmp.sol", "tmp.tri", "tmp.flw", "tmp.flx"})
        EXPECT_FALSE(fs::exists(other + "/" + name)) << name;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Recalculate triangulation ?"})
        << "the mesh beside the model was found";
}

TEST_F(DocumentTest, SaveAsWritesTheBitmapAndTheDataFileThatOpenAsTheSameModel)
{
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    const BitmapModel before = m_app->GetEngine().model;
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/copy.bmp"});
    platform::TestHook::Get().PushFileDialogAnswer({m_work + "/copy.drl"});
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(MainTitle(), "DRALO - copy.drl");
    EXPECT_EQ(ReadBytes(m_work + "/copy.bmp").substr(0, 2), "BM");
    ASSERT_TRUE(m_app->CloseActiveModel());
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/copy.drl").c_str()), nullptr);
    const BitmapModel& after = m_app->GetEngine().model;
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(after.calc, before.calc);
    EXPECT_EQ(after.pixs, before.pixs);
    EXPECT_FALSE(Doc()->IsModified());
}

// Save As with the bitmap step cancelled after an edit: the model's own
// bitmap file (wall.drl's) keeps its pixels; the data file saved names a
// bitmap of its own name, which replaces a file of other pixels only after
// Yes (No, the default, writes nothing).
TEST_F(DocumentTest, SaveAsWithTheBitmapStepCancelledLeavesTheModelsBitmapAsItWas)
{
    const std::string wallBitmap = ReadBytes(m_work + "/wall.bmp");
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    Command(ID_ROTATE_90);
    WriteBytes(m_work + "/wall_b.bmp", wallBitmap); // another model's bitmap of that name
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushFileDialogAnswer({}); // the bitmap step cancelled
        platform::TestHook::Get().PushFileDialogAnswer({m_work + "/wall_b.drl"});
        platform::TestHook::Get().PushMessageBoxAnswer(answer);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("wall_b.bmp already exists."), std::string::npos) << Messages()[0];
        EXPECT_EQ(ReadBytes(m_work + "/wall.bmp"), wallBitmap);
        EXPECT_EQ(fs::exists(m_work + "/wall_b.drl"), answer == IDYES);
        EXPECT_EQ(ReadBytes(m_work + "/wall_b.bmp") == wallBitmap, answer == IDNO);
        EXPECT_EQ(MainTitle(), answer == IDYES ? "DRALO - wall_b.drl" : "DRALO - wall.drl *");
    }
    const BitmapModel turned = m_app->GetEngine().model;
    ASSERT_TRUE(m_app->CloseActiveModel());
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall_b.drl").c_str()), nullptr);
    EXPECT_EQ(m_app->GetEngine().model.pixels, turned.pixels);
    ASSERT_TRUE(m_app->CloseActiveModel());
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/wall.drl").c_str()), nullptr);
    EXPECT_NE(m_app->GetEngine().model.pixels, turned.pixels) << "wall.drl opens on its own pixels";
}

// Save of a model whose `bmpf` leads out of its folder writes the bitmap
// beside the data file under the data file's name, never where `bmpf`
// pointed; a file of other pixels there is replaced only after Yes.
TEST_F(DocumentTest, SaveWritesTheBitmapOfAModelNamingOneOutsideItsFolderBesideIt)
{
    const std::string wallBitmap = ReadBytes(m_work + "/wall.bmp");
    std::string data = ReadBytes(m_work + "/wall.drl");
    ASSERT_NE(data.find("bmpf=wall\r\n"), std::string::npos);
    data.replace(data.find("bmpf=wall\r\n"), 11, "bmpf=../wall\r\n");
    fs::create_directories(m_work + "/inner");
    WriteBytes(m_work + "/inner/w.drl", data);
    WriteBytes(m_work + "/inner/w.bmp", wallBitmap); // another model's bitmap of that name
    ASSERT_NE(m_app->OpenDocumentFile((m_work + "/inner/w.drl").c_str()), nullptr);
    Command(ID_ROTATE_90);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(answer);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("w.bmp already exists."), std::string::npos) << Messages()[0];
        EXPECT_EQ(ReadBytes(m_work + "/wall.bmp"), wallBitmap) << "the bitmap outside the model's folder";
        EXPECT_EQ(ReadBytes(m_work + "/inner/w.bmp") == wallBitmap, answer == IDNO);
        EXPECT_EQ(ReadBytes(m_work + "/inner/w.drl") == data, answer == IDNO);
        EXPECT_EQ(Doc()->IsModified() != FALSE, answer == IDNO);
    }
    EXPECT_NE(ReadBytes(m_work + "/inner/w.drl").find("bmpf=w\r\n"), std::string::npos);
}

// A model opened from shared/out, "shared" being a folder another user may
// write, who has put a link to the user's private folder at that name
// since: Save says so, goes through Save As (cancelled here, both its
// dialogs) and writes nothing, neither the data file nor the bitmap.
TEST_F(DocumentTest, SaveGoesThroughSaveAsOnceAnotherFolderHasTheModelsFolderName)
{
    common::testing::SharedModelFolder folder(m_work, "wall.drl");
    const std::string wall = CopyModel("wall", m_work + "/shared/out", "wall");
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    if (!folder.Swap())
        GTEST_SKIP() << folder.WhyNot();
    Doc()->SetModified(true);
    ExpectSaveAsksWhere([this] { Command(ID_FILE_SAVE); }, 2);
    folder.ExpectNothingWritten();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "wall.drl is not saved where it was opened or last saved: its folder " +
                              fs::path(folder.Model()).parent_path().string() +
                              " is no longer at that name, another folder or a link has taken it. Choose where "
                              "to save the model."});
}

} // namespace
} // namespace dralo::test
