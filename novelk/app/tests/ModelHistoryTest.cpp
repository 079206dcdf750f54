// A model's results never depend on what was opened, computed or saved
// before it, and no file is written that the user did not name: a model
// opened after another calculates as when opened alone (File Open and Batch
// Calculation); a damaged file leaves no half model; Calc System of a new
// model names it first; results stay in the model's folder whatever folder
// an export's Save dialog showed.
#include "AppFixture.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/files/DataFile.h"
#include "platform/core/Folders.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

// The wall example's brick, which the start-up model defines alike.
constexpr const char* kBrick = "colr=2\r\ntype=0\r\nname=Brick\r\nlamb=0.9\r\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class ModelHistoryTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        work = ScratchFolder() + "/work";
        wall = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk");
    }
    std::string work, wall;
};

// B uses the brick without defining it: the start-up model's brick (0.9).
// A defines it as 0.1. B opened after A gives B's own results.
TEST_F(ModelHistoryTest, AModelOpenedAfterAnotherCalculatesAsWhenOpenedAlone)
{
    const std::string b = Replaced(wall, kBrick, "");
    const std::string a = Replaced(wall, kBrick, "colr=2\r\ntype=0\r\nname=Brick\r\nlamb=0.1\r\n");
    const std::string alone = ScratchFolder() + "/alone", batch = ScratchFolder() + "/batch";
    for (const std::string& folder : {alone, batch})
        WriteBytes(folder + "/b.nvk", b);
    WriteBytes(work + "/a.nvk", a);
    WriteBytes(work + "/b.nvk", b);
    ASSERT_TRUE(RunDriver(alone, "b.nvk"));

    ASSERT_TRUE(Start({work + "/a.nvk"}));
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.1f);
    platform::TestHook::Get().PushFileDialogAnswer({work + "/b.nvk"});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - b.nvk");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(ReadBytes(work + "/tmp.sol"), ReadBytes(alone + "/tmp.sol"));
    EXPECT_TRUE(Messages().empty());

    // Batch Calculation of B after A was opened.
    platform::TestHook::Get().PushFileDialogAnswer({work + "/a.nvk"});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(TheEngine().model.colours[2].lambda, 0.1f);
    platform::TestHook::Get().PushFileDialogAnswer({batch + "/b.nvk"});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BATCH_CALCULATION));
    EXPECT_EQ(ReadBytes(batch + "/tmp.sol"), ReadBytes(alone + "/tmp.sol"));
    EXPECT_EQ(ReadBytes(batch + "/b_RES.txt"), ReadBytes(alone + "/b_RES.txt"));
    EXPECT_EQ(ReadBytes(batch + "/b.nvk"), b);
}

// A file that stops at a bad value is said with its line and leaves no half
// model: no document under its name, no modified mark, and the start-up
// model in the store, which a later Save cannot write over the file.
TEST_F(ModelHistoryTest, ADamagedFileLeavesNoHalfModel)
{
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    const std::string damaged = work + "/damaged.nvk";
    WriteBytes(damaged, wall + "rpte=2\r\n");
    platform::TestHook::Get().PushFileDialogAnswer({damaged});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Syntax error in file " + damaged + "\nLine 60");
    EXPECT_EQ(Doc(), nullptr);
    const ModelStore& m = TheEngine().model;
    EXPECT_TRUE(m.dataFilePath.empty());
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(m.blocks.count, 0);
    EXPECT_EQ(m.colours, TheEngine().parameters.startColours);
    EXPECT_EQ(Main()->GetWindowText().find("damaged"), std::string::npos);
    EXPECT_EQ(Main()->GetWindowText().find('*'), std::string::npos);
    EXPECT_EQ(ReadBytes(damaged), wall + "rpte=2\r\n");
}

// Results go beside the model: Calc System on a new model asks for its
// name first; Cancel runs nothing and says nothing.
TEST_F(ModelHistoryTest, CalcSystemOfANewModelNamesItFirst)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    platform::TestHook::Get().PushFileDialogAnswer({CopyExample("wall.nvk", "wall.nvk")});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
    ASSERT_TRUE(TheEngine().model.dataFilePath.empty());
    ASSERT_TRUE(MenuItemEnabled(ID_CALC_SYSTEM));

    platform::TestHook::Get().PushFileDialogAnswer({});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
    EXPECT_FALSE(TheEngine().run.resultsLoaded);
    EXPECT_FALSE(fs::exists(work + "/tmp.sol"));

    const std::string named = work + "/named.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({named});
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES); // the minimum grid of the inserted blocks
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Current grid is minimum grid.", 0), 0u);
    EXPECT_EQ(TheEngine().model.dataFilePath, named);
    EXPECT_EQ(Doc()->MainTitle(), "NOVELK - named.nvk");
    EXPECT_TRUE(fs::exists(named));
    EXPECT_TRUE(fs::exists(work + "/tmp.sol"));
    EXPECT_TRUE(TheEngine().run.resultsLoaded);
}

// Save As of the graphic output into another folder makes that folder the
// current one, as every file dialog does; the model's results stay in the
// model's folder.
TEST_F(ModelHistoryTest, ResultsStayInTheModelsFolderAfterAnExportElsewhere)
{
    ASSERT_TRUE(Start({CopyExample("wall.nvk", "wall.nvk")}));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::string first = ReadBytes(work + "/tmp.sol");
    const std::string other = ScratchFolder() + "/pictures";
    fs::create_directories(other);
    platform::TestHook::Get().PushFileDialogAnswer({other + "/wall.png"});
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GRAPHIC_SAVE_AS, 0), 0);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_GRAPHIC_OUTPUT));
    ASSERT_TRUE(fs::exists(other + "/wall.png"));
    EXPECT_EQ(fs::canonical(platform::WorkingFolder()), fs::canonical(other));

    fs::remove(work + "/tmp.sol");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_EQ(ReadBytes(work + "/tmp.sol"), first);
    EXPECT_FALSE(fs::exists(other + "/tmp.sol"));
    EXPECT_TRUE(Messages().empty());
    // Closing the model removes its scratch files from its own folder.
    Doc()->CloseModel();
    EXPECT_FALSE(fs::exists(work + "/tmp.sol"));
}

} // namespace
} // namespace novelk::test
