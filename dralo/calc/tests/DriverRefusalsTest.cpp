// dralo-calc refuses a file that gives it no model, before it writes
// anything: an empty file and Novelk's model (no bitmap named), a binary
// file, a bitmap name with a NUL, a wall whose colours are all boundary conditions (no node to
// calculate), as a data file and as a bitmap opened alone, a wall without a
// boundary colour (the window offers no Calc System for it), and walls in
// which nothing fixes a temperature or heat has no way out.
#include "common/testing/DeterminedModels.h"
#include "common/testing/ResultFileRefusal.h"
#include "dralo/model/tests/DeterminedWalls.h"

#include <string>

namespace refused_files {

using common::testing::ExampleFile;
using common::testing::kGivesNoBlocks;

// The wall's materials (colours 15, 20 and 21 of its bitmap) made boundary
// colours of the simple type.
const std::string kBoundaryLines = "colr=15\r\ntype=2\r\ncolr=20\r\ntype=2\r\ncolr=21\r\ntype=2\r\n";

std::string BoundariesOnly()
{
    std::string text = ExampleFile("wall.drl");
    text.insert(text.find("colr=15"), kBoundaryLines);
    return text;
}

// The wall's inside and outside air (colours 170, 174 and 182 of the
// start-up model) made materials.
std::string WithoutBoundary()
{
    std::string text = ExampleFile("wall.drl");
    text.insert(text.find("colr=15"), "colr=170\r\ntype=0\r\ncolr=174\r\ntype=0\r\ncolr=182\r\ntype=0\r\n");
    return text;
}

// The wall's inside and outside air made colours of the type given (free
// cavities 3, transparent material 7): nothing fixes a temperature.
std::string WithoutKnownTemperature(const std::string& type)
{
    std::string text = ExampleFile("wall.drl");
    text.insert(text.find("colr=15"), "colr=170\r\ntype=" + type + "\r\ncolr=174\r\ntype=" + type +
                                          "\r\ncolr=182\r\ntype=" + type + "\r\n");
    return text;
}

using DriverRefusalsTest = common::testing::OwnFolderTest;

TEST_F(DriverRefusalsTest, AFileThatGivesNoModelIsRefusedBeforeAnythingIsWritten)
{
    std::vector<common::testing::RefusedFile> files = {
        {"an empty file", "empty.drl", "", {}, "Key bmpf missing in file empty.drl"},
        {"Novelk's model", "wall.nvk", ExampleFile("wall.nvk"), {}, "Key bmpf missing in file wall.nvk"},
        {"zero bytes", "zeros.drl", std::string(4096, '\0'), {}, "Syntax error in file zeros.drl\nLine 1"},
        {"a bitmap name with a NUL",
         "nul.drl",
         std::string("cycl=7\r\nbmpf=wall\0.x\r\n", 22),
         {"--save", "saved.drl"},
         "Syntax error in file nul.drl\nLine 2"},
        {"a bitmap that is not one", "zeros.bmp", std::string(4096, '\0'), {}, "zeros.bmp"},
        {"boundary colours only",
         "air.drl",
         BoundariesOnly(),
         {},
         "dralo-calc: air.drl gives no nodes to calculate: it has no pixel of a conductive colour"},
        {"no boundary colour",
         "solid.drl",
         WithoutBoundary(),
         {"--save", "saved.drl"},
         "solid.drl:\n" + common::testing::kHasNoBoundaryColour},
        {"free cavities: nothing fixes a temperature",
         "free.drl",
         WithoutKnownTemperature("3"),
         {"--save", "saved.drl"},
         "free.drl:\nThe model has no boundary condition for colour 20: nothing"},
        {"transparent material: nothing fixes a temperature", "glass.drl", WithoutKnownTemperature("7"), {},
         "glass.drl:\nThe model has no boundary condition for colour 170: nothing"},
    };
    // The sections a part of which nothing of known temperature reaches, or
    // into a part of which heat is put that nothing leads out.
    common::testing::AddRefusedModels(files, dralo::test::DeterminedSections(), "part.drl", {"--save", "saved.drl"});
    // The result files and reports of an earlier run of the wall, and the
    // bitmaps the data files above name.
    common::testing::FileList earlier = {
        {"tmp.sol", "earlier solution\n"},    {"tmp.tri", "earlier mesh\n"},
        {"tmp.flw", "earlier flows\n"},       {"air.bmp", ExampleFile("wall.bmp")},
        {"part_RES.txt", "earlier report\n"}, {"wall_RES.txt", "earlier report\n"},
        {"air_RES.txt", "earlier report\n"}};
    for (const auto& bitmap : dralo::test::SectionBitmaps())
        earlier.push_back(bitmap);
    common::testing::ExpectRefusedBeforeWriting(DRALO_CALC_EXE, files, earlier);
}

// The sections every part of which reaches a known temperature are
// calculated, a second time in the same folder too, every colour's nodes
// within the temperatures that reach them and the flows in balance. The
// surfaces whose rules give them their coefficients over hglo 0 in the file
// mesh and calculate as the example does: the same solution.
TEST_F(DriverRefusalsTest, ASectionEveryPartOfWhichReachesAKnownTemperatureIsCalculated)
{
    const common::testing::FileList bitmaps = dralo::test::SectionBitmaps();
    ASSERT_EQ(common::testing::RunDriverInFolder(DRALO_CALC_EXE, "example", "wall.drl",
                                                 ExampleFile("wall.drl"), bitmaps)
                  .status,
              0);
    const std::vector<dralo::test::DeterminedSection> sections = dralo::test::DeterminedSections();
    const std::vector<std::string> folders =
        common::testing::ExpectModelsCalculated(DRALO_CALC_EXE, sections, "wall.drl", "tmp.sol", bitmaps, 2);
    std::size_t next = 0;
    for (const dralo::test::DeterminedSection& section : sections) {
        if (section.refusedColour >= 0 || next >= folders.size())
            continue;
        SCOPED_TRACE(section.what);
        const std::string& folder = folders[next++];
        dralo::test::ExpectSolutionFits(section, common::testing::ReadBytes(folder + "/tmp.sol"),
                                        common::testing::ReadBytes(folder + "/tmp.flw"));
    }
    // The first: the surface rules' coefficients over hglo 0.
    const auto results = [](const std::string& solution) { return solution.substr(solution.find('\n') + 1); };
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(results(common::testing::ReadBytes(folders[0] + "/tmp.sol")),
              results(common::testing::ReadBytes("example/tmp.sol")));
}

// A --save target that is a folder, or a name ending in a separator, or
// that bears another program's extension, is refused before the model is
// read, and so is one in a folder that does not exist or may not be
// written (unless a file of that name is there to write in place), or the
// file read itself, or one whose bitmap beside it cannot be written; a
// target whose bitmap beside it is the bitmap read (named by the data file, or opened alone) is refused once the
// model is read, before it is calculated: nothing is written, not even
// beside the folder.
TEST_F(DriverRefusalsTest, ASaveTargetItCannotWriteIsRefusedBeforeAnythingIsWritten)
{
    std::vector<common::testing::RefusedFile> rows =
        common::testing::RefusedSaveTargets("dralo-calc", "wall.drl", ExampleFile("wall.drl"), {".drl"});
    rows.push_back({"a target whose bitmap is the one the data file names",
                    "copy.drl",
                    ExampleFile("wall.drl"),
                    {"--save", "wall.drl"},
                    "dralo-calc: copy.drl: not saved to wall.drl: wall.bmp would be written over"});
    rows.push_back({"a target whose bitmap is the bitmap opened",
                    "wall.bmp",
                    ExampleFile("wall.bmp"),
                    {"--save", "wall.drl"},
                    "dralo-calc: wall.bmp: not saved to wall.drl: wall.bmp would be written over"});
    // In a folder that takes no new file the model's file would be written
    // in place, but its bitmap could not be made.
    rows.push_back({"a target in a folder the user may not write, without its bitmap",
                    "wall.drl",
                    ExampleFile("wall.drl"),
                    {"--save", "locked/out.drl"},
                    "dralo-calc: wall.drl: not saved to locked/out.drl: its bitmap locked/out.bmp: its folder "
                    "cannot be written",
                    [](const std::filesystem::path& folder) {
                        std::filesystem::create_directories(folder / "locked");
                        common::testing::WriteBytes((folder / "locked/out.drl").string(), "a file anyone may write\n");
                        std::filesystem::permissions(folder / "locked/out.drl",
                                                     std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::group_write |
                                                         std::filesystem::perms::others_read |
                                                         std::filesystem::perms::others_write);
                        common::testing::LockedFolder(folder / "locked");
                    },
                    true});
    common::testing::ExpectRefusedBeforeWriting(
        DRALO_CALC_EXE, rows,
        {{"tmp.sol", "earlier solution\n"},
         {"wall.bmp", ExampleFile("wall.bmp")},
         {"res/earlier.drl", "earlier save\n"},
         {"res.bmp", "earlier bitmap\n"},
         {"res.drl", "earlier save\n"}});
}

// Another user's file at the name of the mesh file the run writes, in a folder
// of shared use: the run fails, naming the file and why it cannot write it.
TEST_F(DriverRefusalsTest, AResultFileOfAnotherUserIsRefusedWithItsCause)
{
    common::testing::ExpectAResultFileOfAnotherUserNamesItsCause(DRALO_CALC_EXE, {{"wall.drl", ExampleFile("wall.drl")}, {"wall.bmp", ExampleFile("wall.bmp")}}, "wall.drl",
                                                                "tmp.tri");
}

} // namespace refused_files
