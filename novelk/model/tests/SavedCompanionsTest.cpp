// The files beside a saved model at the names of its results: examples/
// cavity3d.nvk calculated and saved as out.nvk with out.sol, out.flx and
// out.vwf. A heat-flux or view-factor file that is not whole for the model
// (cut, garbled) is not copied by Save As and is named, at the Save and when
// the model is opened; the user's own file at a result's name is replaced
// or removed only where the question allows it, and is kept and named
// otherwise, the model's results then not kept beside it.
#include "CalcFixture.h"
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "common/kernels/ResultFiles.h"
#include "novelk/model/calc/ResultFiles.h"
#include "novelk/model/files/SavedResults.h"

#include <filesystem>
#include <string>
#include <vector>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;

class SavedCompanionsTest : public CalcTest {
  protected:
    // cavity3d calculated from the program folder's start, saved as out.nvk
    // with its results beside it (out.sol, out.flx, out.vwf).
    void SetUp() override
    {
        CalcTest::SetUp();
        ASSERT_EQ(OpenExampleAsStarted("cavity3d.nvk"), "");
        ASSERT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Done);
        WriteDataFile(model, "out.nvk");
        sol = ReadBytes("tmp.sol");
        flx = ReadBytes("tmp.flx");
        vwf = ReadBytes("tmp.vwf");
        ASSERT_FALSE(flx.empty());
        ASSERT_FALSE(vwf.empty());
    }
    // The model opened from out.nvk with the companions given, no temporary
    // results beside it; the messages of the opening.
    std::vector<std::string> OpenWith(const std::string& outFlx, const std::string& outVwf)
    {
        common::RemoveTempFiles(common::WorkFolder::CurrentFolder(), {"tmp.sol", "tmp.flx", "tmp.vwf"});
        for (const char* name : {"n2.nvk", "n2.sol", "n2.flx", "n2.vwf"})
            fs::remove(name);
        WriteBytes("out.sol", sol);
        WriteBytes("out.flx", outFlx);
        WriteBytes("out.vwf", outVwf);
        EXPECT_EQ(ReadFile("out.nvk"), "");
        calcHost.messages.clear();
        LoadSavedResults(model, run, calcHost);
        return calcHost.messages;
    }
    // The text cut at the fraction of its bytes.
    static std::string Cut(const std::string& text, double fraction)
    {
        return text.substr(0, static_cast<std::size_t>(static_cast<double>(text.size()) * fraction));
    }
    std::string sol, flx, vwf;
};

// Whole companions are kept; a cut or garbled heat-flux file and a cut
// view-factor file are named as damaged at the opening and at Save As, and
// not copied; the solution is kept all the same.
TEST_F(SavedCompanionsTest, ADamagedHeatFluxOrViewFactorFileIsNamedAndNotKept)
{
    // One line of the heat fluxes changed into what the reader passes over.
    std::string garbled = flx;
    const std::size_t second = garbled.find("\r\n", garbled.find("\r\n") + 2) + 2;
    garbled.replace(second, garbled.find("\r\n", second) - second, "1 2 x 4 5");
    // The fluxes cut at a line's end: a face without its line.
    std::string lineLost = flx.substr(0, flx.rfind("\r\n", flx.size() - 3) + 2);
    const struct {
        const char* what;
        std::string flx, vwf;
        const char* damaged; // the file named, "" none
    } cases[] = {
        {"both whole", flx, vwf, ""},
        {"the heat fluxes cut within a line", Cut(flx, 0.6), vwf, "out.flx"},
        {"the heat fluxes missing a line", lineLost, vwf, "out.flx"},
        {"a heat-flux line garbled", garbled, vwf, "out.flx"},
        {"the view factors cut", flx, Cut(vwf, 0.8), "out.vwf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> opened = OpenWith(c.flx, c.vwf);
        ASSERT_TRUE(run.resultsLoaded);
        const std::string damaged = c.damaged;
        EXPECT_EQ(opened, damaged.empty()
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{kernels::DamagedResultFileMessage(damaged)});
        const SavedModel saved = SaveModelWithResults(model, run, "out.nvk", "n2.nvk");
        EXPECT_EQ(ReadBytes("n2.sol"), sol);
        EXPECT_EQ(fs::exists("n2.flx"), damaged != "out.flx");
        EXPECT_EQ(fs::exists("n2.vwf"), damaged != "out.vwf");
        EXPECT_EQ(saved.note, damaged.empty() ? std::string()
                                              : "Saved: n2.nvk\nThe result file " + damaged +
                                                    " is damaged: it is not kept beside the model.");
        EXPECT_EQ(saved.resultsDamaged, !damaged.empty());
        EXPECT_EQ(ReadBytes("out.flx"), c.flx);
        EXPECT_EQ(ReadBytes("out.vwf"), c.vwf);
    }
}

// The user's own files at each name of the results: kept as they are where
// the question says No (the drivers' answer), named, and the model's results
// not kept beside it; replaced or removed where it says Yes. Results this
// program wrote for the model of the file replaced go unasked.
TEST_F(SavedCompanionsTest, TheUsersFilesAtTheResultsNamesAreAskedAbout)
{
    const std::vector<std::string> names = {"n2.sol", "n2.flx", "n2.vwf"};
    const auto userFiles = [&] {
        for (const std::string& name : names)
            WriteBytes(name, "my own " + name + "\r\n");
    };
    struct Case {
        const char* what;
        bool yes;
    };
    for (const Case& c : {Case{"No", false}, Case{"Yes", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OpenWith(flx, vwf).empty());
        userFiles();
        std::vector<std::string> asked;
        const SavedModel saved =
            SaveModelWithResults(model, run, "out.nvk", "n2.nvk", [&](const std::string& path) {
                asked.push_back(path);
                return c.yes;
            });
        EXPECT_EQ(asked, std::vector<std::string>(names.begin(), names.begin() + (c.yes ? 3 : 2)));
        if (c.yes) {
            EXPECT_EQ(ReadBytes("n2.sol"), sol);
            EXPECT_EQ(ReadBytes("n2.flx"), ReadBytes("out.flx"));
            EXPECT_EQ(ReadBytes("n2.vwf"), vwf);
            EXPECT_TRUE(saved.kept.empty());
            EXPECT_EQ(saved.note, "");
            continue;
        }
        for (const std::string& name : names)
            EXPECT_EQ(ReadBytes(name), "my own " + name + "\r\n") << name;
        EXPECT_EQ(saved.kept, names);
        EXPECT_EQ(saved.note, "Saved: n2.nvk\n"
                              "n2.sol is not a result file of this model: it was kept as it is.\n"
                              "n2.flx is not a result file of this model: it was kept as it is.\n"
                              "n2.vwf is not a result file of this model: it was kept as it is.\n"
                              "The model's results are not kept beside it: it opens without them.");
    }
    // A Save over n2.nvk, its results of the model it held (the program's
    // own) beside it, after an edit: they go unasked.
    ASSERT_TRUE(OpenWith(flx, vwf).empty());
    ASSERT_TRUE(SaveModelWithResults(model, run, "out.nvk", "n2.nvk").note.empty());
    ModelStore edited = model;
    edited.calc.iterations += 1;
    bool asked = false;
    const SavedModel saved = SaveModelWithResults(edited, run, "n2.nvk", "n2.nvk", [&](const std::string&) {
        asked = true;
        return false;
    });
    EXPECT_FALSE(asked);
    EXPECT_TRUE(saved.kept.empty());
    EXPECT_FALSE(fs::exists("n2.sol"));
    EXPECT_FALSE(fs::exists("n2.flx"));
}

} // namespace
} // namespace novelk::test
