// Make Report's figures never replace a file unasked: the wall's figures are
// "wall1" and "wall2" beside it, and "wall2.bmp" may be the bitmap of a
// model "wall2.drl". Before a figure is written over an existing file the
// user is asked, naming it: No keeps the file, and the report definition
// then names no figure there; Yes replaces it. So for PNG and BMP figures,
// in Make Report and in a batch.
#include "AppFixture.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

class ReportFiguresTest : public WallCopyFixture {
  protected:
    static std::string Question(const std::string& path)
    {
        return path + " already exists.\nDo you want to replace it?";
    }
};

TEST_F(ReportFiguresTest, AFigureIsWrittenOverAnExistingFileOnlyWhenTheUserSaysYes)
{
    for (int imgt : {1, 0}) {
        const std::string ext = imgt == 1 ? ".bmp" : ".png";
        SCOPED_TRACE(ext);
        TheEngine().session.imgt = imgt;
        // The bitmap of another model, "wall2.drl", under the second figure's name.
        const std::string other = CopyExample("frame.bmp", m_work, "wall2" + ext);
        const std::string otherBytes = ReadBytes(other);
        fs::remove(m_work + "/wall1" + ext);
        ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
        Command(ID_CALC_SYSTEM);
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), std::vector<std::string>{Question(other)});
        EXPECT_EQ(ReadBytes(other), otherBytes) << "No keeps the file";
        EXPECT_TRUE(fs::exists(m_work + "/wall1" + ext)) << "the first figure was new";
        std::string definition = ReadBytes(m_work + "/wall.bri");
        EXPECT_EQ(definition.rfind("GRA1 wall1" + ext + "\r\n\r\n", 0), 0u)
            << "the definition names the figure written, not the file kept";

        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), (std::vector<std::string>{Question(m_work + "/wall1" + ext), Question(other)}));
        EXPECT_NE(ReadBytes(other), otherBytes) << "Yes replaces it";
        definition = ReadBytes(m_work + "/wall.bri");
        EXPECT_EQ(definition.rfind("GRA1 wall1" + ext + "\r\nGRA2 wall2" + ext + "\r\n\r\n", 0), 0u);
        if (Doc()->IsModified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

// A batch asks as Make Report does; Enter, the default answer, keeps the file.
TEST_F(ReportFiguresTest, ABatchAsksAsMakeReportDoesAndKeepsTheFileByDefault)
{
    const std::string other = CopyExample("frame.bmp", m_work, "wall2.png");
    const std::string otherBytes = ReadBytes(other);
    TheEngine().session.imgt = 0;
    const std::vector<BatchEntry> entries = m_app->RunBatch({m_wall});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(Messages(), std::vector<std::string>{Question(other)});
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_TRUE(fs::exists(m_work + "/wall1.png"));
    EXPECT_EQ(ReadBytes(m_work + "/wall.bri").find("wall2.png"), std::string::npos);
}

} // namespace
} // namespace dralo::test
