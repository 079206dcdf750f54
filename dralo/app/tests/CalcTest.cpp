// Calc System in its window gives the result files dralo-calc gives, byte
// for byte; a second calculation asks whether to triangulate anew (No keeps
// the mesh, Cancel runs nothing); Esc ends the run without result files or
// a message; a batch of three files, one of them
// unreadable, reports the two others as dralo-calc does, names the third
// and leaves no model open.
#include "AppFixture.h"

#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <QTimer>
#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

const char* const kResultFiles[] = {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"};

class CalcTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
    }
};

TEST_F(CalcTest, TheWindowsResultFilesAreTheDriversByteForByte)
{
    for (const std::string name : {"wall", "frame"}) {
        SCOPED_TRACE(name);
        const std::string driver = ScratchFolder() + "/driver-" + name;
        CopyModel(name, driver, name);
        ASSERT_TRUE(RunDriver(driver, name + ".drl"));
        const std::string drl = CopyModel(name, m_work, name);
        ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
        ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
        Command(ID_CALC_SYSTEM);
        EXPECT_TRUE(Messages().empty());
        for (const char* file : kResultFiles) {
            const std::string expected = ReadBytes(driver + "/" + file);
            EXPECT_FALSE(expected.empty()) << file;
            EXPECT_EQ(ReadBytes(m_work + "/" + file), expected) << file;
        }
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

TEST_F(CalcTest, ASecondCalculationAsksAboutTheMeshNoKeepsItCancelRunsNothing)
{
    const std::string drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    Command(ID_CALC_SYSTEM);
    const std::string mesh = ReadBytes(m_work + "/tmp.tri");
    ASSERT_FALSE(mesh.empty());
    const auto meshTime = fs::last_write_time(m_work + "/tmp.tri");

    fs::remove(m_work + "/tmp.sol");
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    Command(ID_CALC_SYSTEM);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Recalculate triangulation ?");
    EXPECT_FALSE(fs::exists(m_work + "/tmp.sol"));

    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_CALC_SYSTEM);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.sol"));
    EXPECT_EQ(fs::last_write_time(m_work + "/tmp.tri"), meshTime);
    EXPECT_EQ(ReadBytes(m_work + "/tmp.tri"), mesh);
}

TEST_F(CalcTest, EscStopsTheRunWithoutResultFilesOrAMessage)
{
    const std::string drl = CopyModel("frame", m_work, "frame");
    ASSERT_NE(m_app->OpenDocumentFile(drl.c_str()), nullptr);
    // Esc from the first paint on: the engine's first check stops it.
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (TheWindows().calcProgress && TheAppHost().running)
            TheAppHost().escLatched = true;
    });
    esc.start(0);
    Command(ID_CALC_SYSTEM);
    esc.stop();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TheWindows().calcProgress, nullptr);
    for (const char* file : {"tmp.sol", "tmp.flw", "tmp.flx"})
        EXPECT_FALSE(fs::exists(m_work + "/" + file)) << file;
    // The model stays open and can be calculated again.
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(fs::exists(m_work + "/tmp.flx"));
}

TEST_F(CalcTest, ABatchReportsAsTheDriverAndListsTheFileThatFailed)
{
    const std::string driver = ScratchFolder() + "/driver";
    CopyModel("wall", driver, "a");
    ASSERT_TRUE(RunDriver(driver, "a.drl"));
    const std::string a = CopyModel("wall", m_work, "a");
    const std::string b = CopyModel("frame", m_work, "b");
    const std::string c = m_work + "/c.drl";
    WriteBytes(c, "bmpf=missing\r\n");
    const std::vector<BatchEntry> entries = m_app->RunBatch({a, c, b});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(entries[1].outcome, BatchOutcome::Unreadable);
    EXPECT_EQ(entries[2].outcome, BatchOutcome::Calculated);
    EXPECT_EQ(Doc(), nullptr);
    EXPECT_EQ(MainTitle(), "DRALO");
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(driver)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("a_", 0) != 0 && name != "a.bri")
            continue;
        ++reports;
        EXPECT_EQ(ReadBytes(m_work + "/" + name), ReadBytes(entry.path().string())) << name;
    }
    EXPECT_GE(reports, 3);
    EXPECT_TRUE(fs::exists(m_work + "/b_RES.txt"));
}

} // namespace
} // namespace dralo::test
