// The window-frame edits: reduced heat transfer, Split Zones and EN 10077
// Preparation.
#include "dralo/model/editing/En10077.h"
#include "dralo/model/editing/ReducedHeatTransfer.h"
#include "dralo/model/editing/SplitZones.h"
#include "dralo/model/editing/Transmat.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/Statistics.h"
#include "dralo/model/tests/ModelFixture.h"

#include <algorithm>

namespace dralo::test {
namespace {

// Fixture for the reduced heat transfer edit: it lays an interior surface under a band of
// material, and it can turn the grid from row-major to column-major order, so that one wedge can
// be compared across mirrored and transposed layouts.
class ReducedHeatTransferTest : public ModelTest {
  protected:
    // Material (1) in rows 0..4 over the interior colour 5 below, w x h.
    void SurfaceUnderMaterial(int w, int h)
    {
        // Every pixel starts as colour 5; rows 0 to 4 are then overwritten with 1, so the surface
        // lies between rows 4 and 5. Pixel (x, y) sits at index x + y * w.
        AllocatePixels(model, w, h, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < w; ++x)
                model.pixels[static_cast<std::size_t>(x + y * w)] = 1;
        // The pixels were written directly, so the colour boundary edges are rebuilt before the
        // edit reads the picture.
        BuildColourBoundaryEdges(model);
        // The temperature 20 and the flux set next are the values the wedge colour 182 is later
        // expected to copy.
        SetColour(5, BC_SIMPL, 1, 20, 7.7f);
        model.colours[5].flux = 0.5f;
    }
    // Pixel (x, y) moves to index y + x * height, so rows become columns. On the square 40 x 40
    // grids used here, calling it twice gives back the original order.
    std::vector<std::uint8_t> Transposed() const
    {
        std::vector<std::uint8_t> t(model.pixels.size());
        for (int y = 0; y < model.height; ++y)
            for (int x = 0; x < model.width; ++x)
                t[static_cast<std::size_t>(y + x * model.height)] =
                    model.pixels[static_cast<std::size_t>(x + y * model.width)];
        return t;
    }
};

TEST_F(ReducedHeatTransferTest, TheWedgeIsThirtyMillimetresDeepAndOpensDownstream)
{
    SurfaceUnderMaterial(60, 50);
    model.pixs = 0.001f;
    // Colour 182 becomes the wedge and colour 5 is the surface it grows from; heat flows along +x.
    SetReducedHeatTransfer(model, 182, 5, kFlowRightwards);
    int deepest = 0;
    int previousDepth = 0;
    for (int x = 0; x < 60; ++x) {
        // Each column: the wedge's pixels lie against the surface, in one run.
        int depth = 0;
        // Counts the run of wedge pixels going down from the surface row 5. The limit 45 is the 50
        // rows less the 5 rows of material, so the loop stays inside the grid.
        while (depth < 45 && Pixel(x, 5 + depth) == 182)
            ++depth;
        // Below the run, every pixel is still the interior colour, so each column's wedge is one
        // unbroken run touching the surface.
        for (int y = 5 + depth; y < 50; ++y)
            EXPECT_EQ(Pixel(x, y), 5) << x << "," << y;
        // Depth never shrinks from left to right, so the wedge widens in the direction of the
        // flow.
        EXPECT_GE(depth, previousDepth) << "the wedge opens downstream, column " << x;
        previousDepth = depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_EQ(deepest, 30) << "0.03 m of 1 mm pixels";
    EXPECT_GT(Pixel(0, 5), 0);
    // The wedge colour takes its type, temperature and flux from the surface colour 5 and gets the
    // HI_REDUC rule.
    const ColourRecord& r = model.colours[182];
    EXPECT_EQ(r.type, BC_SIMPL);
    EXPECT_EQ(r.rule, HI_REDUC);
    EXPECT_EQ(r.hglo, 5.0f);
    EXPECT_EQ(r.temp, 20.0f);
    EXPECT_EQ(r.flux, 0.5f);
}

TEST_F(ReducedHeatTransferTest, CoarsePixelsMakeAWedgeOnePixelDeep)
{
    SurfaceUnderMaterial(12, 9);
    model.pixs = 0.1f; // trunc(0.5 + 0.3) = 0, raised to 1
    // With the depth raised to 1, every column gets exactly one wedge pixel just under the
    // surface, and row 6 stays 5.
    SetReducedHeatTransfer(model, 182, 5, kFlowRightwards);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(Pixel(x, 5), 182) << x;
        EXPECT_EQ(Pixel(x, 6), 5) << x;
    }
}

TEST_F(ReducedHeatTransferTest, ASurfacePixelWhoseFirstStepLeavesTheColourAddsNothing)
{
    // A strip of the interior one pixel high: the ray's first diagonal step
    // leaves it at once.
    Draw({"11111", "55555"});
    SetColour(5, BC_SIMPL, 1, 20, 7.7f);
    model.pixs = 0.001f;
    // The interior is only one row high, so the edit leaves every pixel as it was.
    SetReducedHeatTransfer(model, 182, 5, kFlowRightwards);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"11111", "55555"}));
    EXPECT_EQ(model.colours[182].type, BC_SIMPL) << "the colour is set up all the same";
}

TEST_F(ReducedHeatTransferTest, MirroredAndTransposedFlowsGiveMirroredAndTransposedWedges)
{
    // Each call reallocates and redraws the grid, so all three runs start from the same unedited
    // picture.
    auto build = [&] {
        SurfaceUnderMaterial(40, 40);
        for (int y = 20; y < 40; ++y) // a step in the surface
            for (int x = 25; x < 40; ++x)
                model.pixels[static_cast<std::size_t>(x + y * 40)] = 1;
        // The step changed the pixels, so the edges are rebuilt again.
        BuildColourBoundaryEdges(model);
        model.pixs = 0.002f;
    };
    build();
    SetReducedHeatTransfer(model, 182, 5, kFlowRightwards);
    const std::vector<std::uint8_t> rightwards = model.pixels;
    // Mirrored left to right, heat flowing leftwards.
    build();
    // Reverses each 40-pixel row, mirroring the section left to right. Leftward flow in the mirror
    // then matches rightward flow in the original.
    for (int y = 0; y < 40; ++y)
        std::reverse(model.pixels.begin() + y * 40, model.pixels.begin() + y * 40 + 40);
    BuildColourBoundaryEdges(model);
    SetReducedHeatTransfer(model, 182, 5, kFlowLeftwards);
    // Mirrors back after the edit, so the result can be compared pixel by pixel with the rightward
    // run.
    for (int y = 0; y < 40; ++y)
        std::reverse(model.pixels.begin() + y * 40, model.pixels.begin() + y * 40 + 40);
    EXPECT_EQ(model.pixels, rightwards);
    // Transposed, heat flowing downwards.
    build();
    // Swapping x and y turns flow along x into flow along y. The transpose after the edit undoes
    // the swap for the comparison.
    model.pixels = Transposed();
    BuildColourBoundaryEdges(model);
    SetReducedHeatTransfer(model, 182, 5, kFlowDownwards);
    EXPECT_EQ(Transposed(), rightwards);
    // Checks the wedge holds more than 100 pixels, so the comparisons above are not just between
    // two pictures without a wedge.
    EXPECT_GT(std::count(rightwards.begin(), rightwards.end(), 182), 100);
}

TEST_F(ReducedHeatTransferTest, AnIsolatedPixelSpreadsToItsNeighboursOfTheColour)
{
    // The 8 at (2, 1) has no neighbour of its own colour. The two 8s in the bottom row touch each
    // other.
    Draw({"55555", "55855", "55555", "88555"});
    SpreadIsolatedPixels(model, 8, 5);
    // The isolated pixel spreads into its four neighbours of colour 5. The bottom pair is not
    // isolated, so it stays as drawn.
    EXPECT_EQ(Picture(), (std::vector<std::string>{"55855", "58885", "55855", "88555"}));
}

TEST_F(ReducedHeatTransferTest, TheCommandEndsAsEveryEdit)
{
    SurfaceUnderMaterial(40, 40);
    // The base record makes the count 1, so a count of 2 afterwards means the command added
    // exactly one undo record.
    SaveUndoRecord(undo, model, kUndoBase, 0, 0, false, host);
    RunSetReducedHeatTransfer(s, 5, kFlowRightwards);
    EXPECT_EQ(undo.Count(), 2u);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(model.colours[182].present, 1);
}

class SplitZonesTest : public ModelTest {
  protected:
    // Default split settings for these tests: szcl and szgr off, szps 1, new colours from 10 up,
    // and 254 as the colour small zones go to (the first test shows this). Individual tests change
    // them.
    void SetUp() override
    {
        ModelTest::SetUp();
        session.split.szcl = 0;
        session.split.szgr = 0;
        session.split.szps = 1;
        session.split.szcf = 10;
        session.split.szcs = 254;
    }
};

TEST_F(SplitZonesTest, EachZoneGetsAColourOfItsOwnAndSmallZonesShareOne)
{
    // Colour 1 in zones of 6, 2 and 4 pixels; 11 is present already.
    Draw({"111011", "111000", "00000b", "1111bb"}, {{'b', 11}});
    model.colours[1].lamb = 0.025f;
    model.colours[1].name = "cavity";
    // With szps 3, the 2-pixel zone counts as small, while the 4- and 6-pixel zones do not.
    session.split.szps = 3;
    ASSERT_TRUE(SplitZones(model, session.split, defaults.lahm, 1, 10));
    // Statistics are recomputed so that present, pixelCount and the copied properties reflect the
    // recoloured pixels.
    ComputeColourStatistics(model);
    // The cores are numbered first (10, 12, 13: 11 is taken), then the small
    // one goes to the small-zone colour.
    EXPECT_EQ(Picture({{'a', 10}, {'b', 11}, {'c', 13}, {'z', 254}}),
              (std::vector<std::string>{"aaa0zz", "aaa000", "00000b", "ccccbb"}));
    // Every zone moved to a new colour, so colour 1 is left without pixels. The new colours copy
    // its lamb and name.
    EXPECT_EQ(model.colours[1].present, 0);
    EXPECT_EQ(model.colours[13].lamb, 0.025f);
    EXPECT_EQ(model.colours[13].name, "cavity");
}

TEST_F(SplitZonesTest, OneLargeZoneMovesWholeToOneNewColour)
{
    Draw({"0110", "0110"});
    // The only zone is 4 pixels, at least szps 1, so it goes whole to the first new colour.
    ASSERT_TRUE(SplitZones(model, session.split, defaults.lahm, 1, 10));
    EXPECT_EQ(Picture({{'a', 10}}), (std::vector<std::string>{"0aa0", "0aa0"}));
}

TEST_F(SplitZonesTest, StageOneDeletesZonesOfAtMostTheAreaLimit)
{
    // Zones of 2 and 3 pixels of colour 1 in colour 0; limit 2.
    Draw({"1100000", "0000111", "0000000"});
    // szcl switches the deletion stage on, and szpc is its area limit. The 2-pixel zone turns into
    // the surrounding colour 0, while the 3-pixel zone survives.
    session.split.szcl = 1;
    session.split.szpc = 2;
    ASSERT_TRUE(DeleteSmallZones(model, session.split, defaults.lahm, 1));
    EXPECT_EQ(Picture(), (std::vector<std::string>{"0000000", "0000111", "0000000"}));
}

TEST_F(SplitZonesTest, Nearness)
{
    ColourEdges edges;
    edges.vertical.push_back({5, 0, 3});
    EXPECT_TRUE(IsNearVerticalEdge(edges, 6, 4, 2)) << "gaps 1 and 1: 2 < 4";
    EXPECT_FALSE(IsNearVerticalEdge(edges, 6, 4, 1));
    for (int r : {1, 2, 5})
        EXPECT_TRUE(IsNearVerticalEdge(edges, 5, 1, r)) << "its left side lies on the edge";
    EXPECT_TRUE(IsNearVerticalEdge(edges, 3, 1, 2)) << "gap 5 - (3 + 1) = 1 across";
    EXPECT_FALSE(IsNearVerticalEdge(edges, 2, 1, 2)) << "gap 2 across: not nearer than 2";
    ColourEdges horizontal;
    horizontal.horizontal.push_back({5, 0, 3});
    // The same edge laid horizontally, with the two coordinates swapped, gives the same answers
    // for radius 2 and radius 1.
    EXPECT_TRUE(IsNearHorizontalEdge(horizontal, 4, 6, 2));
    EXPECT_FALSE(IsNearHorizontalEdge(horizontal, 4, 6, 1));
}

TEST_F(SplitZonesTest, APixelSizeThatMakesNoGrooveRadiusSwitchesTheOptimisationOff)
{
    Draw({"0110", "0110"});
    model.pixs = 0.003f; // 2 mm: trunc(0.333 + 0.5) = 0
    session.split.szgr = 1;
    // A groove radius of 0 makes SplitZones set szgr back to 0 and split as it would without
    // grooves.
    EXPECT_EQ(GrooveRadius(model, session.split), 0);
    ASSERT_TRUE(SplitZones(model, session.split, defaults.lahm, 1, 10));
    EXPECT_EQ(session.split.szgr, 0);
    EXPECT_EQ(Picture({{'a', 10}}), (std::vector<std::string>{"0aa0", "0aa0"}));
}

TEST_F(SplitZonesTest, WithAllColoursPresentNothingIsRecolouredAndTheMessageIsShown)
{
    AllocatePixels(model, 16, 17, 0);
    // The first 256 pixels hold each colour from 0 to 255 once, so every colour is present and
    // none is free. Pixel 256 gives colour 1 a second pixel, and the rest stay 0.
    for (int i = 0; i < 256; ++i)
        model.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    model.pixels[256] = 1;
    BuildColourBoundaryEdges(model);
    const std::vector<std::uint8_t> before = model.pixels;
    session.split.szcl = 1;
    // The command fails before any pixel changes and shows exactly the no-free-colours message.
    EXPECT_FALSE(RunSplitZones(s, 1));
    EXPECT_EQ(model.pixels, before);
    EXPECT_EQ(host.messages, std::vector<std::string>{kMsgNoFreeColours});
}

TEST_F(SplitZonesTest, ANarrowChannelSplitsTwoChambers)
{
    // Two 12 x 12 chambers of colour 1 joined by a channel 2 pixels wide, in
    // frame material 8; 1 mm pixels, 2 mm grooves: radius 1.
    AllocatePixels(model, 40, 16, 8);
    auto fill = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                model.pixels[static_cast<std::size_t>(x + y * 40)] = 1;
    };
    // Chamber at x 2 to 13 and y 2 to 13, channel at x 14 to 25 and y 7 to 8, second chamber at x
    // 26 to 37. That is 144 + 24 + 144 = 312 pixels of colour 1.
    fill(2, 14, 2, 14);
    fill(14, 26, 7, 9);
    fill(26, 38, 2, 14);
    BuildColourBoundaryEdges(model);
    model.pixs = 0.001f;
    session.split.szgr = 1;
    session.split.szps = 10;
    // The cavity's pixel count is read before the split, to check afterwards that no pixel was
    // lost or gained.
    const std::int64_t cavity = model.colours[1].pixelCount;
    ASSERT_TRUE(SplitZones(model, session.split, defaults.lahm, 1, 20));
    ComputeColourStatistics(model);
    EXPECT_EQ(model.colours[1].present, 0);
    EXPECT_NE(Pixel(5, 5), Pixel(30, 5)) << "the chambers are zones of their own";
    // Every pixel of the cavity went to a colour of the split; none of the frame did.
    std::int64_t split = 0;
    // The split colours are 20 to 253 plus the small-zone colour 254. Together they must hold
    // exactly the old cavity pixels.
    for (int c = 20; c < 254; ++c)
        split += model.colours[static_cast<std::size_t>(c)].pixelCount;
    split += model.colours[254].pixelCount;
    EXPECT_EQ(split, cavity);
    EXPECT_EQ(model.colours[8].pixelCount, 40 * 16 - cavity);
}

class En10077Test : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Colour 13 is a material with lamb 0.035 and the pixels are 1 mm. The base undo record
        // makes a count of 2 mean the preparation added one record.
        DescribeFrameBarColours();
        SetColour(13, MATERIAL, 0.035f);
        model.pixs = 0.001f;
        SaveUndoRecord(undo, model, kUndoBase, 0, 0, false, host);
    }
};

TEST_F(En10077Test, EnvironmentsFromTheCavityColourAtTwoOppositeBorders)
{
    // The cavity colour (1) left and right of a frame bar that spans the height.
    Draw({"11888811", "11888811", "11888811"});
    // Colour 1 touches the left and right borders. The left becomes the interior colour cint and
    // the right the exterior colour cext, giving XInteriorLeft.
    EXPECT_EQ(PrepareEn10077Model(s), FrameLayout::XInteriorLeft);
    EXPECT_EQ(Pixel(0, 0), defaults.cint);
    EXPECT_EQ(Pixel(7, 2), defaults.cext);
    EXPECT_EQ(model.ndis, 1) << "the frame distance";
    EXPECT_EQ(model.colours[defaults.crht].rule, HI_REDUC);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(undo.Count(), 2u);
}

TEST_F(En10077Test, CavitiesBecomeEquivalentMaterialsEachWithAColourOfItsOwn)
{
    // Colour 1 touches both side borders and also forms two inner cavities of 4 pixels each, at x
    // 4 to 5 and x 8 to 9.
    Draw({"11888888888811", "11881188118811", "11881188118811", "11888888888811"});
    ASSERT_EQ(PrepareEn10077Model(s), FrameLayout::XInteriorLeft);
    const int a = Pixel(4, 1), b = Pixel(8, 1);
    EXPECT_NE(a, b);
    for (int c : {a, b}) {
        EXPECT_EQ(model.colours[static_cast<std::size_t>(c)].type, EQUIMAT) << c;
        EXPECT_EQ(model.colours[static_cast<std::size_t>(c)].rule, CEN_Xy_I) << c;
    }
    // Both pixels of the first cavity's lower row share its colour, so each zone is recoloured
    // whole.
    EXPECT_EQ(Pixel(5, 2), a);
    EXPECT_EQ(session.split.szcf, defaults.ccav) << "the first new colour was 0: the cavity colour";
}

// Only a cavity colour of more than one zone becomes equivalent materials:
// a single cavity left inside the frame keeps its colour and type.
TEST_F(En10077Test, ASingleCavityZoneIsNotConverted)
{
    // The type is recorded before the preparation so it can be checked as unchanged.
    const int type = model.colours[defaults.ccav].type;
    Draw({"11888888811", "11881118811", "11888888811"});
    ASSERT_EQ(PrepareEn10077Model(s), FrameLayout::XInteriorLeft);
    EXPECT_EQ(Pixel(5, 1), defaults.ccav);
    EXPECT_EQ(model.colours[defaults.ccav].type, type);
    EXPECT_EQ(model.colours[defaults.ccav].rule, NIHIL);
    // The count is 3 because the border pixels of colour 1 became environment colours, leaving
    // only the inner zone.
    EXPECT_EQ(model.colours[defaults.ccav].pixelCount, 3);
}

TEST_F(En10077Test, BordersNotOfTheCavityColourLeaveTheEnvironmentsAlone)
{
    defaults.npxd = 1; // the cavities stay
    Draw({"88888888", "81188118", "88888888"});
    // No border pixel has the cavity colour, so no environment is placed and the layout is None.
    // The picture and the modified flag stay as they were.
    EXPECT_EQ(PrepareEn10077Model(s), FrameLayout::None);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"88888888", "81188118", "88888888"}));
    EXPECT_FALSE(host.modified);
}

TEST_F(En10077Test, ASmallSingleCavityZoneDisappears)
{
    Draw({"8888", "8188", "8888"});
    // With the default npxd, the one-pixel cavity is removed even though no layout is found, and
    // the model is marked modified.
    EXPECT_EQ(PrepareEn10077Model(s), FrameLayout::None);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"8888", "8888", "8888"}));
    EXPECT_TRUE(host.modified);
}

TEST_F(En10077Test, ShortPanelsAreLengthenedAtTheBorder)
{
    // Heat flow along y, interior on top; a panel of 150 pixels left of the
    // frame and one of 190 right of it.
    const int w = 150 + 20 + 190;
    // Background 13; rows 0 to 1 interior, rows 18 to 19 exterior; frame colour 8 at columns 150
    // to 169, rows 2 to 17.
    AllocatePixels(model, w, 20, 13);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < 2; ++y)
            model.pixels[static_cast<std::size_t>(x + y * w)] = defaults.cint;
        for (int y = 18; y < 20; ++y)
            model.pixels[static_cast<std::size_t>(x + y * w)] = defaults.cext;
        if (x >= 150 && x < 170)
            for (int y = 2; y < 18; ++y)
                model.pixels[static_cast<std::size_t>(x + y * w)] = 8;
    }
    BuildColourBoundaryEdges(model);
    // Saves column 0 as it was, to check that the added columns repeat it.
    const std::vector<std::uint8_t> firstColumn = [&] {
        std::vector<std::uint8_t> c;
        for (int y = 0; y < 20; ++y)
            c.push_back(static_cast<std::uint8_t>(Pixel(0, y)));
        return c;
    }();
    EXPECT_EQ(PrepareEn10077Model(s), FrameLayout::YInteriorTop);
    EXPECT_EQ(model.width, w + 40) << "trunc(190 - 150 + 0.5) columns at the left";
    // Distance 0 is the frame, shifted 40 to the right. Distance 1 covers the lengthened left
    // panel, 150 + 40 = 190 columns (0 to 189). Distance 2 ends at the new last column.
    ASSERT_EQ(model.ndis, 3);
    EXPECT_EQ(model.distances[1].x1, 0);
    EXPECT_EQ(model.distances[1].x2, 189);
    EXPECT_EQ(model.distances[0].x1, 190) << "the frame moved with the pixels";
    EXPECT_EQ(model.distances[2].x2, model.width - 1);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(Pixel(x, y), firstColumn[static_cast<std::size_t>(y)]) << "new columns repeat the border";
    // The bitmap grew by 40 columns, so the host is told to redraw the whole bitmap.
    EXPECT_TRUE(host.wholeBitmap);
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// Convert To TRANSMAT on one colour of each kind: the cavities with a fixed
// direction (rules 1, 2, 5) become TRANSMAT with the conduction constant as
// conductivity, the ventilated ones (rule 3) stay, a BC_FREE cavity boundary
// gets CEN_DIR_I and 2 con2 dtas^con3; the parameters follow only when a
// colour was converted.
class ConvertToTransmatTest : public ModelTest {};

TEST_F(ConvertToTransmatTest, ConvertsTheFixedDirectionCavitiesAndTheirBoundaries)
{
    Draw({"123456"});
    // Colours 1 to 4 start as EQUIMAT with lamb 0.5. Their rules put 1 to 3 among the converted
    // kinds and leave 4 as the ventilated one.
    for (int k : {1, 2, 3, 4})
        SetColour(k, EQUIMAT, 0.5f);
    model.colours[1].rule = CEN_Xy_I;
    model.colours[2].rule = CEN_Yx_I;
    model.colours[3].rule = CEN_DIR_I;
    model.colours[4].rule = CEN_Xy_E;
    model.colours[5].type = BC_FREE;
    model.colours[5].rule = CEN_CON_FREE;
    model.colours[5].con2 = 0.73f;
    model.colours[5].con3 = 0.5f;
    // These calc settings differ from what the conversion sets. The checks below then show it sets
    // cycl 5, linr 0, ccen 1 and usol 1.
    model.calc.dtas = 4.0f;
    model.calc.linr = 1;
    model.calc.cycl = 2;
    model.calc.ccen = 0;
    model.calc.usol = 0;
    ASSERT_TRUE(CanConvertToTransmat(model));
    EXPECT_EQ(ConvertToTransmat(model), 1);
    for (int k : {1, 2, 3}) {
        const ColourRecord& c = model.colours[static_cast<std::size_t>(k)];
        EXPECT_EQ(c.type, TRANSMAT) << k;
        EXPECT_EQ(c.rule, CEN_DIR_I_TRANSMAT) << k;
        EXPECT_EQ(c.lamb, c.con1) << k;
    }
    EXPECT_EQ(model.colours[4].type, EQUIMAT) << "a ventilated cavity stays";
    EXPECT_EQ(model.colours[4].lamb, 0.5f);
    EXPECT_EQ(model.colours[5].rule, CEN_DIR_I_FREE);
    // hcon = 2 × con2 × dtas^con3 = 2 × 0.73 × 4^0.5 = 2.92.
    EXPECT_FLOAT_EQ(model.colours[5].hcon, 2 * 0.73f * 2.0f);
    EXPECT_EQ(model.calc.cycl, 5);
    EXPECT_EQ(model.calc.linr, 0);
    EXPECT_EQ(model.calc.ccen, 1);
    EXPECT_EQ(model.calc.usol, 1);
    // A BC_FREE colour stays one the command may work on.
    EXPECT_TRUE(CanConvertToTransmat(model));
    // Once the BC_FREE colour is gone, no candidate is left and the command becomes unavailable.
    model.colours[5].type = BC_SIMPL;
    EXPECT_FALSE(CanConvertToTransmat(model)) << "no cavity left to convert";
}

TEST_F(ConvertToTransmatTest, WithoutACandidateNothingChanges)
{
    Draw({"1234"});
    SetColour(1, EQUIMAT, 0.5f);
    // CEN_DIR_E is not a rule the command converts.
    model.colours[1].rule = CEN_DIR_E;
    // Colour 9 has a convertible rule but no pixels, so it does not count as a candidate.
    model.colours[9].type = EQUIMAT; // not present
    model.colours[9].rule = CEN_Xy_I;
    model.calc.linr = 1;
    const BitmapModel before = model;
    EXPECT_FALSE(CanConvertToTransmat(model));
    // Returns -1 when nothing is converted. Colours and calc settings stay as they were, including
    // linr 1.
    EXPECT_EQ(ConvertToTransmat(model), -1);
    EXPECT_EQ(model.colours, before.colours);
    EXPECT_EQ(model.calc, before.calc);
}

// A conduction constant of 0 would give a conductivity of 0: the colour
// keeps its own.
TEST_F(ConvertToTransmatTest, TheConductivityStaysPositive)
{
    Draw({"12"});
    SetColour(1, EQUIMAT, 0.3f);
    model.colours[1].rule = CEN_Xy_I;
    model.colours[1].con1 = 0.0f;
    // The colour still converts to TRANSMAT; only its conductivity is kept as it was.
    EXPECT_EQ(ConvertToTransmat(model), 1);
    EXPECT_EQ(model.colours[1].type, TRANSMAT);
    EXPECT_EQ(model.colours[1].lamb, 0.3f);
}

} // namespace
} // namespace dralo::test
