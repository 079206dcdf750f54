// Writing the data file: a rich model reads back to the same store and the
// same bytes.
#include "ModelBuilder.h"

#include <filesystem>

namespace gelmar::test {
namespace {

using RoundTripTest = EngineTest;

// Fills the store with every kind of record and setting.
void BuildRichModel(ModelStore& m)
{
    // The title mixes non-ASCII bytes, a CR LF pair and 300 more bytes, so it is longer than the
    // 255-byte line check below, yet it must still read back equal.
    m.title = "Corner \xc3\xa9" + std::string("\r\n") + std::string(300, 't');
    m.gridUnit = 0.001f;
    const std::uint16_t cells[3] = {4, 3, 2};
    for (int k = 0; k < 3; ++k) {
        m.axes[k].n = cells[k];
        for (int i = 0; i < cells[k]; ++i)
            m.axes[k].widths[i] = 0.1f * static_cast<float>(i + 1) + 1.0f / 3.0f;
    }
    m.rcl = 1;
    m.viewAzimuth = 12.5f;
    m.timeStep = 300;
    m.startupDuration = 3600;
    m.calcDuration = 7200;
    m.day0 = 32;
    m.saveResults = 1;
    m.saveFrequency = 6;
    m.reportFrequency = 2;
    m.latitude = 40.1f;
    m.rot1z = 15;
    m.rot2x = -3;
    m.rot3z = 1;
    m.hrBlack = 4.9f;
    m.rays = 250;
    // A value this small reads back equal only if its written form keeps its significant digits,
    // because the settings are compared exactly.
    m.airspaceDeltaT = 0.0000001f;
    m.tsin = 12.5f;
    // Colours 0, 5 and 255 cover the first, a middle and the last index. Only colour 5 is a
    // boundary colour with rule 2 and solar set, and colour 0 keeps an empty name.
    for (int n : {0, 5, 255}) {
        ColourRecord& c = m.colours[n];
        c.inUse = 1;
        c.described = 1; // as a "colr" line leaves it
        // The arguments depend on the index, so each colour differs. For example, n = 5 passes 5,
        // 250 and 7.
        SetDisplayColour(c, n, 255 - n, 7);
        c.type = n == 5 ? BC_FRE_S : MATERIAL;
        c.rule = n == 5 ? 2 : 0;
        c.name = n == 0 ? "" : "Colour \xe2\x82\xac " + std::to_string(n);
        c.pattern = 3 + n;
        c.lambda = 0.035f * static_cast<float>(n + 1);
        c.temperature = -10.25f;
        c.hGlobal = 25;
        c.solar = n == 5;
        c.solarReflection = 0.3f;
        c.temperatureFunc.Set("T03");
        c.emissivityFunc.Set("E01");
        c.con2 = 0.5f;
    }
    // ExpectSameModel compares colour 9 only when it is in use in either store.
    m.colours[9].unlinked = 1;
    m.blocks.count = 2;
    m.blocks[0] = BlockRecord{0, 0, 4, 0, 3, 0, 2, {}, 0};
    m.blocks[1] = BlockRecord{5, 1, 3, 0, 1, 1, 2, {}, 0};
    GrowMaterialBcArray(m, 2);
    m.nodeBcs.count = 1;
    m.nodeBcs[0] = NodeBcRecord{1, 4, 3, 2, 0, 0, 0, 21.5f, 0, FunctionName("T00"), FunctionName("P02"), {}};
    m.borderBcs.count = 2;
    m.borderBcs[0] = BorderFaceBcRecord{0, 5, 1, 0, 12, FunctionName("T01"), FunctionName("I00"), {}};
    // A default-built record is written and read back alongside a filled one.
    m.borderBcs[1] = BorderFaceBcRecord{};
    m.materialBcs.count = 1;
    m.materialBcs[0] = MaterialBcRecord{255, 1, 3.5f, -2, FunctionName("T00"), FunctionName("P00"), {}};
    // The array is grown to three entries while only two are counted, so just two are written and
    // compared.
    GrowFunctionArray(m, 3);
    m.functions.count = 2;
    m.functions[0] = FunctionRecord{};
    m.functions[0].name.Set("T01");
    m.functions[0].shape = 5;
    for (int p = 0; p < 6; ++p)
        m.functions[0].params[p] = 1.5f * static_cast<float>(p) - 0.1f;
    m.functions[1] = FunctionRecord{};
    m.functions[1].name.Set("D02");
    m.functions[1].filePath = "data/weather.txt";
    m.functions[1].fileTitle = "weather";
    m.ventFlowCount = 2;
    m.ventFlows[0] = VentilationFlowRecord{5, -1, 0.25f, FunctionName("V01"), {}};
    // This flow uses index 0, 255 and a zero flow, which are the edge values of its fields.
    m.ventFlows[1] = VentilationFlowRecord{0, 255, 0, FunctionName("V00"), {}};
    m.controls.count = 2;
    m.controls[0] = ControlRecord{};
    m.controls[1] = ControlRecord{3,
                                  FunctionName("T01"),
                                  0.5f,
                                  2.0f,
                                  COOLING,
                                  10,
                                  20,
                                  FunctionName("P01"),
                                  FunctionName("P02"),
                                  1,
                                  1.5f,
                                  5,
                                  255,
                                  {}};
    m.outputNodes.count = 1;
    m.outputNodes[0] = OutputNodeRecord{4, 0, 2, 0, 0, 0};
    m.outputBlocks.count = 1;
    m.outputBlocks[0] = OutputBlockRecord{0, 5, 1, 2, 0, 3, {}};
    m.reportItems.count = 1;
    m.reportItems[0] = ReportItemRecord{8, 3, 18, 10, 4, 0};
    m.sunObstacleCount = 2;
    // The count is two, while only the second obstacle is filled and the first keeps its default.
    m.sunObstacles[1] = SunObstacleRecord{-45, 45, 10, 20.5f};
    // The coordinates are compared below as well, so they are derived here for the original, as
    // the reader must derive them from the widths.
    ComputeGridCoordinates(m);
}

// Compares the parts of the store that the data file carries.
void ExpectSameModel(const ModelStore& a, const ModelStore& b)
{
    EXPECT_EQ(a.title, b.title);
    for (int k = 0; k < 3; ++k) {
        // ASSERT stops before the widths are indexed with counts that differ.
        ASSERT_EQ(a.axes[k].n, b.axes[k].n);
        for (int i = 0; i < a.axes[k].n; ++i) {
            EXPECT_EQ(a.axes[k].widths[i], b.axes[k].widths[i]);
            EXPECT_EQ(a.axes[k].coords[i], b.axes[k].coords[i]);
        }
    }
    for (int c = 0; c < kColourCount; ++c) {
        // Colours in use in neither store are skipped. That is why the lambda of 7, set on every
        // colour before the read, cannot fail the check on an unused slot.
        if (a.colours[c].inUse || b.colours[c].inUse) {
            EXPECT_EQ(a.colours[c], b.colours[c]) << c;
        }
    }
    // Any counted array with count and operator[] fits this lambda. A failed ASSERT returns only
    // from the lambda, so the later arrays are still compared.
    const auto same = [](const auto& x, const auto& y) {
        ASSERT_EQ(x.count, y.count);
        for (std::size_t i = 0; i < static_cast<std::size_t>(x.count); ++i)
            EXPECT_EQ(x[i], y[i]) << i;
    };
    same(a.blocks, b.blocks);
    same(a.nodeBcs, b.nodeBcs);
    same(a.borderBcs, b.borderBcs);
    same(a.materialBcs, b.materialBcs);
    same(a.functions, b.functions);
    same(a.controls, b.controls);
    same(a.outputNodes, b.outputNodes);
    same(a.outputBlocks, b.outputBlocks);
    same(a.reportItems, b.reportItems);
    ASSERT_EQ(a.ventFlowCount, b.ventFlowCount);
    for (int i = 0; i < a.ventFlowCount; ++i)
        EXPECT_EQ(a.ventFlows[i], b.ventFlows[i]);
    ASSERT_EQ(a.sunObstacleCount, b.sunObstacleCount);
    for (int i = 0; i < a.sunObstacleCount; ++i)
        EXPECT_EQ(a.sunObstacles[i], b.sunObstacles[i]);
    const auto settings = [](const ModelStore& m) {
        // Each setting widens exactly to double, so comparing one vector keeps exact equality and
        // shows every differing value in a single failure.
        return std::vector<double>{m.gridUnit,
                                   double(m.rcl),
                                   m.viewAzimuth,
                                   m.viewAltitude,
                                   double(m.timeStep),
                                   double(m.startupDuration),
                                   double(m.calcDuration),
                                   double(m.day0),
                                   double(m.saveResults),
                                   double(m.saveFrequency),
                                   double(m.reportFrequency),
                                   m.latitude,
                                   m.longitude,
                                   m.timeZone,
                                   m.groundReflection,
                                   m.rot1z,
                                   m.rot2x,
                                   m.rot3z,
                                   m.hrBlack,
                                   double(m.rays),
                                   m.airspaceDeltaT,
                                   m.tsin,
                                   m.tmax,
                                   double(m.linearRadiation),
                                   m.minViewFactor,
                                   double(m.iterations)};
    };
    EXPECT_EQ(settings(a), settings(b));
}

TEST_F(RoundTripTest, RichModelReadsBackIdentically)
{
    BuildRichModel(engine.model);
    // The copy is taken before writing, so it holds what was built rather than what is read back.
    ModelStore original = engine.model;
    // The function file of a folder below the current one is written by its
    // whole path, which names it whatever folder reads the file.
    original.functions[1].filePath =
        (std::filesystem::current_path() / original.functions[1].filePath).lexically_normal().string();
    ASSERT_NO_THROW(WriteDataFile(engine.model, "rich.glm"));
    const std::string first = ReadBytes("rich.glm");
    // Lines end in CR LF, and no empty line is written.
    EXPECT_NE(first.find("\r\n"), std::string::npos);
    EXPECT_EQ(first.find("\n\n"), std::string::npos);
    // Every line stays within the reader's limit.
    for (std::size_t p = 0, q; (q = first.find("\r\n", p)) != std::string::npos; p = q + 2)
        ASSERT_LE(q - p, 255u);

    // Into a store that held another model: the file decides everything.
    for (ColourRecord& c : engine.model.colours)
        c.lambda = 7;
    engine.model.dataFilePath = "rich.glm";
    // On a refused read, the first host message is shown as the failure text.
    ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open))
        << (host.messages.empty() ? "" : host.messages[0]);
    ExpectSameModel(original, engine.model);

    ASSERT_NO_THROW(WriteDataFile(engine.model, "rich2.glm"));
    // The second write matching the first shows that the writer is deterministic and that the
    // reader keeps all it writes.
    EXPECT_EQ(ReadBytes("rich2.glm"), first);
}

TEST_F(RoundTripTest, EmptyModelWritesNoCountsThatWouldBeRefused)
{
    // The default model has no blocks or widths, and its text must carry no count lines for them.
    const std::string bytes = FormatDataFile(engine.model);
    EXPECT_EQ(bytes.find("nblk="), std::string::npos);
    EXPECT_EQ(bytes.find("nxwi="), std::string::npos);
    WriteBytes("empty.glm", bytes);
    engine.model.dataFilePath = "empty.glm";
    EXPECT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
    // Reading the empty file and formatting again gives the same bytes.
    EXPECT_EQ(FormatDataFile(engine.model), bytes);
}

TEST_F(RoundTripTest, FunctionNameFieldsNeverCutACharacter)
{
    // Byte 0x89 is a three-byte character in memory: a three-byte name
    // field must keep whole characters, or the saved name reads back changed.
    for (const char* name : {"5\x89\x89", "T0\x89", "\xE9\xE9"}) {
        SCOPED_TRACE(name);
        // Each name is written into a three-line file of one material record whose function field
        // holds it.
        WriteBytes("names.glm", std::string("nmat=1\r\nmati=0\r\nmatf=") + name + "\r\n");
        engine.model.dataFilePath = "names.glm";
        ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
        const std::string first = FormatDataFile(engine.model);
        ASSERT_NO_THROW(WriteDataFile(engine.model, "names2.glm"));
        engine.model.dataFilePath = "names2.glm";
        ASSERT_TRUE(ReadFile(engine.model.dataFilePath, ReadMode::Open));
        // The formatted text of the first and second reads is compared, so a cut character would
        // show as a changed name.
        EXPECT_EQ(FormatDataFile(engine.model), first);
    }
}

TEST_F(RoundTripTest, FailedWriteKeepsTheOldFile)
{
    WriteBytes("dir-as-file.glm", "old");
    // The folder does not exist, so the write throws EngineError instead of creating it.
    EXPECT_THROW(WriteDataFile(engine.model, "no-such-folder/x.glm"), EngineError);
    // The file written earlier keeps its bytes after the failed write.
    EXPECT_EQ(ReadBytes("dir-as-file.glm"), "old");
}

// Every model the suite ships or runs (the examples, the driver's cavity and
// the fuzzers' seeds that read whole) reads, writes and reads again to the
// same bytes.
TEST_F(RoundTripTest, EveryShippedModelWritesBackToTheSameBytes)
{
    const std::filesystem::path source(SUITE_SOURCE_DIR);
    std::vector<std::filesystem::path> models{source / "gelmar/calc/tests/cavity.glm"};
    // Files without the .glm extension are skipped, and the iteration order does not matter
    // because each model is checked on its own.
    for (const char* folder : {"examples", "fuzz/glm_reader/corpus"})
        for (const auto& entry : std::filesystem::directory_iterator(source / folder))
            if (entry.path().extension() == ".glm")
                models.push_back(entry.path());
    int read = 0;
    for (const std::filesystem::path& model : models) {
        SCOPED_TRACE(model.string());
        // Refused files are skipped and not counted in read.
        if (!ReadFile(model.string(), ReadMode::Open))
            continue; // a seed written to be refused
        ++read;
        const std::string first = FormatDataFile(engine.model);
        ASSERT_NO_THROW(WriteDataFile(engine.model, "again.glm"));
        ASSERT_TRUE(ReadFile("again.glm", ReadMode::Open)) << LastMessage();
        EXPECT_EQ(FormatDataFile(engine.model), first);
        // FormatDataFile and WriteDataFile must give the same bytes, and a second read must format
        // to them too.
        EXPECT_EQ(ReadBytes("again.glm"), first);
    }
    // At least five models must read, so an emptied folder or a reader that refuses everything
    // cannot pass unnoticed.
    EXPECT_GE(read, 5);
}

} // namespace
} // namespace gelmar::test
