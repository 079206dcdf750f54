// The engine kit: errors and their guard, the null host and the Esc check,
// key tables through the keyed-line writer and back, the writer's refusal
// of texts its file cannot hold, parameter files, temporary files and the
// driver's command line.
#include "common/core/ColourScale.h"
#include "common/core/DriverStartup.h"
#include "common/core/EngineHost.h"
#include "common/core/KeyedLines.h"
#include "common/core/ParameterLines.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "common/core/WorkOutcome.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using common::testing::ReadBytes;
using common::testing::WriteBytes;

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

  private:
    std::filesystem::path m_home;
};

// A program's error type over the kit's, as every engine has one.
struct ProgramError : common::EngineError {
    explicit ProgramError(const common::EngineError& e) : common::EngineError(e) {}
    static ProgramError FileOpen(std::string path)
    {
        return ProgramError(common::EngineError::FileOpen(path));
    }
};

TEST(EngineKitErrors, SharedCodesAndTheProgramsTables)
{
    const auto open = common::EngineError::FileOpen("/x/a.nvk");
    EXPECT_EQ(open.CodeValue(), common::kErrorFileOpen);
    EXPECT_EQ(open.Message(), "Failed to open file\n/x/a.nvk");
    EXPECT_EQ(open.Path(), "/x/a.nvk");
    const common::ErrorContext cell = common::CellContext(3, 1, 2, 4, true, 9);
    EXPECT_EQ((std::array<int, 6>{cell.colour, cell.i, cell.j, cell.k, cell.rcl, cell.layers}),
              (std::array<int, 6>{3, 1, 2, 4, 1, 9}));
    const auto syntax = common::EngineError::Syntax("b.glm", 12);
    EXPECT_EQ(syntax.Message(), "Syntax error in file b.glm\nLine 12");
    EXPECT_EQ(syntax.Line(), 12);
    EXPECT_STREQ(common::EngineError::Memory().what(), "Not enough memory");

    constexpr common::ErrorMessage table[] = {{4, "BC (colour %d) in %s"}, {5, "plain"}};
    EXPECT_EQ(common::FormatError(table, 4, 17, "zone"), "BC (colour 17) in zone");
    EXPECT_EQ(common::FormatError(table, 5), "plain");
    EXPECT_EQ(common::FormatError(table, 9), "");
    // A long path is not cut.
    const std::string path(600, 'p');
    EXPECT_EQ(common::FormatError(table, 4, 1, path.c_str()).size(), 17 + 600); // "BC (colour 1) in " and the path
}

// A program's error over the kit's base of program errors.
struct DerivedError : common::ProgramError<DerivedError> {
    explicit DerivedError(const common::EngineError& e) : ProgramError(e) {}
};

TEST(EngineKitErrors, TheSharedFactoriesGiveTheProgramsType)
{
    const DerivedError open = DerivedError::FileOpen("a.drl");
    EXPECT_EQ(open.Message(), "Failed to open file\na.drl");
    const DerivedError syntax = DerivedError::Syntax("a.drl", 4);
    EXPECT_EQ(syntax.Line(), 4);
    EXPECT_EQ(DerivedError::Memory().CodeValue(), common::kErrorMemory);
    EXPECT_EQ(DerivedError::Memory("big.bmp").Path(), "big.bmp");
}

TEST(EngineKitErrors, TheMessageShownNamesTheFileOnce)
{
    // A message that holds its file's path stays as it is.
    EXPECT_EQ(common::MessageWithFile(common::EngineError::FileOpen("a/b.drl")), "Failed to open file\na/b.drl");
    EXPECT_EQ(common::MessageWithFile(common::EngineError::Syntax("c.tri", 2)), "Syntax error in file c.tri\nLine 2");
    // One that does not gets the path before it; one without a file stays.
    const auto memory = common::EngineError::Memory("big.bmp");
    EXPECT_EQ(memory.Message(), "Not enough memory");
    EXPECT_EQ(common::MessageWithFile(memory), "big.bmp:\nNot enough memory");
    EXPECT_EQ(common::MessageWithFile(common::EngineError::Memory()), "Not enough memory");
}

TEST(EngineKitErrors, GuardTurnsEveryEndIntoAnOutcome)
{
    using Outcome = common::WorkOutcome<ProgramError>;
    const Outcome done = common::RunGuarded<ProgramError>([] {});
    EXPECT_TRUE(done.Normal());
    const Outcome esc = common::RunGuarded<ProgramError>([] { throw common::EscAbort{}; });
    EXPECT_TRUE(esc.Escaped());
    EXPECT_FALSE(esc.HasError());
    const Outcome failed = common::RunGuarded<ProgramError>([] { throw common::EngineError::Syntax("f", 3); });
    ASSERT_TRUE(failed.HasError());
    EXPECT_EQ(failed.error->Line(), 3);
    EXPECT_EQ(common::ResultOf(failed), common::CalcResult::Failed);
    // Memory that cannot be had, however the library says so, is error 1.
    const Outcome memory = common::RunGuarded<ProgramError>([] { std::vector<double>(std::size_t(-1) / 4); });
    ASSERT_TRUE(memory.HasError());
    EXPECT_EQ(memory.error->CodeValue(), common::kErrorMemory);
}

// A calculation's outcome keeps whether it got past its checks, also when
// an error or Esc ends it afterwards: only an error before that is a model
// refused before anything was calculated.
TEST(EngineKitErrors, TheCalculationGuardKeepsWhetherTheCalculationBegan)
{
    using Outcome = common::WorkOutcome<ProgramError>;
    struct Case {
        const char* name;
        bool checksPass;
        int end; // 0 normal, 1 Esc, 2 an engine error, 3 memory
        bool began, refused;
    };
    const Case cases[] = {
        {"refused by a check", false, 2, false, true},
        {"no memory for the checks", false, 3, false, true},
        {"Esc during the checks", false, 1, false, false},
        {"failed after the checks", true, 2, true, false},
        {"no memory after the checks", true, 3, true, false},
        {"Esc after the checks", true, 1, true, false},
        {"done", true, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = common::RunCalculationGuarded<ProgramError>([&c](bool& began) {
            began = c.checksPass;
            if (c.end == 1)
                throw common::EscAbort{};
            if (c.end == 2)
                throw common::EngineError::Syntax("f", 3);
            if (c.end == 3)
                std::vector<double>(std::size_t(-1) / 4);
        });
        EXPECT_EQ(o.began, c.began);
        EXPECT_EQ(o.RefusedBeforeCalculation(), c.refused);
        EXPECT_EQ(o.HasError(), c.end >= 2);
    }
}

TEST(EngineKitHost, NullHostAnswersYesAndEscStopsTheLoop)
{
    common::NullHost<common::EngineHostBase> host;
    EXPECT_TRUE(host.Ask("Continue calculation ?"));
    host.Tell("done");
    EXPECT_EQ(host.MessageBox("ok?", common::MessageStyle::OkCancel), common::MessageAnswer::Ok);
    ASSERT_EQ(host.messages.size(), 3u);
    common::EscPoll poll(host, 2);
    for (int i = 0; i < 9; ++i)
        poll.Step();
    EXPECT_EQ(host.progressSteps, 3); // every third item polls
    host.escPressed = true;
    EXPECT_THROW(common::CheckEscAbort(host), common::EscAbort);
}

// A parameter record with the kinds of values the programs' files hold.
struct Params {
    float grun = 1.0f;
    std::int32_t rays = 100;
    float dtas = 10.0f;
    std::int32_t ccen = 1;
    float tmin = 0.0f;
    std::int32_t grep = 0; // an extra line, outside the table
    bool operator==(const Params&) const = default;
};
using Entry = common::KeyEntry<Params>;
using common::ValueRange;
const Entry kParams[] = {
    {"grun=", common::KeyWrite::Always, {common::RealValue<Params>(&Params::grun, ValueRange::Positive, 1.0)}},
    {"rays=", common::KeyWrite::Always, {common::IntValue<Params>(&Params::rays, ValueRange::AtLeastOne, 100)}},
    {"dtas=", common::KeyWrite::Always,
     {common::RealValue<Params>(&Params::dtas, ValueRange::NonNegative, 10.0, common::ValueForm::Fixed6)}},
    {"ccen=", common::KeyWrite::Always, {common::IntValue<Params>(&Params::ccen, ValueRange::ZeroOrOne, 1)}},
    {"tmin=", common::KeyWrite::WhenChanged, {common::RealValue<Params>(&Params::tmin)}},
};

TEST_F(KitTest, ParameterFileReadsWhatItWritesAndSkipsWhatItRefuses)
{
    Params p;
    p.grun = 0.1f;
    p.rays = 7;
    p.dtas = 2.5f;
    p.tmin = -3.0e-7f;
    p.grep = 5;
    ASSERT_TRUE(common::WriteParameterLines<Params>("P.prm", kParams, p, common::RealForm::GeneralExact,
                                                    [&](common::KeyedLineWriter& out) { out.Line("grep=", p.grep); }));
    EXPECT_EQ(ReadBytes("P.prm"), "grun=0.1\r\nrays=7\r\ndtas=2.500000\r\nccen=1\r\ntmin=-3e-07\r\ngrep=5\r\n");

    Params back;
    ASSERT_TRUE(common::ReadParameterLines<Params>("P.prm", kParams, back, "grep=",
                                                   [&](int key, const char* text) {
                                                       EXPECT_EQ(key, 0);
                                                       back.grep = std::atoi(text);
                                                   }));
    EXPECT_EQ(back, p);
    // The same bytes again.
    ASSERT_TRUE(common::WriteParameterLines<Params>("Q.prm", kParams, back, common::RealForm::GeneralExact,
                                                    [&](common::KeyedLineWriter& out) { out.Line("grep=", back.grep); }));
    EXPECT_EQ(ReadBytes("Q.prm"), ReadBytes("P.prm"));

    // Values beyond a field's type or range, and lines without a number or
    // key, are skipped; an integer key truncates; keys match in any case.
    WriteBytes("R.prm", "GRUN=1e38\nrays=12.9\ndtas=-1\nccen=2\ntmin=abc\nnone=5\ngrun=1e39\nrays=3e9\n");
    Params r;
    ASSERT_TRUE(common::ReadParameterLines<Params>("R.prm", kParams, r));
    EXPECT_EQ(r.grun, 1e38f);
    EXPECT_EQ(r.rays, 12);
    EXPECT_EQ(r.dtas, 10.0f);
    EXPECT_EQ(r.ccen, 1);
    EXPECT_EQ(r.tmin, 0.0f);
    EXPECT_FALSE(common::ReadParameterLines<Params>("missing.prm", kParams, r));

    // A line padded past the limit is read in pieces: its value counts, and
    // so do the lines after it, whatever their line ends. A line holding a
    // NUL byte is skipped.
    WriteBytes("S.prm", "rays=123" + std::string(300, ' ') + "\rdtas=4\r\r\nccen=0\ntmin=" + std::string(1, '\0') +
                            "5\r\ngrun=2\r");
    Params padded;
    ASSERT_TRUE(common::ReadParameterLines<Params>("S.prm", kParams, padded));
    EXPECT_EQ(padded.rays, 123);
    EXPECT_EQ(padded.dtas, 4.0f);
    EXPECT_EQ(padded.ccen, 0);
    EXPECT_EQ(padded.tmin, Params{}.tmin);
    EXPECT_EQ(padded.grun, 2.0f);
}

TEST(EngineKitKeys, DataLinesCheckResetAndWriteWhenChanged)
{
    Params defaults;
    Params r;
    const Entry& grun = kParams[0];
    EXPECT_FALSE(common::ReadKeyValues(grun, " 0", r, defaults));
    EXPECT_FALSE(common::ReadKeyValues(grun, " inf", r, defaults));
    EXPECT_TRUE(common::ReadKeyValues(grun, " 0.25 trailing", r, defaults));
    EXPECT_EQ(r.grun, 0.25f);
    // A data file scans each value as its field's type ("%d" stops at the
    // exponent); a parameter file as a real, truncated for an integer.
    EXPECT_TRUE(common::ReadKeyValues(kParams[1], " 1e3", r, defaults, common::ValueScan::AsField));
    EXPECT_EQ(r.rays, 1);
    EXPECT_TRUE(common::ReadKeyValues(kParams[1], " 1e3", r, defaults));
    EXPECT_EQ(r.rays, 1000);
    // A range is checked on the value the field holds: 0.5 for a 0-or-1
    // integer is 0 both truncated (a parameter file) and read as "%d" (a
    // data file); 2 is refused either way.
    r.ccen = 1;
    EXPECT_TRUE(common::ReadKeyValues(kParams[3], " 0.5", r, defaults));
    EXPECT_EQ(r.ccen, 0);
    r.ccen = 1;
    EXPECT_TRUE(common::ReadKeyValues(kParams[3], " 0.5", r, defaults, common::ValueScan::AsField));
    EXPECT_EQ(r.ccen, 0);
    EXPECT_FALSE(common::ReadKeyValues(kParams[3], " 2", r, defaults));
    EXPECT_FALSE(common::ReadKeyValues(kParams[3], " 2", r, defaults, common::ValueScan::AsField));
    EXPECT_EQ(r.ccen, 0);
    Entry lenient = grun;
    lenient.badValueResets = true;
    EXPECT_TRUE(common::ReadKeyValues(lenient, " -1", r, defaults));
    EXPECT_EQ(r.grun, 1.0f);

    // A key written only when changed; a refused value is never written.
    common::KeyedLineWriter out;
    common::WriteKeyLine(out, kParams[4], r, defaults);
    r.tmin = 2;
    common::WriteKeyLine(out, kParams[4], r, defaults);
    r.grun = -1;
    common::WriteKeyLine(out, kParams[0], r, defaults);
    EXPECT_EQ(out.Bytes(), "tmin=2\r\n");

    common::ResetKeys<Params, Params>(kParams, r, defaults);
    EXPECT_EQ(r, defaults);
    EXPECT_EQ(common::KeyPosition("colr=type=grun=", "grun="), 2);
    constexpr auto subset = common::KeySubset<3>("colr=type=grun=", "grun=colr=");
    EXPECT_EQ(subset, (std::array<bool, 3>{true, false, true}));
    EXPECT_NE((common::FindKey<Params, Params>(kParams, "RAYS=")), nullptr);
}

TEST(EngineKitKeys, ParameterRowsResetToTheirBuiltInValues)
{
    constexpr Entry rows[] = {
        common::ParameterEntry("rays=", &Params::rays, ValueRange::AtLeastOne),
        common::ParameterEntry("dtas=", &Params::dtas, ValueRange::NonNegative, common::ValueForm::Fixed6),
    };
    Params p;
    p.rays = 7;
    p.dtas = 0.5f;
    common::KeyedLineWriter out;
    for (const Entry& e : rows)
        common::WriteKeyLine(out, e, p, Params{});
    EXPECT_EQ(out.Bytes(), "rays=7\r\ndtas=0.500000\r\n");
    common::ResetKeys<Params, Params>(rows, p, Params{});
    EXPECT_EQ(p, Params{});
}

TEST_F(KitTest, KeyedLinesGoToTheirHandlerUntilABadOne)
{
    static constexpr common::KeyString Key{"colr=blok=titl="};
    static_assert(Key("titl=") == 2 && Key.Count() == 3);
    WriteBytes("m.dat", "COLR=4\nother\ntitl=a b\nblok=x\ncolr=5\n");
    common::KeywordLineReader reader;
    ASSERT_TRUE(reader.Open("m.dat"));
    std::vector<std::string> seen;
    const auto handle = [&seen](int key, const char* values) {
        if (key == Key("blok="))
            throw common::BadLine{};
        seen.push_back(std::to_string(key) + values);
        return true;
    };
    // Titles are not taken; a bad block line ends the reading at its line.
    EXPECT_EQ(common::ReadKeyedLines(
                  reader, Key.keys, [](int key) { return key != 2; }, handle),
              common::KeyedRead::BadLine);
    EXPECT_EQ(seen, (std::vector<std::string>{"04"}));
    EXPECT_EQ(reader.LineCounter(), 4);
    // The handler may end the reading; a line too long is read in pieces,
    // and a line holding a NUL byte is a bad one.
    WriteBytes("n.dat", "colr=1\ncolr=2\ncolr=3" + std::string(300, ' ') + "\n" + std::string("titl=a\0b\n", 9));
    ASSERT_TRUE(reader.Open("n.dat"));
    EXPECT_EQ(common::ReadKeyedLines(
                  reader, Key.keys, [](int) { return true; }, [](int, const char*) { return false; }),
              common::KeyedRead::Stopped);
    EXPECT_EQ(common::ReadKeyedLines(
                  reader, Key.keys, [](int) { return true; },
                  [](int, const char*) -> bool { throw std::bad_alloc(); }),
              common::KeyedRead::NoMemory);
    seen.clear();
    EXPECT_EQ(common::ReadKeyedLines(
                  reader, Key.keys, [](int) { return true; }, handle),
              common::KeyedRead::BadLine);
    EXPECT_EQ(reader.LineCounter(), 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"03" + std::string(249, ' ')}));
    EXPECT_EQ(common::ReadKeyedLines(
                  reader, Key.keys, [](int) { return true; }, handle),
              common::KeyedRead::End);
}

// Colour numbers as bytes, the bounded ranges, and checks on the value the
// field would hold rather than the number read.
struct Colours {
    std::uint8_t frame = 8;
    float fraction = 0.5f;
    float divergence = 1.0f;
    std::int32_t width = 1;
    float increment = 1.0f;
};
using ColourEntry = common::KeyEntry<Colours>;
const ColourEntry kColours[] = {
    {"cfrm=", common::KeyWrite::Always, {common::ByteValue<Colours>(&Colours::frame, 8)}},
    {"vwfc=", common::KeyWrite::Always, {common::RealValue<Colours>(&Colours::fraction, ValueRange::ZeroToOne)}},
    {"mxod=", common::KeyWrite::Always, {common::RealValue<Colours>(&Colours::divergence, ValueRange::ZeroTo300)}},
    {"wit1=", common::KeyWrite::Always, {common::IntValue<Colours>(&Colours::width, ValueRange::NonNegative)}},
    {"tin1=", common::KeyWrite::Always, {common::RealValue<Colours>(&Colours::increment, ValueRange::Positive)}},
};

TEST(EngineKitKeys, BytesBoundedRangesAndTheStoredValue)
{
    const Colours defaults;
    Colours r;
    const struct {
        int entry;
        const char* text;
        bool taken;
    } cases[] = {
        {0, " 255", true},   {0, " 255.9", true}, {0, " 256", false},  {0, " -1", false},
        {1, " 1", true},     {1, " 1.5", false},  {1, " -0.1", false}, {2, " 300", true},
        {2, " 300.5", false}, {3, " -0.5", true},  // truncated toward zero: 0 meets >= 0
        {4, " 1e-50", false}, // a positive number that the float holds as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::ReadKeyValues(kColours[c.entry], c.text, r, defaults), c.taken) << c.text;
    EXPECT_EQ(r.frame, 255);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.increment, 1.0f);
    common::KeyedLineWriter out;
    for (const ColourEntry& e : kColours)
        common::WriteKeyLine(out, e, r, defaults);
    EXPECT_EQ(out.Bytes(), "cfrm=255\r\nvwfc=1\r\nmxod=300\r\nwit1=0\r\ntin1=1\r\n");
    common::ResetKeys<Colours, Colours>(kColours, r, defaults);
    EXPECT_EQ(r.frame, 8);
}

TEST_F(KitTest, OptionalFilesAndTheColourScale)
{
    EXPECT_FALSE(common::ReadOptionalFile([] { throw common::EngineError::FileOpen("a.lay"); }));
    EXPECT_TRUE(common::ReadOptionalFile([] {}));
    EXPECT_THROW(common::ReadOptionalFile([] { throw common::EngineError::Syntax("a.lay", 2); }),
                 common::EngineError);

    common::ColourScale scale;
    WriteBytes("RainbowColor.rgb", "N 2\r\nC 0 0 255\r\nC 255 0 0\r\n");
    common::LoadProgramColourScale(".", false, scale);
    EXPECT_EQ(scale.entries.size(), 2u);
    WriteBytes("RainbowColor.rgb", "N 2\r\nC 0 0 255\r\nC 255 0\r\n");
    try {
        common::LoadProgramColourScale(".", false, scale);
        ADD_FAILURE() << "a bad line";
    } catch (const common::EngineError& e) {
        EXPECT_EQ(e.CodeValue(), common::kErrorSyntax);
        EXPECT_EQ(e.Line(), 3);
    }
    try {
        common::LoadProgramColourScale(".", true, scale);
        ADD_FAILURE() << "no gray scale";
    } catch (const common::EngineError& e) {
        EXPECT_EQ(e.CodeValue(), common::kErrorFileOpen);
        EXPECT_EQ(e.Path(), common::JoinPath(".", "RainbowGray.rgb"));
    }
}

TEST_F(KitTest, WriterKeepsFullPrecisionAndTheOldFileOnFailure)
{
    common::KeyedLineWriter out;
    out.Line("vals=", 0.1f, 1.0 / 3.0, -7, std::numeric_limits<float>::denorm_min());
    out.LongText("titl=", std::string(300, 'a') + "\nb");
    out.SaveOrThrow("d.txt");
    const std::string text = ReadBytes("d.txt");
    EXPECT_EQ(text.substr(0, text.find("titl=")), "vals=0.1 0.3333333333333333 -7 1e-45\r\n");
    EXPECT_NE(text.find(std::string(50, 'a') + "~b\r\n"), std::string::npos);

    // A folder where the file should go: nothing is written, the message
    // names the path, and no temporary file is left behind.
    std::filesystem::create_directory("folder");
    try {
        out.SaveOrThrow("folder");
        FAIL() << "no error";
    } catch (const common::EngineError& e) {
        EXPECT_EQ(e.Message().rfind("Not saved: folder\n", 0), 0u) << e.Message();
    }
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
    EXPECT_FALSE(std::filesystem::exists("folder.part"));
    // A program's own error type for its callers.
    EXPECT_THROW(out.SaveOrThrow<ProgramError>("folder"), ProgramError);
}

// Each refusal of a Save names its own cause: a new file in a folder that
// takes none, the user's file made read-only, and another user's file
// that the user may write in a folder of shared use (the sticky bit), which
// only its owner may replace there, or remove with a Save of several files;
// and the flags the system holds to for every user, set by root (chattr):
// a file that may only grow (append-only), a file or a folder that takes
// no change (immutable). A file that was to go with a Save of several
// files names the file saved as not saved, then that file and its cause.
// Run as the user without privileges (root may write any file); another
// user's file only root can make.
TEST_F(KitTest, EachRefusalOfASaveNamesItsOwnCause)
{
    namespace fs = std::filesystem;
    using common::testing::GiveToUnprivileged;
    fs::create_directory("locked");
    fs::create_directory("own");
    fs::create_directory("shared");
    fs::create_directory("frozen");
    WriteBytes("own/read-only.dat", "old");
    ::chmod("own/read-only.dat", 0400);
    for (const char* path : {"own/append.dat", "own/immutable.dat", "own/results.sol", "frozen/old.dat"})
        WriteBytes(path, "old");
    for (const char* path : {"locked", "own", "frozen", "own/read-only.dat", "own/append.dat", "own/immutable.dat",
                             "own/results.sol", "frozen/old.dat"})
        GiveToUnprivileged(path);
    ::chmod("locked", 0555);
    common::testing::FileFlags flags; // cleared again at the end, so that the folder can go
    const bool flagged = common::testing::FileFlagsRefused("probe").empty() &&
                         flags.Set("own/append.dat", FS_APPEND_FL) && flags.Set("own/immutable.dat", FS_IMMUTABLE_FL) &&
                         flags.Set("own/results.sol", FS_IMMUTABLE_FL) && flags.Set("frozen", FS_IMMUTABLE_FL);
    WriteBytes("shared/others.dat", "another user's");
    ::chmod("shared/others.dat", 0666);
    ::chmod("shared", 01777);
    struct Case {
        const char* path;
        bool goes; // a file that goes with a Save of several files
        std::string why;
    };
    std::vector<Case> cases = {
        {"locked/new.dat", false, "You may not make a new file in its folder. Nothing was written."},
        {"own/read-only.dat", false,
         "The file is read-only: you may not write it, and it is as it was. Save the model under "
         "another name, or make the file writable first."},
    };
    if (::geteuid() == 0) {
        cases.push_back(
            {"shared/others.dat", false,
             "others.dat belongs to another user, and its folder lets only a file's owner replace "
             "it. Nothing was written. Save the model under another name, or in another folder."});
        cases.push_back(
            {"shared/others.dat", true,
             "shared/others.dat was to go with it, and it cannot be removed. others.dat belongs to another user, "
             "and its folder lets only a file's owner remove it. Nothing was written. Save the model under another "
             "name, or in another folder."});
    }
    if (flagged) {
        const std::string advice = " Nothing was written. Save the model under another name, or in another folder.";
        cases.push_back({"own/append.dat", false,
                         "The file is append-only: the system lets it only grow, and lets no one replace or remove "
                         "it." + advice});
        cases.push_back({"own/immutable.dat", false,
                         "The file is immutable: the system lets no one change, replace or remove it." + advice});
        cases.push_back({"frozen/new.dat", false,
                         "Its folder is immutable: the system lets no file in it be made, replaced or removed." +
                             advice});
        cases.push_back({"own/results.sol", true,
                         "own/results.sol was to go with it, and it cannot be removed. The file is immutable: the "
                         "system lets no one change, replace or remove it." + advice});
    }
    const auto run = common::testing::RunUnprivileged(fs::current_path().string(), [&cases] {
        std::string text;
        for (const Case& c : cases) {
            common::KeyedLineWriter out;
            out.Line("grun=", 1);
            try {
                if (!c.goes) {
                    out.SaveOrThrow(c.path);
                    text += "saved\n";
                    continue;
                }
                platform::FileSet set;
                set.Add("own/m.dat").Write(out.Bytes());
                set.Remove(c.path);
                if (const platform::FileSetOutcome saved = set.Commit(); !saved)
                    throw common::NotSavedError(saved, "own/m.dat");
                text += "saved\n";
            } catch (const common::EngineError& e) {
                text += e.Message() + "\n";
            }
        }
        return text;
    });
    ::chmod("locked", 0755);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    std::string expected;
    for (const Case& c : cases)
        expected += std::string("Not saved: ") + (c.goes ? "own/m.dat" : c.path) + "\n" + c.why + "\n";
    EXPECT_EQ(run.text, expected);
    EXPECT_EQ(ReadBytes("shared/others.dat"), "another user's");
    for (const char* path : {"own/append.dat", "own/immutable.dat", "own/results.sol", "frozen/old.dat"})
        EXPECT_EQ(ReadBytes(path), "old") << path;
    EXPECT_FALSE(fs::exists("own/m.dat"));
    EXPECT_FALSE(fs::exists("frozen/new.dat"));
}

// A folder whose path alone passes the 250 bytes of a line.
std::string FolderPastALine()
{
    const std::string folder = std::string(130, 'a') + "/" + std::string(130, 'b');
    std::filesystem::create_directories(folder);
    return folder;
}

// The writer never writes a text other than the one it was given: what its
// file cannot hold refuses the whole file before anything is written.
TEST_F(KitTest, TextsTheFileCannotHoldRefuseItBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        std::string key, text;
        bool longText;
        const char* named; // the start of the message's second line
    };
    const Case cases[] = {
        {"a title with a Polish letter", "titl=",
         "\xC5\x9A"
         "ciana",
         true,
         "The title \"\xC5\x9A"
         "ciana\""},
        {"a colour name in Cyrillic", "name=", "\xD0\x9A\xD0\xB8", false,
         "The colour name \"\xD0\x9A\xD0\xB8\""},
        {"a one-line text with a line break", "name=", "a\nb", false, "The colour name \"a b\""},
        {"a title with the marks of its line breaks", "titl=", "Wall `A` ~ B", true, "The title \"Wall `A` ~ B\""},
        {"a name longer than its line", "name=", std::string(251, 'n'), false, "The colour name \""},
        {"a text of an unnamed key", "xyzw=", "\xE2\x82\xAC \xE2\x84\x96", false, "The text of \"xyzw=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("m.dat", "old");
        common::KeyedLineWriter out;
        out.Line("grun=", 1);
        c.longText ? out.LongText(c.key, c.text) : out.Text(c.key, c.text);
        out.Text("name=", "\xC3\xA9"
                          "tude"); // a later text that fits changes nothing
        EXPECT_FALSE(out.Save("m.dat"));
        EXPECT_EQ(ReadBytes("m.dat"), "old");
        EXPECT_FALSE(std::filesystem::exists("m.dat.part"));
        try {
            out.SaveOrThrow<ProgramError>("m.dat");
            ADD_FAILURE() << "saved";
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.CodeValue(), common::kErrorNotSaved);
            EXPECT_EQ(e.Path(), "m.dat");
            EXPECT_EQ(e.Message().rfind(std::string("Not saved: m.dat\n") + c.named, 0), 0u) << e.Message();
            // It says what the user can do.
            EXPECT_NE(e.Message().find(", then save again."), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadBytes("m.dat"), "old");
    }
    // The euro sign and the other letters of Windows-1252 are written as
    // their bytes; a title's line breaks travel as "`" and "~".
    common::KeyedLineWriter out;
    out.Text("name=", "\xE2\x82\xAC \xC5\x93 \xC3\xBF");
    out.LongText("titl=", "a\r\nb");
    EXPECT_EQ(out.Refusal(), "");
    out.SaveOrThrow("m.dat");
    EXPECT_EQ(ReadBytes("m.dat"), "name=\x80 \x9C \xFF\r\ntitl=a`~b\r\n");
}

// A file named by a path too long for its line is written by its bare name
// when it lies in the folder of the file being written.
TEST_F(KitTest, AFileTooLongToNameWholeIsNamedByItsNameBesideTheFileWritten)
{
    const std::string folder = FolderPastALine();
    const std::string beside = folder + "/T01.fte";
    const std::string shortPath = "fun/T02.fte";
    const std::string elsewhere = folder + "/x/T03.fte"; // longer, in another folder
    ASSERT_GT(beside.size(), common::KeyedLineWriter::kMaxTextValue);

    // Written into that folder: the name alone, which a reader completes
    // with the data file's folder; a relative path of another folder is
    // made whole, as a reader takes it from whatever folder it starts in.
    common::KeyedLineWriter out;
    out.SetTargetPath(folder + "/model.dat");
    out.FilePath("funn=", beside);
    out.FilePath("funn=", shortPath);
    EXPECT_EQ(out.Refusal(), "");
    out.SaveOrThrow(folder + "/model.dat");
    EXPECT_EQ(ReadBytes(folder + "/model.dat"),
              "funn=T01.fte\r\nfunn=" + (std::filesystem::current_path() / shortPath).string() + "\r\n");

    // The same folder named otherwise ("./", an absolute path) is the same folder.
    common::KeyedLineWriter absolute;
    absolute.SetTargetPath((std::filesystem::current_path() / "." / folder / "model.dat").string());
    absolute.FilePath("funn=", beside);
    EXPECT_EQ(absolute.Bytes(), "funn=T01.fte\r\n");

    // From another folder the name alone would name another file: refused,
    // with the path named and a shorter folder proposed.
    for (const std::string& target : {std::string("model.dat"), std::string()}) {
        common::KeyedLineWriter other;
        other.SetTargetPath(target);
        other.FilePath("funn=", beside);
        EXPECT_FALSE(other.Save("model.dat"));
        EXPECT_FALSE(std::filesystem::exists("model.dat"));
        EXPECT_NE(other.Refusal().find("The function file \""), std::string::npos);
        EXPECT_NE(other.Refusal().find("folder with a shorter path"), std::string::npos) << other.Refusal();
    }
    common::KeyedLineWriter up;
    up.SetTargetPath(folder + "/model.dat");
    up.FilePath("funn=", elsewhere);
    EXPECT_NE(up.Refusal(), "");

    // A name of the current folder, written into another folder, keeps its
    // folder: a reader would look for it beside the file written.
    common::KeyedLineWriter bare;
    bare.SetTargetPath(folder + "/model.dat");
    bare.FilePath("funn=", "T04.fte");
    EXPECT_EQ(bare.Bytes(), "funn=" + (std::filesystem::current_path() / "T04.fte").string() + "\r\n");
    bare.SetTargetPath("model.dat");
    bare.FilePath("funn=", "T04.fte");
    EXPECT_EQ(bare.Bytes().substr(bare.Bytes().find("\r\n") + 2), "funn=T04.fte\r\n");

    // A folder named outside Windows-1252: a file in it is named by its
    // name from there, and refused from elsewhere for the folder's letters.
    common::KeyedLineWriter cyrillic;
    cyrillic.SetTargetPath("\xD0\x9F/model.dat");
    cyrillic.FilePath("funn=", "\xD0\x9F/T01.fte");
    EXPECT_EQ(cyrillic.Bytes(), "funn=T01.fte\r\n");
    cyrillic.SetTargetPath("model.dat");
    cyrillic.FilePath("funn=", "\xD0\x9F/T01.fte");
    EXPECT_NE(cyrillic.Refusal().find("Move the file to a folder named in letters of Windows-1252"),
              std::string::npos)
        << cyrillic.Refusal();
}

TEST(EngineKitPaths, TheLowerCaseExtensionOfTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"model.NVK", ".nvk"}, {"dir.v2/Model.Drl", ".drl"}, {"dir.v2/model", ""},
        {"a.tar.GZ", ".gz"},   {"folder/.hidden", ""},       {"", ""},
    };
    for (const auto& [path, ext] : cases)
        EXPECT_EQ(common::LowerCaseExtension(path), ext) << path;
}

TEST(EngineKitDriver, CommandLines)
{
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        bool calculate;
        const char* save;
    };
    const Case cases[] = {
        {{"x", "m.nvk"}, true, true, ""},
        {{"x", "--no-calc", "--save", "o.nvk", "m.nvk"}, true, false, "o.nvk"},
        {{"x"}, false, true, ""},
        {{"x", "a", "b"}, false, true, ""},
        {{"x", "--save"}, false, true, ""},
        {{"x", "--bad", "m"}, false, true, ""},
    };
    for (const Case& c : cases) {
        common::DriverArguments args;
        std::vector<char*> argv;
        for (const char* a : c.argv)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(common::ParseDriverArguments(static_cast<int>(argv.size()), argv.data(), "x", args), c.ok);
        if (c.ok) {
            EXPECT_EQ(args.calculate, c.calculate);
            EXPECT_EQ(args.saveTo, c.save);
        }
    }
    char name[] = "x", file[] = "m";
    char* argv[] = {name, file};
    EXPECT_EQ(common::RunDriver(2, argv, "x", [](const common::DriverStart& s) {
                  EXPECT_FALSE(s.programFolder.empty());
                  throw common::EngineError::FileOpen(s.args.file);
                  return 0;
              }),
              common::kExitFailure);
    EXPECT_EQ(common::RunDriver(1, argv, "x", [](const common::DriverStart&) { return 0; }), common::kExitUsage);
    EXPECT_EQ(common::RunDriver(2, argv, "x", [](const common::DriverStart&) { return 0; }), common::kExitSuccess);
    // --help asks for the usage line only: the body never runs.
    char help[] = "--help", bad[] = "--bad";
    for (char* word : {help, bad}) {
        char* helpArgv[] = {name, word, help};
        EXPECT_EQ(common::RunDriver(3, helpArgv, "x", [](const common::DriverStart&) { return 7; }),
                  common::kExitSuccess)
            << word;
    }
}

} // namespace

// The working folder's result files of an earlier run stay when a run fails
// without writing one (its reading removed them, as a new model's does);
// a run that writes one, or succeeds, leaves them removed or rewritten.
TEST_F(KitTest, ADriverRunThatFailsBeforeItsResultsLeavesTheEarlierOnes)
{
    const common::DriverName driver{"x", {"tmp.sol", "tmp.flx"}};
    char name[] = "x", file[] = "m";
    char* argv[] = {name, file};
    struct Case {
        const char* what;
        int status;
        bool writes;
        std::string sol, flx; // the files left; "" none
    };
    const Case cases[] = {
        {"failed before its results", common::kExitFailure, false, "earlier", "earlier"},
        {"failed after writing one", common::kExitFailure, true, "new", ""},
        {"succeeded without writing", common::kExitSuccess, false, "", ""},
        {"not converged, written", common::kExitNotConverged, true, "new", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::WriteBytes("tmp.sol", "earlier");
        common::testing::WriteBytes("tmp.flx", "earlier");
        EXPECT_EQ(common::RunDriver(2, argv, driver,
                                    [&c](const common::DriverStart&) {
                                        // As the reading of a model does.
                                        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(),
                                                                {"tmp.sol", "tmp.flx"});
                                        if (c.writes)
                                            common::testing::WriteBytes("tmp.sol", "new");
                                        return c.status;
                                    }),
                  c.status);
        EXPECT_EQ(common::testing::ReadBytes("tmp.sol"), c.sol);
        EXPECT_EQ(common::testing::ReadBytes("tmp.flx"), c.flx);
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
        // Nothing is left beside them.
        EXPECT_TRUE(std::filesystem::is_empty(".")) << c.what;
    }
}

// A run stopped by a signal (Ctrl+C or Ctrl+\ in a terminal, a timeout, a
// closed terminal, a limit of CPU time or file size, an alarm, a user's
// signal) fails as a failed run does: the earlier results come back unless it
// wrote its own, the file it was writing goes, with or without earlier
// results, and nothing is left beside them; the signal still ends the
// process.
TEST_F(KitTest, ADriverRunStoppedByASignalLeavesTheEarlierResults)
{
    const common::DriverName driver{"x", {"tmp.sol", "tmp.flx"}};
    struct Case {
        int signal;
        bool earlier; // earlier results lie in the working folder
        bool writes;  // the run has written its tmp.sol
        bool writing; // the run is writing its tmp.sol
        std::string sol, flx; // the files left; "" none
    };
    const Case cases[] = {
        {SIGINT, true, false, false, "earlier", "earlier"},
        {SIGTERM, true, false, true, "earlier", "earlier"},
        {SIGHUP, true, true, false, "new", ""},
        {SIGINT, false, false, true, "", ""},
        {SIGTERM, false, true, true, "new", ""},
        // Ctrl+\ in a terminal, and the other signals that end a process.
        {SIGQUIT, true, false, true, "earlier", "earlier"},
        {SIGXCPU, true, false, false, "earlier", "earlier"},
        {SIGXFSZ, true, true, true, "new", ""},
        {SIGALRM, true, false, true, "earlier", "earlier"},
        {SIGUSR1, true, false, true, "earlier", "earlier"},
        {SIGUSR2, false, false, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.signal << (c.earlier ? " earlier" : "") << (c.writes ? " writes" : "")
                                          << (c.writing ? " writing" : ""));
        if (c.earlier) {
            common::testing::WriteBytes("tmp.sol", "earlier");
            common::testing::WriteBytes("tmp.flx", "earlier");
        }
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // No core file of the signals that write one.
            ::prctl(PR_SET_DUMPABLE, 0);
            char name[] = "x", file[] = "m";
            char* argv[] = {name, file};
            common::RunDriver(2, argv, driver, [&c](const common::DriverStart&) {
                common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
                if (c.writes)
                    common::testing::WriteBytes("tmp.sol", "new");
                platform::ReplacingFile file("tmp.flx");
                if (c.writing)
                    file.Write("half");
                else
                    file.Discard();
                std::raise(c.signal);
                return common::kExitSuccess;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_EQ(common::testing::ReadBytes("tmp.sol"), c.sol);
        EXPECT_EQ(common::testing::ReadBytes("tmp.flx"), c.flx);
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
        EXPECT_TRUE(std::filesystem::is_empty("."));
    }
}

// A run whose output no one reads any more (`x m 2>&1 | head -1`) goes on:
// its writes there fail, and it ends as it would have, never by the signal
// with the earlier results set aside and hidden.
TEST_F(KitTest, ADriverRunWritingToAClosedPipeGoesOn)
{
    const common::DriverName driver{"x", {"tmp.sol", "tmp.flx"}};
    const struct {
        const char* what;
        int status;
        bool writes;
        std::string sol, flx; // the files left; "" none
    } cases[] = {
        {"failed", common::kExitFailure, false, "earlier", "earlier"},
        {"succeeded", common::kExitSuccess, true, "new", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::testing::WriteBytes("tmp.sol", "earlier");
        common::testing::WriteBytes("tmp.flx", "earlier");
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        // The reader is gone before the run writes a word.
        ::close(output[0]);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::dup2(output[1], STDERR_FILENO);
            ::close(output[1]);
            char name[] = "x", file[] = "m";
            char* argv[] = {name, file};
            const int status = common::RunDriver(2, argv, driver, [&c](const common::DriverStart&) {
                common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
                std::fprintf(stderr, "a step of the run\n");
                std::printf("a result\n");
                std::fflush(stdout);
                if (c.writes)
                    common::testing::WriteBytes("tmp.sol", "new");
                return c.status;
            });
            std::fflush(stdout);
            ::_exit(status);
        }
        ::close(output[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "status " << status;
        EXPECT_EQ(common::testing::ReadBytes("tmp.sol"), c.sol);
        EXPECT_EQ(common::testing::ReadBytes("tmp.flx"), c.flx);
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx"});
        EXPECT_TRUE(std::filesystem::is_empty("."));
    }
}

// The earlier results wait in a folder the run makes afresh: a link planted
// in the working folder under the name such a folder had before (the
// driver's name and process id) leads none of them elsewhere.
TEST_F(KitTest, ADriverRunKeepsTheEarlierResultsInAFolderOfItsOwn)
{
    namespace fs = std::filesystem;
    const common::DriverName driver{"x", {"tmp.sol", "tmp.flx"}};
    char name[] = "x", file[] = "m";
    char* argv[] = {name, file};
    fs::create_directory("outside");
    const std::string planted = ".x-" + std::to_string(::getpid()) + ".kept";
    fs::create_directory_symlink("outside", planted);
    common::testing::WriteBytes("tmp.sol", "earlier");
    bool ran = false;
    EXPECT_EQ(common::RunDriver(2, argv, driver,
                                [&ran](const common::DriverStart&) {
                                    ran = true;
                                    EXPECT_FALSE(fs::exists("tmp.sol")) << "not set aside";
                                    EXPECT_TRUE(fs::is_empty("outside")) << "set aside through the link";
                                    return common::kExitFailure;
                                }),
              common::kExitFailure);
    EXPECT_TRUE(ran);
    EXPECT_EQ(common::testing::ReadBytes("tmp.sol"), "earlier");
    EXPECT_TRUE(fs::is_empty("outside"));
    EXPECT_TRUE(fs::is_symlink(planted));
}

// When the earlier results cannot be set aside (the working folder takes no
// new folder), the run says so and stops before it reads or writes a file.
TEST_F(KitTest, ADriverRunThatCannotKeepTheEarlierResultsStopsBeforeTouchingAFile)
{
    namespace fs = std::filesystem;
    fs::create_directory("locked");
    common::testing::WriteBytes("locked/tmp.sol", "earlier");
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The folder takes no new entry from this process: an ordinary user
        // lacks the right to write there, and so does root once it has
        // become one.
        std::freopen("stderr.txt", "w", stderr);
        fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(90);
        if (::chdir("locked") != 0)
            ::_exit(91);
        char name[] = "x", file[] = "m";
        char* argv[] = {name, file};
        const int status = common::RunDriver(2, argv, common::DriverName{"x", {"tmp.sol"}},
                                             [](const common::DriverStart&) { return 42; });
        std::fflush(stderr);
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions("locked", fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), common::kExitFailure) << "42: the run went on";
    EXPECT_NE(common::testing::ReadBytes("stderr.txt")
                  .find("x: the earlier result files of the working folder cannot be kept while m is read"),
              std::string::npos)
        << common::testing::ReadBytes("stderr.txt");
    EXPECT_EQ(common::testing::ReadBytes("locked/tmp.sol"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator("locked"), fs::directory_iterator()), 1);
}

// A driver names the files it wrote, never those its standard output and
// error go to, though they lie in the working folder and grow in the run.
TEST_F(KitTest, ADriverNamesNoFileItsOutputGoesTo)
{
    const struct {
        const char* what;
        const char* out;
        const char* err;
    } cases[] = {{"both into one file", "run log.txt", "run log.txt"}, {"each into a file", "out.txt", "err.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::freopen(c.out, "w", stdout);
            if (std::string(c.err) == c.out)
                ::dup2(STDOUT_FILENO, STDERR_FILENO);
            else
                std::freopen(c.err, "w", stderr);
            char name[] = "x", file[] = "m";
            char* argv[] = {name, file};
            const int status = common::RunDriver(2, argv, "x", [](const common::DriverStart&) {
                std::fprintf(stderr, "x: a message\n");
                std::fflush(stderr);
                platform::WriteFileParts("result.txt", {"written"});
                return common::kExitSuccess;
            });
            std::fflush(stdout);
            ::_exit(status);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string out = common::testing::ReadBytes(c.out);
        EXPECT_NE(out.find("Written: result.txt\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("Written: " + std::string(c.out)), std::string::npos) << out;
        EXPECT_EQ(out.find("Written: " + std::string(c.err)), std::string::npos) << out;
        std::filesystem::remove("result.txt");
    }
}
