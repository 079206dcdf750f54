// The folder a calculation writes its mesh, solution, flow and flux files
// into and removes its coefficients file from: without a folder (a window's
// model without one) none of the current folder's files is written or
// removed, and the calculation is refused with a message; with a model's
// folder, that folder's, never the current folder's.
#include "common/testing/DecoyFiles.h"
#include "dralo/model/store/TempFiles.h"
#include "dralo/model/tests/CalcFixture.h"

#include <filesystem>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;
using common::testing::FolderContents;
using common::testing::WriteDecoys;

class RunFolderTest : public CalcTest {
  protected:
    // Decoys of every file a run writes or removes, in a folder made current.
    void EnterDecoys()
    {
        fs::remove_all("decoys");
        WriteDecoys("decoys");
        for (const char* name : {kFlowFileName, kViewFileName})
            WriteBytes("decoys/" + std::string(name), "not this model's\n");
        fs::current_path("decoys");
    }
};

TEST_F(RunFolderTest, WithoutAFolderNoFileOfTheCurrentFolderIsWrittenOrRemoved)
{
    SetUpPlaneWall();
    EnterDecoys();
    const auto before = FolderContents(".");
    run.workFolder = common::RunFolder();
    for (const bool triangulate : {true, false}) {
        SCOPED_TRACE(triangulate);
        const WorkOutcome outcome = Calculate(triangulate);
        ASSERT_TRUE(outcome.error);
        if (triangulate)
            EXPECT_EQ(outcome.error->Message(), common::NoRunFolderText(kMeshFileName));
        EXPECT_EQ(FolderContents("."), before);
    }
    EXPECT_FALSE(MeshMayBeKept(model, run.workFolder)); // the folder's mesh is none of the model's
    fs::current_path("..");
}

TEST_F(RunFolderTest, AModelsFolderIsWrittenWhateverFolderIsCurrent)
{
    SetUpPlaneWall();
    const std::string folder = fs::absolute("model").string();
    fs::remove_all(folder);
    fs::create_directory(folder);
    WriteBytes(folder + "/" + kViewFileName, "earlier\n");
    EnterDecoys();
    const auto before = FolderContents(".");
    run.workFolder = common::RunFolder::Named(folder);
    ASSERT_TRUE(Calculate().Normal());
    for (const char* name : kResultFiles)
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
    EXPECT_FALSE(fs::exists(folder + "/" + kViewFileName));
    EXPECT_TRUE(MeshMayBeKept(model, run.workFolder));
    EXPECT_EQ(FolderContents("."), before);
    fs::current_path("..");
}

} // namespace
} // namespace dralo::test
