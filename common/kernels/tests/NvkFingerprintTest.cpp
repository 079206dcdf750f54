// The fingerprint of a ".nvk" model as the block program's calculation takes
// it, from the file as the shared reader reads it: only from a file that
// holds every value the run reads; and the removal of the results beside a
// written file that are not its model's.
#include "common/kernels/NvkFingerprint.h"

#include "common/kernels/tests/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class NvkFingerprintTest : public kernels::testing::ScratchFolderTest {
  protected:
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    kernels::NvkModel ReadModel(const std::string& bytes) const
    {
        kernels::NvkModel m;
        kernels::ReadNvkModel(m, Write("m.nvk", bytes));
        return m;
    }
};

// A wall of two colours on a 3 x 1 x 1 grid, with every calculation setting
// but the view-factor ones.
const std::string kSettings = "linr=1\r\nhrbl=5.1\r\ncycl=5\r\niter=10000\r\nmxdt=0.0001\r\nmxod=0.001\r\n"
                              "mxnd=1\r\nmxdc=0.001\r\nccen=1\r\ndtas=10\r\n";
const std::string kWall = "grun=0.01\r\nnxwi=3\r\nxwid=1\r\nxwid=2\r\nxwid=1\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\n"
                          "zwid=1\r\ncolr=1\r\ntype=0\r\nlamb=0.5\r\ncolr=10\r\ntype=1\r\ntemp=20\r\nhglo=7.7\r\n"
                          "nblk=2\r\nblok=0 10 0 1 0 1 0 1\r\nblok=1 1 1 3 0 1 0 1\r\n";
// The wall with a third block of the colour over its last cell, described by
// the lines given.
std::string WallWithBlockOf(int colour, const std::string& colourLines)
{
    std::string file = kWall;
    file.replace(file.find("nblk=2"), 6, "nblk=3");
    return colourLines + file + "blok=2 " + std::to_string(colour) + " 2 3 0 1 0 1\r\n";
}

TEST_F(NvkFingerprintTest, AFileGivesTheFingerprintOfItsValuesOnlyWhenItHoldsEveryValueARunReads)
{
    const kernels::NvkModel wall = ReadModel(kWall + kSettings);
    const std::optional<std::string> print = kernels::NvkFileRunFingerprint(wall);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->size(), 16u);
    kernels::NvkCalcParameters calc; // the settings above are the defaults
    EXPECT_EQ(*print, kernels::NvkRunFingerprint(wall, calc));
    calc.iterations = 10001;
    EXPECT_NE(*print, kernels::NvkRunFingerprint(wall, calc));
    // The view-factor settings count only for a model with a radiating colour.
    EXPECT_EQ(*print, kernels::NvkFileRunFingerprint(ReadModel(kWall + kSettings + "rays=7\r\nvwfc=0.5\r\n")));

    struct Case {
        const char* what;
        std::string file;
    };
    const std::string cavity = WallWithBlockOf(13, "colr=13\r\ntype=2\r\n");
    for (const Case& c : {
             Case{"a calculation setting missing", kWall + "linr=1\r\nhrbl=5.1\r\ncycl=5\r\n"},
             Case{"a used colour the file does not describe", WallWithBlockOf(7, "") + kSettings},
             Case{"a cavity without its view-factor settings", cavity + kSettings},
             Case{"a setting that does not scan", kWall + kSettings + "iter=many\r\n"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(kernels::NvkFileRunFingerprint(ReadModel(c.file)));
    }
    EXPECT_TRUE(kernels::NvkFileRunFingerprint(ReadModel(cavity + kSettings + "rays=7\r\nvwfc=0.5\r\n")));
}

// Beside the data file written: the results of the model it is to hold
// stay; those the block program wrote for the model of the file it replaces
// go unasked; any other file there (another model's results, the user's
// own) goes only where the question says Yes, and is named as kept where it
// says No.
TEST_F(NvkFingerprintTest, OnlyTheResultsOfTheWrittenModelStayBesideIt)
{
    const std::string model = Write("a.nvk", kWall + kSettings);
    const std::string own = "0123456789abcdef";
    const std::optional<std::string> replaced = kernels::NvkFileRunFingerprintAt(model);
    ASSERT_TRUE(replaced);
    ASSERT_NE(*replaced, own);
    struct Case {
        const char* what;
        std::string sol, flx;
        std::optional<std::string> print;
        bool yes;   // the answer to the question
        bool stays; // both files stay
        bool asked;
    };
    const auto record = [](const char* format, const std::string& print) {
        return "M novelk " + std::string(format) + " " + print + " a.nvk\r\n";
    };
    const std::string other = "fedcba9876543210";
    for (const Case& c : {
             Case{"the model's", record("sol", own) + "D 2 0 0\r\n", record("flx", own), own, false, true,
                  false},
             Case{"the replaced file's model's", record("sol", *replaced), record("flx", *replaced), own,
                  false, false, false},
             Case{"another model's, kept", record("sol", other), record("flx", other), own, false, true,
                  true},
             Case{"another model's, let go", record("sol", other), record("flx", other), own, true, false,
                  true},
             Case{"the user's own, kept", "my notes\r\n", "1 0 0 0 5\r\n", own, false, true, true},
             Case{"the user's own, let go", "my notes\r\n", "1 0 0 0 5\r\n", own, true, false, true},
             Case{"another format's record, kept", record("flx", own), record("sol", own), own, false, true,
                  true},
             Case{"a model the writer cannot tell, kept", record("sol", own), record("flx", own),
                  std::nullopt, false, true, true},
         }) {
        SCOPED_TRACE(c.what);
        Write("a.sol", c.sol);
        Write("a.flx", c.flx);
        Write("b.sol", c.sol); // another data file's: never touched
        std::vector<std::string> asked;
        const auto question = [&](const std::string& path) {
            asked.push_back(path);
            return c.yes;
        };
        const kernels::NvkResultChanges changes = kernels::OtherModelsNvkResults(model, c.print, question);
        EXPECT_EQ(asked.size(), c.asked ? 2u : 0u);
        EXPECT_EQ(changes.kept.size(), c.asked && !c.yes ? 2u : 0u);
        asked.clear();
        EXPECT_TRUE(kernels::RemoveOtherModelsNvkResults(model, c.print, question));
        EXPECT_EQ(fs::exists(Path("a.sol")), c.stays);
        EXPECT_EQ(fs::exists(Path("a.flx")), c.stays);
        if (c.stays) {
            EXPECT_EQ(Read(Path("a.sol")), c.sol);
            EXPECT_EQ(Read(Path("a.flx")), c.flx);
        }
        EXPECT_EQ(Read(Path("b.sol")), c.sol);
    }
    // A link at the name goes where the question lets it, and what it
    // points at stays.
    fs::remove(Path("a.sol"));
    fs::remove(Path("a.flx"));
    const std::string target = Write("elsewhere.txt", "kept\r\n");
    fs::create_symlink(target, Path("a.sol"));
    EXPECT_TRUE(kernels::RemoveOtherModelsNvkResults(model, own, common::KeepOtherResultFile));
    EXPECT_TRUE(fs::is_symlink(Path("a.sol")));
    EXPECT_TRUE(kernels::RemoveOtherModelsNvkResults(model, own, [](const std::string&) { return true; }));
    EXPECT_FALSE(fs::is_symlink(Path("a.sol")));
    EXPECT_EQ(Read(target), "kept\r\n");
}

} // namespace
