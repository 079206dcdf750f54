// Save keeps the working folder's results beside the data file (".sol",
// ".flx", ".vwf") as files of their own: a link at such a name, or at the
// name ".part" beside it, is never written through, and a plain file of that
// name is kept.
#include "common/testing/PlantedLinks.h"
#include "novelk/app/core/DocumentRules.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using SavedResultsTest = common::testing::OwnFolderTest;

TEST_F(SavedResultsTest, EachResultFileKeptReplacesALinkAtItsName)
{
    const std::string results = (fs::current_path() / "results").string();
    for (const char* name : {"tmp.sol", "tmp.flx", "tmp.vwf"})
        common::testing::WriteBytes(results + "/" + name, std::string("results of ") + name + "\r\n");
    const auto keep = [&results](const std::string& companion) {
        const std::string model = fs::path(companion).replace_extension(".nvk").string();
        return novelk::KeepResultFiles(results, "", model, true) &&
               common::testing::ReadBytes(companion) ==
                   "results of tmp" + fs::path(companion).extension().string() + "\r\n";
    };
    common::testing::ExpectWritersReplaceLinks({
        {"the solution", "model.sol", keep},
        {"the heat flows", "model.flx", keep},
        {"the view factors", "model.vwf", keep},
    });
}

} // namespace
