// The room a run's files need, held against a file system's room before the
// run writes any: whole blocks and file entries of every file kind Calc
// System and Calc Solar Fluxes write, less what the earlier files they
// remove give back. The rooms are made up (the run state's seam); what the
// runs really write is measured in the folder, file by file.
#include "CalcModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/calc/RunFileSpace.h"
#include "gelmar/model/store/EngineServices.h"
#include "platform/core/DiskSpace.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;
using common::testing::Replaced;

// The example wall (28 nodes, a step file of about 1.3 kB) with its run
// times.
std::string Wall(const std::string& run)
{
    std::string text = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.glm");
    std::erase(text, '\r');
    return Replaced(text, "calc=0\n", run);
}

// The wall with 20 by 20 cells across (3087 nodes, a step file of about
// 80 kB).
std::string WideWall(const std::string& run)
{
    std::string across;
    for (const char* axis : {"y", "z"}) {
        across += std::string("n") + axis + "wi=20\n";
        for (int n = 0; n < 20; ++n)
            across += std::string(axis) + "wid=0.05\n";
    }
    std::string text = Replaced(Wall(run), "nywi=1\nywid=1\nnzwi=1\nzwid=1\n", across);
    for (const char* block : {"blok=0 2 0 1 0 1 0 1", "blok=1 1 1 5 0 1 0 1", "blok=2 3 5 6 0 1 0 1"}) {
        std::string wide = block;
        wide.replace(wide.size() - 7, 7, "0 20 0 20");
        text = Replaced(text, block, wide);
    }
    return text;
}

// The wall whose outside surface takes the sun (Brussels in January: about
// eight of a day's hours are daylight).
std::string SunlitWall(const std::string& run)
{
    return Replaced(Wall(run), "hglo=25\n", "hglo=25\nsolz=1\n") +
           "funt=1 1\nfunr=G01\nfunp=600 0 0 0 0 0\nfunt=2 1\nfunr=D01\nfunp=100 0 0 0 0 0\n";
}

// What a run left in the folder: its files (those of step-file names) and
// their sizes in whole blocks.
struct Written {
    std::uint64_t files = 0, bytes = 0, blocks = 0;
};

Written Measure(std::uint64_t blockSize)
{
    Written w;
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
        if (!IsStepFileName(e.path().filename().string()))
            continue;
        const std::uint64_t size = fs::file_size(e.path());
        ++w.files;
        w.bytes += size;
        w.blocks += (size + blockSize - 1) / blockSize;
    }
    return w;
}

enum class Earlier { None, OwnRun };

// Blocks or entries without end, for a room that is short of the other.
constexpr std::uint64_t kMany = 1u << 30;

class RunFileSpaceTest : public CalcEngineTest {
  protected:
    void SetUp() override
    {
        CalcEngineTest::SetUp();
        const std::optional<platform::DiskRoom> real = platform::FreeDiskRoom(".");
        ASSERT_TRUE(real);
        blockSize = real->blockSize;
    }
    void TearDown() override
    {
        engine.run.diskRoom = platform::FreeDiskRoom;
        CalcEngineTest::TearDown();
    }
    // Reads the model and runs the command with the made-up room; true when
    // the run went ahead and ended.
    bool RunWith(const std::string& text, RunKind kind, std::optional<platform::DiskRoom> room)
    {
        ResetEngineState(engine);
        engine.run.diskRoom = [room](const std::string&) { return room; };
        host.messages.clear();
        if (!ReadText(text))
            return false;
        return (kind == RunKind::Transient ? RunCalcSystem : RunCalcSolarFluxes)(
                   engine.model, engine.run, engine.history, Host()) == CalcResult::Done;
    }
    platform::DiskRoom Room(std::uint64_t blocks, std::optional<std::uint64_t> entries) const
    {
        return {blocks, blockSize, entries};
    }
    std::uint64_t blockSize = 0;
};

// The run's own files set the rooms: fewer blocks or entries than they take
// (or than they take beyond the earlier files the run removes) refuse it
// before it writes anything, with what it lacks; half as much again lets it
// run (the estimate is no looser than that).
TEST_F(RunFileSpaceTest, ARunStartsOnlyWhenItsFilesFitTheBlocksAndEntriesLeft)
{
    const std::string shortSteps = Wall("calc=3600\nstep=10\n");
    const std::string longSteps = WideWall("calc=86400\nstep=21600\n");
    const std::string sunlit = SunlitWall("calc=86400\nstep=3600\n");
    const struct Case {
        const char* what;
        const std::string& model;
        RunKind kind;
        Earlier earlier;
        // The room from what the run writes and, with earlier files, from
        // what they hold (the same); a missing entry count is no limit.
        std::uint64_t (*blocks)(const Written&);
        std::optional<std::uint64_t> (*entries)(const Written&);
        const char* says; // "" when the run goes ahead
    } cases[] = {
        {"many short steps: their bytes fit, their blocks do not", shortSteps, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks - 1; }, [](const Written&) { return std::optional(kMany); },
         "but the disk of the working folder has"},
        {"many short steps: blocks enough", shortSteps, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks + w.blocks / 2 + 2; }, [](const Written& w) { return std::optional(w.files); },
         ""},
        {"many short steps: an entry short", shortSteps, RunKind::Transient, Earlier::None,
         [](const Written&) { return kMany; }, [](const Written& w) { return std::optional(w.files - 1); },
         "but the file system of the working folder has room for 360 more files"},
        {"many short steps: a file system that counts no entries", shortSteps, RunKind::Transient, Earlier::None,
         [](const Written&) { return kMany; }, [](const Written&) { return std::optional<std::uint64_t>(); }, ""},
        {"few long steps of large files: a block short", longSteps, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks - 1; }, [](const Written&) { return std::optional(kMany); },
         "but the disk of the working folder has"},
        {"few long steps of large files: blocks enough", longSteps, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks + w.blocks / 2 + 2; }, [](const Written& w) { return std::optional(w.files); },
         ""},
        {"sunlit: a block short", sunlit, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks - 1; }, [](const Written&) { return std::optional(kMany); },
         "but the disk of the working folder has"},
        {"sunlit: an entry short", sunlit, RunKind::Transient, Earlier::None,
         [](const Written&) { return kMany; }, [](const Written& w) { return std::optional(w.files - 1); },
         "room for"},
        {"sunlit: room enough", sunlit, RunKind::Transient, Earlier::None,
         [](const Written& w) { return w.blocks + w.blocks / 2 + 2; },
         [](const Written& w) { return std::optional(w.files); }, ""},
        {"Calc Solar Fluxes: a block short", sunlit, RunKind::SolarFluxes, Earlier::None,
         [](const Written& w) { return w.blocks - 1; }, [](const Written&) { return std::optional(kMany); },
         "Calc Solar Fluxes saves the solar fluxes of 25 steps"},
        {"Calc Solar Fluxes: an entry short", sunlit, RunKind::SolarFluxes, Earlier::None,
         [](const Written&) { return kMany; }, [](const Written& w) { return std::optional(w.files - 1); },
         "room for"},
        {"Calc Solar Fluxes: room enough", sunlit, RunKind::SolarFluxes, Earlier::None,
         [](const Written& w) { return w.blocks + w.blocks / 2 + 2; },
         [](const Written& w) { return std::optional(w.files); }, ""},
        // Run again in its own folder: the earlier files it removes make room
        // for its own, where half of what it writes is left (Calc Solar
        // Fluxes writes each file beside the earlier one it replaces: room
        // for one file is enough).
        {"run again in its own folder", shortSteps, RunKind::Transient, Earlier::OwnRun,
         [](const Written& w) { return w.blocks / 2; }, [](const Written& w) { return std::optional(w.files / 2); },
         ""},
        {"large files run again in their own folder", longSteps, RunKind::Transient, Earlier::OwnRun,
         [](const Written& w) { return w.blocks / 2; }, [](const Written& w) { return std::optional(w.files / 2); },
         ""},
        {"Calc Solar Fluxes again in its own folder", sunlit, RunKind::SolarFluxes, Earlier::OwnRun,
         [](const Written&) { return std::uint64_t{1}; }, [](const Written&) { return std::optional<std::uint64_t>(1); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveStepFiles(common::RunFolder::Current());
        // What the run writes in a roomy file system.
        ASSERT_TRUE(RunWith(c.model, c.kind, Room(kMany, kMany))) << LastMessage();
        const Written own = Measure(blockSize);
        ASSERT_GT(own.files, 1u);
        if (c.earlier == Earlier::None)
            RemoveStepFiles(common::RunFolder::Current());
        const Written before = Measure(blockSize);

        const platform::DiskRoom room = Room(c.blocks(own), c.entries(own));
        EXPECT_EQ(RunWith(c.model, c.kind, room), *c.says == 0) << LastMessage();
        if (*c.says == 0) {
            EXPECT_EQ(Measure(blockSize).files, own.files);
            continue;
        }
        // Refused before the first file, saying what it would write: as many
        // files as the roomy run wrote.
        EXPECT_NE(LastMessage().find(c.says), std::string::npos) << LastMessage();
        EXPECT_NE(LastMessage().find(" in " + std::to_string(own.files) + " files"), std::string::npos)
            << LastMessage();
        EXPECT_NE(LastMessage().find("The calculation is not started."), std::string::npos) << LastMessage();
        EXPECT_EQ(Measure(blockSize).files, before.files);
    }
    // The first case is the one a count of bytes let through.
    RemoveStepFiles(common::RunFolder::Current());
    ASSERT_TRUE(RunWith(shortSteps, RunKind::Transient, Room(kMany, kMany)));
    const Written own = Measure(blockSize);
    EXPECT_LT(own.bytes, (own.blocks - 1) * blockSize);
}

// A disk of 74 GB whose file system has 4.9 million file entries left: a
// run of twenty million one-second steps, each saved, is refused before it
// writes a file, for its entries and its blocks.
TEST_F(RunFileSpaceTest, AYearOfSecondsIsRefusedForItsEntries)
{
    const std::uint64_t blocks = 74'000'000'000 / blockSize;
    EXPECT_FALSE(RunWith(Wall("calc=20000000\nstep=1\n"), RunKind::Transient, Room(blocks, 4'900'000)));
    EXPECT_NE(LastMessage().find("The calculation saves 20000001 step results (Save Frequency 1) in 20000001 files"),
              std::string::npos)
        << LastMessage();
    EXPECT_NE(LastMessage().find("room for 4900000 more files"), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("has 74.0 GB free"), std::string::npos) << LastMessage();
    EXPECT_EQ(Measure(blockSize).files, 0u);
}

// What removing a file gives back: its blocks and entry, never those of a
// file another link keeps, nor a link's target; nothing for a folder.
TEST(SpaceFreedByRemovingTest, CountsWhatTheFileSystemGetsBack)
{
    const fs::path folder = fs::current_path() / "freed";
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    const std::string big = (folder / "big").string();
    WriteBytes(big, std::string(100000, 'x'));
    struct stat st {};
    ASSERT_EQ(::lstat(big.c_str(), &st), 0);
    const std::uint64_t bigBlocks = static_cast<std::uint64_t>(st.st_blocks) * 512 / 4096;
    ASSERT_GE(bigBlocks, 100000u / 4096);
    WriteBytes((folder / "shared").string(), std::string(100000, 'x'));
    fs::create_hard_link(folder / "shared", folder / "second name");
    // A short link keeps its target in its entry, on no block of its own.
    fs::create_symlink("big", folder / "link");

    const struct {
        const char* name;
        std::uint64_t blocks, entries;
    } cases[] = {
        {"big", bigBlocks, 1}, {"shared", 0, 0}, {"link", 0, 1}, {"sub", 0, 0}, {"missing", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::DiskUse gain = platform::SpaceFreedByRemoving((folder / c.name).string(), 4096);
        EXPECT_EQ(gain.blocks, c.blocks);
        EXPECT_EQ(gain.entries, c.entries);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace gelmar::test
