// dralo-calc in a folder where each name it writes (the saved model, the
// reports and their record, and the result files) is taken by a link to a
// file outside, a link to nothing, or a link or a plain file at the name
// ".part" beside it: each file is written as a file of its own, but a link
// at a report's name, which no report wrote, is kept and named, and so is a
// link at the saved bitmap's name that is not the model's; nothing outside
// changes, and a plain file of another name is kept.
#include "common/testing/PlantedLinks.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using common::testing::ExampleFile;
using PlantedLinksTest = common::testing::OwnFolderTest;

const common::testing::FileList& Model()
{
    static const common::testing::FileList files = {{"frame.drl", ExampleFile("frame.drl")},
                                                    {"frame.bmp", ExampleFile("frame.bmp")}};
    return files;
}

TEST_F(PlantedLinksTest, EveryFileWrittenReplacesALinkAtItsName)
{
    common::testing::ExpectWritesReplaceLinks(DRALO_CALC_EXE, {"--save", "out.drl", "frame.drl"}, Model(),
                                              {"out.drl", "tmp.sol", "tmp.flw", "tmp.flx", "tmp.tri"});
}

// A link at the name of the bitmap saved beside OUT is no bitmap of the
// model's: the driver names it and writes nothing, results included, the
// link and what it leads to as they were. Where OUT already names that
// bitmap it is the model's, and the link is replaced by the bitmap.
TEST_F(PlantedLinksTest, ALinkAtTheSavedBitmapsNameIsTheModelsOnlyWhereOutNamesIt)
{
    namespace fs = std::filesystem;
    using common::testing::Taken;
    const std::vector<std::string> args = {"--save", "out.drl", "frame.drl"};
    int row = 0;
    for (const Taken taken : {Taken::LinkToFile, Taken::DanglingLink})
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(taken == Taken::LinkToFile ? "a link to a file outside" : "a link to nothing") +
                         (named ? ", out.drl naming out.bmp" : ""));
            const fs::path work = fs::current_path() / ("bitmap-link" + std::to_string(++row)) / "work";
            common::testing::FileList given = Model();
            if (named)
                given.push_back({"out.drl", "bmpf=out\r\n"});
            const common::testing::ProgramRun run =
                common::testing::detail::RunWithNamesTaken(taken, work, {"out.bmp"}, given, DRALO_CALC_EXE, args);
            if (taken == Taken::LinkToFile)
                EXPECT_EQ(common::testing::ReadBytes((work.parent_path() / "outside" / "out.bmp").string()),
                          "decoy of out.bmp\n");
            else
                EXPECT_FALSE(fs::exists(work.parent_path() / "outside" / "gone-out.bmp"));
            if (named) {
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work / "out.bmp")));
                continue;
            }
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("out.bmp already exists, and it is neither the bitmap of frame.drl nor the one "
                                   "out.drl names; it is kept, and nothing is calculated or written"),
                      std::string::npos)
                << run.err;
            EXPECT_TRUE(fs::is_symlink(work / "out.bmp"));
            std::vector<std::string> left;
            for (const fs::directory_entry& e : fs::directory_iterator(work))
                left.push_back(e.path().filename().string());
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, (std::vector<std::string>{"frame.bmp", "frame.drl", "out.bmp"}));
        }
}

TEST_F(PlantedLinksTest, ALinkAtAReportsNameIsKeptAndNamed)
{
    common::testing::ExpectLinksAtReportsKept(DRALO_CALC_EXE, {"frame.drl"}, Model(),
                                              {"frame.bri", "frame_BOC.txt", "frame_DAT.txt", "frame_EQM.txt",
                                               "frame_MAT.txt", "frame_RES.txt", "frame_TFC.txt", "frame_UFR.txt",
                                               ".frame.drl.dralo-report"});
}

} // namespace
