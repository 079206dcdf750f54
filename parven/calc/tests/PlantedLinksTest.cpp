// parven-calc in a folder where each name it writes (the saved model and the
// result files) is taken by a link to a file outside, a link to nothing, or a
// link or a plain file at the name ".part" beside it: each file is written as
// a file of its own, nothing outside changes, and a plain file of another
// name is kept. A save name as long as the file system takes (255 characters)
// is written. A new STL file goes into the subfolder its block names only
// where that subfolder lies in the save folder (never through a link to a
// folder elsewhere), and the driver names every STL file it wrote.
#include "common/testing/PlantedLinks.h"

#include <filesystem>
#include <string>

namespace {

using common::testing::ExampleFile;
using PlantedLinksTest = common::testing::OwnFolderTest;

const common::testing::FileList& Model()
{
    static const common::testing::FileList files = {{"cavity.pvn", ExampleFile("cavity.pvn")}};
    return files;
}

TEST_F(PlantedLinksTest, EveryFileWrittenReplacesALinkAtItsName)
{
    common::testing::ExpectWritesReplaceLinks(PARVEN_CALC_EXE, {"--save", "out.pvn", "cavity.pvn"}, Model(),
                                              {"out.pvn", "tmp.sol", "tmp.flx"});
}

TEST_F(PlantedLinksTest, ASaveNameAsLongAsTheFileSystemTakesIsWritten)
{
    common::testing::ExpectLongSaveNameWritten(PARVEN_CALC_EXE, Model(), "cavity.pvn", ".pvn");
}

// The prism's block names "sub/prism", read from the model's subfolder;
// saved elsewhere, its file is written anew: in the save folder's "sub"
// when that is a folder of its own, beside the saved model when it is a
// link to a folder outside.
TEST_F(PlantedLinksTest, ANewStlFileGoesThroughNoLinkedSubfolderAndIsNamed)
{
    namespace fs = std::filesystem;
    struct Row {
        const char* what;
        bool linked;
        const char* written;
        const char* named;
    } rows[] = {
        {"a subfolder of its own", false, "chosen/save/sub/prism-1.stl", "bstl=sub/prism-1\r\n"},
        {"a link to a folder outside", true, "chosen/save/prism-1.stl", "bstl=prism-1\r\n"},
    };
    std::string model = ExampleFile("prism.pvn");
    model.replace(model.find("bstl=prism"), 10, "bstl=sub/prism");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path folder = row.linked ? "linked" : "own";
        fs::create_directories(folder / "chosen/save");
        fs::create_directories(folder / "outside");
        if (row.linked)
            fs::create_directory_symlink("../../outside", folder / "chosen/save/sub");
        else
            fs::create_directories(folder / "chosen/save/sub");
        const common::testing::FolderRun r = common::testing::RunInNewFolder(
            folder, PARVEN_CALC_EXE, {"--no-calc", "--save", "chosen/save/out.pvn", "m.pvn"},
            {{"m.pvn", model}, {"sub/prism.stl", ExampleFile("prism.stl")}});
        ASSERT_EQ(r.run.status, 0) << r.run.err;
        EXPECT_TRUE(fs::is_empty(folder / "outside")) << "written through the link";
        EXPECT_TRUE(fs::is_regular_file(folder / row.written));
        EXPECT_NE(r.run.out.find(std::string("Written: ") + row.written + "\n"), std::string::npos) << r.run.out;
        EXPECT_NE(common::testing::ReadBytes((folder / "chosen/save/out.pvn").string()).find(row.named),
                  std::string::npos);
    }
}

} // namespace
