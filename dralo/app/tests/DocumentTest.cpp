// The document: files opened by their extension (the modified flag, the
// titles, the messages of files that cannot be read), the question about
// unsaved changes, and Save As writing the bitmap and the data file that
// open again as the same model.
#include "AppFixture.h"

#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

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

} // namespace
} // namespace dralo::test
