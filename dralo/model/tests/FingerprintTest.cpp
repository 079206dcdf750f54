// The fingerprint of what a calculation reads: every value a run reads
// changes it, and each value it leaves out is shown by two models that
// differ only there and give the same result files.
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/results/MeshResults.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/tests/CalcFixture.h"

#include <filesystem>
#include <functional>
#include <map>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

// A section with what the fingerprint must tell apart: a material, an
// EQUIMAT cavity and a BC_FREE cavity whose rules set their λ and h, an
// inside surface whose rule sets its h, a borderline BC; radiation between
// the free cavity's faces and the rules recalculated between cycles.
class FingerprintTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        AllocatePixels(model, 40, 16, 1);
        Fill(0, 0, 2, 16, 2);
        Fill(38, 0, 40, 16, 3);
        Fill(10, 4, 18, 12, 4);
        Fill(22, 4, 30, 12, 5);
        Fill(32, 6, 34, 10, 6);
        Finish();
        model.pixs = 0.005f;
        Material(1, 0.8f);
        Boundary(2, 20, 7.7f);
        model.colours[2].rule = HI_NORML;
        model.colours[2].hglo = 3.0f;
        Boundary(3, 0, 25);
        SetColour(4, EQUIMAT, 1.0f);
        model.colours[4].rule = CEN_Xy_I;
        model.colours[4].name = "e1=0.9 e2=0.2";
        SetColour(5, BC_FREE);
        model.colours[5].rule = CEN_Xy_I;
        Material(6, 40.0f);
        BorderlineTemp(6, 1, 12);
        MeshSize(2);
    }
    // The run in a folder of its own, from no earlier solution.
    WorkOutcome CalculateIn(BitmapModel& m, const std::string& folder)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        RunState r;
        r.workFolder = common::RunFolder::Named(folder);
        return RunCalculation(m, r, host, true);
    }
};

TEST_F(FingerprintTest, EveryValueARunReadsChangesIt)
{
    using Edit = std::function<void(BitmapModel&)>;
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"a pixel", [](BitmapModel& m) { m.pixels[5] = 3; }},
        {"the size with the same pixel count",
         [](BitmapModel& m) {
             m.width = 16;
             m.height = 40;
         }},
        {"pixs", [](BitmapModel& m) { m.pixs = 0.004f; }},
        {"tris", [](BitmapModel& m) { m.tris = 5; }},
        {"rays", [](BitmapModel& m) { m.calc.rays = 50; }},
        {"cycl", [](BitmapModel& m) { m.calc.cycl = 3; }},
        {"iter", [](BitmapModel& m) { m.calc.iter = 500; }},
        {"linr", [](BitmapModel& m) { m.calc.linr = 0; }},
        {"ccen", [](BitmapModel& m) { m.calc.ccen = 0; }},
        {"usol", [](BitmapModel& m) { m.calc.usol = 0; }},
        {"bsym", [](BitmapModel& m) { m.calc.bsym = 1; }},
        {"strm", [](BitmapModel& m) { m.calc.strm = 0.5f; }},
        {"hrbl", [](BitmapModel& m) { m.calc.hrbl = 4; }},
        {"vwfc", [](BitmapModel& m) { m.calc.vwfc = 0.01f; }},
        {"mxdt", [](BitmapModel& m) { m.calc.mxdt = 0.01f; }},
        {"mxod", [](BitmapModel& m) { m.calc.mxod = 0.01f; }},
        {"mxnd", [](BitmapModel& m) { m.calc.mxnd = 0.5f; }},
        {"dtas", [](BitmapModel& m) { m.calc.dtas = 5; }},
        {"a colour's type", [](BitmapModel& m) { m.colours[3].type = BC_NOSKY; }},
        {"a colour's rule", [](BitmapModel& m) { m.colours[4].rule = CEN_Xy_E; }},
        {"the X or Y variant of a rule", [](BitmapModel& m) { m.colours[4].rule = CEN_Yx_I; }},
        {"lamb of a material", [](BitmapModel& m) { m.colours[1].lamb = 0.5f; }},
        {"epsi", [](BitmapModel& m) { m.colours[1].epsi = 0.5f; }},
        {"temp", [](BitmapModel& m) { m.colours[2].temp = 21; }},
        {"hglo without a rule", [](BitmapModel& m) { m.colours[3].hglo = 20; }},
        {"hglo 0 making a boundary adiabatic",
         [](BitmapModel& m) {
             m.colours[2].rule = NIHIL;
             m.colours[2].hglo = 0;
             m.colours[2].flux = 0;
         }},
        {"flux", [](BitmapModel& m) { m.colours[3].flux = 1; }},
        {"tair of a boundary other than a free cavity", [](BitmapModel& m) { m.colours[3].tair = 4; }},
        {"hcon without a rule", [](BitmapModel& m) { m.colours[3].hcon = 4; }},
        {"qcon", [](BitmapModel& m) { m.colours[5].qcon = 2; }},
        {"trad", [](BitmapModel& m) { m.colours[3].trad = 3; }},
        {"con1", [](BitmapModel& m) { m.colours[4].con1 = 0.03f; }},
        {"con2", [](BitmapModel& m) { m.colours[5].con2 = 0.8f; }},
        {"con3", [](BitmapModel& m) { m.colours[4].con3 = 0.25f; }},
        {"tric", [](BitmapModel& m) { m.colours[1].tric = 3; }},
        {"the emissivities in an EQUIMAT name", [](BitmapModel& m) { m.colours[4].name = "e1=0.9 e2=0.9"; }},
        {"a colour flagged present without pixels", [](BitmapModel& m) { m.colours[9].present = 1; }},
        {"nbor", [](BitmapModel& m) { m.nbor = 0; }},
        {"bor1", [](BitmapModel& m) { m.borderlineBcs[0].bor1 = 4; }},
        {"bor2", [](BitmapModel& m) { m.borderlineBcs[0].bor2 = 4; }},
        {"bory", [](BitmapModel& m) { m.borderlineBcs[0].bory = kBorderlineFlux; }},
        {"bort", [](BitmapModel& m) { m.borderlineBcs[0].bort = 13; }},
        {"borq", [](BitmapModel& m) { m.borderlineBcs[0].borq = 13; }},
    };
    const std::string base = CalculationFingerprint(model);
    EXPECT_EQ(base.size(), 16u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapModel changed = model;
        c.edit(changed);
        EXPECT_NE(CalculationFingerprint(changed), base);
    }
}

// Each value the fingerprint leaves out, changed alone: the fingerprint
// stays, and a run from a clean folder writes the same result files (but
// for the name in their records). The values a run writes back would be
// overwritten before they are read; the two a later run reads as the last
// run left them (a large cavity's air temperature, a direction rule's flow
// direction) have a test of their own, since this section has neither.
TEST_F(FingerprintTest, EveryValueItLeavesOutLeavesTheResultsAsTheyAre)
{
    using Edit = std::function<void(BitmapModel&)>;
    auto colour = [](int n, std::function<void(ColourRecord&)> edit) {
        return [n, edit](BitmapModel& m) { edit(m.colours[static_cast<std::size_t>(n)]); };
    };
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"title", [](BitmapModel& m) { m.title = "another title"; }},
        {"data file", [](BitmapModel& m) { m.dataFilePath = "elsewhere.drl"; }},
        {"bitmap file", [](BitmapModel& m) { m.bitmapPath = "elsewhere.bmp"; }},
        {"from a drawing", [](BitmapModel& m) { m.fromDxf = true; }},
        {"tmin", [](BitmapModel& m) { m.display.tmin = -5; }},
        {"tmax", [](BitmapModel& m) { m.display.tmax = 30; }},
        {"tin1", [](BitmapModel& m) { m.display.tin1 = 2; }},
        {"tin2", [](BitmapModel& m) { m.display.tin2 = 10; }},
        {"tsin", [](BitmapModel& m) { m.display.tsin = 3; }},
        {"qmin", [](BitmapModel& m) { m.display.qmin = 1; }},
        {"qmax", [](BitmapModel& m) { m.display.qmax = 50; }},
        {"qic1", [](BitmapModel& m) { m.display.qic1 = 2; }},
        {"qin1", [](BitmapModel& m) { m.display.qin1 = 0.2f; }},
        {"qin2", [](BitmapModel& m) { m.display.qin2 = 2; }},
        {"line colours",
         [](BitmapModel& m) {
             DisplaySettings& d = m.display;
             d.crob = d.crgr = d.crt1 = d.crt2 = d.crq1 = d.crq2 = d.lcts = 0x123456;
         }},
        {"line widths",
         [](BitmapModel& m) {
             DisplaySettings& d = m.display;
             d.wiob = d.wigr = d.wit1 = d.wit2 = d.wiq1 = d.wiq2 = d.lwts = 3;
         }},
        {"rptf rpsi rufr",
         [](BitmapModel& m) {
             m.report.rptf = 1;
             m.report.rpsi = 1;
             m.report.rufr = 1;
         }},
        {"flanking sides and panels",
         [](BitmapModel& m) {
             ReportSettings& r = m.report;
             r.flk1 = 0, r.flk2 = 1, r.sid1 = 3, r.dis1 = 2, r.sid2 = 2, r.dis2 = 3;
             r.pan1 = 0, r.pan2 = 1, r.sidp = 3, r.dipa = 1, r.sip2 = 2, r.dip2 = 2, r.difr = 3;
         }},
        {"enforced border U values",
         [](BitmapModel& m) {
             m.report.ulfc = 1, m.report.urfc = 2, m.report.utfc = 3, m.report.ubfc = 4;
         }},
        {"graphic report entries", [](BitmapModel& m) { m.graphicReport[2] = {0x7f, kFillFlux}; }},
        {"a distance",
         [](BitmapModel& m) {
             DistanceRecord& d = m.distances[0];
             d.dism = kDistanceLocked;
             d.x1 = d.x2 = 20, d.y1 = 0, d.y2 = 15, d.diuc = 1.5f;
             m.ndis = 1;
         }},
        {"the bitmap view", [](BitmapModel& m) { m.view = {3, 4, 2.5, 1}; }},
        {"the changed pixels of an edit", [](BitmapModel& m) { m.changed.entries.push_back({3, 1, 2}); }},
        {"the last run's convergence", [](BitmapModel& m) { m.lastCalc.calculated = true, m.lastCalc.cycles = 4; }},
        {"the radiation zone count", [](BitmapModel& m) { m.radiationZoneCount = 7; }},
        {"a name", colour(1, [](ColourRecord& c) { c.name = "Brick"; })},
        {"an EQUIMAT name with the same emissivities", colour(4, [](ColourRecord& c) { c.name = "e1=0.90  e2=0.20"; })},
        {"the pattern", colour(1, [](ColourRecord& c) { c.patt = 3; })},
        {"the display colour",
         colour(1,
                [](ColourRecord& c) {
                    c.red = 10, c.green = 20, c.blue = 30;
                    c.displayColour = 10 + 256 * 20 + 65536 * 30;
                })},
        {"described", colour(1, [](ColourRecord& c) { c.described = 1 - c.described; })},
        {"the zone count and label", colour(1, [](ColourRecord& c) { c.zoneCount = 0, c.labelX = 3, c.labelSize = 9; })},
        {"lamb that the EQUIMAT rule sets", colour(4, [](ColourRecord& c) { c.lamb = 3.0f; })},
        {"hglo that the surface rule sets", colour(2, [](ColourRecord& c) { c.hglo = 5.5f; })},
        {"hcon that the cavity rule sets", colour(5, [](ColourRecord& c) { c.hcon = 9.0f; })},
        {"tair of a free cavity", colour(5, [](ColourRecord& c) { c.tair = 40; })},
        {"temperature ranges",
         colour(1, [](ColourRecord& c) { c.lowestTemperature = -3, c.highestTemperature = 33; })},
        {"heat flows", colour(2, [](ColourRecord& c) { c.heatFlowIn = 5, c.heatFlowOut = 6; })},
        {"the flow axis of an X rule", colour(4, [](ColourRecord& c) { c.flowAxis = 1, c.flowX = 0.5f, c.flowY = 0.2f; })},
        {"radiation zone and triangles",
         colour(5, [](ColourRecord& c) { c.radiationZone = 3, c.triangleCount = 9, c.firstTriangle = 4; })},
        {"the model check's adiabatic mark", colour(3, [](ColourRecord& c) { c.adiabatic = 1; })},
        {"cavity dimensions", colour(4, [](ColourRecord& c) { c.cavityB = 1, c.cavityD = 2, c.cavityDeltaT = 3; })},
        {"editing marks",
         colour(1, [](ColourRecord& c) { c.newMark = 1, c.holdBack = 1, c.inProcess = 1, c.lineMark = 1; })},
        {"a colour not present",
         colour(9,
                [](ColourRecord& c) {
                    c.type = BC_SIMPL, c.lamb = 7, c.temp = 50, c.hglo = 1, c.tric = 1;
                })},
        {"a borderline BC's validity", [](BitmapModel& m) { m.borderlineBcs[0].valid = 1 - m.borderlineBcs[0].valid; }},
        {"borderline BCs beyond nbor",
         [](BitmapModel& m) {
             m.borderlineBcs[1] = {1, 2, 1, kBorderlineTemp, 50, 0};
         }},
    };

    const BitmapModel before = model;
    ASSERT_TRUE(CalculateIn(model, "base").Normal());
    EXPECT_EQ(CalculationFingerprint(model), CalculationFingerprint(before)) << "a run keeps the fingerprint";
    MeshResults own;
    EXPECT_NO_THROW(ReadResults(model, common::RunFolder::Named("base"), own)) << "the model's own results";
    std::map<std::string, std::string> expected;
    for (const char* file : kResultFiles)
        expected[file] = AfterFirstLine(ReadBytes(std::string("base/") + file));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapModel changed = before;
        c.edit(changed);
        EXPECT_EQ(CalculationFingerprint(changed), CalculationFingerprint(before));
        ASSERT_TRUE(CalculateIn(changed, "row").Normal());
        for (const char* file : kResultFiles)
            EXPECT_EQ(AfterFirstLine(ReadBytes(std::string("row/") + file)), expected[file]) << file;
    }
}

// The free cavity made a large one (CEN_CON), whose ΔT takes the air
// temperature the last run left in it when the rules are recalculated from
// the solution, and the EQUIMAT cavity made flat with a direction rule,
// whose width and thickness follow the flow direction the last run left in
// it when the rules are computed once without a solution. Where a run reads
// one of them, two models that differ only there calculate differently and
// have fingerprints of their own; where it does not, they share the
// fingerprint and give the same result files.
TEST_F(FingerprintTest, ValuesALaterRunReadsAsTheLastLeftThemCountWhereTheyAreRead)
{
    Fill(10, 4, 18, 12, 1);
    Fill(10, 7, 18, 9, 4);
    Finish();
    model.colours[4].rule = CEN_DIR_I;
    model.colours[5].rule = CEN_CON_FREE;
    using Edit = std::function<void(BitmapModel&)>;
    const Edit air = [](BitmapModel& m) { m.colours[5].tair = 60; };
    const Edit along = [](BitmapModel& m) { m.colours[4].flowX = 1, m.colours[4].flowY = 0; };
    const Edit across = [](BitmapModel& m) { m.colours[4].flowX = 0, m.colours[4].flowY = 1; };
    const struct {
        const char* what;
        Edit setting, first, second;
        bool read;
    } cases[] = {
        {"the air temperature, rules recalculated", [](BitmapModel&) {}, [](BitmapModel&) {}, air, true},
        {"the air temperature, without the solution's temperatures",
         [](BitmapModel& m) { m.calc.usol = 0; }, [](BitmapModel&) {}, air, false},
        {"the air temperature, rules computed once", [](BitmapModel& m) { m.calc.ccen = 0; },
         [](BitmapModel&) {}, air, false},
        {"the flow direction, rules computed once", [](BitmapModel& m) { m.calc.ccen = 0; }, along, across,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapModel first = model;
        c.setting(first);
        BitmapModel second = first;
        c.first(first);
        c.second(second);
        if (c.read)
            EXPECT_NE(CalculationFingerprint(first), CalculationFingerprint(second));
        else
            EXPECT_EQ(CalculationFingerprint(first), CalculationFingerprint(second));
        ASSERT_TRUE(CalculateIn(first, "first").Normal());
        ASSERT_TRUE(CalculateIn(second, "second").Normal());
        const std::string a = AfterFirstLine(ReadBytes("first/tmp.sol"));
        const std::string b = AfterFirstLine(ReadBytes("second/tmp.sol"));
        if (c.read)
            EXPECT_NE(a, b) << "the value changes the results";
        else
            EXPECT_EQ(a, b);
    }
}

// A run that moves the air temperature a later run reads leaves the model
// modified, and the model saved then opens with the fingerprint its results
// record: they are its own.
TEST_F(FingerprintTest, AModelSavedAfterItsRunOpensWithItsResults)
{
    model.colours[5].rule = CEN_CON_FREE;
    model.colours[5].tair = 60;
    model.dataFilePath = "held.drl";
    ASSERT_TRUE(CalculateIn(model, "run").Normal());
    EXPECT_NE(model.colours[5].tair, 60.0f);
    EXPECT_TRUE(host.modified);
    const std::string recorded = CalculationFingerprint(model);
    MeshResults own;
    ASSERT_NO_THROW(ReadResults(model, common::RunFolder::Named("run"), own));
    ASSERT_TRUE(SaveModelFiles(engine.edits, engine.startup.colours));
    DxfImportState dxf{"."};
    ASSERT_TRUE(
        OpenModelFile(engine.edits, engine.startup, "held.drl", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(CalculationFingerprint(model), recorded);
    EXPECT_NO_THROW(ReadResults(model, common::RunFolder::Named("run"), own));
}

} // namespace
} // namespace dralo::test
