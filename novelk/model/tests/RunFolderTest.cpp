// The folder a calculation writes "tmp.sol", "tmp.flx" and "tmp.vwf" into
// (and removes an earlier "tmp.flx" from): without a folder (a window's
// model without one) none of the current folder's files is written or
// removed, and the work is refused with a message; with a model's folder,
// that folder's files, never the current folder's.
#include "CalcFixture.h"
#include "common/testing/DecoyFiles.h"
#include "novelk/model/calc/ResultFiles.h"

#include <filesystem>
#include <functional>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;
using common::testing::FolderContents;
using common::testing::WriteDecoys;

class RunFolderTest : public CalcTest {
  protected:
    struct Work {
        const char* what;
        std::function<void(RunFolderTest&)> model;
        std::function<std::string(RunFolderTest&)> run;
        std::vector<const char*> writes; // in the run's folder, the first refused without one
        const char* removes = nullptr;   // from the run's folder
    };
    static std::vector<Work> Works()
    {
        return {
            {"view factors and calculation with radiation",
             [](RunFolderTest& t) { t.CavityWall(); },
             [](RunFolderTest& t) {
                 const std::string refused = t.ViewFactors();
                 return refused.empty() ? t.Calculate() : refused;
             },
             {"tmp.vwf", "tmp.sol", "tmp.flx"}},
            {"calculation without radiation",
             [](RunFolderTest& t) { t.ThreeCellWall(); },
             [](RunFolderTest& t) { return t.Calculate(); },
             {"tmp.sol"},
             "tmp.flx"},
        };
    }
    void Fresh(const Work& w, const common::RunFolder& folder)
    {
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        model.calc.cycles = 1;
        run = RunState{};
        run.workFolder = folder;
        w.model(*this);
    }
};

TEST_F(RunFolderTest, WithoutAFolderNoFileOfTheCurrentFolderIsWrittenOrRemoved)
{
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    for (const Work& w : Works()) {
        SCOPED_TRACE(w.what);
        Fresh(w, common::RunFolder());
        EXPECT_EQ(w.run(*this), common::NoRunFolderText(w.writes.front()));
        EXPECT_EQ(FolderContents("."), before);
    }
    fs::current_path("..");
}

TEST_F(RunFolderTest, AModelsFolderIsWrittenWhateverFolderIsCurrent)
{
    fs::remove_all("decoys");
    WriteDecoys("decoys");
    const std::string folder = fs::absolute("model").string();
    fs::current_path("decoys");
    const auto before = FolderContents(".");
    for (const Work& w : Works()) {
        SCOPED_TRACE(w.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        if (w.removes)
            WriteBytes(folder + "/" + w.removes, "earlier\n");
        Fresh(w, common::RunFolder::Named(folder));
        EXPECT_EQ(w.run(*this), "");
        for (const char* name : w.writes)
            EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
        if (w.removes)
            EXPECT_FALSE(fs::exists(folder + "/" + w.removes));
        EXPECT_EQ(FolderContents("."), before);
    }
    fs::current_path("..");
}

} // namespace
} // namespace novelk::test
