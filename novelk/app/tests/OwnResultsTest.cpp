// The results the window shows and Save keeps are the open model's own,
// whatever else lies in its folder: another run's result files, results of
// the model before an edit, a file rewritten by another writer, a model
// saved elsewhere. The layered wall of examples/ is checked against its hand
// value: U = 0.2962 W/(m².K) over 1 m² between 20 and 0 °C, 5.924 W.
#include "AppFixture.h"
#include "common/core/TempFiles.h"
#include "novelk/app/OpenWindows.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace novelk::test {
namespace {

constexpr double kWallFlow = 20 * 0.2962; // W, from the example's own hand value
// The same with the bricks' λ 0.5 instead of 0.9.
constexpr double kEditedFlow = 20 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.5 + 0.1 / 0.035 + 0.1 / 0.5 + 1 / 25.0);

class OwnResultsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        work = ScratchFolder() + "/work";
        wall = CopyExample("wall.nvk", "wall.nvk");
        ASSERT_TRUE(Start({wall}));
    }
    // The heat the interior gives the wall in the results shown (W); -1
    // when none are shown.
    static double Shown()
    {
        const Engine& e = TheEngine();
        return e.run.resultsLoaded ? e.model.colours[10].flowIn : -1;
    }
    void Reopen(const std::string& path)
    {
        Doc()->CloseModel();
        ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    }
    // The wall's file with the interior at another temperature (the counts
    // of everything unchanged), as another writer or a text editor leaves it.
    std::string WallWithInterior(const std::string& temperature) const
    {
        std::string text = ReadBytes(work + "/wall.nvk");
        const std::size_t interior = text.find("name=Interior");
        const std::size_t at = text.find("temp=20", interior);
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, 7, "temp=" + temperature);
    }
    void Calc() { EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM)); }
    void Save() { EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE)); }

    std::string work, wall;
};

// A calculated, another model calculated by novelk-calc in the same folder,
// Ctrl+S: A's saved results stay A's; without saved results none of the
// other model's take their place.
TEST_F(OwnResultsTest, AnotherRunInTheFolderNeverBecomesTheSavedResults)
{
    Calc();
    ASSERT_NEAR(Shown(), kWallFlow, 0.002 * kWallFlow);
    Save();
    const std::string own = ReadBytes(work + "/wall.sol");
    ASSERT_EQ(own, ReadBytes(work + "/tmp.sol"));
    WriteBytes(work + "/b.nvk", WallWithInterior("30"));
    ASSERT_TRUE(RunDriver(work, "b.nvk"));
    ASSERT_NE(ReadBytes(work + "/tmp.sol"), own);
    Save();
    EXPECT_EQ(ReadBytes(work + "/wall.sol"), own);
    Reopen(wall);
    EXPECT_NEAR(Shown(), kWallFlow, 0.002 * kWallFlow);

    // Calculated but not saved before the other run: nothing to keep.
    fs::remove(work + "/wall.sol");
    Calc();
    ASSERT_TRUE(RunDriver(work, "b.nvk"));
    Save();
    EXPECT_FALSE(fs::exists(work + "/wall.sol"));
    EXPECT_TRUE(Messages().empty());
}

// A calculated and saved, an edit and Calc System, then tmp.sol removed (as
// any program's open in the folder does), Ctrl+S: the results of the model
// before the edit are not kept beside it.
TEST_F(OwnResultsTest, SaveAfterAnEditLeavesNoResultsOfTheModelBeforeIt)
{
    Calc();
    Save();
    ASSERT_TRUE(fs::exists(work + "/wall.sol"));
    TypeLambda(2, "0.5");
    ASSERT_EQ(TheEngine().model.colours[2].lambda, 0.5f);
    Calc();
    ASSERT_NEAR(Shown(), kEditedFlow, 0.002 * kEditedFlow);
    fs::remove(work + "/tmp.sol");
    Save();
    EXPECT_FALSE(fs::exists(work + "/wall.sol"));
    Reopen(wall);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_TRUE(Messages().empty());
}

// A file rewritten with the interior at 30 °C (another writer, a text
// editor; the counts kept) opens without the results saved beside it.
TEST_F(OwnResultsTest, ARewrittenModelOpensWithoutTheResultsOfItsFormerSelf)
{
    Calc();
    Save();
    Doc()->CloseModel();
    WriteBytes(wall, WallWithInterior("30"));
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    EXPECT_EQ(Shown(), -1);
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    // Calculated now, its own: 30 °C over the same wall.
    Calc();
    EXPECT_NEAR(Shown(), 1.5 * kWallFlow, 0.002 * kWallFlow);
}

// A calculated and saved, λ changed and calculated, saved into another
// folder; the first file opened again shows its own results, not the
// changed ones left in its folder, and Save keeps them.
TEST_F(OwnResultsTest, AModelSavedElsewhereLeavesTheFirstOneItsOwnResults)
{
    Calc();
    Save();
    const std::string own = ReadBytes(work + "/wall.sol");
    TypeLambda(2, "0.5");
    Calc();
    ASSERT_NEAR(Shown(), kEditedFlow, 0.002 * kEditedFlow);
    fs::create_directories(work + "/other");
    platform::TestHook::Get().PushFileDialogAnswer({work + "/other/wall.nvk"});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(ReadBytes(work + "/other/wall.sol"), ReadBytes(work + "/tmp.sol"));

    platform::TestHook::Get().PushFileDialogAnswer({wall});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_NEAR(Shown(), kWallFlow, 0.002 * kWallFlow);
    Save();
    EXPECT_EQ(ReadBytes(work + "/wall.sol"), own);
    EXPECT_TRUE(Messages().empty());
}

// The user's own text files at the names of the results (wall.sol and
// wall.flx at Ctrl+S; n7.sol and n7.flx at Save As "n7", where no n7.nvk
// makes the dialog ask): each is asked about, No the default; No keeps it
// as it is and the Save says the results are not kept beside the model;
// Yes lets the Save replace or remove it.
TEST_F(OwnResultsTest, TheUsersFilesAtTheResultsNamesAreAskedAboutWithNoTheDefault)
{
    Calc();
    struct Case {
        const char* what;
        std::string stem;
        UINT command;
        int answer;
    };
    for (const Case& c :
         {Case{"Ctrl+S, No", "wall", ID_FILE_SAVE, IDNO}, Case{"Ctrl+S, Yes", "wall", ID_FILE_SAVE, IDYES},
          Case{"Save As n7, No", "n7", ID_FILE_SAVE_AS, IDNO}}) {
        SCOPED_TRACE(c.what);
        const std::string sol = work + "/" + c.stem + ".sol", flx = work + "/" + c.stem + ".flx";
        WriteBytes(sol, "my notes\r\n");
        WriteBytes(flx, "my sketch\r\n");
        platform::TestHook& hook = platform::TestHook::Get();
        hook.ClearMessages();
        if (c.command == ID_FILE_SAVE_AS)
            hook.PushFileDialogAnswer({work + "/" + c.stem + ".nvk"});
        hook.PushMessageBoxAnswer(c.answer);
        hook.PushMessageBoxAnswer(c.answer);
        EXPECT_TRUE(Main()->ExecuteCommand(c.command));
        const std::vector<platform::ShownMessage> shown = hook.Messages();
        ASSERT_GE(shown.size(), 2u);
        for (std::size_t q = 0; q < 2; ++q) {
            EXPECT_EQ(shown[q].text.rfind((q == 0 ? sol : flx) +
                                              " already exists, and it is not a result file of "
                                              "this model",
                                          0),
                      0u)
                << shown[q].text;
            EXPECT_EQ(shown[q].style & MB_DEFBUTTON2, UINT(MB_DEFBUTTON2));
        }
        if (c.answer == IDNO) {
            EXPECT_EQ(ReadBytes(sol), "my notes\r\n");
            EXPECT_EQ(ReadBytes(flx), "my sketch\r\n");
            ASSERT_EQ(shown.size(), 3u);
            EXPECT_NE(shown[2].text.find("The model's results are not kept beside it"), std::string::npos)
                << shown[2].text;
        } else {
            EXPECT_EQ(ReadBytes(sol), ReadBytes(work + "/tmp.sol"));
            EXPECT_FALSE(fs::exists(flx)); // the wall radiates nowhere
            EXPECT_EQ(shown.size(), 2u);
        }
    }
}

// An edit undone brings the model back to its saved results: Save keeps them.
TEST_F(OwnResultsTest, AnEditUndoneKeepsTheSavedResultsAtSave)
{
    Calc();
    Save();
    const std::string own = ReadBytes(work + "/wall.sol");
    TypeLambda(2, "0.5");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    ASSERT_EQ(TheEngine().model.colours[2].lambda, 0.9f);
    Save();
    EXPECT_EQ(ReadBytes(work + "/wall.sol"), own);
    Reopen(wall);
    EXPECT_NEAR(Shown(), kWallFlow, 0.002 * kWallFlow);
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace novelk::test
