// DXF import: the scale from the extents, layers by file and by name, the
// entities reduced to segments, the three raster modes, and bad drawings.
#include "dralo/model/import/DxfDrawing.h"
#include "dralo/model/import/DxfImport.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/ModelFixture.h"
#include "common/testing/ChildRun.h"
#include "common/testing/LineEndVariants.h"
#include "common/testing/MemoryLimitRun.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <sys/stat.h>

namespace dralo::test {
namespace {

// A drawing as DXF text, group by group.
class Dxf {
  public:
    Dxf& Group(int code, const std::string& value)
    {
        m_text += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    Dxf& Group(int code, double value)
    {
        std::ostringstream v;
        v.precision(17);
        v << value;
        return Group(code, v.str());
    }
    Dxf& Extents(double x0, double y0, double x1, double y1)
    {
        Group(0, "SECTION").Group(2, "HEADER");
        Group(9, "$EXTMIN").Group(10, x0).Group(20, y0);
        Group(9, "$EXTMAX").Group(10, x1).Group(20, y1);
        return Group(0, "ENDSEC");
    }
    Dxf& Entities() { return Group(0, "SECTION").Group(2, "ENTITIES"); }
    Dxf& Blocks() { return Group(0, "SECTION").Group(2, "BLOCKS"); }
    Dxf& EndSection() { return Group(0, "ENDSEC"); }
    Dxf& Line(const std::string& layer, double x1, double y1, double x2, double y2)
    {
        Group(0, "LINE").Group(8, layer);
        return Group(10, x1).Group(20, y1).Group(11, x2).Group(21, y2);
    }
    // A closed LWPOLYLINE through the points (no bulges).
    Dxf& Polygon(const std::string& layer, std::initializer_list<std::pair<double, double>> points)
    {
        Group(0, "LWPOLYLINE").Group(8, layer).Group(90, std::to_string(points.size())).Group(70, "1");
        for (const auto& [x, y] : points)
            Group(10, x).Group(20, y);
        return *this;
    }
    std::string Text() const { return m_text + "0\nEOF\n"; }

  private:
    std::string m_text;
};

class DxfImportTest : public ModelTest {
  protected:
    bool Import(const Dxf& d, std::int64_t maxPixels = kDxfMaxPixels)
    {
        WriteBytes("drawing.dxf", d.Text());
        try {
            ImportDxfFile(model, "drawing.dxf", dxf, maxPixels);
        } catch (const EngineError& e) {
            ADD_FAILURE() << e.Message();
            return false;
        }
        return true;
    }
    // The segments of the drawing at scale s.
    std::vector<DxfSegment> Segments(const Dxf& d, double s)
    {
        WriteBytes("drawing.dxf", d.Text());
        DxfDrawing drawing;
        ReadDxfEntities("drawing.dxf", s, drawing, {kDxfMaxPixels, 1000000});
        return drawing.segments;
    }
    DxfImportState dxf{"."};
};

TEST_F(DxfImportTest, TheScaleAndSizeFromTheExtents)
{
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 1000, 500).Entities().Line("001_0_x", 0, 0, 1, 1).EndSection()));
    // s = 10 ^ floor(log10(1500 * 0.0005)) = 0.1
    EXPECT_EQ(model.width, 10000);
    EXPECT_EQ(model.height, 5000);
    EXPECT_EQ(model.colours[1].present, 1);
}

// The extents of a drawing of a few lines can ask for the largest bitmap:
// pixels that the memory left cannot hold are refused before the drawing is
// read, and the model stays as it was.
TEST_F(DxfImportTest, PixelsThatDoNotFitAreRefusedBeforeTheDrawingIsRead)
{
    // 2000 x 1000 pixels: 2 MB.
    const Dxf d = Dxf().Extents(0, 0, 2000, 1000).Entities().Line("001_0_x", 0, 0, 1, 1).EndSection();
    WriteBytes("drawing.dxf", d.Text());
    {
        const common::testing::MadeUpGroupLimit limit(1u << 20);
        try {
            ImportDxfFile(model, "drawing.dxf", dxf);
            ADD_FAILURE() << "imported";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message(), "Not enough memory");
        }
        EXPECT_EQ(model.width, 0);
        EXPECT_TRUE(model.pixels.empty());
    }
    ASSERT_TRUE(Import(d));
    EXPECT_EQ(model.width, 2000);
    EXPECT_EQ(model.height, 1000);
}

TEST_F(DxfImportTest, ExtentsMissingEmptyOrReversedComeFromTheEntities)
{
    const Dxf missing = Dxf().Entities().Line("002_1_a", 10, 20, 110, 20).Line("002_1_a", 110, 20, 110, 70).EndSection();
    const Dxf empty = Dxf().Extents(5, 5, 5, 5).Entities().Line("002_1_a", 10, 20, 110, 70).EndSection();
    const Dxf reversed = Dxf().Extents(110, 70, 10, 20).Entities().Line("002_1_a", 10, 20, 110, 70).EndSection();
    for (const Dxf* d : {&missing, &empty, &reversed}) {
        ASSERT_TRUE(Import(*d));
        // 100 x 50 units: s = 10 ^ floor(log10(0.075)) = 0.01
        EXPECT_EQ(model.width, 10000);
        EXPECT_EQ(model.height, 5000);
    }
}

TEST_F(DxfImportTest, LayersByNameAndByLayerFiles)
{
    std::vector<DxfLayer> layers;
    const std::pair<const char*, std::pair<int, int>> names[] = {
        {"012_0_walls", {0, 12}}, {"255_3_hidden", {3, 255}}, {"7", {1, 1}},         {"ab", {1, 1}},
        {"300_0_x", {0, 1}},      {"042_9_x", {1, 42}},       {"012_2", {1, 12}},    {"glass", {1, 1}},
    };
    for (const auto& [name, expected] : names) {
        const DxfLayer& l = layers[static_cast<std::size_t>(FindOrAddLayer(layers, name))];
        EXPECT_EQ(l.disp, expected.first) << name;
        EXPECT_EQ(l.colr, expected.second) << name;
    }
    EXPECT_EQ(FindOrAddLayer(layers, "7"), 2) << "an existing layer is found";
    WriteBytes("DraloDxf.lay", "name=glass\r\ndisp=2\r\ncolr=14\r\nname=frame\r\ncolr=300\r\ndisp=7\r\n");
    WriteBytes("drawing.lay", "name=glass\ncolr=15\n");
    ReadLayerFile("DraloDxf.lay", layers);
    ReadLayerFile("drawing.lay", layers);
    EXPECT_THROW(ReadLayerFile("missing.lay", layers), EngineError);
    const DxfLayer& glass = layers[static_cast<std::size_t>(FindOrAddLayer(layers, "glass"))];
    EXPECT_EQ(glass.disp, 2);
    EXPECT_EQ(glass.colr, 15) << "the drawing's own file comes last";
    const DxfLayer& frame = layers[static_cast<std::size_t>(FindOrAddLayer(layers, "frame"))];
    EXPECT_EQ(frame.colr, 1) << "out of range: kept";
    EXPECT_EQ(frame.disp, 1);
}

TEST_F(DxfImportTest, EntitiesBecomeSegments)
{
    // An INSERT of a block at (10, 0) turned by 90 degrees maps (1, 0) to (10, 1).
    const Dxf insert = Dxf()
                           .Blocks()
                           .Group(0, "BLOCK").Group(2, "B").Group(8, "0")
                           .Line("0", 1, 0, 2, 0)
                           .Group(0, "ENDBLK")
                           .EndSection()
                           .Entities()
                           .Group(0, "INSERT").Group(2, "B").Group(8, "L").Group(10, 10.0).Group(20, 0.0).Group(50, 90.0)
                           .Group(0, "INSERT").Group(2, "unknown").Group(8, "L").Group(10, 10.0).Group(20, 0.0)
                           .EndSection();
    const auto segments = Segments(insert, 0.1);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].x1, 10, 1e-12);
    EXPECT_NEAR(segments[0].y1, 1, 1e-12);
    EXPECT_NEAR(segments[0].y2, 2, 1e-12);

    // A circle of radius 10 at scale 0.1: alpha = acos(0.995), 16 chords a half.
    const Dxf circle = Dxf().Entities().Group(0, "CIRCLE").Group(8, "L").Group(10, 0.0).Group(20, 0.0).Group(40, 10.0).EndSection();
    const auto chords = Segments(circle, 0.1);
    EXPECT_EQ(chords.size(), 32u);
    for (const DxfSegment& c : chords) {
        EXPECT_NEAR(std::hypot(c.x1, c.y1), 10, 1e-9);
        EXPECT_NEAR(std::hypot(c.x2, c.y2), 10, 1e-9);
    }
    // A quarter arc from 0 to 90 degrees ends on the circle at its angles.
    const Dxf arc = Dxf().Entities().Group(0, "ARC").Group(8, "L").Group(10, 5.0).Group(20, 5.0).Group(40, 2.0)
                        .Group(50, 0.0).Group(51, 90.0).EndSection();
    const auto pieces = Segments(arc, 0.1);
    ASSERT_FALSE(pieces.empty());
    EXPECT_NEAR(pieces.front().x1, 7, 1e-12);
    EXPECT_NEAR(pieces.back().y2, 7, 1e-12);
    // A polyline with a bulge of 1 between two vertices: a half circle.
    const Dxf bulge = Dxf().Entities().Group(0, "LWPOLYLINE").Group(8, "L").Group(90, "2")
                          .Group(10, 0.0).Group(20, 0.0).Group(42, 1.0).Group(10, 4.0).Group(20, 0.0).EndSection();
    const auto half = Segments(bulge, 0.01);
    ASSERT_GT(half.size(), 4u);
    for (const DxfSegment& c : half)
        EXPECT_NEAR(std::hypot(c.x1 - 2, c.y1), 2, 1e-9);
    EXPECT_NEAR(half.back().x2, 4, 1e-12);
    // A segment without a layer outside a block is dropped.
    EXPECT_TRUE(Segments(Dxf().Entities().Group(0, "LINE").Group(10, 0.0).Group(11, 1.0).EndSection(), 0.1).empty());
}

TEST_F(DxfImportTest, BadEntitiesAddNothing)
{
    struct Case {
        const char* name;
        Dxf drawing;
        std::size_t most;
        int syntaxLine = 0; // the line of a value refused
    };
    const Case cases[] = {
        {"a block inserted into itself",
         Dxf().Blocks().Group(0, "BLOCK").Group(2, "B").Line("0", 0, 0, 1, 0)
             .Group(0, "INSERT").Group(2, "B").Group(8, "0").Group(0, "ENDBLK").EndSection()
             .Entities().Group(0, "INSERT").Group(2, "B").Group(8, "L").EndSection(),
         1},
        {"a line with a value that is not finite",
         Dxf().Entities().Group(0, "LINE").Group(8, "L").Group(10, "1e999").Group(20, 0.0).Group(11, 1.0).EndSection(),
         0, 10},
        {"a line with a value that is not a number",
         Dxf().Entities().Group(0, "LINE").Group(8, "L").Group(10, "abc").Group(11, 1.0).EndSection(), 0, 10},
        {"an arc of a huge radius: at most one chord per pixel of arc",
         Dxf().Entities().Group(0, "ARC").Group(8, "L").Group(40, 1e15).Group(50, 0.0).Group(51, 1e-13).EndSection(),
         18}, // 1.75 units long: 18 pixels of 0.1
        {"an ellipse with a huge axis",
         Dxf().Entities().Group(0, "ELLIPSE").Group(8, "L").Group(11, 1e38).Group(40, 1.0).Group(41, 0.0)
             .Group(42, 6.283185307179586).EndSection(),
         262144},
        {"an ellipse with an axis beyond the float range",
         Dxf().Entities().Group(0, "ELLIPSE").Group(8, "L").Group(11, 1e300).Group(40, 1.0).Group(41, 0.0)
             .Group(42, 6.283185307179586).EndSection(),
         0, 10},
        {"a block scaled up beyond the float range in nested insertions",
         Dxf().Blocks().Group(0, "BLOCK").Group(2, "A").Line("0", 1, 1, 2, 2).Group(0, "ENDBLK")
             .Group(0, "BLOCK").Group(2, "B").Group(0, "INSERT").Group(2, "A").Group(41, 1e38).Group(42, 1e38)
             .Group(0, "ENDBLK").EndSection()
             .Entities().Group(0, "INSERT").Group(2, "B").Group(8, "L").Group(41, 1e38).Group(42, 1e38).EndSection(),
         0},
        {"a circle of radius 0", Dxf().Entities().Group(0, "CIRCLE").Group(8, "L").Group(40, 0.0).EndSection(), 0},
    };
    for (const Case& c : cases) {
        int line = 0;
        std::size_t segments = 0;
        try {
            segments = Segments(c.drawing, 0.1).size();
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message(), SyntaxErrorText("drawing.dxf", e.Line())) << c.name;
            line = e.Line();
        }
        EXPECT_LE(segments, c.most) << c.name;
        EXPECT_EQ(line, c.syntaxLine) << c.name;
    }
}

TEST_F(DxfImportTest, AFilledOutlineCoversTheAreaInside)
{
    // A square from (10, 10) to (30, 30) in a drawing 0..100: s = 0.1; pixel
    // (i, j) is painted when i + 0.5 lies within 100..300 and row j within
    // 700..899.
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities()
                           .Polygon("009_1_square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}).EndSection()));
    ASSERT_EQ(model.width, 1000);
    EXPECT_EQ(model.colours[9].pixelCount, 200 * 200);
    EXPECT_EQ(model.colours[9].minX, 100);
    EXPECT_EQ(model.colours[9].maxX, 299);
    EXPECT_EQ(model.colours[9].minY, 700);
    EXPECT_EQ(model.colours[9].maxY, 899);
    EXPECT_EQ(model.colours[1].pixelCount, 1000 * 1000 - 200 * 200);
}

TEST_F(DxfImportTest, AnOpenOutlinePaintsToTheRowEnds)
{
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities().Line("009_1_edge", 50, 20, 50, 40).EndSection()));
    // Rows of 20..40 units from the bottom, from x = 500 to the right end.
    EXPECT_EQ(model.colours[9].minX, 500);
    EXPECT_EQ(model.colours[9].maxX, 999);
    EXPECT_EQ(model.colours[9].pixelCount, 500 * 200);
}

TEST_F(DxfImportTest, EntitiesFarBeyondTheExtentsCostNoMoreThanThePixels)
{
    // A circle of radius 1e38 around a drawing of 100 x 100 units: as lines
    // it lies outside the bitmap, as a filled outline it covers it all, as
    // a region it starts outside and fills nothing.
    const std::pair<const char*, std::int64_t> modes[] = {{"009_0_a", 0}, {"009_1_a", 1000 * 1000}, {"009_2_a", 0}};
    for (const auto& [layer, pixels] : modes) {
        ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities().Group(0, "CIRCLE").Group(8, layer)
                               .Group(10, 50.0).Group(20, 50.0).Group(40, 1e38).EndSection()));
        EXPECT_EQ(model.colours[9].pixelCount, pixels) << layer;
    }
    // A line far longer than the drawing is drawn where it crosses it.
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities().Line("009_0_a", -1e38, 50.05, 1e38, 50.05)
                           .EndSection()));
    EXPECT_EQ(model.colours[9].pixelCount, 1000);
    EXPECT_EQ(model.colours[9].minY, 499);
    EXPECT_EQ(model.colours[9].maxY, 499);
    // The left side of an outline far left of the bitmap still bounds the
    // fill, which then starts at the bitmap's left border.
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities()
                           .Polygon("009_1_a", {{-1e30, 20}, {50, 20}, {50, 40}, {-1e30, 40}}).EndSection()));
    EXPECT_EQ(model.colours[9].minX, 0);
    EXPECT_EQ(model.colours[9].maxX, 499);
    EXPECT_EQ(model.colours[9].pixelCount, 500 * 200);
}

TEST_F(DxfImportTest, RegionsFillUpToTheirLinesAndTakeThemIn)
{
    // A frame of lines (colour 5) and a region (colour 7) started inside it.
    const Dxf d = Dxf().Extents(0, 0, 100, 100).Entities()
                      .Line("005_0_lines", 20, 20, 60, 20).Line("005_0_lines", 60, 20, 60, 60)
                      .Line("005_0_lines", 60, 60, 20, 60).Line("005_0_lines", 20, 60, 20, 20)
                      .Line("007_2_region", 40, 40, 41, 41)
                      .Line("008_2_outside", 90, 90, 91, 91)
                      .EndSection();
    ASSERT_TRUE(Import(d));
    EXPECT_EQ(model.colours[5].present, 0) << "the lines are filled together with the region";
    EXPECT_EQ(model.colours[7].minX, 200);
    EXPECT_EQ(model.colours[7].maxX, 600);
    // The frame's four corner pixels touch no pixel inside: the region
    // outside, which also takes in the lines it reaches, gets them.
    EXPECT_EQ(model.colours[7].pixelCount, 401 * 401 - 4);
    EXPECT_EQ(model.colours[5].lineMark, 1);
    EXPECT_EQ(model.colours[8].pixelCount, 1000 * 1000 - 401 * 401 + 4);
}

TEST_F(DxfImportTest, LinesPaintBeforeOutlinesWhateverTheLayerOrder)
{
    // The outline layer comes first in the file, the line layer later; the
    // outline still paints over the line.
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities()
                           .Polygon("009_1_square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}})
                           .Line("004_0_line", 0, 20, 100, 20).EndSection()));
    EXPECT_EQ(model.colours[9].pixelCount, 200 * 200);
    EXPECT_EQ(model.colours[4].pixelCount, 1000 - 200);
}

TEST_F(DxfImportTest, ARegionStartingOnItsOwnColourFillsNothing)
{
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities()
                           .Polygon("001_1_square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}})
                           .Line("001_2_region", 50, 50, 51, 51).EndSection()));
    EXPECT_EQ(model.colours[1].pixelCount, 1000 * 1000) << "everything colour 1, as it started";
}

TEST_F(DxfImportTest, HiddenLayersAreNotDrawn)
{
    ASSERT_TRUE(Import(Dxf().Extents(0, 0, 100, 100).Entities()
                           .Polygon("255_3_hidden", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}).EndSection()));
    EXPECT_EQ(model.colours[255].present, 0);
}

// A drawing reads alike whatever its line ends: the same pixels, and a bad
// value named at the same line, its code and value lines paired by the one
// rule of line ends.
TEST_F(DxfImportTest, EveryLineEndReadsAlike)
{
    const std::string good = Dxf().Extents(0, 0, 100, 100).Entities()
                                 .Polygon("009_1_square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}})
                                 .Line("004_0_line", 0, 20, 100, 20).EndSection().Text();
    const std::string bad = Dxf().Extents(0, 0, 1e39, 10).Entities().EndSection().Text();
    const auto goods = common::testing::LineEndVariants(good);
    const auto bads = common::testing::LineEndVariants(bad);
    // The forms of other line ends only: a long line between a code and its
    // value would part the pair.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(goods[i].name);
        WriteBytes("drawing.dxf", goods[i].bytes);
        ImportDxfFile(model, "drawing.dxf", dxf, kDxfMaxPixels);
        EXPECT_EQ(model.colours[9].pixelCount, 200 * 200);
        EXPECT_EQ(model.colours[4].pixelCount, 1000 - 200);
        WriteBytes("bad.dxf", bads[i].bytes);
        std::string message;
        try {
            ImportDxfFile(model, "bad.dxf", dxf, kDxfMaxPixels);
        } catch (const EngineError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, SyntaxErrorText("bad.dxf", 14));
    }
}

TEST_F(DxfImportTest, BadDrawingsAreRefusedAndTheModelStays)
{
    Draw({"12", "34"});
    const std::vector<std::uint8_t> before = model.pixels;
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        std::int64_t maxPixels = kDxfMaxPixels;
    };
    // Line 8 of these drawings is the first value of the ENTITIES section.
    const Dxf entities = Dxf().Group(0, "SECTION").Group(2, "ENTITIES");
    const std::vector<Case> cases = {
        {"no entities and no extents", Dxf().Entities().EndSection().Text(), kMsgBitmapTooSmall},
        {"one horizontal line: no height", Dxf().Entities().Line("L", 0, 0, 10, 0).EndSection().Text(),
         kMsgBitmapTooSmall},
        {"binary garbage", std::string("\x01\x02\xff\n\n0\n\xfe", 8), kMsgBitmapTooSmall},
        // A NUL byte is no text: a syntax error at its line.
        {"binary garbage with a NUL byte", std::string("\x01\x02\xff\n\n0\n\xfe", 9),
         SyntaxErrorText("bad.dxf", 4)},
        {"more pixels than allowed", Dxf().Extents(0, 0, 1000, 500).EndSection().Text(), kMsgBitmapTooLarge, 1000},
        {"a group code without its value", "0\nSECTION\n2\n", kMsgBitmapTooSmall},
        // Numbers a drawing cannot hold are syntax errors at their lines.
        {"a circle of radius 1e308",
         Dxf(entities).Group(0, "CIRCLE").Group(8, "009_0_a").Group(10, 5.0).Group(20, 5.0).Group(40, "1e308")
             .EndSection().Text(),
         SyntaxErrorText("bad.dxf", 14)},
        {"a line to infinity",
         Dxf(entities).Line("009_1_a", 0, 0, 1, 1).Line("009_1_a", 0, 0, 1, 1).Group(11, "inf").EndSection().Text(),
         SyntaxErrorText("bad.dxf", 30)},
        {"a bulge beyond the float range",
         Dxf(entities).Polygon("009_1_a", {{0, 0}, {10, 0}, {10, 10}}).Group(42, "-4e38").EndSection().Text(),
         SyntaxErrorText("bad.dxf", 26)},
        {"an extent of 1e39", Dxf().Extents(0, 0, 1e39, 10).Entities().EndSection().Text(),
         SyntaxErrorText("bad.dxf", 14)},
        {"an extent that is no number",
         Dxf().Group(0, "SECTION").Group(2, "HEADER").Group(9, "$EXTMIN").Group(10, "x").EndSection().Text(),
         SyntaxErrorText("bad.dxf", 8)},
    };
    for (const Case& c : cases) {
        WriteBytes("bad.dxf", c.text);
        std::string message, path;
        try {
            ImportDxfFile(model, "bad.dxf", dxf, c.maxPixels);
        } catch (const EngineError& e) {
            message = e.Message();
            path = e.Path();
        }
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(path, "bad.dxf") << c.name;
        EXPECT_EQ(model.pixels, before) << c.name;
    }
    EXPECT_TRUE(host.messages.empty());
    try {
        ImportDxfFile(model, "missing.dxf", dxf);
        ADD_FAILURE() << "a missing drawing is an error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), FileOpenText("missing.dxf"));
    }
    EXPECT_EQ(model.pixels, before);
}

// A layer file that is missing is skipped; one that is there is read or
// refused with the import, with the message naming it: at the program
// folder's name and beside the drawing alike. A drawing and a layer file
// that read without end (a kernel's file) are refused at once, unopened, as
// a pipe is.
TEST_F(DxfImportTest, ALayerFileThatIsThereIsReadOrRefused)
{
    std::filesystem::create_directory("program");
    dxf.programFolder = "program";
    const std::string text =
        Dxf().Extents(0, 0, 100, 100).Entities().Line("009_0_line", 0, 50, 100, 50).EndSection().Text();
    WriteBytes("drawing.dxf", text);
    for (const std::string& layers : {std::string("program/DraloDxf.lay"), std::string("drawing.lay")}) {
        struct Case {
            const char* what;
            std::function<void()> make;
            std::string message; // empty: imported
        } cases[] = {
            {"missing", [] {}, ""},
            {"a pipe", [&] { ASSERT_EQ(::mkfifo(layers.c_str(), 0600), 0); }, FileOpenText(layers)},
            {"a folder", [&] { std::filesystem::create_directory(layers); }, FileOpenText(layers)},
            {"a link to nothing", [&] { std::filesystem::create_symlink("gone.lay", layers); }, ""},
            {"endless", [&] { ASSERT_TRUE(common::testing::MakeEndlessFile(layers)); }, FileOpenText(layers)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(layers + ": " + c.what);
            std::filesystem::remove_all(layers);
            c.make();
            const auto result = common::testing::RunInChild(
                [&] {
                    try {
                        ImportDxfFile(model, "drawing.dxf", dxf, kDxfMaxPixels);
                    } catch (const EngineError& e) {
                        return e.Message() + "|" + e.Path();
                    }
                    return std::to_string(model.colours[9].pixelCount);
                },
                30, std::uint64_t{512} << 20);
            std::filesystem::remove_all(layers);
            ASSERT_TRUE(result.has_value()) << "the import waited or read without end";
            EXPECT_EQ(*result, c.message.empty() ? std::string("1000") : c.message + "|" + layers);
        }
    }
    ASSERT_TRUE(common::testing::MakeEndlessFile("endless.dxf"));
    const auto endless = common::testing::RunInChild(
        [&] {
            try {
                ImportDxfFile(model, "endless.dxf", dxf, kDxfMaxPixels);
            } catch (const EngineError& e) {
                return e.Message();
            }
            return std::string("imported");
        },
        30, std::uint64_t{512} << 20);
    ASSERT_TRUE(endless.has_value()) << "the drawing was read without end";
    EXPECT_EQ(*endless, FileOpenText("endless.dxf"));
}

// Every import has its palette: a second import of the run takes it again
// over whatever display colours the model had.
TEST_F(DxfImportTest, TheDefaultBitmapsPaletteOnEveryImport)
{
    BmpBytes palette;
    palette.width = palette.height = 1;
    palette.palette.assign(256, {10, 20, 30});
    palette.pixels = UncompressedRows({{0}});
    WriteBytes("Dralo.bmp", palette.Bytes());
    const Dxf d = Dxf().Extents(0, 0, 100, 100).Entities().EndSection();
    ASSERT_TRUE(Import(d));
    EXPECT_EQ(model.colours[77].red, 10);
    model.colours[77].red = 0;
    model.colours[77].green = 0;
    ASSERT_TRUE(Import(d));
    EXPECT_EQ(model.colours[77].red, 10);
    EXPECT_EQ(model.colours[77].green, 20);
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// Blocks that insert each other in a chain, each level inserting the one
// below twice: n levels would give 2^n lines. The import refuses the
// drawing with "Not enough memory" and the file's name instead of growing
// without end; a short chain of the same kind imports.
Dxf BlockChain(int levels)
{
    Dxf d;
    d.Extents(0, 0, 100, 100).Blocks();
    d.Group(0, "BLOCK").Group(2, "B0").Line("001_0_x", 0, 0, 1, 1).Group(0, "ENDBLK");
    for (int k = 1; k < levels; ++k) {
        d.Group(0, "BLOCK").Group(2, "B" + std::to_string(k));
        for (double dx : {0.0, 1.0})
            d.Group(0, "INSERT")
                .Group(8, "001_0_x")
                .Group(2, "B" + std::to_string(k - 1))
                .Group(10, dx)
                .Group(20, 0.0);
        d.Group(0, "ENDBLK");
    }
    d.EndSection().Entities();
    d.Group(0, "INSERT")
        .Group(8, "001_0_x")
        .Group(2, "B" + std::to_string(levels - 1))
        .Group(10, 0.0)
        .Group(20, 0.0);
    return d.EndSection();
}

TEST_F(DxfImportTest, ABlockChainDoublingAtEachLevelIsRefused)
{
    WriteBytes("chain.dxf", BlockChain(30).Text());
    try {
        ImportDxfFile(model, "chain.dxf", dxf);
        ADD_FAILURE() << "the chain was imported";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Code(), ErrorCode::Memory);
        EXPECT_NE(MessageWithFile(e).find("chain.dxf"), std::string::npos) << MessageWithFile(e);
    }
    EXPECT_TRUE(model.pixels.empty()) << "nothing of the drawing stays";
    // Ten levels (1024 lines) are an ordinary drawing.
    EXPECT_TRUE(Import(BlockChain(10)));
}

// Blocks nested deeper than the limit are refused even when each level
// inserts the one below only once.
TEST_F(DxfImportTest, BlocksNestedTooDeeplyAreRefused)
{
    Dxf d;
    d.Extents(0, 0, 100, 100).Blocks();
    d.Group(0, "BLOCK").Group(2, "B0").Line("001_0_x", 0, 0, 1, 1).Group(0, "ENDBLK");
    for (int k = 1; k <= kMaxDxfInsertDepth + 1; ++k)
        d.Group(0, "BLOCK")
            .Group(2, "B" + std::to_string(k))
            .Group(0, "INSERT")
            .Group(8, "001_0_x")
            .Group(2, "B" + std::to_string(k - 1))
            .Group(0, "ENDBLK");
    d.EndSection().Entities().Line("001_0_x", 0, 0, 50, 50).EndSection();
    WriteBytes("deep.dxf", d.Text());
    EXPECT_THROW(ImportDxfFile(model, "deep.dxf", dxf), EngineError);
}

} // namespace
} // namespace dralo::test
