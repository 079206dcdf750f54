// The folder a save writes into, when another user who may write the folder
// above it puts a link to the user's private folder at its name meanwhile:
// a driver's run, which checked its folders at its start, and a window's
// Save of a model opened from that folder.
#include "common/core/DriverStartup.h"
#include "common/core/SavedFolder.h"
#include "common/testing/FolderSwap.h"
#include "common/testing/TestFiles.h"
#include "platform/core/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace save_folder {

namespace fs = std::filesystem;
using common::testing::FolderListing;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

// In the test's folder: "shared" (0777, not sticky) with the folder "out"
// a model is read from and saved to, and the user's private folder "priv"
// with files of the names a run writes there.
class SaveFolderTest : public common::testing::OwnFolderTest {
  protected:
    void SetUp() override
    {
        OwnFolderTest::SetUp();
        WriteBytes("shared/out/run.glm", "the model");
        ::chmod("shared", 0777);
        for (const char* name : {"out.glm", "out.bmp", "run.txt"})
            WriteBytes(std::string("priv/") + name, std::string("private ") + name);
        ::chmod("priv", 0700);
        m_private = FolderListing("priv");
    }
    // The other user's move: "shared/out" goes to "shared/gone", and a link
    // to "priv" takes its name.
    common::testing::FolderSwap Swap() const
    {
        return common::testing::SwapFolderForLink("shared", "out", "gone", fs::absolute("priv").string());
    }
    std::vector<std::string> m_private;
};

struct DriverRun {
    int status = -1;
    std::string out, err;
};

// Runs a driver's start and end around the body in a child process (the
// driver catches the stop signals), its output kept.
DriverRun RunDriverInChild(std::vector<std::string> words,
                           const std::function<int(const common::DriverStart&)>& body)
{
    // What this process has buffered for its own output is not the child's.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open("driver.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open("driver.err", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(101);
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        const int status = common::RunDriver(static_cast<int>(argv.size()), argv.data(),
                                             common::DriverName{"x-calc", {}, {".glm"}}, body);
        std::fflush(nullptr);
        ::_exit(status);
    }
    DriverRun run;
    int wait = 0;
    if (child > 0 && ::waitpid(child, &wait, 0) == child && WIFEXITED(wait))
        run.status = WEXITSTATUS(wait);
    run.out = ReadBytes("driver.out");
    run.err = ReadBytes("driver.err");
    fs::remove("driver.out");
    fs::remove("driver.err");
    return run;
}

// What a driver's body writes at the end of a run: a report beside the
// model read and the model saved with its bitmap beside it.
int WriteRunFiles(const common::DriverStart& start)
{
    bool good = bool(platform::WriteFileParts("shared/out/run.txt", {"report"}));
    good = platform::SaveFileParts(start.args.saveTo, {"model"}) && good;
    good = platform::WriteFileParts("shared/out/out.bmp", {"bitmap"}) && good;
    return good ? common::kExitSuccess : common::kExitFailure;
}

// The body's status when the other user could not make the move.
constexpr int kNoSwap = 99;

// `x-calc --save shared/out/out.glm shared/out/run.glm`: the folder was
// checked at the start, and the other user moved it before the run wrote
// its files. Nothing goes to the private folder the name leads to now, nor
// to the folder checked; the run names the folder, fails, and lists no file
// as written. Without the move the files are written and listed.
TEST_F(SaveFolderTest, ADriverWritesNothingThroughAFolderNameTakenDuringItsRun)
{
    const std::vector<std::string> words = {"x-calc", "--save", "shared/out/out.glm", "shared/out/run.glm"};
    const DriverRun moved = RunDriverInChild(words, [this](const common::DriverStart& start) {
        const common::testing::FolderSwap swap = Swap();
        if (!swap.Done()) {
            std::fprintf(stderr, "%s", swap.why.c_str());
            return swap.ran ? common::kExitUsage : kNoSwap;
        }
        return WriteRunFiles(start);
    });
    if (moved.status == kNoSwap)
        GTEST_SKIP() << moved.err;
    EXPECT_EQ(moved.status, common::kExitFailure) << moved.err;
    EXPECT_NE(moved.err.find("x-calc: shared/out is no longer the folder this run checked at its start"),
              std::string::npos)
        << moved.err;
    EXPECT_EQ(moved.out, "");
    EXPECT_EQ(FolderListing("priv"), m_private);
    EXPECT_EQ(FolderListing("shared/gone"), std::vector<std::string>{"run.glm: the model"});

    fs::remove("shared/out");
    fs::rename("shared/gone", "shared/out");
    const DriverRun unmoved = RunDriverInChild(words, WriteRunFiles);
    EXPECT_EQ(unmoved.status, common::kExitSuccess) << unmoved.err;
    EXPECT_EQ(unmoved.out,
              "Written: shared/out/out.bmp\nWritten: shared/out/out.glm\nWritten: shared/out/run.txt\n");
    EXPECT_EQ(FolderListing("shared/out"),
              (std::vector<std::string>{"out.bmp: bitmap", "out.glm: model", "run.glm: the model",
                                        "run.txt: report"}));
    EXPECT_EQ(FolderListing("priv"), m_private);
}

// A window's Save of the model opened from shared/out: once another folder
// has that name, Save says why, goes through Save As and writes nothing
// itself, and a run's report beside the model goes nowhere; while the
// folder is at its name, Save writes there, and a move in the middle of the
// Save stops it.
TEST_F(SaveFolderTest, AWindowSaveGoesThroughSaveAsOnceAnotherFolderHasTheName)
{
    const std::string model = fs::absolute("shared/out/out.glm").string();
    common::SavedFolder folder;
    folder.Remember(model);
    int wrote = 0, askedWhere = 0;
    std::string told;
    const auto write = [&] {
        ++wrote;
        return bool(platform::SaveFileParts(model, {"model"}));
    };
    const auto saveAs = [&](const std::string& why) {
        ++askedWhere;
        told = why;
        return false;
    };
    EXPECT_TRUE(folder.Save(model, write, saveAs));
    EXPECT_EQ(wrote, 1);
    EXPECT_EQ(askedWhere, 0);

    // The move in the middle of the Save: the model's file takes no place.
    common::testing::FolderSwap swap;
    const auto moveThenWrite = [&] {
        swap = Swap();
        return swap.Done() && write();
    };
    EXPECT_FALSE(folder.Save(model, moveThenWrite, saveAs));
    if (!swap.ran)
        GTEST_SKIP() << swap.why;
    ASSERT_EQ(swap.why, "");
    EXPECT_EQ(wrote, 2);
    EXPECT_EQ(FolderListing("priv"), m_private);
    EXPECT_EQ(FolderListing("shared/gone"),
              (std::vector<std::string>{"out.glm: model", "run.glm: the model"}));

    // The next Save says why and asks where, and a run's report goes
    // nowhere.
    EXPECT_FALSE(folder.Save(model, write, saveAs));
    EXPECT_EQ(wrote, 2);
    EXPECT_EQ(askedWhere, 1);
    EXPECT_EQ(told, "out.glm is not saved where it was opened or last saved: its folder " +
                        fs::absolute("shared/out").string() +
                        " is no longer at that name, another folder or a link has taken it. Choose where to "
                        "save the model.");
    errno = 0;
    EXPECT_FALSE(platform::WriteFileParts(fs::absolute("shared/out/run.txt").string(), {"report"}));
    EXPECT_EQ(errno, ESTALE);
    EXPECT_EQ(FolderListing("priv"), m_private);

    // Save As into the private folder, as the user chose: remembered, and
    // the next Save writes there.
    EXPECT_TRUE(folder.SaveAs(model, write));
    EXPECT_EQ(ReadBytes("priv/out.glm"), "model");
    EXPECT_TRUE(folder.Save(model, write, saveAs));
    EXPECT_EQ(askedWhere, 1);
}

} // namespace save_folder
