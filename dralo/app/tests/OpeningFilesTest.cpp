// Opening a model after another: a bitmap or a drawing starts from the
// start-up model (pixel size, mesh sizes, calculation parameters, colours)
// however it is opened, and a DXF batch after a model gives dralo-calc's
// results, and replaces a file of its bitmap's name only when the user says
// Yes; every drawing has the default bitmap's palette; a data file that
// stops at a short graphic-report line opens with what was read and says
// where it stopped; the bitmap window opens without its modified mark; a
// template that stops at a bad line is refused.
#include "AppFixture.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/Errors.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>
#include <functional>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

// A drawing 2980 x 20 units: a frame bar of colour 8, 40 units wide, the
// rest the cavity colour that a DXF batch turns into the environments.
const std::string kBarSection = SUITE_SOURCE_DIR "/dralo/calc/tests/bar-section.dxf";

class OpeningFilesTest : public WallCopyFixture {
  protected:
    void SetUp() override
    {
        WallCopyFixture::SetUp();
        m_dxf = m_work + "/bar.dxf";
        fs::copy_file(kBarSection, m_dxf);
    }
    // The wall, with 5 mm pixels and a mesh size of 4, its Calc Parameters
    // changed to 5 iterations and its bitmap edited; the next opening
    // command's question about the changes is answered No.
    void OpenEditedWall()
    {
        ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
        ASSERT_EQ(TheEngine().model.pixs, 0.005f);
        TheEngine().model.calc.iter = 5;
        TheEngine().model.view.bitmapModified = 1;
        Doc()->SetModified(true);
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    }
    static std::string BitmapTitle() { return TheWindows().bitmapView->GetParentFrame()->GetWindowText(); }

    std::string m_dxf;
};

TEST_F(OpeningFilesTest, ABitmapOrADrawingStartsFromTheStartupModelHoweverItIsOpened)
{
    const std::string bitmap = CopyExample("frame.bmp", m_work, "plain.bmp");
    const struct {
        const char* how;
        std::function<void()> open;
    } ways[] = {
        {"New Bitmap",
         [&] {
             platform::TestHook::Get().PushFileDialogAnswer({bitmap});
             Command(ID_NEW_BITMAP);
         }},
        {"File Open of a drawing",
         [&] {
             platform::TestHook::Get().PushFileDialogAnswer({m_dxf});
             Command(ID_FILE_OPEN);
         }},
        {"Open DXF",
         [&] {
             platform::TestHook::Get().PushFileDialogAnswer({m_dxf});
             Command(ID_OPEN_DXF);
         }},
        {"recent file",
         [&] {
             m_app->AddToRecentFileList(m_dxf);
             Command(ID_FILE_MRU_FILE1);
         }},
    };
    const Engine& e = TheEngine();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        OpenEditedWall();
        way.open();
        ASSERT_NE(Doc(), nullptr);
        ASSERT_NE(e.model.dataFilePath, m_wall);
        EXPECT_EQ(e.model.pixs, e.startup.pixs);
        EXPECT_EQ(e.model.tris, e.startup.tris);
        EXPECT_EQ(e.model.colours[15].tric, e.startup.colours[15].tric);
        EXPECT_EQ(e.model.calc, e.startup.calc);
        EXPECT_EQ(e.model.display, e.startup.display);
        EXPECT_EQ(BitmapTitle().find('*'), std::string::npos) << BitmapTitle();
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
    EXPECT_EQ(e.startup.pixs, 0.001f) << "the start-up model's pixels are 1 mm";
}

// A DXF batch after a model with other values calculates the drawing as
// dralo-calc does from a fresh start: the same result files, byte for byte.
TEST_F(OpeningFilesTest, ADxfBatchAfterAModelGivesTheDriversResults)
{
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(driver);
    fs::copy_file(kBarSection, driver + "/bar.dxf");
    ASSERT_TRUE(RunDriver(driver, "bar.dxf"));
    OpenEditedWall();
    platform::TestHook::Get().PushFileDialogAnswer({m_dxf});
    Command(ID_DXF_BATCH_CALCULATION);
    EXPECT_EQ(Doc(), nullptr);
    for (const char* file : {"bar.bmp", "tmp.tri", "tmp.sol", "tmp.flw", "bar_DAT.txt", "bar_RES.txt"}) {
        const std::string expected = ReadBytes(driver + "/" + file);
        EXPECT_FALSE(expected.empty()) << file;
        EXPECT_EQ(ReadBytes(m_work + "/" + file), expected) << file;
    }
}

// A DXF batch writes a drawing's bitmap over a file of its name (here the
// bitmap of the user's model "bar.drl") only when the user says Yes, No
// being the default answer. No keeps the file and passes over the drawing,
// whose reports would name that bitmap; the batch goes on with the next
// drawing and its closing list names the one passed over. A file that holds
// the bitmap's very bytes is kept unasked.
TEST_F(OpeningFilesTest, ADxfBatchReplacesAFileOfItsBitmapsNameOnlyWhenTheUserSaysYes)
{
    const std::string users = CopyExample("frame.bmp", m_work, "bar.bmp");
    const std::string usersBytes = ReadBytes(users);
    const std::string second = m_work + "/second.dxf";
    fs::copy_file(kBarSection, second);
    const std::string question = users + " already exists.\nDo you want to replace it?";
    auto batch = [&](const std::vector<int>& answers) {
        fs::remove(m_work + "/bar_DAT.txt");
        fs::remove(m_work + "/second_DAT.txt");
        platform::TestHook::Get().ClearMessages();
        for (int answer : answers)
            platform::TestHook::Get().PushMessageBoxAnswer(answer);
        platform::TestHook::Get().PushFileDialogAnswer({m_dxf, second});
        Command(ID_DXF_BATCH_CALCULATION);
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_TRUE(fs::exists(m_work + "/second_DAT.txt")) << "the next drawing is calculated";
    };

    batch({});
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{question, "These files were not calculated as asked:\n" + m_dxf +
                                                      ": the existing file of its bitmap's name was kept"}));
    EXPECT_TRUE(ReadBytes(users) == usersBytes) << "No keeps the file";
    EXPECT_FALSE(fs::exists(m_work + "/bar_DAT.txt")) << "the drawing was passed over";
    EXPECT_TRUE(fs::exists(m_work + "/second.bmp"));
    // The boxes the opening of the drawing shows before the question, where
    // the platform shows any (the OpenGL set-up's message), answered OK.
    std::vector<int> answers;
    for (const auto& shown : platform::TestHook::Get().Messages()) {
        if (shown.text == question)
            break;
        answers.push_back(IDOK);
    }
    answers.push_back(IDYES);

    batch(answers);
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    const std::string written = ReadBytes(users);
    EXPECT_TRUE(written != usersBytes) << "Yes replaces the file";
    EXPECT_TRUE(written == ReadBytes(m_work + "/second.bmp"))
        << "with the bitmap of the drawing, like the other's";
    EXPECT_TRUE(fs::exists(m_work + "/bar_DAT.txt"));

    batch({});
    EXPECT_EQ(Messages(), std::vector<std::string>{}) << "the same bytes are asked about no more";
    EXPECT_TRUE(ReadBytes(users) == written);
    EXPECT_TRUE(fs::exists(m_work + "/bar_DAT.txt"));
}

// Each drawing opened takes the display colours of the program folder's
// "Dralo.bmp", the second of a run as the first.
TEST_F(OpeningFilesTest, EveryDrawingHasTheDefaultBitmapsPalette)
{
    BitmapModel palette;
    ASSERT_TRUE(ReadBmpPalette(palette, m_programFolder + "/Dralo.bmp"));
    ASSERT_NE(palette.colours[8].displayColour, 0u);
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        platform::TestHook::Get().PushFileDialogAnswer({m_dxf});
        Command(ID_OPEN_DXF);
        ASSERT_NE(Doc(), nullptr);
        for (int c : {1, 8, 170, 174})
            EXPECT_EQ(TheEngine().model.colours[static_cast<std::size_t>(c)].displayColour,
                      palette.colours[static_cast<std::size_t>(c)].displayColour)
                << c;
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

// A graphic-report line with seven numbers ends the reading: the model opens
// with what came before it, unmodified, and the message names the line.
TEST_F(OpeningFilesTest, AFileThatStopsAtAShortGrepLineOpensWithWhatWasRead)
{
    std::string text = ReadBytes(m_wall);
    const std::size_t at = text.find("grep=1 1 0 1 0 0 3 1");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 20, "grep=1 1 0 1 0 0 3");
    WriteBytes(m_wall, text);
    int line = 1;
    for (std::size_t i = 0; i < at; ++i)
        line += text[i] == '\n';
    platform::TestHook::Get().ClearMessages();
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{ReadingStoppedText(m_wall, line)});
    const BitmapModel& m = TheEngine().model;
    EXPECT_EQ(m.width, 56);
    EXPECT_EQ(m.report.rpsi, 1) << "read before the line";
    EXPECT_EQ(m.graphicReport[0].flags, 0) << "the line itself and the rest are not read";
    EXPECT_EQ(m.graphicReport[1].flags, 0);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl");
}

// The bitmap window's title has no modified mark right after a model opens,
// whatever the window showed before.
TEST_F(OpeningFilesTest, TheBitmapWindowOpensWithoutItsModifiedMark)
{
    const std::string frame = CopyModel("frame", m_work, "frame");
    OpenEditedWall();
    EXPECT_EQ(BitmapTitle(), "wall.bmp *");
    platform::TestHook::Get().PushFileDialogAnswer({frame});
    Command(ID_FILE_OPEN);
    EXPECT_EQ(BitmapTitle(), "frame.bmp");
}

// New Template takes the colours of another data file; one that stops at a
// bad line is refused whole: its message names the line and the colours
// stay as they were.
TEST_F(OpeningFilesTest, ATemplateThatStopsAtABadLineIsRefused)
{
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    const std::string good = m_work + "/good.drl", bad = m_work + "/bad.drl";
    WriteBytes(good, "bmpf=wall\r\ncolr=15\r\nname=Stainless\r\nlamb=17\r\n");
    WriteBytes(bad, "bmpf=wall\r\ncolr=15\r\nname=Stainless\r\nlamb=17\r\ncolr=300\r\n");
    const auto before = TheEngine().model.colours;
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushFileDialogAnswer({bad});
    Command(ID_NEW_TEMPLATE);
    EXPECT_EQ(Messages(), std::vector<std::string>{SyntaxErrorText(bad, 5)});
    EXPECT_EQ(TheEngine().model.colours[15].name, before[15].name);
    EXPECT_EQ(TheEngine().model.colours[15].lamb, before[15].lamb);
    EXPECT_FALSE(Doc()->IsModified());
    platform::TestHook::Get().PushFileDialogAnswer({good});
    Command(ID_NEW_TEMPLATE);
    EXPECT_EQ(TheEngine().model.colours[15].name, "Stainless");
    EXPECT_EQ(TheEngine().model.colours[15].lamb, 17.0f);
    EXPECT_TRUE(Doc()->IsModified());
}

} // namespace
} // namespace dralo::test
