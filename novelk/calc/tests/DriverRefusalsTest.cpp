// novelk-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Parven's model and a binary file (neither is
// read as a Novelk model; a section and a bitmap are imported, as File Open
// does), an old section file, which File Open does not take either, a model
// whose blocks are all boundary colours (no node to calculate), a model
// without a boundary colour (the window offers no Calc System for it), and
// a model in which nothing fixes a temperature.
#include "common/testing/DeterminedModels.h"
#include "common/testing/ResultFileRefusal.h"
#include "novelk/model/tests/DeterminedWalls.h"

#include <filesystem>
#include <string>
#include <utility>

namespace refused_files {

using common::testing::ExampleFile;
using common::testing::kGivesNoBlocks;

// The wall with its layers made of the inside and outside air.
std::string BoundariesOnly()
{
    std::string text = ExampleFile("wall.nvk");
    for (const auto& [from, to] :
         {std::pair{"blok=1 4 ", "blok=1 10 "}, std::pair{"blok=2 2 ", "blok=2 10 "},
          std::pair{"blok=3 3 ", "blok=3 12 "}, std::pair{"blok=4 2 ", "blok=4 12 "}})
        text.replace(text.find(from), std::string(from).size(), to);
    return text;
}

// The wall with its inside and outside air made materials.
std::string WithoutBoundary()
{
    std::string text = ExampleFile("wall.nvk");
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, "type=0");
    return text;
}

// The wall with its inside and outside air made cavity air of the type
// whose temperature the run computes: nothing fixes a temperature.
std::string WithoutKnownTemperature(const char* type)
{
    std::string text = ExampleFile("wall.nvk");
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, type);
    return text;
}

using DriverRefusalsTest = common::testing::OwnFolderTest;

TEST_F(DriverRefusalsTest, AFileThatGivesNoModelIsRefusedBeforeAnythingIsWritten)
{
    std::vector<common::testing::RefusedFile> files = {
        {"an empty file", "empty.nvk", "", {}, "novelk-calc: empty.nvk" + kGivesNoBlocks},
        {"an empty file saved",
         "empty.nvk",
         "",
         {"--no-calc", "--save", "saved.nvk"},
         "empty.nvk" + kGivesNoBlocks},
        {"Parven's model", "wall.pvn", ExampleFile("wall.pvn"), {}, "Syntax error in file wall.pvn\nLine 29"},
        {"an old section file", "wall.dat", "bmp wall\npix 0.004\n", {}, "The format of this file is not supported:\nwall.dat"},
        {"zero bytes", "zeros.nvk", std::string(4096, '\0'), {}, "Syntax error in file zeros.nvk\nLine 1"},
        {"boundary colours only",
         "air.nvk",
         BoundariesOnly(),
         {},
         "novelk-calc: air.nvk gives no nodes to calculate: it has no cell of a conductive colour"},
        {"no boundary colour",
         "solid.nvk",
         WithoutBoundary(),
         {"--save", "saved.nvk"},
         "novelk-calc: solid.nvk: " + common::testing::kHasNoBoundaryColour},
        {"nothing fixes a temperature, before the view factors",
         "free.nvk",
         WithoutKnownTemperature("type=2"),
         {"--save", "saved.nvk"},
         "free.nvk:\nThe model has no boundary condition for colour 4: nothing"},
        {"nothing fixes a temperature", "solar.nvk", WithoutKnownTemperature("type=6"), {},
         "solar.nvk:\nThe model has no boundary condition for colour 4: nothing"},
    };
    // The walls a part of which nothing of known temperature reaches.
    common::testing::AddRefusedModels(files, novelk::test::DeterminedWalls(), "part.nvk", {"--save", "saved.nvk"});
    // The result files and report of an earlier run of the wall.
    common::testing::ExpectRefusedBeforeWriting(NOVELK_CALC_EXE, files,
                                                {{"tmp.sol", "earlier solution\n"},
                                                 {"tmp.flx", "earlier flows\n"},
                                                 {"wall.nvk", ExampleFile("wall.nvk")},
                                                 {"wall_RES.txt", "earlier report\n"},
                                                 {"saved.nvk", "earlier save\n"}});
}

// The walls every part of which reaches a known temperature are calculated:
// the solution file is written, its colours' temperatures between those that
// reach the model and their flows in balance. The surfaces whose rules give
// them their coefficients over hglo 0 in the file calculate as the example
// does: the same solution.
TEST_F(DriverRefusalsTest, AWallEveryPartOfWhichReachesAKnownTemperatureIsCalculated)
{
    ASSERT_EQ(
        common::testing::RunDriverInFolder(NOVELK_CALC_EXE, "example", "wall.nvk", ExampleFile("wall.nvk"))
            .status,
        0);
    const auto walls = novelk::test::DeterminedWalls();
    const std::vector<std::string> folders =
        common::testing::ExpectModelsCalculated(NOVELK_CALC_EXE, walls, "wall.nvk", "tmp.sol");
    common::testing::ExpectSolutionFilesFit(folders, walls, "tmp.sol");
    // The first: the surface rules' coefficients over hglo 0 give the
    // example's solution (its record names another model).
    const auto results = [](const std::string& solution) { return solution.substr(solution.find('\n') + 1); };
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(results(common::testing::ReadBytes(folders[0] + "/tmp.sol")),
              results(common::testing::ReadBytes("example/tmp.sol")));
}

// A sky hole that concrete closes all round takes no remainder to the sky:
// nothing of known temperature reaches the concrete, which only the view
// factors show. The driver refuses it once they are computed, with exit
// status 1 and the reason, and writes neither results nor a report (before,
// every node computed to 0 °C).
TEST_F(DriverRefusalsTest, AClosedSkyHoleIsRefusedOnceItsViewFactorsAreKnown)
{
    std::string text = "grun=0.001\n";
    for (const char axis : {'x', 'y', 'z'}) {
        text += "n" + std::string(1, axis) + "wi=3\n";
        for (int c = 0; c < 3; ++c)
            text += std::string(1, axis) + "wid=100\n";
    }
    text += "colr=1\ntype=0\nname=Concrete\nlamb=2\n"
            "colr=13\ntype=3\nrule=0\nname=Sky hole\nhcon=0\ntair=10\ntrad=5\n"
            "nblk=2\nblok=0 1 0 3 0 3 0 3\nblok=1 13 1 2 1 2 1 2\n";
    const common::testing::ProgramRun run =
        common::testing::RunDriverInFolder(NOVELK_CALC_EXE, "sky", "sky.nvk", text);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sky.nvk:\nThe model has no boundary condition for colour 1: nothing"), std::string::npos)
        << run.err;
    for (const char* name : {"tmp.sol", "tmp.flx", "sky_RES.txt"})
        EXPECT_FALSE(std::filesystem::exists(std::string("sky/") + name)) << name;
}

// A --save target that is a folder, or a name ending in a separator, or
// that bears another program's extension, is refused before the model is
// read, and so is one in a folder that does not exist or may not be
// written, or the file read itself (by any name or link): nothing is
// written, not even beside the folder.
TEST_F(DriverRefusalsTest, ASaveTargetItCannotWriteIsRefusedBeforeAnythingIsWritten)
{
    common::testing::ExpectRefusedBeforeWriting(
        NOVELK_CALC_EXE,
        common::testing::RefusedSaveTargets("novelk-calc", "wall.nvk", ExampleFile("wall.nvk"), {".nvk"}),
        {{"tmp.sol", "earlier solution\n"},
         {"res/earlier.nvk", "earlier save\n"},
         {"res.nvk", "earlier save\n"}});
}

// Another user's file at the name of the solution file the run writes, in a folder
// of shared use: the run fails, naming the file and why it cannot write it.
TEST_F(DriverRefusalsTest, AResultFileOfAnotherUserIsRefusedWithItsCause)
{
    common::testing::ExpectAResultFileOfAnotherUserNamesItsCause(NOVELK_CALC_EXE, {{"wall.nvk", ExampleFile("wall.nvk")}}, "wall.nvk",
                                                                "tmp.sol");
}

} // namespace refused_files
