// parven-calc on damaged files, each started as a process in a folder of its
// own: a damaged model ends with the program's message (a value refused on
// reading names its file and line) and a non-zero exit status, or with
// finite results; never a crash or a result
// file holding "nan" or "inf". A saved solution beyond the float range, or
// farther off than zeros, is not solved on.
#include "common/testing/ProgramRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

// One damaged prism: the example with one text replaced (found once in it),
// what standard error says and the exit status.
struct DamagedPrism {
    const char* damage;
    std::string from, to;
    std::string says;
    int status;
};

class DamagedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    static std::string Example(const std::string& name)
    {
        return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
    }
    // Runs the driver on the damaged prism with the files beside it; the
    // folder's "tmp.sol" afterwards ("" when none).
    std::string Check(const DamagedPrism& row, const common::testing::FileList& beside = {})
    {
        SCOPED_TRACE(row.damage);
        std::string model = Example("prism.pvn");
        const std::size_t at = model.find(row.from);
        EXPECT_NE(at, std::string::npos) << row.from;
        if (at != std::string::npos)
            model.replace(at, row.from.size(), row.to);
        common::testing::FileList files = beside;
        files.emplace_back("prism.stl", Example("prism.stl"));
        files.emplace_back("damaged.pvn", model);
        const fs::path own = "row" + std::to_string(++m_rows);
        const common::testing::FolderRun r =
            common::testing::RunInNewFolder(own, PARVEN_CALC_EXE, {"damaged.pvn"}, files);
        EXPECT_EQ(r.run.status, row.status) << r.run.err;
        EXPECT_NE(r.run.err.find(row.says), std::string::npos) << r.run.err;
        EXPECT_EQ(r.nonFinite, std::vector<std::string>{});
        return fs::exists(own / "tmp.sol") ? ReadBytes((own / "tmp.sol").string()) : std::string();
    }

  private:
    fs::path m_home;
    int m_rows = 0;
};

constexpr const char* kStoppedInCycle1 = "The calculation stopped in cycle 1:\nthe equations of the cycle "
                                         "hold a value that is not a finite number.";
constexpr const char* kFlowsStopped =
    "The calculation stopped after cycle 1:\nits heat flows or heat-flux densities are not finite numbers.";

TEST_F(DamagedFilesTest, ValuesTheModelCannotHoldAreRefusedAndValuesBeyondFloatsStopTheRun)
{
    const std::vector<DamagedPrism> rows = {
        // Lengths beyond the surface mesh's integer positions: refused on their line.
        {"a grid origin of -1e38", "z0gr=-15", "z0gr=-1e38", "Syntax error in file damaged.pvn, line 87", 1},
        {"a grid origin of 1e20", "x0gr=0", "x0gr=1e20", "Syntax error in file damaged.pvn, line 85", 1},
        {"a block point of 1e38", "bpnt=7 40 30 50", "bpnt=7 40 30 1e38",
         "Syntax error in file damaged.pvn, line 36", 1},
        {"a width of 1e38", "zwid=5", "zwid=1e38", "Syntax error in file damaged.pvn, line 72", 1},
        {"a temperature of 1e39", "temp=20", "temp=1e39", "Syntax error in file damaged.pvn, line 22", 1},
        // Values a float holds whose equations or flows do not.
        {"a scale of 1e38", "scal=0.01", "scal=1e38", kStoppedInCycle1, 1},
        {"a scale of 1e30", "scal=0.01", "scal=1e30", kStoppedInCycle1, 1},
        {"h of 1e38", "hglo=7.7", "hglo=1e38", kFlowsStopped, 1},
        // Temperatures a float holds give results a float holds.
        {"a temperature of 1e38", "temp=20", "temp=1e38", "", 0},
        {"a temperature of -1e38", "temp=20", "temp=-1e38", "", 0},
    };
    for (const DamagedPrism& row : rows)
        Check(row);
}

TEST_F(DamagedFilesTest, AStartVectorBeyondTheFloatRangeOrWorseThanZerosIsNotSolvedOn)
{
    const DamagedPrism clean{"no saved solution", "titl=", "titl=", "", 0};
    const std::string expected = Check(clean);
    ASSERT_NE(expected.find("\nN "), std::string::npos);
    for (const char* value : {"1e39", "-1e39", "nan", "inf", "1e38", "-1e38", "1e9"}) {
        std::string saved = expected;
        const std::size_t n = saved.find("\nN ") + 3;
        saved.replace(n, saved.find('\r', n) - n, value);
        EXPECT_EQ(Check({value, "titl=", "titl=", "", 0}, {{"damaged.sol", saved}}), expected) << value;
    }
}

} // namespace
