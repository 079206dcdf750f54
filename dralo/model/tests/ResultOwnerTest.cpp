// Whose results the result files hold. Two models in one folder: after the
// second is calculated there the first has no results, never the second's
// (its plane wall's flow checked against 1/(Rsi + d/λ + Rse)); result files
// without the model's owner record, or with a mesh that is not the one the
// solution names, are none; a kept mesh that another run has replaced is
// made anew; a start from another model's solution takes no input value of
// the model.
#include "dralo/model/calc/Solver.h"
#include "dralo/model/mesh/MeshFile.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/results/LineValues.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/tests/CalcFixture.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

// The tests' plane wall (200 x 20 pixels of 1 mm, 0.2 m thick, 20 °C with
// h 7.7 inside, 0 °C with h 25 outside) with the conductivity λ.
double WallU(double lambda)
{
    return 1.0 / (1 / 7.7 + 0.2 / lambda + 1 / 25.0);
}

// The error code that reading the model's results ends with (None: read).
ErrorCode ReadCode(BitmapModel& m, const std::string& folder, MeshResults& r)
{
    try {
        ReadResults(m, common::RunFolder::Named(folder), r);
    } catch (const EngineError& e) {
        return e.Code();
    }
    return ErrorCode::None;
}

std::string FirstLine(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\n') + 1);
}

class ResultOwnerTest : public CalcTest {
  protected:
    // The wall's U from the results read back (its flow through the
    // interior over 20 K and its 20 mm height); NaN when the model has none.
    double ResultU(BitmapModel& m, const std::string& folder = ".")
    {
        MeshResults r;
        if (ReadCode(m, folder, r) != ErrorCode::None)
            return std::numeric_limits<double>::quiet_NaN();
        return FindEnvironments(m).q / (20 * 20 * 0.001);
    }
    WorkOutcome CalculateIn(BitmapModel& m, const std::string& folder)
    {
        RunState r;
        r.workFolder = common::RunFolder::Named(folder);
        return RunCalculation(m, r, host, true);
    }
};

// The path on the engine: a.drl calculated, b.drl (another λ)
// calculated in the same folder; a's results, its text reports and the
// flows its colours hold stay a's or are none, never b's.
TEST_F(ResultOwnerTest, AnotherModelsRunInTheFolderLeavesTheModelWithoutResults)
{
    SetUpPlaneWall();
    BitmapModel a = model;
    a.dataFilePath = "a.drl";
    BitmapModel b = a;
    b.dataFilePath = "b.drl";
    b.colours[1].lamb = 1.0f;

    ASSERT_TRUE(CalculateIn(a, ".").Normal());
    EXPECT_NEAR(ResultU(a), WallU(0.5), 1e-5);
    const float aFlow = a.colours[2].heatFlowIn;
    ASSERT_TRUE(CalculateIn(b, ".").Normal());
    EXPECT_NEAR(ResultU(b), WallU(1.0), 1e-5);

    EXPECT_FALSE(SolutionFileExists(a, common::RunFolder::Current()));
    EXPECT_FALSE(FinishedResultsExist(a, common::RunFolder::Current()));
    MeshResults r;
    EXPECT_EQ(ReadCode(a, ".", r), ErrorCode::ResultFile);
    EXPECT_EQ(a.colours[2].heatFlowIn, aFlow) << "the colours keep a's own flows";
    platform::StringTable strings;
    ASSERT_TRUE(LoadDraloStrings(strings, SUITE_SOURCE_DIR "/resources/dralo"));
    common::ReportFiles files(a.dataFilePath, kReportProgram, host);
    EXPECT_THROW(WriteReportFiles(a, common::RunFolder::Current(), strings, 2, 2, {}, files), EngineError);
    EXPECT_FALSE(fs::exists("a_RES.txt"));

    // Calculated again, a has its own results, and b none.
    ASSERT_TRUE(CalculateIn(a, ".").Normal());
    EXPECT_NEAR(ResultU(a), WallU(0.5), 1e-5);
    EXPECT_TRUE(std::isnan(ResultU(b)));
    EXPECT_TRUE(WriteReportFiles(a, common::RunFolder::Current(), strings, 2, 2, {}, files).empty());
    EXPECT_NE(ReadBytes("a_RES.txt").find("a.drl"), std::string::npos);
}

// Each result file starts with its owner record; a file without the
// model's record is none of its results, and so is a solution beside a mesh
// other than the one it was computed on.
TEST_F(ResultOwnerTest, ResultFilesWithoutTheModelsRecordAreNone)
{
    SetUpPlaneWall();
    ASSERT_TRUE(Calculate().Normal());
    std::map<std::string, std::string> kept;
    for (const char* file : kResultFiles)
        kept[file] = ReadBytes(file);
    const std::string fingerprint =
        ResultsFingerprint(CalculationFingerprint(model), MeshSourceFingerprint(model));
    for (const char* format : {"sol", "flw", "flx"})
        EXPECT_EQ(FirstLine(kept[std::string("tmp.") + format]),
                  "M dralo " + std::string(format) + " " + fingerprint + " model.drl\r\n");

    auto replaced = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string bytes = kept[file];
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    const std::string otherFingerprint(16, '0');
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        bool solution, flows; // what is left of the model's results
        bool fluxes;
    } cases[] = {
        {"the files as the run wrote them", "tmp.sol", kept["tmp.sol"], true, true, true},
        {"a solution without its record", "tmp.sol", AfterFirstLine(kept["tmp.sol"]), false, false, false},
        {"a solution that another program wrote", "tmp.sol", replaced("tmp.sol", "M dralo", "M novelk"), false, false,
         false},
        {"a solution recorded as a flow file", "tmp.sol", replaced("tmp.sol", "M dralo sol", "M dralo flw"), false,
         false, false},
        {"a solution of another model", "tmp.sol", replaced("tmp.sol", fingerprint, otherFingerprint), false, false,
         false},
        {"a mesh made from another model", "tmp.tri", replaced("tmp.tri", "\nF " + MeshSourceFingerprint(model),
                                                               "\nF " + otherFingerprint),
         false, false, false},
        {"a mesh without its record", "tmp.tri", replaced("tmp.tri", "\nF " + MeshSourceFingerprint(model), ""),
         false, false, false},
        {"the flows of another run", "tmp.flw", replaced("tmp.flw", fingerprint, otherFingerprint), true, false, true},
        {"heat-flux densities without their record", "tmp.flx", AfterFirstLine(kept["tmp.flx"]), true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : kResultFiles)
            WriteBytes(file, kept[file]);
        WriteBytes(c.file, c.bytes);
        EXPECT_EQ(SolutionFileExists(model, common::RunFolder::Current()), c.solution);
        EXPECT_EQ(FinishedResultsExist(model, common::RunFolder::Current()), c.flows);
        model.colours[2].heatFlowIn = -1;
        MeshResults r;
        ASSERT_EQ(ReadCode(model, ".", r), c.solution ? ErrorCode::None : ErrorCode::ResultFile);
        if (!c.solution)
            continue;
        EXPECT_EQ(model.colours[2].heatFlowIn != -1, c.flows) << "the flows are read with the flow file";
        double flux = 0;
        for (const ResultPoint& p : r.points)
            flux = std::max(flux, double(p.flux));
        EXPECT_EQ(flux > 0, c.fluxes);
    }
}

// A mesh kept at Calc System ("Recalculate triangulation ?" No) that
// another run has replaced since by one of another model is made anew, so
// that the run and its results are the model's; a kept mesh that does not
// say what it was made from is the user's choice and is calculated on.
TEST_F(ResultOwnerTest, AKeptMeshThatAnotherRunReplacedIsMadeAnew)
{
    SetUpPlaneWall();
    ASSERT_TRUE(Calculate().Normal());
    const std::string own = ReadBytes("tmp.tri");
    BitmapModel other = model;
    other.dataFilePath = "other.drl";
    for (ColourRecord& c : other.colours)
        c.tric = 3;
    ASSERT_TRUE(CalculateIn(other, ".").Normal());
    ASSERT_NE(ReadBytes("tmp.tri"), own);

    ASSERT_TRUE(Calculate(false).Normal());
    EXPECT_EQ(ReadBytes("tmp.tri"), own);
    EXPECT_NEAR(ResultU(model), WallU(0.5), 1e-5);

    std::string unrecorded = own;
    const std::string record = "F " + MeshSourceFingerprint(model) + "\r\n";
    unrecorded.erase(unrecorded.find(record), record.size());
    WriteBytes("tmp.tri", unrecorded);
    ASSERT_TRUE(Calculate(false).Normal());
    EXPECT_EQ(ReadBytes("tmp.tri"), unrecorded);
    EXPECT_NEAR(ResultU(model), WallU(0.5), 1e-5);
}

// The start values may come from another model's solution of a mesh with the
// same counts; its air temperatures are taken only for the free cavities of
// this model, never into a value the user gave (a BC_SKY colour's tair).
TEST_F(ResultOwnerTest, AStartFromAnotherModelsSolutionTakesNoInputValue)
{
    SetUpPlaneWall();
    ASSERT_TRUE(Calculate().Normal());
    model.colours[3].type = BC_SKY;
    model.colours[3].tair = 5;
    WriteBytes("tmp.sol", ReadBytes("tmp.sol") + "C 3 99.5\r\n");
    RunState start;
    start.workFolder = common::RunFolder::Current();
    ReadMeshFile(model, common::RunFolder::Current(), start.mesh);
    start.equations = static_cast<kernels::Index>(start.mesh.points.size());
    ASSERT_TRUE(ReadSolutionFile(model, start));
    EXPECT_EQ(model.colours[3].tair, 5.0f);
    model.colours[3].type = BC_FREE;
    ASSERT_TRUE(ReadSolutionFile(model, start));
    EXPECT_EQ(model.colours[3].tair, 99.5f);
}

} // namespace
} // namespace dralo::test
