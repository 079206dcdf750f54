// Error messages, the Esc check, temporary files and duration texts.
#include "gelmar/model/store/EngineServices.h"

#include "common/core/ErrorCode.h"
#include "ModelBuilder.h"
#include "gelmar/model/store/Errors.h"

#include <filesystem>

namespace gelmar::test {
namespace {

using ServicesTest = EngineTest;

TEST(DurationText, FormatsDaysHoursMinutesSeconds)
{
    EXPECT_EQ(FormatTimeDHMS(90061), "0001:01:01:01");
    EXPECT_EQ(FormatTimeDHMS(0), "0000:00:00:00");
    EXPECT_EQ(FormatTimeDHMS(-5), "0000:00:00:00");
    EXPECT_EQ(FormatTimeDHMS(10000LL * 86400 + 59), "9999:00:00:59");
    EXPECT_EQ(ParseTimeDHMS("0001010101"), 90061);
    EXPECT_EQ(ParseTimeDHMS("0002000000"), 2 * 86400);
    EXPECT_EQ(ParseTimeDHMS(" 1 2 3 4"), 93784); // blanks before a field do not count
    EXPECT_EQ(ParseTimeDHMS("00010101"), 0);     // fewer than four numbers
    EXPECT_EQ(ParseTimeDHMS(""), 0);
}

TEST_F(ServicesTest, EscAbortsWithoutErrorCodeAndStepsProgressOtherwise)
{
    CheckEscAbort(Host());
    EXPECT_EQ(host.progressSteps, 1);
    host.escPressed = true;
    EXPECT_THROW(CheckEscAbort(Host()), EscAbort);
    EXPECT_EQ(common::ErrorCode(), 0);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ServicesTest, MessagesOfTheErrorCodes)
{
    EXPECT_EQ(EngineError::Memory().Message(), "Not enough memory");
    EXPECT_EQ(EngineError::FileOpen("a/b.glm").Message(), "Failed to open file\na/b.glm");
    EXPECT_EQ(EngineError::Syntax("a/b.glm", 12).Message(), "Syntax error in file a/b.glm\nLine 12");
    ReportSyntaxError(Host(), "a/b.glm", 4);
    EXPECT_EQ(LastMessage(), "Syntax error in file a/b.glm\nLine 4");
    EXPECT_EQ(Host().MessageBox("Continue calculation ?", MessageStyle::YesNo), MessageAnswer::Yes);
}

// Every code has its text, and an error keeps the values its message names.
TEST(EngineErrors, EachCodeHasItsMessageAndContext)
{
    const struct {
        EngineError error;
        ErrorCode code;
        const char* message;
    } cases[] = {
        {EngineError::Memory(), ErrorCode::Memory, "Not enough memory"},
        {EngineError::FileOpen("x.fte"), ErrorCode::FileOpen, "Failed to open file\nx.fte"},
        {EngineError::Syntax("x.fte", 7), ErrorCode::Syntax, "Syntax error in file x.fte\nLine 7"},
        {EngineError::CavityFault(ErrorCode::SeparatedZones, 3, {1, 2, 3, false, 4}),
         ErrorCode::SeparatedZones, "BC (colour 3) occurs in separated zones.\nSee X=1, Y=2, Z=3."},
        {EngineError::CavityFault(ErrorCode::DifferentBcTypes, 4, {0, 1, 1, true, 4}),
         ErrorCode::DifferentBcTypes,
         "BC (colour 4) touches other BC of different type.\nSee R=1, C=3, L=7."},
        {EngineError::CavityFault(ErrorCode::TransmatBesideVoid, 9, {0, 0, 1, false, 2}),
         ErrorCode::TransmatBesideVoid, "TRANSMAT (colour 9) bordering void space.\nSee X=0, Y=0, Z=1."},
        {EngineError::Bitmap(), ErrorCode::Bitmap, "Bitmap creation failed.\nBitmap size too large."},
        {EngineError::VentilationFlow(2), ErrorCode::VentilationFlow, "Syntax error in ventilation flow 2"},
        {EngineError::VentilationNetwork(), ErrorCode::VentilationNetwork, "Error in ventilation system"},
        {EngineError::SolarFunctions(), ErrorCode::SolarFunctions,
         "Solar radiation function (G01 or D01) not present"},
        {EngineError::SolarContact(5, 2), ErrorCode::SolarContact,
         "EQUIMAT (colour 5) touches solar zone (colour 2)"},
        {EngineError::Control(0), ErrorCode::Control, "Error in control no. 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.Code(), c.code);
        EXPECT_EQ(c.error.Message(), c.message);
        EXPECT_STREQ(c.error.what(), c.message);
    }
    EXPECT_EQ(EngineError::Syntax("x.fte", 7).Path(), "x.fte");
    EXPECT_EQ(EngineError::Syntax("x.fte", 7).Line(), 7);
    EXPECT_EQ(EngineError::CavityFault(ErrorCode::SeparatedZones, 3, {1, 2, 3, false, 4}).Colour(), 3);
    EXPECT_EQ(EngineError::Control(4).Item(), 4);
    // A path longer than any fixed buffer stays whole in its message.
    const std::string longPath(3000, 'p');
    EXPECT_EQ(EngineError::FileOpen(longPath).Message(), "Failed to open file\n" + longPath);
}

// The outcome of guarded work: the error it ended with, Esc or a normal end;
// a failed allocation is error 1. The windows' pending code is never touched.
TEST(EngineErrors, GuardedWorkGivesItsOutcome)
{
    EXPECT_TRUE(RunGuarded([] {}).Normal());
    const WorkOutcome esc = RunGuarded([] { throw EscAbort{}; });
    EXPECT_EQ(esc.end, WorkOutcome::End::Esc);
    EXPECT_FALSE(esc.HasError());
    EXPECT_EQ(common::ErrorCode(), 0);
    const WorkOutcome failed = RunGuarded([] { throw EngineError::Control(2); });
    EXPECT_EQ(failed.end, WorkOutcome::End::Failed);
    EXPECT_EQ(CodeOf(failed), ErrorCode::Control);
    EXPECT_EQ(failed.error->Message(), "Error in control no. 3");
    EXPECT_EQ(common::ErrorCode(), 0);
    EXPECT_EQ(CodeOf(RunGuarded([] { throw std::bad_alloc(); })), ErrorCode::Memory);
}

// A driver removes them in its current folder; a window program without a
// model's folder removes nothing, whatever folder is current.
TEST_F(ServicesTest, TempFilesAreRemovedAndExistenceIsTested)
{
    WriteBytes("tmp.flx", "x");
    EXPECT_TRUE(FileExists("tmp.flx"));
    RemoveTempFiles(common::WorkFolder());
    EXPECT_TRUE(FileExists("tmp.flx"));
    RemoveTempFiles(common::WorkFolder::CurrentFolder());
    EXPECT_FALSE(FileExists("tmp.flx"));
    RemoveTempFiles(common::WorkFolder::CurrentFolder()); // nothing there: no failure
}

// Every step file of the folder goes, whatever its number of digits and
// whether it is a link (its target stays); no other file or folder does.
TEST_F(ServicesTest, EveryStepFileOfTheFolderIsRemoved)
{
    namespace fs = std::filesystem;
    fs::remove_all("outside"); // of an earlier run of the test
    fs::create_directories("outside");
    WriteBytes("outside/kept.sol", "kept");
    const struct {
        const char* name;
        const char* kind; // "file", "link" (to outside/kept.sol), "dangling", "folder"
        bool removed;
    } cases[] = {
        {"tmp0000.sol", "file", true},      {"tmp9999.flx", "file", true},
        {"tmp10000.sol", "file", true},     {"tmp123456.flx", "file", true},
        {"TMP0003.SFX", "file", true},      {"tmp0000.sfd", "file", true},
        {"tmp0001.sol", "link", true},      {"tmp0002.flx", "dangling", true},
        {"tmp10001.sol", "dangling", true}, {"tmp0004.sol", "folder", false},
        {"tmp123.sol", "file", false},      {"tmp00a1.sol", "file", false},
        {"tmp0005.txt", "file", false},     {"tmp.sol", "file", false},
        {"xtmp0006.sol", "file", false},    {"tmp0007.sol.bak", "file", false},
    };
    for (const auto& c : cases) {
        fs::remove_all(c.name);
        const std::string kind = c.kind;
        if (kind == "file")
            WriteBytes(c.name, "step");
        else if (kind == "link")
            fs::create_symlink("outside/kept.sol", c.name);
        else if (kind == "dangling")
            fs::create_symlink("outside/none.sol", c.name);
        else
            fs::create_directory(c.name);
    }
    RemoveStepFiles(engine.run.workFolder);
    for (const auto& c : cases) {
        std::error_code ec;
        EXPECT_EQ(!fs::exists(fs::symlink_status(c.name, ec)), c.removed) << c.name;
    }
    EXPECT_EQ(ReadBytes("outside/kept.sol"), "kept");
    EXPECT_FALSE(fs::exists("outside/none.sol"));
}

} // namespace
} // namespace gelmar::test
