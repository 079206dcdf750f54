// gelmar-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Dralo's model (no block lines), a binary file,
// a model whose blocks are all boundary colours (no node to calculate),
// also when only a saved copy is asked for, a model without a boundary
// colour (the window offers no Calc System for it), and a steady model in
// which nothing fixes a temperature.
#include "common/testing/DeterminedModels.h"
#include "common/testing/ResultFileRefusal.h"
#include "gelmar/model/tests/DeterminedWalls.h"

#include <string>

namespace refused_files {

using common::testing::ExampleFile;
using common::testing::kGivesNoBlocks;

// The wall with its one material block (colour 1) made of the inside air.
std::string BoundariesOnly()
{
    std::string text = ExampleFile("wall.glm");
    text.replace(text.find("blok=1 1 "), 9, "blok=1 2 ");
    return text;
}

// The wall with its inside and outside air made materials.
std::string WithoutBoundary()
{
    std::string text = ExampleFile("wall.glm");
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, "type=0");
    return text;
}

// The wall with its inside and outside air made cavity air of the type
// whose temperature the run computes: nothing fixes a temperature of its
// steady run.
std::string WithoutKnownTemperature(const char* type)
{
    std::string text = ExampleFile("wall.glm");
    for (std::size_t at; (at = text.find("type=1")) != std::string::npos;)
        text.replace(at, 6, type);
    return text;
}

using DriverRefusalsTest = common::testing::OwnFolderTest;

TEST_F(DriverRefusalsTest, AFileThatGivesNoModelIsRefusedBeforeAnythingIsWritten)
{
    std::vector<common::testing::RefusedFile> files = {
        {"an empty file", "empty.glm", "", {}, "gelmar-calc: empty.glm" + kGivesNoBlocks},
        {"an empty file saved",
         "empty.glm",
         "",
         {"--no-calc", "--save", "saved.glm"},
         "empty.glm" + kGivesNoBlocks},
        {"Dralo's model", "wall.drl", ExampleFile("wall.drl"), {}, "gelmar-calc: wall.drl" + kGivesNoBlocks},
        {"a bitmap", "wall.bmp", ExampleFile("wall.bmp"), {}, "Syntax error in file wall.bmp\nLine 1"},
        {"zero bytes", "zeros.glm", std::string(4096, '\0'), {}, "Syntax error in file zeros.glm\nLine 1"},
        {"boundary colours only",
         "air.glm",
         BoundariesOnly(),
         {},
         "gelmar-calc: air.glm gives no nodes to calculate: it has no cell of a conductive colour"},
        {"no boundary colour",
         "solid.glm",
         WithoutBoundary(),
         {"--save", "saved.glm"},
         "gelmar-calc: solid.glm: " + common::testing::kHasNoBoundaryColour},
        {"nothing fixes a temperature, before the view factors",
         "free.glm",
         WithoutKnownTemperature("type=2"),
         {"--save", "saved.glm"},
         "free.glm:\nThe model has no boundary condition for colour 1: nothing"},
        {"nothing fixes a temperature", "solar.glm", WithoutKnownTemperature("type=6"), {},
         "solar.glm:\nThe model has no boundary condition for colour 1: nothing"},
    };
    // The walls a part of which nothing of known temperature reaches.
    common::testing::AddRefusedModels(files, gelmar::test::DeterminedWalls(), "part.glm", {"--save", "saved.glm"});
    // A step file, a report and a saved copy of an earlier run of the wall.
    common::testing::ExpectRefusedBeforeWriting(GELMAR_CALC_EXE, files,
                                                {{"tmp0000.sol", "earlier step\n"},
                                                 {"wall.glm", ExampleFile("wall.glm")},
                                                 {"saved.glm", "earlier save\n"}});
}

// The walls every part of which reaches a known temperature are calculated:
// the step file is written, its colours' temperatures between those that
// reach the model and their flows in balance.
TEST_F(DriverRefusalsTest, AWallEveryPartOfWhichReachesAKnownTemperatureIsCalculated)
{
    const auto walls = gelmar::test::DeterminedWalls();
    const std::vector<std::string> folders =
        common::testing::ExpectModelsCalculated(GELMAR_CALC_EXE, walls, "wall.glm", "tmp0000.sol");
    common::testing::ExpectSolutionFilesFit(folders, walls, "tmp0000.sol");
}

// A --save target that is a folder, or a name ending in a separator, or
// that bears another program's extension, is refused before the model is
// read, and so is one in a folder that does not exist or may not be
// written, or the file read itself (by any name or link): nothing is
// written, not even beside the folder.
TEST_F(DriverRefusalsTest, ASaveTargetItCannotWriteIsRefusedBeforeAnythingIsWritten)
{
    common::testing::ExpectRefusedBeforeWriting(
        GELMAR_CALC_EXE,
        common::testing::RefusedSaveTargets("gelmar-calc", "wall.glm", ExampleFile("wall.glm"), {".glm"}),
        {{"tmp.sol", "earlier solution\n"},
         {"res/earlier.glm", "earlier save\n"},
         {"res.glm", "earlier save\n"}});
}

// Another user's file at the name of a step file the run writes, in a folder
// of shared use: the run fails, naming the file and why it cannot write it.
TEST_F(DriverRefusalsTest, AResultFileOfAnotherUserIsRefusedWithItsCause)
{
    common::testing::ExpectAResultFileOfAnotherUserNamesItsCause(GELMAR_CALC_EXE, {{"wall.glm", ExampleFile("wall.glm")}}, "wall.glm",
                                                                "tmp0000.sol");
}

} // namespace refused_files
