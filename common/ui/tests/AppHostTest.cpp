// What the programs' application objects share: the question about unsaved
// changes saves only on Yes and keeps the model on Cancel, the file choices
// start in the data file's folder, and the start-up model is read in the
// program folder with the working folder given back afterwards.
#include "common/ui/AppStartup.h"

#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestHook.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace common;

namespace {

constexpr UINT kSaveText = 30901;
constexpr UINT kFilter = 30902;

class AppHostTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::Strings().LoadEnglish("30901 \"Save changes to %s ?\"\n"
                                        "30902 \"Models (*.mdl)|*.mdl||\"\n");
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }
};

TEST_F(AppHostTest, TheSaveQuestionSavesOnlyOnYesAndKeepsTheModelOnCancel)
{
    struct Case {
        int answer;
        bool saveSucceeds;
        bool saved;
        bool result; // true: the caller may go on and close the model
    };
    const Case cases[] = {
        {IDYES, true, true, true},
        {IDYES, false, true, false}, // a failed save keeps the model
        {IDNO, true, false, true},
        {IDCANCEL, true, false, false},
    };
    for (const Case& c : cases) {
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(c.answer);
        bool saved = false;
        const bool result = AskToSaveChanges(kSaveText, "wall.mdl", [&] {
            saved = true;
            return c.saveSucceeds;
        });
        EXPECT_EQ(result, c.result) << c.answer;
        EXPECT_EQ(saved, c.saved) << c.answer;
        ASSERT_EQ(platform::TestHook::Get().Messages().size(), 1u);
        EXPECT_EQ(platform::TestHook::Get().Messages()[0].text, "Save changes to wall.mdl ?");
    }
}

TEST_F(AppHostTest, FileChoicesStartInTheDataFilesFolder)
{
    struct Case {
        const char* dataFile;
        const char* initial;
    };
    const Case cases[] = {
        {"", "*.mdl"},
        {"wall.mdl", "*.mdl"},
        {"/models/walls/wall.mdl", "/models/walls/*.mdl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialFileName(c.dataFile, "*.mdl"), c.initial) << c.dataFile;

    platform::TestHook::Get().PushFileDialogAnswer({"/models/other.mdl"});
    EXPECT_EQ(ChooseFileToOpen(nullptr, kFilter, "mdl", "/models/walls/wall.mdl"), "/models/other.mdl");
    platform::TestHook::Get().PushFileDialogAnswer({});
    EXPECT_EQ(ChooseFileToOpen(nullptr, kFilter, "mdl", ""), "");
}

TEST_F(AppHostTest, TheStartupModelIsReadInTheProgramFolder)
{
    namespace fs = std::filesystem;
    const std::string start = platform::WorkingFolder();
    const fs::path program = fs::absolute("program");
    fs::create_directories(program);
    std::string readPath, readIn;
    ReadInProgramFolder(program.string(), "Start.mdl", [&](const std::string& path) {
        readPath = path;
        readIn = platform::WorkingFolder();
    });
    EXPECT_EQ(fs::path(readPath), program / "Start.mdl");
    EXPECT_EQ(fs::path(readIn), program);
    EXPECT_EQ(platform::WorkingFolder(), start);
}

} // namespace
