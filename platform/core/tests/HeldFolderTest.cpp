// Files written under the name of a held or known folder after another user
// who may write the folder above it put a link to the user's private
// folder at that name: nothing is made, replaced, copied or removed there.
#include "platform/core/HeldFolder.h"

#include "common/testing/FolderSwap.h"
#include "common/testing/TestFiles.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FileSet.h"
#include "platform/core/Folders.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace held_folder {

namespace fs = std::filesystem;
using common::testing::FolderListing;

// A folder shared with another user (0777, not sticky) holding the folder
// "out", checked by a program, and beside it the user's private folder
// with a file of the name the program writes.
struct SharedFolders {
    explicit SharedFolders(const std::string& name)
    {
        base = fs::current_path() / "held_folder" / name;
        fs::remove_all(base);
        fs::create_directories(base / "shared" / "out" / "sub");
        fs::create_directories(base / "priv" / "sub");
        ::chmod((base / "shared").c_str(), 0777);
        ::chmod((base / "priv").c_str(), 0700);
        common::testing::WriteBytes(out() / "out.txt", "checked");
        common::testing::WriteBytes(out() / "sub" / "x.txt", "checked");
        common::testing::WriteBytes(priv() / "out.txt", "private");
        common::testing::WriteBytes(priv() / "sub" / "x.txt", "private");
        common::testing::WriteBytes(base / "source.txt", "new");
    }
    fs::path shared() const { return base / "shared"; }
    fs::path out() const { return base / "shared" / "out"; }
    fs::path gone() const { return base / "shared" / "gone"; }
    fs::path priv() const { return base / "priv"; }
    // The other user's move.
    common::testing::FolderSwap Swap() const
    {
        return common::testing::SwapFolderForLink(shared().string(), "out", "gone", priv().string());
    }
    // The same move, made by this process: the writers see no difference.
    void Move() const
    {
        fs::rename(out(), gone());
        fs::create_directory_symlink(priv(), out());
    }
    fs::path base;
};

const std::vector<std::string> kPrivate = {"out.txt: private", "sub/", "sub/x.txt: private"};
const std::vector<std::string> kChecked = {"out.txt: checked", "sub/", "sub/x.txt: checked"};

// Every way of writing a file, once the folder it was to go to is no
// longer at its name: it fails (ESTALE), the private folder the name leads
// to now is as it was, and so is the folder that was checked.
TEST(HeldFolderTest, NothingIsWrittenThroughANameAnotherFolderHasTaken)
{
    struct Writer {
        const char* what;
        std::function<bool(const SharedFolders&)> write;
    };
    const auto at = [](const SharedFolders& f, const char* name) { return (f.out() / name).string(); };
    const Writer writers[] = {
        {"a new file",
         [&](const SharedFolders& f) { return bool(platform::WriteFileParts(at(f, "new.txt"), {"x"})); }},
        {"a file replaced",
         [&](const SharedFolders& f) { return bool(platform::WriteFileParts(at(f, "out.txt"), {"x"})); }},
        {"a model saved",
         [&](const SharedFolders& f) { return bool(platform::SaveFileParts(at(f, "out.txt"), {"x"})); }},
        {"a file in a folder below",
         [&](const SharedFolders& f) { return bool(platform::WriteFileParts(at(f, "sub/x.txt"), {"x"})); }},
        {"a copy made there",
         [&](const SharedFolders& f) {
             return platform::CopyRegularFile((f.base / "source.txt").string(), at(f, "out.txt"));
         }},
        {"a copy of a file there",
         [&](const SharedFolders& f) {
             return platform::CopyRegularFile(at(f, "out.txt"), (f.base / "copy.txt").string());
         }},
        {"a file removed", [&](const SharedFolders& f) { return platform::RemoveFile(at(f, "out.txt")); }},
        {"a file removed with a Save of several",
         [&](const SharedFolders& f) {
             platform::FileSet set;
             set.Add((f.base / "copy.txt").string()).Write("x");
             set.Remove(at(f, "out.txt"));
             set.Remove(at(f, "sub/x.txt"));
             const platform::FileSetOutcome out = set.Commit();
             errno = out.save.error;
             return bool(out);
         }},
    };
    for (const bool known : {false, true})
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.what) + (known ? ", folder known" : ", folder held"));
            const SharedFolders f(known ? "known" : "held");
            std::unique_ptr<platform::HeldFolder> held;
            std::unique_ptr<platform::KnownFolder> bound;
            if (known)
                bound =
                    std::make_unique<platform::KnownFolder>(f.out().string(), *platform::FolderIdOf(f.out()));
            else
                held = std::make_unique<platform::HeldFolder>(f.out().string());
            f.Move();
            errno = 0;
            EXPECT_FALSE(w.write(f));
            EXPECT_EQ(errno, ESTALE);
            EXPECT_EQ(FolderListing(f.priv()), kPrivate);
            EXPECT_EQ(FolderListing(f.gone()), kChecked);
            EXPECT_FALSE(fs::exists(f.base / "copy.txt"));
            EXPECT_EQ(platform::WriteRefusal(at(f, "out.txt")).error, ESTALE);
            if (held)
                EXPECT_FALSE(held->AtItsName());
        }
}

// While the name leads to the folder, files go into it as into any other.
TEST(HeldFolderTest, FilesGoIntoTheFolderWhileItIsAtItsName)
{
    const SharedFolders f("unmoved");
    const platform::HeldFolder held(f.out().string());
    ASSERT_TRUE(held.IsOpen());
    EXPECT_TRUE(held.AtItsName());
    EXPECT_TRUE(platform::WriteFileParts((f.out() / "out.txt").string(), {"new"}));
    EXPECT_TRUE(platform::WriteFileParts((f.out() / "sub" / "x.txt").string(), {"new"}));
    EXPECT_TRUE(platform::CopyRegularFile((f.out() / "out.txt").string(), (f.out() / "copy.txt").string()));
    EXPECT_EQ(FolderListing(f.out()),
              (std::vector<std::string>{"copy.txt: new", "out.txt: new", "sub/", "sub/x.txt: new"}));
    EXPECT_EQ(FolderListing(f.priv()), kPrivate);
}

// A file begun while the folder was at its name and finished after the
// move: it takes no place at all, and its temporary file goes.
TEST(HeldFolderTest, AFileBegunBeforeTheMoveTakesNoPlaceAfterIt)
{
    const SharedFolders f("begun");
    const platform::HeldFolder held(f.out().string());
    platform::ReplacingFile file((f.out() / "out.txt").string());
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("new"));
    const common::testing::FolderSwap swap = f.Swap();
    if (!swap.ran)
        GTEST_SKIP() << swap.why;
    ASSERT_EQ(swap.why, "");
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Outcome().error, ESTALE);
    EXPECT_EQ(FolderListing(f.priv()), kPrivate);
    EXPECT_EQ(FolderListing(f.gone()), kChecked);
}

// A model saved in place (its folder takes no new file): the in-place write
// begun before the move writes over no file after it, neither the private
// one the name leads to nor the one checked.
TEST(HeldFolderTest, AnInPlaceSaveBegunBeforeTheMoveWritesNothingAfterIt)
{
    const SharedFolders f("in_place");
    // Both folders take no new file from the user, who may write their
    // models: the user's own, given away as root.
    for (const fs::path& p : {f.out(), f.out() / "out.txt", f.priv(), f.priv() / "out.txt"})
        common::testing::GiveToUnprivileged(p.string());
    ::chmod(f.out().c_str(), 0555);
    ::chmod(f.priv().c_str(), 0500);
    // In the child, whose current folder is the test's, by relative names.
    const common::testing::UnprivilegedRun run =
        common::testing::RunUnprivileged(f.base.string(), []() -> std::string {
            const platform::HeldFolder held("shared/out");
            platform::ReplacingFile file("shared/out/out.txt", platform::WhereNoNewFile::WriteInPlace);
            if (!file.IsOpen() || !file.Outcome().inPlace || !file.Write("new"))
                return "the save did not begin in place";
            // The other user's move, made here by the same hand.
            if (::rename("shared/out", "shared/gone") != 0 || ::symlink("../priv", "shared/out") != 0)
                return "the folder could not be moved";
            if (file.Commit())
                return "written";
            return file.Outcome().error == ESTALE ? "stale" : "another failure";
        });
    ::chmod(f.gone().c_str(), 0755);
    ::chmod(f.priv().c_str(), 0700);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "stale");
    EXPECT_EQ(common::testing::ReadBytes(f.priv() / "out.txt"), "private");
    EXPECT_EQ(common::testing::ReadBytes(f.gone() / "out.txt"), "checked");
}

// A folder held, and the folder current at the start of a command, are
// entered again by what they are once another folder (a link to the
// private one) has taken their name: a file removed by its bare name then
// goes from the folder entered first, none from the private one.
TEST(HeldFolderTest, AHeldFolderIsEnteredAgainByWhatItIsNotByItsName)
{
    const struct {
        const char* what;
        std::function<void(const fs::path& out, const std::function<void()>& move)> enterAgain;
    } cases[] = {
        {"a held folder",
         [](const fs::path& out, const std::function<void()>& move) {
             const platform::HeldFolder held(out.string());
             move();
             EXPECT_TRUE(held.Enter());
         }},
        {"the folder current before a command",
         [](const fs::path& out, const std::function<void()>& move) {
             fs::current_path(out);
             const platform::ReturnToCurrentFolder back;
             fs::current_path(out.parent_path());
             move();
         }},
    };
    const fs::path home = fs::current_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SharedFolders f(std::string("enter-") + std::to_string(&c - cases));
        c.enterAgain(f.out(), [&f] { f.Move(); });
        EXPECT_TRUE(platform::RemoveFile("out.txt"));
        fs::current_path(home);
        EXPECT_EQ(FolderListing(f.priv()), kPrivate);
        EXPECT_EQ(FolderListing(f.gone()), (std::vector<std::string>{"sub/", "sub/x.txt: checked"}));
    }
}

// A held folder tells the name that leads to it now, wherever it was moved
// to, and none once it is removed; a name another folder has taken is never
// the one told.
TEST(HeldFolderTest, AHeldFolderTellsTheNameItHasNow)
{
    const struct {
        const char* what;
        std::function<void(const SharedFolders&)> move;
        std::optional<fs::path> (*nameNow)(const SharedFolders&);
    } cases[] = {
        {"at its name", [](const SharedFolders&) {}, [](const SharedFolders& f) { return std::optional(f.out()); }},
        {"moved away and another folder made at its name",
         [](const SharedFolders& f) {
             fs::rename(f.out(), f.gone());
             fs::create_directory(f.out());
         },
         [](const SharedFolders& f) { return std::optional(f.gone()); }},
        {"swapped for a link to the private folder", [](const SharedFolders& f) { f.Move(); },
         [](const SharedFolders& f) { return std::optional(f.gone()); }},
        {"moved into the folder that took its name",
         [](const SharedFolders& f) {
             fs::rename(f.out(), f.gone());
             fs::create_directory(f.out());
             fs::rename(f.gone(), f.out() / "inner");
         },
         [](const SharedFolders& f) { return std::optional(f.out() / "inner"); }},
        {"removed",
         [](const SharedFolders& f) {
             fs::rename(f.out(), f.gone());
             fs::create_directory(f.out());
             fs::remove_all(f.gone());
         },
         [](const SharedFolders&) { return std::optional<fs::path>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SharedFolders f(std::string("name-now-") + std::to_string(&c - cases));
        const platform::HeldFolder held(f.out().string());
        c.move(f);
        const std::optional<fs::path> expected = c.nameNow(f);
        const std::optional<std::string> now = held.NameNow();
        ASSERT_EQ(now.has_value(), expected.has_value()) << now.value_or("none");
        if (expected)
            EXPECT_EQ(*now, expected->string());
    }
}

} // namespace held_folder
