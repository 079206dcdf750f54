// The block program's result files in the folder of a model that Parven
// imported from that program's data file: its "tmp.sol" holds as many grid
// nodes as Parven's grid of the model, but it is that program's, and a fit
// never shows it (nor the same file kept as the data file's ".sol") as the
// model's results. Parven's own files of the model show again.
#include "common/testing/ProgramRun.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/tests/ParvenFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace parven;
using namespace parven::testing;

// The grid unknowns of a solution file's "R" line, -1 without one.
long GridRows(const std::string& solution)
{
    std::istringstream in(solution);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        long rows = 0, gridRows = 0;
        if (words >> key && key == "R" && words >> rows >> gridRows)
            return gridRows;
    }
    return -1;
}

class ForeignResultsTest : public ParvenTest {
  protected:
    // A fit of the model afresh, then whatever results its folder gives it.
    bool RefitShowsResults()
    {
        ClearRun(engine.run);
        engine.mesh = MeshState{};
        EXPECT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
        return ReadEarlierResults(engine.model, engine.mesh, engine.run) && engine.run.resultsPresent;
    }
};

TEST_F(ForeignResultsTest, TheBlockProgramsSolutionOfTheSameGridIsNoResultOfTheImportedModel)
{
    const std::string nvk = ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk");
    fs::create_directory("mixed");
    const fs::path home = fs::current_path();
    fs::current_path("mixed");
    WriteBytes("wall.nvk", nvk);
    engine.model = ImportNovelkFile(engine.parameters, engine.startColours, "wall.nvk");
    engine.model.dataFilePath = "wall.nvk";
    ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done);
    const std::string own = ReadBytes("tmp.sol");
    EXPECT_TRUE(RefitShowsResults());
    // The colours as the model's own files give them.
    const ShapeModel shown = engine.model;
    fs::current_path(home);

    // The block program calculates its file in the same folder.
    const common::testing::FolderRun run =
        common::testing::RunInNewFolder("mixed", NOVELK_CALC_EXE, {"wall.nvk"}, {{"wall.nvk", nvk}});
    ASSERT_EQ(run.run.status, 0) << run.run.err;
    fs::current_path("mixed");
    const std::string theirs = ReadBytes("tmp.sol");
    ASSERT_NE(theirs, own);
    // Its grid nodes are the grid nodes of the model here: only its record
    // tells it apart.
    EXPECT_EQ(GridRows(theirs), GridRows(own));
    EXPECT_GT(GridRows(own), 0);
    EXPECT_FALSE(RefitShowsResults());
    EXPECT_TRUE(engine.model.colours == shown.colours) << "the colours took the block program's results";
    // Nor as the solution that program keeps beside its data file, which
    // stands in for a missing "tmp.sol".
    fs::rename("tmp.sol", "wall.sol");
    EXPECT_FALSE(RefitShowsResults());
    EXPECT_TRUE(engine.model.colours == shown.colours);

    // Parven's files of the model again: they show.
    WriteBytes("tmp.sol", own);
    EXPECT_TRUE(RefitShowsResults());
    fs::current_path(home);
}

} // namespace
