// What the fingerprint of a model counts. Every value the fingerprint leaves
// out has a case here: two models that differ only there give the same
// results, and the same fingerprint. The cases that must differ (the
// emissivities a cavity rule reads from its colour's name, a function file's
// contents, a fixed value the set-up of a run reads although a function
// drives it later) give other results and another fingerprint. Each model
// is calculated by Calc System from the start, in the test's own folder.
#include "CalcModel.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/grid/NodeNumbering.h"

#include <filesystem>
#include <functional>
#include <utility>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;

// Colours of the models.
constexpr int kWall = 1, kInside = 2, kOutside = 3, kWall2 = 4, kCavity = 5, kAir = 6;

// What a run gives: the fingerprint its step files record, and every
// temperature and colour result.
struct Outcome {
    bool ran = false;
    std::string said;
    std::string fingerprint;
    // The fingerprint of the model as the run leaves it.
    std::string asLeft;
    std::vector<double> results;
};

// One block a cell along x, of the colours in turn, over ny x nz cells.
void Layers(ModelStore& m, std::initializer_list<int> colours, int ny = 1, int nz = 1)
{
    int i = 0;
    for (const int colour : colours) {
        AppendBlock(m, colour, i, i + 1, 0, ny, 0, nz);
        ++i;
    }
}

FunctionRecord& FunctionNamed(ModelStore& m, const char* name)
{
    for (std::size_t f = 0; f < m.functions.count; ++f)
        if (m.functions[f].name == FunctionName(name))
            return m.functions[f];
    ADD_FAILURE() << "no function " << name;
    return m.functions[0];
}

class ModelFingerprintTest : public CalcEngineTest {
  public:
    void SetUp() override
    {
        CalcEngineTest::SetUp();
        WriteInputFiles();
    }
    void WriteInputFiles()
    {
        // The inside temperature's series: the start-up hour reads its
        // earlier file; the later file lies beyond the run.
        WriteBytes("ramp.fte", "PRV earlier\nNXT later\nTIM 0 3600 2\nFTE 20 21 22\n");
        WriteBytes("earlier.fte", "NXT ramp\nTIM 0 3600 2\nFTE 18 19 20\n");
        WriteBytes("later.fte", "PRV ramp\nTIM 0 3600 2\nFTE 25 25 25\n");
        WriteBytes("hotter.fte", "TIM 0 3600 2\nFTE 30 31 32\n");
        fs::create_directories("elsewhere");
        for (const char* name : {"ramp.fte", "earlier.fte", "later.fte"})
            fs::copy_file(name, std::string("elsewhere/") + name, fs::copy_options::overwrite_existing);
        WriteBytes("lambda.fla", "0 0.5\n40 0.7\n");
        // A solar site on the global radiation's "DAT" line.
        WriteBytes("global.fsg", "TIM 0 3600 3\nDAT 172 20 0 -12\nFSG 600 600 600 600\n");
        WriteBytes("diffuse.fsd", "TIM 0 3600 3\nDAT 172\nFSD 100 100 100 100\n");
        WriteBytes("global-day.fsg", "TIM 0 3600 3\nDAT 172\nFSG 600 600 600 600\n");
    }

    // A fresh model with the tests' calculation settings: two hours of
    // one-hour steps after an hour of start-up.
    ModelStore Fresh()
    {
        ResetEngineState(engine);
        SetCalcSettings(engine.model);
        engine.model.timeStep = 3600;
        engine.model.startupDuration = 3600;
        engine.model.calcDuration = 7200;
        return engine.model;
    }

    // A wall between an inside and an outside surface whose values
    // functions drive: the inside temperature (a series of files), its
    // coefficient and heat flux, the first layer's conductivity (a table of
    // temperature), the second's (a function of time), a node BC, a
    // border-face BC and a material BC. The outside surface takes its
    // coefficient from its rule.
    ModelStore Wall()
    {
        ModelStore m = Fresh();
        BuildGrid(m, std::vector<float>(6, 0.05f), {1}, {1});
        DefineColour(m, kWall, MATERIAL, 0.5f).lambdaFunc = FunctionName("L01");
        DefineColour(m, kWall2, MATERIAL, 0.5f).lambda2Func = FunctionName("M01");
        ColourRecord& inside = DefineSurface(m, kInside, 15, 3);
        inside.temperatureFunc = FunctionName("T01");
        inside.hGlobalFunc = FunctionName("H01");
        inside.fluxFunc = FunctionName("I01");
        DefineSurface(m, kOutside, 0, 25).rule = 3;
        Layers(m, {kInside, kWall, kWall, kWall2, kWall2, kOutside});
        AppendFunction(m, "T01", 0, {}, "ramp.fte");
        AppendFunction(m, "H01", 1, {7.7f});
        AppendFunction(m, "I01", 5, {10, 5, 240, 0});
        AppendFunction(m, "L01", 0, {}, "lambda.fla");
        AppendFunction(m, "M01", 2, {0.5f, 0.6f, 60, 30});
        AppendFunction(m, "T02", 1, {12});
        AppendFunction(m, "I02", 1, {4});
        AppendFunction(m, "P01", 1, {300});
        NodeBcRecord& node = AppendNodeBc(m, 0, 2, 0, 0);
        node.temperature = 5;
        node.temperatureFunc = FunctionName("T02");
        BorderFaceBcRecord& border = AppendBorderBc(m, kWall, kWall2, 1);
        border.flux = 1;
        border.fluxFunc = FunctionName("I02");
        MaterialBcRecord& material = AppendFixedMaterial(m, kWall2, 0);
        material.type = 1;
        material.power = 50;
        material.powerFunc = FunctionName("P01");
        return m;
    }

    // An air cavity between two walls, its surfaces radiating (emissivity
    // of a function) and its air coefficient from its cavity rule; outside
    // air (a colour of no cell) flows into it at a rate a function gives,
    // and a function puts heat into its air.
    ModelStore Cavity()
    {
        ModelStore m = Fresh();
        m.startupDuration = 0;
        m.calcDuration = 0;
        m.linearRadiation = 1;
        BuildGrid(m, {0.05f, 0.05f, 0.1f, 0.05f, 0.05f}, {0.5f, 0.5f}, {0.5f, 0.5f});
        DefineSurface(m, kInside, 20, 7.7f);
        DefineColour(m, kWall, MATERIAL, 1).emissivityFunc = FunctionName("E01");
        ColourRecord& cavity = DefineColour(m, kCavity, BC_FREE);
        cavity.rule = 1;
        cavity.airTemperature = 10;
        cavity.qConvectiveFunc = FunctionName("P01");
        cavity.density = 1.2f;
        cavity.heatCapacity = 1000;
        DefineSurface(m, kOutside, 0, 25);
        DefineSurface(m, kAir, -5, 0);
        Layers(m, {kInside, kWall, kCavity, kWall, kOutside}, 2, 2);
        AppendFunction(m, "E01", 1, {0.8f});
        AppendFunction(m, "P01", 1, {20});
        AppendFunction(m, "V01", 1, {0.002f});
        VentilationFlowRecord& flow = m.ventFlows[static_cast<std::size_t>(m.ventFlowCount++)];
        flow = VentilationFlowRecord{};
        flow.colourFrom = kAir;
        flow.colourTo = kCavity;
        flow.flowFunc = FunctionName("V01");
        return m;
    }

    // The cavity with its outside air a cavity colour whose one block a
    // later block overdraws: the run finds it no air node and reads its
    // fixed air temperature.
    ModelStore OverdrawnSource()
    {
        ModelStore m = Cavity();
        DefineColour(m, kAir, BC_FREE).airTemperature = -5;
        AppendBlock(m, kAir, 0, 1, 0, 2, 0, 2);
        AppendBlock(m, kInside, 0, 1, 0, 2, 0, 2);
        return m;
    }

    // A room whose air takes in heat, behind a wall.
    ModelStore Room()
    {
        ModelStore m = Fresh();
        BuildGrid(m, {1, 0.1f, 0.05f}, {1}, {1});
        ColourRecord& room = DefineColour(m, kAir, BC_FRE_S);
        room.hGlobal = 8;
        room.qConvective = 50;
        room.density = 1.2f;
        room.heatCapacity = 1000;
        DefineColour(m, kWall, MATERIAL, 0.5f);
        DefineSurface(m, kOutside, 0, 25);
        Layers(m, {kAir, kWall, kOutside});
        return m;
    }

    // A wall with an air layer drawn as an equivalent material whose
    // conductivity a cavity rule gives (heat across x, width along y).
    ModelStore Layer()
    {
        ModelStore m = Fresh();
        BuildGrid(m, {0.05f, 0.1f, 0.05f, 0.1f, 0.05f}, {1}, {1});
        DefineSurface(m, kInside, 20, 7.7f);
        DefineColour(m, kWall, MATERIAL, 1);
        ColourRecord& layer = DefineColour(m, kCavity, EQUIMAT, 0.1f);
        layer.rule = 1;
        layer.name = "e1=0.9 e2=0.9 air layer";
        DefineSurface(m, kOutside, 0, 25);
        Layers(m, {kInside, kWall, kCavity, kWall, kOutside});
        return m;
    }

    // A wall in the sun of the global and diffuse radiation files around
    // noon in June at the site the global file names, a pane of glass on
    // its outer side letting through what a function of time gives. The
    // sunlit face is upright: the sun's place in the sky counts.
    ModelStore Sunlit()
    {
        ModelStore m = Fresh();
        m.sunObstacleCount = 0;
        m.startupDuration = 0;
        m.day0 = 172;
        m.latitude = 20;
        m.longitude = 0;
        m.timeZone = -12;
        BuildGrid(m, {0.1f, 0.1f, 0.01f, 0.1f}, {1}, {1});
        DefineSurface(m, kInside, 20, 7.7f);
        ColourRecord& slab = DefineColour(m, kWall, MATERIAL, 0.5f);
        slab.solarReflection = 0;
        ColourRecord& glass = DefineColour(m, kWall2, MATERIAL, 1);
        glass.solarTransmission = 0.5f;
        glass.transmissionFunc = FunctionName("S01");
        DefineSurface(m, kOutside, 0, 25).solar = 1;
        Layers(m, {kInside, kWall, kWall2, kOutside});
        AppendFunction(m, "G01", 0, {}, "global.fsg");
        AppendFunction(m, "D01", 0, {}, "diffuse.fsd");
        AppendFunction(m, "S01", 1, {0.5f});
        return m;
    }
    // The same with a global radiation file that names no site.
    ModelStore SunlitAtItsOwnSite()
    {
        ModelStore m = Sunlit();
        FunctionNamed(m, "G01").filePath = "global-day.fsg";
        return m;
    }

    Outcome Calculate(const ModelStore& model)
    {
        ResetEngineState(engine);
        engine.model = model;
        // Each run computes its view factors anew.
        fs::remove("tmp.vwf");
        host.messages.clear();
        Outcome o;
        o.ran = Run();
        o.said = LastMessage();
        o.fingerprint = engine.run.stepFilesFingerprint;
        o.asLeft = CalculatedModelFingerprint(engine.model);
        o.results.assign(engine.run.work.solution.begin(), engine.run.work.solution.end());
        for (const ColourRecord& c : engine.model.colours)
            if (c.inUse)
                o.results.insert(o.results.end(), {c.resultMin, c.resultMax, c.resultValue1, c.resultValue2});
        return o;
    }

    // Opens the file as File Open does and calculates it.
    bool OpenAndRun(const std::string& file)
    {
        ResetEngineState(engine);
        fs::remove("tmp.vwf");
        return ReadFile(file) && Run();
    }
    // Opens the file as File Open does: whether the output windows show the
    // step results of time 0 as its own.
    bool OpenedShowsResults(const std::string& file)
    {
        ResetEngineState(engine);
        if (!ReadFile(file))
            return false;
        engine.run.calcTime = 0;
        RasteriseBlocks(engine.model, engine.run);
        BuildNodeNumbering(engine.model, engine.run, Host());
        return LoadStepResults(engine.model, engine.run);
    }
};

TEST_F(ModelFingerprintTest, WhatNoRunReadsLeavesTheFingerprintAndWhatItReadsChangesIt)
{
    using Base = ModelStore (ModelFingerprintTest::*)();
    struct Case {
        const char* what;
        Base base;
        std::function<void(ModelStore&)> change;
        bool same; // the same results and fingerprint
    };
    const Case cases[] = {
        // Never read by a run.
        {"the title", &ModelFingerprintTest::Wall, [](ModelStore& m) { m.title = "Another title"; }, true},
        {"the view angles", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             m.viewAzimuth = 10;
             m.viewAltitude = 60;
         },
         true},
        {"the colour-scale limits", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             m.tmin = -5, m.tmax = 40, m.tin1 = 2, m.tin2 = 10, m.tsin = 1;
             m.qmin = -3, m.qmax = 99, m.qin1 = 2, m.qin2 = 9;
         },
         true},
        {"the row, column and layer display", &ModelFingerprintTest::Wall, [](ModelStore& m) { m.rcl = 1; }, true},
        {"the older orientation keys", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             m.azimuthNorth = 30;
             m.altitudeNorth = 10;
         },
         true},
        {"display colours and patterns", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             SetDisplayColour(m.colours[kWall], 9, 9, 9);
             m.colours[kWall].pattern = 3;
         },
         true},
        {"colours' names", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             m.colours[kWall].name = "Brick";
             m.colours[kInside].name = "e1=0.1 e2=0.1";
         },
         true},
        {"a function no value refers to", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { AppendFunction(m, "T09", 1, {99}); }, true},
        {"parameters a function's shape does not use", &ModelFingerprintTest::Wall,
         [](ModelStore& m) {
             std::fill(FunctionNamed(m, "H01").params + 1, FunctionNamed(m, "H01").params + 6, 5.0f);
             FunctionNamed(m, "T01").params[0] = 99;
         },
         true},
        {"a function file's path, for one of the same contents", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { FunctionNamed(m, "T01").filePath = "elsewhere/ramp.fte"; }, true},
        {"a function file's whole path", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { FunctionNamed(m, "T01").filePath = fs::absolute("ramp.fte").string(); }, true},
        {"a file of the series beyond the run", &ModelFingerprintTest::Wall,
         [](ModelStore&) { WriteBytes("later.fte", "PRV ramp\nTIM 0 3600 2\nFTE 35 35 35\n"); }, true},
        // Values the run sets itself before it reads them.
        {"a temperature a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kInside].temperature = 99; }, true},
        {"a surface coefficient a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kInside].hGlobal = 1; }, true},
        {"a heat flux a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kInside].flux = 50; }, true},
        {"a conductivity a table of temperature gives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kWall].lambda = 5; }, true},
        {"a conductivity a function of time drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kWall2].lambda = 5; }, true},
        {"a node BC's temperature a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.nodeBcs[0].temperature = 99; }, true},
        {"a border-face BC's flux a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.borderBcs[0].flux = 99; }, true},
        {"a material BC's power a function drives", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.materialBcs[0].power = 99; }, true},
        {"a surface rule's coefficient", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.colours[kOutside].hGlobal = 3; }, true},
        {"a start-up time the run raises to whole steps", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { m.startupDuration = 1000; }, true},
        {"an emissivity a function drives", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.colours[kWall].epsilon = 0.2f; }, true},
        {"a cavity's air temperature", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.colours[kCavity].airTemperature = 50; }, true},
        {"a cavity rule's coefficient", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.colours[kCavity].hConvective = 30; }, true},
        {"the heat into a cavity's air a function gives", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.colours[kCavity].qConvective = 500; }, true},
        {"a ventilation flow a function drives", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.ventFlows[0].flow = 1; }, true},
        {"the own air node of a ventilated cavity", &ModelFingerprintTest::Cavity,
         [](ModelStore& m) { m.colours[kCavity].unlinked = 1; }, true},
        {"a room's air temperature", &ModelFingerprintTest::Room,
         [](ModelStore& m) {
             m.colours[kAir].temperature = 40;
             m.colours[kAir].airTemperature = 40;
         },
         true},
        {"an equivalent conductivity its cavity rule gives", &ModelFingerprintTest::Layer,
         [](ModelStore& m) { m.colours[kCavity].lambda = 3; }, true},
        {"the rest of a cavity layer's name", &ModelFingerprintTest::Layer,
         [](ModelStore& m) { m.colours[kCavity].name = "e1=0.9 e2=0.9 gap"; }, true},
        {"the site a solar file gives", &ModelFingerprintTest::Sunlit,
         [](ModelStore& m) {
             m.latitude = 51;
             m.longitude = 4;
             m.timeZone = 1;
         },
         true},
        // Values a run reads.
        {"a function file's contents", &ModelFingerprintTest::Wall,
         [](ModelStore& m) { FunctionNamed(m, "T01").filePath = "hotter.fte"; }, false},
        {"a file of the series the start-up reaches", &ModelFingerprintTest::Wall,
         [](ModelStore&) { WriteBytes("earlier.fte", "NXT ramp\nTIM 0 3600 2\nFTE 10 10 10\n"); }, false},
        {"a cavity layer's emissivities", &ModelFingerprintTest::Layer,
         [](ModelStore& m) { m.colours[kCavity].name = "e1=0.1 e2=0.9 air layer"; }, false},
        {"a solar transmission the set-up reads before its function", &ModelFingerprintTest::Sunlit,
         [](ModelStore& m) { m.colours[kWall2].solarTransmission = 0; }, false},
        {"the site where no solar file gives one", &ModelFingerprintTest::SunlitAtItsOwnSite,
         [](ModelStore& m) { m.latitude = 51; }, false},
        {"the air temperature of a ventilation source whose cells are all overdrawn",
         &ModelFingerprintTest::OverdrawnSource, [](ModelStore& m) { m.colours[kAir].airTemperature = 40; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteInputFiles(); // as they were before an earlier case changed one
        const Outcome base = Calculate((this->*c.base)());
        ASSERT_TRUE(base.ran) << base.said;
        ASSERT_FALSE(base.results.empty());
        EXPECT_EQ(base.asLeft, base.fingerprint) << "the model as the run leaves it has its step files";
        ModelStore changed = (this->*c.base)();
        c.change(changed);
        const Outcome other = Calculate(changed);
        ASSERT_TRUE(other.ran) << other.said;
        if (c.same) {
            EXPECT_EQ(other.fingerprint, base.fingerprint);
            EXPECT_EQ(other.results, base.results);
        } else {
            EXPECT_NE(other.fingerprint, base.fingerprint);
            EXPECT_NE(other.results, base.results);
        }
    }
}

// Two models that differ only in the air temperature of a ventilation
// source whose cells are all overdrawn (the run reads that fixed air
// temperature) have other results: opened after the other's run, a model
// shows none as its own, in either order, and its own run's come back when
// it is opened again. A room whose air the run computes (and writes into the
// model) shows its run's results when opened again, saved after the run or
// not.
TEST_F(ModelFingerprintTest, AModelOpenedAfterARunShowsOnlyItsOwnResults)
{
    // The runs save their step results.
    const auto saving = [](ModelStore m) {
        m.saveResults = 1;
        m.saveFrequency = 1;
        return m;
    };
    for (const auto& [file, air] : {std::pair{"a.glm", 0.0f}, std::pair{"b.glm", 40.0f}}) {
        ModelStore m = saving(OverdrawnSource());
        m.colours[kAir].airTemperature = air;
        WriteDataFile(m, file);
    }
    for (const auto& [calculated, other] : {std::pair{"a.glm", "b.glm"}, std::pair{"b.glm", "a.glm"}}) {
        SCOPED_TRACE(calculated);
        ASSERT_TRUE(OpenAndRun(calculated)) << LastMessage();
        EXPECT_FALSE(OpenedShowsResults(other));
        EXPECT_TRUE(OpenedShowsResults(calculated));
    }
    WriteDataFile(saving(Room()), "room.glm");
    ASSERT_TRUE(OpenAndRun("room.glm")) << LastMessage();
    WriteDataFile(engine.model, "saved room.glm");
    EXPECT_NE(ReadBytes("saved room.glm"), ReadBytes("room.glm")) << "the run wrote the room's air temperature";
    EXPECT_TRUE(OpenedShowsResults("saved room.glm"));
    EXPECT_TRUE(OpenedShowsResults("room.glm"));
}

} // namespace
} // namespace gelmar::test
