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
#include <functional>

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

        // The figure the first report wrote is replaced unasked.
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), (std::vector<std::string>{Question(other)}));
        EXPECT_NE(ReadBytes(other), otherBytes) << "Yes replaces it";
        definition = ReadBytes(m_work + "/wall.bri");
        EXPECT_EQ(definition.rfind("GRA1 wall1" + ext + "\r\nGRA2 wall2" + ext + "\r\n\r\n", 0), 0u);
        if (Doc()->IsModified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

// Make Report run again replaces the figures its earlier definition file
// names unasked while they hold what that file recorded; a figure changed
// since, or one the definition file does not name, is asked about.
TEST_F(ReportFiguresTest, MakeReportAgainReplacesItsOwnUnchangedFiguresUnasked)
{
    TheEngine().session.imgt = 0;
    ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    platform::TestHook::Get().ClearMessages();
    Command(ID_MAKE_REPORT);
    ASSERT_TRUE(Messages().empty());
    const std::string wall1 = m_work + "/wall1.png", wall2 = m_work + "/wall2.png";
    ASSERT_TRUE(fs::exists(wall1) && fs::exists(wall2));
    const std::string bri = ReadBytes(m_work + "/wall.bri");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> asked;
    } cases[] = {
        {"both unchanged", [] {}, {}},
        {"the second figure changed since", [&] { WriteBytes(wall2, ReadBytes(wall2) + "x"); }, {Question(wall2)}},
        {"the second figure of the same size, other bytes",
         [&] {
             std::string bytes = ReadBytes(wall2);
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
             WriteBytes(wall2, bytes);
         },
         {Question(wall2)}},
        {"the definition file without its records", [&] { WriteBytes(m_work + "/wall.bri", bri.substr(0, bri.find("FIG"))); },
         {Question(wall1), Question(wall2)}},
        {"no definition file", [&] { fs::remove(m_work + "/wall.bri"); }, {Question(wall1), Question(wall2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        platform::TestHook::Get().ClearMessages();
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), c.asked);
        EXPECT_EQ(ReadBytes(m_work + "/wall.bri").rfind("GRA1 wall1.png\r\nGRA2 wall2.png\r\n\r\n", 0), 0u);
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
