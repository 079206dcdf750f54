// The folder a run writes its step, solar and view-factor files into and
// sweeps its earlier step files from: without a folder (a window's model
// without one) none of the current folder's files is written or removed,
// and a write is refused with a message; with a model's folder, that
// folder's files are written and removed, never the current folder's.
#include "CalcModel.h"
#include "common/testing/DecoyFiles.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/solar/SolarFiles.h"

#include <filesystem>
#include <functional>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;
using common::testing::FolderContents;
using common::testing::WriteDecoys;

class RunFolderTest : public CalcEngineTest {
  protected:
    // A solved small wall whose run saves its steps.
    void SolvedWall()
    {
        engine.model.saveResults = 1;
        engine.model.saveFrequency = 1;
        SmallWall();
        ASSERT_TRUE(Run()) << LastMessage();
    }
};

// Each helper that writes or removes a file of the run's folder, with the
// file it writes there (none for a removal, whose file is put there first).
struct Helper {
    const char* what;
    const char* file;
    std::function<void(Engine&)> call;
};

std::vector<Helper> Helpers()
{
    return {
        {"step solution", "tmp0000.sol", [](Engine& e) { WriteSolutionFile(e.model, e.run); }},
        {"step heat flows", "tmp0000.flx", [](Engine& e) { WriteFluxFile(e.model, e.run); }},
        {"sunlit nodes", "tmp0000.sfd", [](Engine& e) { WriteSunlitNodesFile(e.model, e.run); }},
        {"solar fluxes", "tmp0000.sfx", [](Engine& e) { WriteSolarFluxFile(e.model, e.run, 0); }},
        {"view factors", "tmp.vwf", [](Engine& e) { WriteViewFactorFile(e.run); }},
        {"solar flux removal", nullptr, [](Engine& e) { RemoveSolarFluxFile(e.model, e.run, 0); }},
        {"earlier step files", nullptr,
         [](Engine& e) {
             e.run.earlierStepFilesPending = true;
             RemoveEarlierStepFiles(e.run.workFolder, e.run.earlierStepFilesPending);
         }},
        {"step files", nullptr, [](Engine& e) { RemoveStepFiles(e.run.workFolder); }},
    };
}

TEST_F(RunFolderTest, WithoutAFolderNoFileOfTheCurrentFolderIsWrittenOrRemoved)
{
    SolvedWall();
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    for (const char* name : {"tmp0000.flx", "tmp0000.sfd", "tmp0000.sfx", "view.tmp"})
        common::testing::WriteBytes("decoys/" + std::string(name), "not this model's\n");
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    engine.run.workFolder = common::RunFolder();
    for (const Helper& h : Helpers()) {
        SCOPED_TRACE(h.what);
        try {
            h.call(engine);
            EXPECT_FALSE(h.file) << "written";
        } catch (const common::EngineError& e) {
            EXPECT_TRUE(h.file);
            EXPECT_EQ(e.CodeValue(), common::kErrorNotSaved);
            EXPECT_EQ(e.Message(), common::NoRunFolderText(h.file));
        }
        EXPECT_EQ(FolderContents("."), before);
    }
    // A whole run is refused before it writes, and removes nothing.
    EXPECT_FALSE(Run());
    EXPECT_EQ(LastMessage(), common::NoRunFolderText("tmp0000.sol"));
    EXPECT_EQ(FolderContents("."), before);
    fs::current_path("..");
}

TEST_F(RunFolderTest, AModelsFolderIsWrittenAndSweptWhateverFolderIsCurrent)
{
    SolvedWall();
    fs::remove_all("model");
    fs::create_directory("model");
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    engine.run.workFolder = common::RunFolder::Named(fs::absolute("model").string());
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    for (const Helper& h : Helpers()) {
        SCOPED_TRACE(h.what);
        if (!h.file)
            common::testing::WriteBytes("../model/tmp0000.sfx", "earlier\n");
        ASSERT_NO_THROW(h.call(engine));
        if (h.file)
            EXPECT_TRUE(fs::exists(fs::path("../model") / h.file));
        else
            EXPECT_FALSE(fs::exists("../model/tmp0000.sfx"));
        EXPECT_EQ(FolderContents("."), before);
    }
    // A whole run writes its step files there too.
    ASSERT_TRUE(Run()) << LastMessage();
    EXPECT_TRUE(fs::exists("../model/tmp0000.sol"));
    EXPECT_EQ(FolderContents("."), before);
    fs::current_path("..");
}

} // namespace
} // namespace gelmar::test
