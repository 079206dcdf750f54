// Save keeps the working folder's results of the model beside the data file
// (".sol", ".flx", ".vwf") as files of their own: a link at such a name, or
// at the name ".part" beside it, is never written through, and a plain file
// of that name is kept.
#include "common/testing/PlantedLinks.h"
#include "novelk/model/calc/ResultOwnership.h"
#include "novelk/model/files/SavedResults.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using SavedResultsTest = common::testing::OwnFolderTest;

TEST_F(SavedResultsTest, EachResultFileKeptReplacesALinkAtItsName)
{
    novelk::ModelStore model;
    novelk::RunState run;
    const std::string results = (fs::current_path() / "results").string();
    run.workFolder = common::RunFolder::Named(results);
    const std::string print = novelk::CalculatedModelFingerprint(model);
    // A solution as the reading takes it for the empty model: its counts
    // and no node; the others whole for it, and so going along with it: the
    // heat flows of its no radiating face, and view factors of one face that
    // sees nothing (written before the record came).
    const auto contents = [&print](const std::string& extension) {
        if (extension == ".vwf")
            return std::string("nzon=1\r\nzone=1 1\r\nnfac=1\r\nface=1 5 1 1 1\r\nbox =0 1 0 1 0 1\r\n");
        const std::string record = "M novelk " + extension.substr(1) + " " + print + "\r\n";
        return record + (extension == ".sol" ? "D 0 0 0\r\nR 0 0 0 0 0\r\n" : "");
    };
    for (const char* extension : {".sol", ".flx", ".vwf"})
        common::testing::WriteBytes(results + "/tmp" + extension, contents(extension));
    const auto keep = [&](const std::string& companion) {
        const std::string data = fs::path(companion).replace_extension(".nvk").string();
        return novelk::KeepResultFiles(model, run, "", data) &&
               common::testing::ReadBytes(companion) == contents(fs::path(companion).extension().string());
    };
    common::testing::ExpectWritersReplaceLinks({
        {"the solution", "model.sol", keep},
        {"the heat flows", "model.flx", keep},
        {"the view factors", "model.vwf", keep},
    });
}

} // namespace
