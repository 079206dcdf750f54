// The sunlit-node file and the flux files: written and read back, fluxes
// found by their line whatever order the records are in, tolerant flux
// reading and the checks of the sunlit-node reader; a file of another model
// or without the model's record read as none.
#include "gelmar/model/solar/SolarFiles.h"

#include "SolarFixture.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/solar/SolarFlux.h"

#include <filesystem>
#include <map>
#include <tuple>

namespace gelmar::test {
namespace {

class SolarFilesTest : public SolarTest {
  protected:
    void SetUp() override
    {
        SolarTest::SetUp();
        // Two materials on a slab under the solar sky, so the records carry
        // two colours.
        SetGrid({1, 2, 1}, {1, 1}, {1, 1});
        Colour(1, MATERIAL);
        Colour(4, MATERIAL);
        Colour(2, BC_SKY, true);
        Block(1, 0, 3, 0, 2, 0, 1);
        Block(4, 1, 3, 0, 2, 0, 1);
        Block(2, 0, 3, 0, 2, 1, 2);
        Rasterise();
        // The files written are this model's.
        BindStepFilesToModel(engine.model, engine.run);
        PrepareSolarSurfaces(engine.model, engine.run, Host(), true);
        engine.model.saveResults = 1;
        engine.model.saveFrequency = 2;
        engine.model.timeStep = 600;
    }
    using Key = std::tuple<int, int, int>; // node, orientation, file line
    std::map<Key, float> Fluxes() const
    {
        std::map<Key, float> out;
        for (const SunlitNodeRecord& r : engine.run.solar.records)
            out[{r.node, r.orientation, r.fileLine}] = r.flux;
        return out;
    }
    void SetFluxes(float base)
    {
        for (SunlitNodeRecord& r : engine.run.solar.records)
            r.flux = base + static_cast<float>(r.fileLine) * 0.5f;
    }
    // The owner record of a file of that kind, with its line end.
    std::string Record(const char* kind) const { return StepFileRecordLine(engine.model, engine.run, kind) + "\r\n"; }
};

TEST_F(SolarFilesTest, NamesFollowTheSavedSteps)
{
    EXPECT_EQ(SolarFileName(engine.model, 0, ".sfd"), "tmp0000.sfd");
    EXPECT_EQ(SolarFileName(engine.model, 6000, ".sfx"), "tmp0005.sfx");
    EXPECT_TRUE(IsSaveStep(engine.model, 1200));
    EXPECT_FALSE(IsSaveStep(engine.model, 600));
    EXPECT_FALSE(IsSaveStep(engine.model, -1200));
    engine.model.saveResults = 0;
    EXPECT_FALSE(IsSaveStep(engine.model, 1200));
}

TEST_F(SolarFilesTest, SunlitNodesWrittenAndReadBack)
{
    ASSERT_TRUE(std::filesystem::exists("tmp0000.sfd"));
    const std::vector<SunlitNodeRecord> written = engine.run.solar.records;
    const std::string bytes = ReadBytes("tmp0000.sfd");
    EXPECT_EQ(bytes.rfind(Record("sfd") + "D " + std::to_string(written.size()) + "\r\nN ", 0), 0u);
    ASSERT_TRUE(ReadSunlitNodesFile(engine.model, engine.run, Host()));
    ASSERT_EQ(engine.run.solar.records.size(), written.size());
    for (std::size_t n = 0; n < written.size(); ++n) {
        EXPECT_EQ(engine.run.solar.records[n].node, written[n].node);
        EXPECT_EQ(engine.run.solar.records[n].orientation, written[n].orientation);
        EXPECT_EQ(engine.run.solar.records[n].colour, written[n].colour);
        EXPECT_EQ(engine.run.solar.records[n].area, written[n].area);
        EXPECT_EQ(engine.run.solar.records[n].fileLine, static_cast<int>(n));
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SolarFilesTest, EachReadGivesEveryRecordTheFluxOfItsOwnLine)
{
    SetFluxes(100);
    const auto first = Fluxes();
    WriteSolarFluxFile(engine.model, engine.run, 1200);
    SetFluxes(300);
    const auto second = Fluxes();
    WriteSolarFluxFile(engine.model, engine.run, 2400);
    engine.run.solar.records.clear(); // as the output windows start: from the files
    ReadSolarFluxFile(engine.model, engine.run, Host(), 1200);
    EXPECT_EQ(Fluxes(), first);
    ReadSolarFluxFile(engine.model, engine.run, Host(),
                      2400); // the records are now in node/orientation/colour order
    EXPECT_EQ(Fluxes(), second);
    ReadSolarFluxFile(engine.model, engine.run, Host(), 1200);
    EXPECT_EQ(Fluxes(), first);
    for (std::size_t n = 1; n < engine.run.solar.records.size(); ++n) {
        const SunlitNodeRecord &a = engine.run.solar.records[n - 1], &b = engine.run.solar.records[n];
        EXPECT_LE(std::tuple(a.node, a.orientation, a.colour), std::tuple(b.node, b.orientation, b.colour));
    }
    // GetSurfaceFlux: the area-weighted mean of one node, orientation and colour.
    const SunlitNodeRecord& r = engine.run.solar.records.front();
    double weighted = 0, area = 0;
    for (const SunlitNodeRecord& s : engine.run.solar.records) {
        if (s.node == r.node && s.orientation == r.orientation && s.colour == r.colour)
            weighted += s.flux * s.area, area += s.area;
    }
    int p[3] = {0, 0, 0};
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2; ++k)
                if (Node(i, j, k) == r.node)
                    p[0] = i, p[1] = j, p[2] = k;
    EXPECT_FLOAT_EQ(GetSurfaceFlux(engine.run.solar, p[0], p[1], p[2], r.orientation, r.colour), weighted / area);
    EXPECT_EQ(GetSurfaceFlux(engine.run.solar, p[0], p[1], p[2], r.orientation, 200), 0.0f);
}

TEST_F(SolarFilesTest, MissingShortAndLongFluxFilesAreTolerated)
{
    ReadSolarFluxFile(engine.model, engine.run, Host(), 9 * 1200); // no file: zeros
    for (const SunlitNodeRecord& r : engine.run.solar.records)
        EXPECT_EQ(r.flux, 0.0f);
    const std::size_t n = engine.run.solar.records.size();
    ASSERT_GE(n, 4u);
    WriteBytes(SolarFileName(engine.model, 1200, ".sfx"),
               Record("sfx") + "5\r\n" + std::string(300, '7') + "\r\nx\r\n6\n");
    ReadSolarFluxFile(engine.model, engine.run, Host(), 1200);
    for (const SunlitNodeRecord& r : engine.run.solar.records)
        EXPECT_EQ(r.flux, r.fileLine == 0 ? 5.0f : (r.fileLine == 1 ? 6.0f : 0.0f)) << r.fileLine;
    std::string many = Record("sfx");
    for (std::size_t k = 0; k < n + 5; ++k)
        many += "2\r\n";
    WriteBytes(SolarFileName(engine.model, 1200, ".sfx"), many);
    ReadSolarFluxFile(engine.model, engine.run, Host(), 1200);
    for (const SunlitNodeRecord& r : engine.run.solar.records)
        EXPECT_EQ(r.flux, 2.0f);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SolarFilesTest, BadSunlitNodeFilesAreReportedAndLeaveNoRecords)
{
    const int nodes = engine.run.solar.grid.gridNodes;
    struct Case {
        std::string text;
        int line;
    } cases[] = {
        {"D 2\r\nN 1 5 1 0.25\r\n", 3},                 // fewer N lines than counted
        {"D 1\r\nN 1 5 1 0.25\r\nN 2 5 1 0.25\r\n", 4}, // more
        {"N 1 5 1 0.25\r\nD 1\r\n", 2},                 // N before D
        {"D 0\r\n", 2},
        {"D 1\r\nN 1 6 1 0.25\r\n", 3},
        {"D 1\r\nN -1 5 1 0.25\r\n", 3},
        {"D 1\r\nN " + std::to_string(nodes) + " 5 1 0.25\r\n", 3},
        {"D 1\r\nN 1 5 256 0.25\r\n", 3},
        {"D 1\r\nN 1 5 1 0\r\n", 3},
        {"D 1\r\nN 1 5 1\r\n", 3},
        {"D 1\r\nX\r\nN 1 5 1 0.25\r\n", 3},
        {"D 1\r\nD 1\r\n", 3},
        {"D 1\r\nM 1\r\nN 1 5 1 0.25\r\n", 3}, // a record line only first
        {"D 1\r\nN 1 5 1 " + std::string(300, '1') + "\r\n", 3},
        {std::string("\x01\xff\0zz", 5), 2},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        WriteBytes("tmp0000.sfd", Record("sfd") + c.text);
        EXPECT_FALSE(ReadSunlitNodesFile(engine.model, engine.run, Host())) << c.text;
        EXPECT_TRUE(engine.run.solar.records.empty());
        EXPECT_EQ(LastMessage(), "Syntax error in file tmp0000.sfd\nLine " + std::to_string(c.line))
            << c.text;
    }
    host.messages.clear();
    std::filesystem::remove("tmp0000.sfd");
    EXPECT_FALSE(ReadSunlitNodesFile(engine.model, engine.run, Host()));
    EXPECT_TRUE(host.messages.empty());               // no file: no message
    WriteBytes("tmp0000.sfd", Record("sfd") + "D 1\nN 1 5 1 0.25\n"); // LF line ends read as well
    EXPECT_TRUE(ReadSunlitNodesFile(engine.model, engine.run, Host()));
}

// The solar files of another model's run in the same folder (or of a run of
// an earlier build, without the record, or after an edit of the model) are
// read as none: no records, no fluxes, no message.
TEST_F(SolarFilesTest, SolarFilesOfAnotherModelAreReadAsNone)
{
    SetFluxes(100);
    WriteSolarFluxFile(engine.model, engine.run, 1200);
    const std::string sfd = ReadBytes("tmp0000.sfd"), sfx = ReadBytes("tmp0001.sfx");
    const std::size_t n = engine.run.solar.records.size();
    const auto fluxesRead = [&] {
        engine.run.solar.records.clear();
        ReadSolarFluxFile(engine.model, engine.run, Host(), 1200);
        std::size_t read = 0;
        for (const SunlitNodeRecord& r : engine.run.solar.records)
            read += r.flux != 0.0f;
        return read;
    };
    ASSERT_EQ(fluxesRead(), n);

    // Another model's: its ground reflects more.
    ModelStore other = engine.model;
    other.groundReflection = 0.5f;
    RunState otherRun;
    BindStepFilesToModel(other, otherRun);
    ASSERT_NE(otherRun.stepFilesFingerprint, engine.run.stepFilesFingerprint);
    const std::string otherRecord = StepFileRecordLine(other, otherRun, "sfd") + "\r\n";
    const auto body = [](const std::string& text) { return text.substr(text.find('\n') + 1); };
    const struct {
        const char* what;
        std::string sfd, sfx;
    } cases[] = {
        {"another model's files", otherRecord + body(sfd), StepFileRecordLine(other, otherRun, "sfx") + "\r\n" + body(sfx)},
        {"files without the record", body(sfd), body(sfx)},
        {"the sunlit nodes of another model", otherRecord + body(sfd), sfx},
        {"the fluxes of another model", sfd, StepFileRecordLine(other, otherRun, "sfx") + "\r\n" + body(sfx)},
        {"records of another kind", Record("sfx") + body(sfd), Record("sfd") + body(sfx)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("tmp0000.sfd", c.sfd);
        WriteBytes("tmp0001.sfx", c.sfx);
        EXPECT_EQ(fluxesRead(), 0u);
        EXPECT_TRUE(host.messages.empty());
    }
    WriteBytes("tmp0000.sfd", sfd);
    WriteBytes("tmp0001.sfx", sfx);
    EXPECT_EQ(fluxesRead(), n);
    // After an edit no step file is the model's.
    engine.run.stepFilesCurrent = false;
    EXPECT_EQ(fluxesRead(), 0u);
}

} // namespace
} // namespace gelmar::test
