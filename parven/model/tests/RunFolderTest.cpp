// The folder a calculation writes "tmp.sol" and "tmp.flx" into: without a
// folder (a window's model without one, or whose folder could not be
// entered) none of the current folder's files is written or removed, and
// the calculation is refused with a message; with a folder, that folder's.
#include "ParvenFixture.h"
#include "common/testing/DecoyFiles.h"
#include "common/testing/DeterminedModels.h"
#include "parven/model/calc/CalcSystem.h"

#include <filesystem>
#include <functional>

namespace parven::test {
namespace {

namespace fs = std::filesystem;
using namespace parven::testing;
using common::testing::FolderContents;
using common::testing::WriteDecoys;

class RunFolderTest : public ParvenTest {
  protected:
    // The example wall of the current folder, read as the program reads it
    // (no file of the folder removed).
    void Wall()
    {
        ReadDataFile(engine.model, engine.mesh, engine.run, engine.parameters, engine.startColours,
                     "wall.pvn", ReadMode::Open, host);
    }
    struct Work {
        const char* what;
        const char* writes; // the file written, refused without a folder
        std::function<void(RunFolderTest&)> run;
    };
    static std::vector<Work> Works()
    {
        return {
            {"calculation", "tmp.sol",
             [](RunFolderTest& t) {
                 t.Wall();
                 if (RunCalcSystem(t.engine.model, t.engine.mesh, t.engine.run, t.engine.history, t.host) !=
                     CalcResult::Done)
                     throw EngineError(common::EngineError(0, {}, t.host.messages.back()));
             }},
            {"heat flux file", "tmp.flx",
             [](RunFolderTest& t) {
                 CalcArrays calc;
                 calc.workFolder = t.engine.run.workFolder;
                 WriteFluxFile(t.engine.model, calc, "0123456789abcdef");
             }},
        };
    }
};

TEST_F(RunFolderTest, WithoutAFolderNoFileOfTheCurrentFolderIsWritten)
{
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    WriteBytes("decoys/wall.pvn", common::testing::ExampleText("wall.pvn"));
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    for (const Work& w : Works()) {
        SCOPED_TRACE(w.what);
        engine.run.workFolder = common::RunFolder();
        try {
            w.run(*this);
            ADD_FAILURE() << "written";
        } catch (const common::EngineError& e) {
            EXPECT_EQ(e.Message(), common::NoRunFolderText(w.writes));
        }
        EXPECT_EQ(FolderContents("."), before);
    }
    fs::current_path("..");
}

TEST_F(RunFolderTest, AFolderIsWrittenWhateverFolderIsCurrent)
{
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    WriteBytes("decoys/wall.pvn", common::testing::ExampleText("wall.pvn"));
    const std::string folder = fs::absolute("model").string();
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    for (const Work& w : Works()) {
        SCOPED_TRACE(w.what);
        engine.run.workFolder = common::RunFolder::Named(folder);
        ASSERT_NO_THROW(w.run(*this)) << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_TRUE(fs::exists(folder + "/" + w.writes));
        EXPECT_EQ(FolderContents("."), before);
    }
    fs::current_path("..");
}

} // namespace
} // namespace parven::test
