// The import of a bitmap section: the cover of its pixels by rectangles of
// one colour, the colours and pixel size of its data file over the start-up
// ones, and the refusals that name the file.
#include "common/kernels/SectionBlocks.h"

#include "common/core/EngineError.h"
#include "common/kernels/tests/ScratchFolder.h"
#include "common/testing/SectionFiles.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using common::testing::SectionBmpBytes;
using kernels::SectionRect;

// Every pixel lies in exactly one rectangle, and that rectangle has its colour.
void ExpectExactCover(std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& pixels,
                      const std::vector<SectionRect>& rects)
{
    // Per pixel index, how many rectangles claim it; the last loop then fails on any pixel claimed
    // twice (overlap) or never (gap).
    std::vector<int> hits(pixels.size(), 0);
    for (const SectionRect& r : rects) {
        // Rectangles are half-open, x0..x1-1 by y0..y1-1, so each must be non-empty and x1 == w or
        // y1 == h is still inside the image.
        ASSERT_TRUE(r.x0 >= 0 && r.x0 < r.x1 && r.x1 <= w && r.y0 >= 0 && r.y0 < r.y1 && r.y1 <= h);
        for (std::int32_t y = r.y0; y < r.y1; ++y)
            for (std::int32_t x = r.x0; x < r.x1; ++x) {
                // Row-major index, y * w + x, the same layout the cases fill their pixel vectors
                // in.
                const auto i = static_cast<std::size_t>(y * w + x);
                ++hits[i];
                ASSERT_EQ(pixels[i], r.colour) << "pixel " << x << "," << y;
            }
    }
    // The flat index turns back into x (i % w) and y (i / w) for the message.
    for (std::size_t i = 0; i < hits.size(); ++i)
        ASSERT_EQ(hits[i], 1) << "pixel " << i % static_cast<std::size_t>(w) << ","
                              << i / static_cast<std::size_t>(w);
}

struct CoverCase {
    const char* what;
    std::int32_t w, h;
    std::function<std::uint8_t(std::int32_t x, std::int32_t y)> colour;
    std::size_t expectedRects; // 0: only the exact cover is checked
};

TEST(SectionCover, CoversEveryPixelOnceWithFewRectanglesForLayers)
{
    // A fixed seed gives the same noise picture on every run, so a failure repeats.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(37 * 23);
    for (std::uint8_t& v : noise)
        v = static_cast<std::uint8_t>(random() % 3);
    const CoverCase cases[] = {
        {"one pixel", 1, 1, [](auto, auto) { return std::uint8_t{9}; }, 1},
        {"three layers across", 1000, 1000,
         [](auto, std::int32_t y) {
             // Bands of rows 0..299, 300..699 and 700..999, each one full-width rectangle: 3 in
             // all.
             return static_cast<std::uint8_t>(y < 300 ? 20 : y < 700 ? 21 : 174);
         },
         3},
        {"three layers down", 1000, 1000,
         [](std::int32_t x, auto) {
             // Bands of columns 0..99, 100..899 and 900..999; 3 rectangles are only reached if the
             // runs of all 1000 rows are merged down the image.
             return static_cast<std::uint8_t>(x < 100 ? 170 : x < 900 ? 13 : 174);
         },
         3},
        // A ring with a hole and a notch: the frame's four sides and the two
        // pieces of the notch row.
        {"ring with a notch", 9, 7,
         [](std::int32_t x, std::int32_t y) {
             // The hole is columns 2..6 of rows 2..4; the notch at (4, 6) cuts the bottom row of
             // the frame into two pieces.
             const bool hole = x >= 2 && x < 7 && y >= 2 && y < 5;
             const bool notch = y == 6 && x == 4;
             return static_cast<std::uint8_t>(hole || notch ? 0 : 5);
         },
         0},
        {"noise", 37, 23,
         [&](std::int32_t x, std::int32_t y) { return noise[static_cast<std::size_t>(y * 37 + x)]; }, 0},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is formed in std::size_t before multiplying.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h));
        for (std::int32_t y = 0; y < c.h; ++y)
            for (std::int32_t x = 0; x < c.w; ++x)
                pixels[static_cast<std::size_t>(y * c.w + x)] = c.colour(x, y);
        const std::vector<SectionRect> rects = kernels::CoverSectionPixels(c.w, c.h, pixels);
        ExpectExactCover(c.w, c.h, pixels, rects);
        // An expected count of 0 leaves the rectangle count free; the ring and the noise are
        // checked only for the exact cover.
        if (c.expectedRects > 0)
            EXPECT_EQ(rects.size(), c.expectedRects);
    }
}

TEST(SectionCover, GridLinesHoldEveryEdgeAndStayNearTheirLimit)
{
    // Three rectangles whose x edges are 0, 3, 10 and whose y edges are 0, 4, 10.
    const std::vector<SectionRect> rects = {{0, 0, 3, 10, 1}, {3, 0, 10, 4, 2}, {3, 4, 10, 10, 3}};
    using Lines = std::vector<std::int32_t>;
    // At 100 every whole coordinate from 0 to 10 becomes a line.
    EXPECT_EQ(kernels::SectionGridLines(rects, 0, 10, 100), (Lines{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Two pixels a step at most: the edges 0, 3, 10 stay, the intervals are
    // split into nearly even whole steps.
    EXPECT_EQ(kernels::SectionGridLines(rects, 0, 10, 5), (Lines{0, 2, 3, 5, 7, 8, 10}));
    // On the y axis the edges 0, 4 and 10 stay and the gap 4..10 is split into two steps of 3.
    EXPECT_EQ(kernels::SectionGridLines(rects, 1, 10, 2), (Lines{0, 4, 7, 10}));
}

class SectionFile : public kernels::testing::ScratchFolderTest {
  protected:
    void Write(const char* name, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read; binary mode keeps the \r\n bytes as written.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A 4 x 3 bitmap: column 0 colour 174 (inside), columns 1..2 colour 20,
    // column 3 colour 170 (outside).
    std::string WallBmp() const
    {
        // Three identical rows of four bytes each, stored row by row.
        std::vector<std::uint8_t> px;
        for (int y = 0; y < 3; ++y)
            for (std::uint8_t c : {174, 20, 20, 170})
                px.push_back(c);
        return SectionBmpBytes(4, 3, px);
    }
    kernels::SectionStartup Startup() const
    {
        // Each colr= opens a colour block: 20 is the material Brick, while 170 and 174 are type 2
        // with surface rules 3 and 1 and temperatures 0 and 20.
        Write("start.drl",
              "pixs=0.001\r\ncolr=20\r\nname=Brick\r\nlamb=0.9\r\ncolr=170\r\nname=Exterior\r\ntype=2\r\n"
              "rule=3\r\ntemp=0\r\ncolr=174\r\nname=Interior\r\ntype=2\r\nrule=1\r\ntemp=20\r\n");
        return kernels::ReadSectionStartup(Path("start.drl"));
    }
};

TEST_F(SectionFile, DataFileGivesItsColoursOverTheStartupOnesAndThePixelSize)
{
    Write("wall.bmp", WallBmp());
    // bmpf= names the bitmap without its extension; the pixel size and colours 20 and 21 here
    // replace the start-up ones, and `~ in the title becomes a line break.
    Write("wall.drl",
          "titl=A wall`~in two lines\r\nbmpf=wall\r\npixs=0.005\r\ncolr=20\r\nname=Hollow brick\r\n"
          "lamb=0.4\r\ncolr=21\r\nname=Passes no heat\r\nlamb=0\r\nnbor=0\r\n");
    const kernels::BitmapSection s = kernels::ReadBitmapSection(Path("wall.drl"), Startup());
    EXPECT_EQ(s.title, "A wall\r\nin two lines");
    EXPECT_EQ(s.width, 4);
    EXPECT_EQ(s.height, 3);
    EXPECT_FLOAT_EQ(s.pixelSize, 0.005);
    EXPECT_EQ(s.colours[20].name, "Hollow brick");
    EXPECT_FLOAT_EQ(s.colours[20].lamb, 0.4f);
    // lamb=0 is read exactly, so a plain equality check is used.
    EXPECT_EQ(s.colours[21].lamb, 0.0f);
    // The start-up boundaries, their surface rules giving the coefficients.
    EXPECT_EQ(s.colours[170].Type(), kernels::SectionColourType::SimpleBoundary);
    EXPECT_FLOAT_EQ(s.colours[170].hglo, 25.0f);
    EXPECT_FLOAT_EQ(s.colours[174].hglo, 7.7f);
    EXPECT_FLOAT_EQ(s.colours[174].temp, 20.0f);
    EXPECT_EQ(s.colours[174].name, "Interior");
    // The palette's display colours; presence from the pixels.
    EXPECT_EQ(s.colours[20].red, 20);
    EXPECT_EQ(s.colours[20].green, 235);
    EXPECT_EQ(s.colours[20].blue, 40);
    // 170 fills column 3 of the wall, while no pixel has colour 21.
    EXPECT_TRUE(s.colours[170].present);
    EXPECT_FALSE(s.colours[21].present);
    // Column 0, columns 1..2 and column 3 each become one rectangle.
    ASSERT_EQ(s.rects.size(), 3u);
}

TEST_F(SectionFile, BareBitmapTakesTheStartupColoursAndPixelSize)
{
    Write("wall.bmp", WallBmp());
    // Read directly as a .bmp with no data file, so the pixel size and names come from the
    // start-up.
    const kernels::BitmapSection s = kernels::ReadBitmapSection(Path("wall.bmp"), Startup());
    EXPECT_FLOAT_EQ(s.pixelSize, 0.001);
    EXPECT_EQ(s.colours[20].name, "Brick");
    EXPECT_FLOAT_EQ(s.colours[20].lamb, 0.9f);
    // Without a start-up file every colour is the built-in material.
    const kernels::BitmapSection bare =
        kernels::ReadBitmapSection(Path("wall.bmp"), kernels::ReadSectionStartup(""));
    EXPECT_EQ(bare.colours[174].Type(), kernels::SectionColourType::Material);
    EXPECT_FLOAT_EQ(bare.colours[174].lamb, 1.0f);
}

TEST_F(SectionFile, RefusalsNameTheFile)
{
    // The trailing 24 makes a 24-bit bitmap, which the reader refuses.
    Write("grey.bmp", SectionBmpBytes(2, 2, {1, 2, 3, 4}, 24));
    Write("grey.drl", "bmpf=grey\r\n");
    Write("lost.drl", "bmpf=nowhere\r\n");
    Write("nobmp.drl", "pixs=0.001\r\n");
    Write("bad.drl", "bmpf=grey\r\ncolr=3\r\nlamb=-1\r\n");
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"grey.bmp",
         "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file\n" + Path("grey.bmp")},
        {"grey.drl",
         "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file\n" + Path("grey.bmp")},
        {"lost.drl", common::FileOpenText(Path("nowhere.bmp"))},
        {"missing.drl", common::FileOpenText(Path("missing.drl"))},
        {"nobmp.drl", "Key bmpf= missing in file " + Path("nobmp.drl")},
        {"bad.drl", common::SyntaxErrorText(Path("bad.drl"), 3)},
    };
    // One start-up without a file serves every case, so start-up colours play no part in any
    // refusal.
    const kernels::SectionStartup startup = kernels::ReadSectionStartup("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            kernels::ReadBitmapSection(Path(c.file), startup);
            // Reached only when the read throws nothing.
            ADD_FAILURE() << "read";
        } catch (const common::EngineError& e) {
            // The whole text is compared, including the path it names.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
