// The view factors shown and kept as the model's are those a calculation of
// the model as it stands takes: the summary of the text output, the
// "_VFC.txt" report and the ".vwf" that Save keeps beside the data file take
// the model's own file (or an earlier build's, which does not say what it
// was computed for) and never another model's file in the same folder, one
// of the other layout, or the model's own from before an edit of its cavity.
#include "ReportFixture.h"
#include "common/core/ReportSink.h"
#include "common/kernels/ViewFactorFile.h"
#include "common/testing/ViewFactorFiles.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/files/SavedResults.h"

#include <filesystem>

namespace novelk::test {
namespace {

namespace fs = std::filesystem;

class OwnViewFactorsTest : public ReportTest {
  protected:
    // A closed cavity (BC_FREE colour 13) 1 m x 1 m x `height` m in the
    // middle of a block of material (colour 2) held at 20 °C: the faces of
    // the cavity are all of colour 2, 2 + 4 * height m² in all.
    void Cavity(float height)
    {
        ResetModel(model, parameters);
        model.dataFilePath = "model.nvk";
        model.calc.cycles = 1;
        SetGrid({1, 1, 1}, {1, 1, 1}, {1, height, 1});
        Material(2, 1.0f);
        model.colours[2].epsilon = 0.9f;
        SetColour(13, BC_FREE);
        AddBlock(2, 0, 3, 0, 3, 0, 3);
        AddBlock(13, 1, 2, 1, 2, 1, 2);
        AddMaterialBc(MATERIAL_TEMP, 2, 20);
    }
    // The view-factor file a run writes for the cavity.
    std::string FileOf(float height)
    {
        Cavity(height);
        fs::remove("tmp.vwf");
        EXPECT_EQ(ViewFactors(), "");
        return ReadBytes("tmp.vwf");
    }
    // The summary's sender area of the cavity's colour and the report, with
    // the file written as tmp.vwf.
    double SenderArea()
    {
        kernels::ViewFactorSummaryTable table;
        ReadViewFactorSummary(model, run, table);
        return model.colours[2].senderArea;
    }
    std::string Report()
    {
        fs::remove("model_VFC.txt");
        ReportContext r = Context();
        WriteViewFactorReport(r);
        return fs::exists("model_VFC.txt") ? ReadBytes("model_VFC.txt") : std::string();
    }
    std::string NoViewFactors() const
    {
        return FileBytes({"NOVELK - View Factors", "", "There are no view factors of this model."});
    }
};

TEST_F(OwnViewFactorsTest, OnlyTheFileACalculationTakesIsListedReportedAndKept)
{
    const std::string other = FileOf(2.0f);
    const std::string own = FileOf(1.0f);
    // The model calculated, so that its solution in the working folder is
    // its own and Save keeps what goes with it.
    calcHost.answers = {MessageAnswer::Yes, MessageAnswer::No};
    ASSERT_EQ(RunCalcSystem(model, run, history, calcHost), CalcResult::Done);
    ASSERT_EQ(ReadBytes("tmp.vwf"), own);
    const std::vector<common::testing::OtherViewFactorFile> layouts =
        common::testing::OtherViewFactorFiles("tmp.vwf", {false});
    ASSERT_FALSE(layouts.empty());
    struct Case {
        const char* what;
        std::string file;
        bool models;
    } cases[] = {
        {"its own", own, true},
        {"an earlier build's, without a record", own.substr(own.find('\n') + 1), true},
        {"another model's, its cavity 2 m high", other, false},
        {"its own in the other layout", layouts[0].text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("tmp.vwf", c.file);
        // The cavity's six faces: 2 + 4 m² (the other model's: 10 m²).
        EXPECT_NEAR(SenderArea(), c.models ? 6.0 : 0.0, 1e-9);
        const std::string report = Report();
        if (c.models)
            EXPECT_NE(report.find("   2      2           6     1.0000\r\n"), std::string::npos) << report;
        else
            EXPECT_EQ(report, NoViewFactors());
        fs::remove("model.vwf");
        ASSERT_TRUE(KeepResultFiles(model, run, "", "model.nvk"));
        EXPECT_EQ(fs::exists("model.vwf") ? ReadBytes("model.vwf") : "none", c.models ? c.file : "none");
    }

    // An edit of the cavity: the factors computed before it are no longer
    // the model's.
    WriteBytes("tmp.vwf", own);
    ASSERT_GT(SenderArea(), 0);
    model.axes[2].widths[1] = 1.5f;
    ComputeGridCoordinates(model);
    EXPECT_EQ(SenderArea(), 0.0);
    EXPECT_EQ(Report(), NoViewFactors());
    // Without any file there is no report.
    fs::remove("tmp.vwf");
    fs::remove("model.vwf");
    EXPECT_EQ(Report(), "");
}

} // namespace
} // namespace novelk::test
