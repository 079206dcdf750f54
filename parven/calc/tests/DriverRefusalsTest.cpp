// parven-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Dralo's model without its bitmap, Gelmar's model
// (blocks, but no boundary), a binary file, a model whose blocks are all boundary
// colours (no node to calculate), a model without a boundary colour, and a
// model a part of which nothing of known temperature reaches.
#include "common/testing/DeterminedModels.h"
#include "common/testing/ResultFileRefusal.h"
#include "parven/model/tests/DeterminedWalls.h"

#include <string>

namespace refused_files {

using common::testing::ExampleFile;
using common::testing::kGivesNoBlocks;

// The wall with its layers made of the outside air.
std::string BoundariesOnly()
{
    std::string text = ExampleFile("wall.pvn");
    for (const char* colour : {"bclr=1\r\n", "bclr=2\r\n", "bclr=3\r\n", "bclr=4\r\n"})
        text.replace(text.find(colour), 8, "bclr=11\r\n");
    return text;
}

// The wall with its inside and outside air made materials.
std::string WithoutBoundary()
{
    std::string text = ExampleFile("wall.pvn");
    for (std::size_t at; (at = text.find("ctyp=1")) != std::string::npos;)
        text.replace(at, 6, "ctyp=0");
    return text;
}

using DriverRefusalsTest = common::testing::OwnFolderTest;

TEST_F(DriverRefusalsTest, AFileThatGivesNoModelIsRefusedBeforeAnythingIsWritten)
{
    std::vector<common::testing::RefusedFile> files = {
        {"an empty file", "empty.pvn", "", {}, "parven-calc: empty.pvn" + kGivesNoBlocks},
        {"an empty file saved",
         "empty.pvn",
         "",
         {"--no-calc", "--save", "saved.pvn"},
         "empty.pvn" + kGivesNoBlocks},
        // Gelmar's block lines start blocks of Parven's, boxes of colour 0.
        {"Gelmar's model",
         "wall.glm",
         ExampleFile("wall.glm"),
         {},
         "wall.glm:\nThe model has no boundary condition"},
        // Imported as File Open imports it: its bitmap is missing.
        {"Dralo's model without its bitmap", "wall.drl", ExampleFile("wall.drl"), {}, "wall.drl:\nCannot open file wall.bmp"},
        {"a bitmap", "wall.bmp", ExampleFile("wall.bmp"), {}, "Syntax error in file wall.bmp, line 1"},
        {"zero bytes", "zeros.pvn", std::string(4096, '\0'), {}, "Syntax error in file zeros.pvn, line 1"},
        {"boundary colours only",
         "air.pvn",
         BoundariesOnly(),
         {},
         "parven-calc: air.pvn gives no nodes to calculate: it has no cell of a conductive colour"},
        {"no boundary colour", "solid.pvn", WithoutBoundary(), {}, "solid.pvn:\nThe model has no boundary condition"},
    };
    // The walls a part of which nothing of known temperature reaches.
    common::testing::AddRefusedModels(files, parven::testing::DeterminedWalls(), "part.pvn", {});
    // The result files of an earlier run of the wall and a saved copy.
    common::testing::ExpectRefusedBeforeWriting(PARVEN_CALC_EXE, files,
                                                {{"tmp.sol", "earlier solution\n"},
                                                 {"wall.pvn", ExampleFile("wall.pvn")},
                                                 {"saved.pvn", "earlier save\n"}});
}

// The walls every part of which reaches a known temperature are calculated:
// the solution file is written, its colours' temperatures between those that
// reach the model and their flows in balance. The surfaces whose rules give
// them their coefficients over hglo 0 in the file calculate as the example
// does: the same solution.
TEST_F(DriverRefusalsTest, AWallEveryPartOfWhichReachesAKnownTemperatureIsCalculated)
{
    ASSERT_EQ(
        common::testing::RunDriverInFolder(PARVEN_CALC_EXE, "example", "wall.pvn", ExampleFile("wall.pvn"))
            .status,
        0);
    const auto walls = parven::testing::DeterminedWalls();
    const std::vector<std::string> folders =
        common::testing::ExpectModelsCalculated(PARVEN_CALC_EXE, walls, "wall.pvn", "tmp.sol");
    common::testing::ExpectSolutionFilesFit(folders, walls, "tmp.sol");
    // The first: the surface rules' coefficients over hglo 0 give the
    // example's solution (its record names another model).
    const auto results = [](const std::string& solution) { return solution.substr(solution.find('\n') + 1); };
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(results(common::testing::ReadBytes(folders[0] + "/tmp.sol")),
              results(common::testing::ReadBytes("example/tmp.sol")));
}

// A --save target that is a folder, or a name ending in a separator, or
// that bears another program's extension, is refused before the model is
// read, and so is one in a folder that does not exist or may not be
// written, or the file read itself (by any name or link): nothing is
// written, not even beside the folder.
TEST_F(DriverRefusalsTest, ASaveTargetItCannotWriteIsRefusedBeforeAnythingIsWritten)
{
    common::testing::ExpectRefusedBeforeWriting(PARVEN_CALC_EXE,
                                                common::testing::RefusedSaveTargets("parven-calc", "wall.pvn",
                                                                                    ExampleFile("wall.pvn"),
                                                                                    {".pvn", ".nvk"}),
                                                {{"tmp.sol", "earlier solution\n"},
                                                 {"res/earlier.pvn", "earlier save\n"},
                                                 {"res.pvn", "earlier save\n"}});
}

// Another user's file at the name of the solution file the run writes, in a folder
// of shared use: the run fails, naming the file and why it cannot write it.
TEST_F(DriverRefusalsTest, AResultFileOfAnotherUserIsRefusedWithItsCause)
{
    common::testing::ExpectAResultFileOfAnotherUserNamesItsCause(PARVEN_CALC_EXE, {{"wall.pvn", ExampleFile("wall.pvn")}}, "wall.pvn",
                                                                "tmp.sol");
}

} // namespace refused_files
