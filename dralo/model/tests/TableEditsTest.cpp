// The edits of the tables: only what the data file reads back is stored, the
// type and rule cycles, the pixel size from a length in metres, inserted and
// deleted records, borderline colours that must meet, the distances' toggles
// and coordinates, and the graphic report's flags.
#include "ModelFixture.h"

#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/lines/Distances.h"

#include <cmath>
#include <limits>

namespace dralo::test {
namespace {

class TableEditsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Colours 1, 2 and 3 side by side: 2 meets 1 and 3, 1 never meets 3.
        Draw({"1122223", "1122223", "1122223"});
    }
};

TEST_F(TableEditsTest, ColourValuesOutsideTheReadersRangesKeepTheStoredValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int field;
        double value;
        bool taken;
    } cases[] = {
        {kFieldLambda, 0.5, true},
        {kFieldLambda, 0, true},
        {kFieldLambda, -0.1, false},
        {kFieldEpsilon, 1, true},
        {kFieldEpsilon, 1.01, false},
        {kFieldEpsilon, -0.01, false},
        {kFieldH, 0, true},
        {kFieldH, -1, false},
        {kFieldHc, -1e-6, false},
        {kFieldTemperature, -40, true},
        {kFieldTemperature, inf, false},
        {kFieldTemperature, 1e39, false},
        {kFieldQ, -12.5, true},
        {kFieldC1, -0.5, false},
        {kFieldC3, 0.25, true},
        {kFieldLambda, std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " " << c.value);
        ColourRecord& r = model.colours[2];
        const float before = ColourFieldValue(r, c.field);
        EXPECT_EQ(SetColourField(model, 2, c.field, c.value), c.taken);
        EXPECT_EQ(ColourFieldValue(r, c.field), c.taken ? static_cast<float>(c.value) : before);
    }
}

TEST_F(TableEditsTest, TypesAndRulesCycleInTheTablesOrder)
{
    std::vector<int> types;
    ColourRecord& c = model.colours[1];
    c.type = MATERIAL;
    c.rule = 1;
    for (int i = 0; i < 8; ++i) {
        CycleColourType(model, 1);
        types.push_back(c.type);
        EXPECT_EQ(c.rule, 0);
    }
    EXPECT_EQ(types, (std::vector<int>{EQUIMAT, BC_SIMPL, BC_FRE_S, BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT, MATERIAL}));
    struct Case {
        int type;
        std::vector<int> rules;
    } cases[] = {{EQUIMAT, {1, 2, 5, 3, 4, 6, 0}}, {BC_SIMPL, {1, 2, 3, 0}}, {BC_FRE_S, {1, 2, 3, 0}},
                 {BC_FREE, {1, 2, 4, 3, 0}},       {BC_SKY, {1, 0}},          {TRANSMAT, {1, 0}}};
    for (const Case& k : cases) {
        c.type = k.type;
        c.rule = 0;
        std::vector<int> seen;
        for (std::size_t i = 0; i < k.rules.size(); ++i) {
            EXPECT_TRUE(CycleColourRule(model, 1));
            seen.push_back(c.rule);
        }
        EXPECT_EQ(seen, k.rules) << "type " << k.type;
    }
    c.type = MATERIAL;
    EXPECT_FALSE(CycleColourRule(model, 1));
}

TEST_F(TableEditsTest, AMetreLengthSetsThePixelSizeAndARefusedOneKeepsIt)
{
    // Row 2 is the whole bitmap (7 x 3), row 4 the second present colour (2: 4 wide).
    EXPECT_TRUE(SetLengthInMetres(model, 2, true, 0.7));
    EXPECT_FLOAT_EQ(model.pixs, 0.1f);
    EXPECT_TRUE(SetLengthInMetres(model, 4, true, 0.2));
    EXPECT_FLOAT_EQ(model.pixs, 0.05f);
    EXPECT_TRUE(SetLengthInMetres(model, 1, false, 0.002));
    EXPECT_FLOAT_EQ(model.pixs, 0.002f);
    for (double bad : {0.0, -1.0, 1e-50, std::nan("")}) {
        EXPECT_FALSE(SetLengthInMetres(model, 2, true, bad)) << bad;
        EXPECT_FLOAT_EQ(model.pixs, 0.002f);
    }
    EXPECT_TRUE(SetMeshSize(model, 2, 4));
    for (const ColourRecord& c : model.colours)
        EXPECT_EQ(c.tric, 4.0f);
    EXPECT_TRUE(SetMeshSize(model, 3, 2));
    EXPECT_EQ(model.colours[1].tric, 2.0f);
    EXPECT_EQ(model.colours[2].tric, 4.0f);
    EXPECT_FALSE(SetMeshSize(model, 3, 0));
    EXPECT_EQ(model.colours[1].tric, 2.0f);
}

TEST_F(TableEditsTest, BorderlineColoursMustBePresentAndMeet)
{
    ASSERT_TRUE(InsertBorderlineBc(model, 0));
    struct Case {
        int which, colour;
        int bor1, bor2, valid;
    } cases[] = {
        {1, 1, 1, -1, 0},   // first colour alone
        {2, 3, 1, -1, 0},   // 1 and 3 do not meet: the entry is cleared
        {2, 9, 1, -1, 0},   // not present
        {2, 256, 1, -1, 0}, // no colour number
        {2, 2, 1, 2, 1},    // 1 and 2 meet
        {1, 3, 3, 2, 1},    // 3 and 2 meet
        {1, -5, -1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.which << " <- " << c.colour);
        SetBorderlineColour(model, 0, c.which, c.colour);
        const BorderlineBcRecord& r = model.borderlineBcs[0];
        EXPECT_EQ(r.bor1, c.bor1);
        EXPECT_EQ(r.bor2, c.bor2);
        EXPECT_EQ(r.valid, c.valid);
    }
    // A second record of the pair already given is not valid.
    SetBorderlineColour(model, 0, 1, 1);
    ASSERT_TRUE(InsertBorderlineBc(model, 1));
    SetBorderlineColour(model, 1, 1, 2);
    SetBorderlineColour(model, 1, 2, 1);
    EXPECT_EQ(model.borderlineBcs[1].bor2, -1);
    // The kind toggles on a valid record only; the value goes to the kind's field.
    EXPECT_FALSE(ToggleBorderlineKind(model, 1));
    EXPECT_TRUE(SetBorderlineValue(model, 0, 20));
    EXPECT_TRUE(ToggleBorderlineKind(model, 0));
    EXPECT_TRUE(SetBorderlineValue(model, 0, -3.5));
    EXPECT_EQ(model.borderlineBcs[0].bort, 20.0f);
    EXPECT_EQ(model.borderlineBcs[0].borq, -3.5f);
    EXPECT_FALSE(SetBorderlineValue(model, 0, std::numeric_limits<double>::infinity()));
}

TEST_F(TableEditsTest, RecordsInsertAtTheFocusAndDeleteUpToTheLast)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(InsertDistance(model, i));
        model.distances[static_cast<std::size_t>(i)].x1 = static_cast<std::int16_t>(i);
    }
    ASSERT_TRUE(InsertDistance(model, 1));
    EXPECT_EQ(model.ndis, 4);
    EXPECT_EQ(model.distances[1].x1, -1);
    EXPECT_EQ(model.distances[2].x1, 1);
    EXPECT_FALSE(InsertDistance(model, 6));
    EXPECT_TRUE(DeleteDistance(model, 0));
    EXPECT_EQ(model.distances[0].x1, -1);
    while (model.ndis > 0)
        EXPECT_TRUE(DeleteDistance(model, model.ndis - 1));
    EXPECT_FALSE(DeleteDistance(model, 0));
    model.nbor = kBorderlineBcCapacity;
    EXPECT_FALSE(InsertBorderlineBc(model, 0));
}

TEST_F(TableEditsTest, DistancesToggleAndTakeCoordinatesInTheBitmap)
{
    ASSERT_TRUE(InsertDistance(model, 0));
    DistanceRecord& d = model.distances[0];
    // Direction X: a y entry sets both y; coordinates are clamped.
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 0, 2));
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 1, 1));
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 2, 99));
    EXPECT_EQ(d.y2, 1);
    EXPECT_EQ(d.x2, 6);
    EXPECT_DOUBLE_EQ(DistanceLengthPixels(model, 0), 5);
    EXPECT_TRUE(ToggleDistanceState(model, 0));
    EXPECT_DOUBLE_EQ(DistanceLengthPixels(model, 0), 2);
    EXPECT_TRUE(ToggleDistanceState(model, 0));
    // MIN to MAX: the colour under the start gives its extent.
    EXPECT_EQ(DistanceExtent(d), 2);
    EXPECT_TRUE(ToggleDistanceExtent(model, 0));
    EXPECT_EQ(DistanceExtent(d), 0);
    EXPECT_EQ(d.x1, -1);
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 0, 3));
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 1, -4));
    EXPECT_EQ(d.y1, 0);
    EXPECT_TRUE(ToggleDistanceExtent(model, 0));
    EXPECT_EQ(DistanceExtent(d), 1);
    EXPECT_EQ(d.x1, 2);
    EXPECT_EQ(d.x2, 5);
    EXPECT_DOUBLE_EQ(DistanceLengthPixels(model, 0), 4);
    // Y, then ANY (extent FREE), then back to X: coordinates cleared each time.
    EXPECT_TRUE(NextDistanceDirection(model, 0));
    EXPECT_EQ(d.disd, kDistanceY);
    EXPECT_EQ(d.x1, -1);
    EXPECT_TRUE(SetDistanceCoordinate(model, 0, 2, 4));
    EXPECT_EQ(d.x1, 4);
    EXPECT_TRUE(NextDistanceDirection(model, 0));
    EXPECT_EQ(DistanceExtent(d), 2);
    EXPECT_FALSE(ToggleDistanceExtent(model, 0));
    EXPECT_FALSE(ToggleDistanceState(model, 0));
    for (int i = 0; i < 4; ++i)
        SetDistanceCoordinate(model, 0, i, i < 2 ? 0 : 3);
    // From (0,0) to (3,2): dx 3 + 1 (the larger), dy 2.
    EXPECT_DOUBLE_EQ(DistanceLengthPixels(model, 0), std::sqrt(16.0 + 4.0));
    // LOCKED takes nothing.
    ToggleDistanceMode(model, 0);
    EXPECT_FALSE(SetDistanceCoordinate(model, 0, 0, 1));
    EXPECT_FALSE(SetDistanceEnforcedU(model, 0, 1));
    EXPECT_FALSE(NextDistanceDirection(model, 0));
}

// A click in the bitmap by the focused coordinate, direction and extent.
TEST_F(TableEditsTest, PickedPointsFollowDirectionColumnAndExtent)
{
    Draw({"1122223", "1122223", "1112223"});
    struct Case {
        int disd, extent; // extent 1: MAX
        int which, i, j;
        std::array<int, 4> start; // x1 y1 x2 y2 before
        std::array<int, 4> end;
    } cases[] = {
        {kDistanceX, 0, 0, 3, 1, {-1, -1, -1, -1}, {3, -1, -1, -1}},
        {kDistanceX, 0, 1, 3, 1, {-1, -1, -1, -1}, {-1, 1, -1, 1}},
        {kDistanceX, 0, -1, 3, 2, {-1, -1, -1, -1}, {3, 2, 5, 2}},  // the run of 2 on row 2
        {kDistanceX, 1, -1, 3, 2, {-1, -1, -1, -1}, {2, 2, 5, 2}},  // colour 2's extent
        {kDistanceY, 0, -1, 2, 1, {-1, -1, -1, -1}, {2, 0, 2, 1}},  // the run of 2 in column 2
        {kDistanceY, 0, 3, 2, 1, {-1, -1, -1, -1}, {-1, -1, -1, 1}},
        {kDistanceAny, 2, -1, 1, 1, {-1, -1, -1, -1}, {1, 1, -1, -1}},   // no start: the start
        {kDistanceAny, 2, -1, 6, 2, {1, 1, -1, -1}, {1, 1, 6, 2}},       // start only: the end
        {kDistanceAny, 2, -1, 2, 1, {1, 1, 6, 2}, {2, 1, 6, 2}},         // nearer the start
        {kDistanceAny, 2, -1, 5, 2, {1, 1, 6, 2}, {1, 1, 5, 2}},         // nearer the end
        {kDistanceAny, 2, 2, 0, 0, {1, 1, 6, 2}, {1, 1, 0, 0}},
    };
    model.ndis = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.disd) << " " << c.which << " at " << c.i << "," << c.j);
        DistanceRecord& d = model.distances[0];
        d = DistanceRecord{};
        d.disd = static_cast<std::uint8_t>(c.disd);
        d.state = c.extent == 1 ? kDistanceExtent : c.extent == 2 ? kDistanceFree : kDistanceOneColour;
        d.x1 = static_cast<std::int16_t>(c.start[0]);
        d.y1 = static_cast<std::int16_t>(c.start[1]);
        d.x2 = static_cast<std::int16_t>(c.start[2]);
        d.y2 = static_cast<std::int16_t>(c.start[3]);
        EXPECT_TRUE(PickDistancePoint(model, 0, c.which, c.i, c.j));
        EXPECT_EQ((std::array<int, 4>{d.x1, d.y1, d.x2, d.y2}), c.end);
    }
    EXPECT_FALSE(PickDistancePoint(model, 0, -1, 7, 0));
}

TEST_F(TableEditsTest, EnforcedUValuesAndTheGraphicReport)
{
    EXPECT_TRUE(SetBorderEnforcedU(model, 2, 1.5));
    EXPECT_EQ(model.report.utfc, 1.5f);
    EXPECT_FALSE(SetBorderEnforcedU(model, 2, -1));
    EXPECT_EQ(BorderEnforcedU(model, 2), 1.5f);
    EXPECT_TRUE(SetBorderEnforcedU(model, 2, 0));
    GraphicReportEntry& e = model.graphicReport[3];
    e.flags = 0x80;
    EXPECT_FALSE(ToggleGraphicReportFlag(model, 3, 4)); // Create not set
    EXPECT_TRUE(ToggleGraphicReportFlag(model, 3, 0));
    EXPECT_TRUE(ToggleGraphicReportFlag(model, 3, 6));
    EXPECT_EQ(e.flags, 0x80 | 0x41);
    for (int i = 0; i < 6; ++i)
        NextGraphicReportFill(model, 3);
    EXPECT_EQ(e.fill, kFillOff);
    NextGraphicReportFill(model, 3);
    EXPECT_EQ(e.fill, kFillBitmap);
}

} // namespace
} // namespace dralo::test
