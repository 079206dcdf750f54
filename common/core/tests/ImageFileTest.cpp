// The image classes: PNG and BMP written by us and read back by libpng
// directly, PNGs of every colour type and depth written by libpng and read
// by us, pixel and palette operations, format choice and bad input.
#include "common/core/ImageFile.h"

#include "PngTestUtil.h"
#include "common/core/UserMessage.h"
#include "common/testing/TestFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace common;

namespace {

// Packs each value into `depth` bits, most significant bits first, as PNG rows below 8 bits
// expect. Values are ORed in without a mask, so each must fit in `depth` bits. The depth must be
// 1, 2, 4 or 8 so that no value straddles a byte. Example at depth 2, values {1,2,3}: shifts 6, 4
// and 2 give 0x40|0x20|0x0C = 0x6C.
std::vector<unsigned char> Pack(const std::vector<int>& values, int depth)
{
    // Rounds the bit count up to whole bytes, zero-filled. For example, 7 values at depth 1 need
    // (7+7)/8 = 1 byte, and at depth 4 they need 4.
    std::vector<unsigned char> row((values.size() * static_cast<std::size_t>(depth) + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t bit = i * static_cast<std::size_t>(depth);
        row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (values[i] << (8 - depth - bit % 8)));
    }
    return row;
}

// Takes yTop counted from the top, as the PNG readers count rows, and turns it into the image's
// bottom-up row before reading. The tolerance allows for rounding where colours are blended.
void ExpectRgb(const CImageFile& image, int x, int yTop, int r, int g, int b, int tolerance = 0)
{
    BYTE pr = 0, pg = 0, pb = 0;
    // Row 0 of the picture is its bottom row.
    ASSERT_TRUE(image.GetPixelRGB(x, image.GetHeight() - 1 - yTop, pr, pg, pb)) << x << "," << yTop;
    EXPECT_NEAR(pr, r, tolerance) << x << "," << yTop;
    EXPECT_NEAR(pg, g, tolerance) << x << "," << yTop;
    EXPECT_NEAR(pb, b, tolerance) << x << "," << yTop;
}

// A 24-bit picture of distinct colours: top row red-ish, then a ramp.
std::unique_ptr<CImageFile> MakeRgbImage(int width, int height)
{
    auto image = std::make_unique<CImageFile>();
    // Every image built here gets its PNG implementation from CreateImpl before Create gives it
    // pixels.
    image->CreateImpl("", kImageKindPng);
    EXPECT_TRUE(image->Create(width, height, 24));
    // Pixel (x,y) gets red x*20, green y*30 and blue x+y. Every channel stays below 256 up to 13
    // columns and 9 rows; past that the byte casts wrap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->SetPixelRGB(x, y, static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 30),
                               static_cast<BYTE>(x + y));
    return image;
}

} // namespace

// Only the text after the last dot decides the kind: 1 for png, 0 for bmp, -1 otherwise, ignoring
// case. A bare "bmp" with no dot counts as bmp.
TEST(ImageKind, FollowsTheExtensionWithoutRegardToCase)
{
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"fig.Png", 1}, {"a/b.c/fig.bmp", 0}, {"fig.gif", -1},
                 {"fig.", -1},   {"bmp", 0},           {"fig.png.txt", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetImageKind(c.name), c.kind) << c.name;
}

TEST(ImageFile, RgbPngIsReadBackByLibpngWithIdenticalPixels)
{
    auto image = MakeRgbImage(7, 5);
    ASSERT_TRUE(image->SaveAs("rgb.png"));
    const pngtest::Header h = pngtest::ReadHeader("rgb.png");
    EXPECT_EQ(h.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(h.plteCount, 0);
    pngtest::Rgb rgb;
    ASSERT_TRUE(pngtest::ReadRgb("rgb.png", rgb));
    ASSERT_EQ(rgb.width, 7);
    ASSERT_EQ(rgb.height, 5);
    // Compares rows top-first, with y as the bottom-up row the picture was filled with. For
    // example, yTop 0 expects green 4*30 = 120.
    for (int yTop = 0; yTop < 5; ++yTop)
        for (int x = 0; x < 7; ++x) {
            const int y = 4 - yTop; // the first PNG row is the top: the last DIB row
            EXPECT_EQ(rgb.At(x, yTop)[0], x * 20);
            EXPECT_EQ(rgb.At(x, yTop)[1], y * 30);
            EXPECT_EQ(rgb.At(x, yTop)[2], x + y);
        }
}

// Palette images at 8, 4 and 1 bits must be saved with a PLTE of all 2^bits entries, even though
// only four are set. Images without a palette are saved as grey with no PLTE at all.
TEST(ImageFile, PaletteAndGreyPngsCarryAPaletteOnlyWhenTheyHaveOne)
{
    const BYTE triples[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    struct Case {
        int bits;
        bool palette;
        int type, plte;
    } cases[] = {{8, true, PNG_COLOR_TYPE_PALETTE, 256},
                 {4, true, PNG_COLOR_TYPE_PALETTE, 16},
                 {1, true, PNG_COLOR_TYPE_PALETTE, 2},
                 {8, false, PNG_COLOR_TYPE_GRAY, 0},
                 {4, false, PNG_COLOR_TYPE_GRAY, 0}};
    for (const Case& c : cases) {
        CImageFile image;
        image.CreateImpl("", kImageKindPng);
        ASSERT_TRUE(image.Create(9, 3, c.bits));
        if (c.palette) {
            ASSERT_TRUE(image.SetPaletteFromEntries(4, triples));
        }
        const int levels = 1 << c.bits;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x)
                image.SetPixelIndex(x, y, (x + y) % (c.palette ? std::min(levels, 4) : levels));
        const std::string path = "idx" + std::to_string(c.bits) + (c.palette ? "p" : "g") + ".png";
        ASSERT_TRUE(image.SaveAs(path));
        const pngtest::Header h = pngtest::ReadHeader(path);
        EXPECT_EQ(h.colourType, c.type) << path;
        EXPECT_EQ(h.bitDepth, c.bits) << path;
        EXPECT_EQ(h.plteCount, c.plte) << path;
        pngtest::Rgb rgb;
        ASSERT_TRUE(pngtest::ReadRgb(path, rgb)) << path;
        for (int yTop = 0; yTop < 3; ++yTop)
            for (int x = 0; x < 9; ++x) {
                BYTE r, g, b;
                // Reads our own colour for the same pixel, so the libpng decode must agree with
                // GetPixelRGB whatever the reader does with unset palette entries.
                ASSERT_TRUE(image.GetPixelRGB(x, 2 - yTop, r, g, b));
                EXPECT_EQ(rgb.At(x, yTop)[0], r) << path;
                EXPECT_EQ(rgb.At(x, yTop)[1], g) << path;
                EXPECT_EQ(rgb.At(x, yTop)[2], b) << path;
            }
        // And our reader gives the same indexes, widened to a byte each.
        auto back = CImageFile::CImageFileFromPath(path);
        ASSERT_TRUE(back->HasImage()) << path;
        // Whatever the stored depth, 1 or 4 bits included, our reader gives one byte per pixel.
        EXPECT_EQ(back->GetBitsPerPixel(), 8);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x) {
                // Palette indexes come back unchanged. Grey levels are stretched to 0..255, so at
                // 4 bits 15 becomes 255 and 7 becomes 7*255/15 = 119.
                const int expected =
                    c.palette ? image.GetPixelIndex(x, y) : image.GetPixelIndex(x, y) * 255 / (levels - 1);
                EXPECT_EQ(back->GetPixelIndex(x, y), expected) << path;
            }
    }
}

// Files written by libpng at each depth and colour type must be read as the colours libpng would
// show.
TEST(ImageFile, PngsOfEveryColourTypeAndDepthAreRead)
{
    const std::vector<png_color> plte{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const std::vector<int> idx{0, 1, 2, 3, 3, 2, 1};
    for (int depth : {1, 2, 4, 8}) {
        const int levels = 1 << depth;
        // Fits the sample indexes into the depth: at depth 1, {0,1,2,3,3,2,1} becomes
        // {0,1,0,1,1,0,1}.
        std::vector<int> grey(idx.size());
        for (std::size_t i = 0; i < idx.size(); ++i)
            grey[i] = idx[i] % levels;
        const std::string p = "pal" + std::to_string(depth) + ".png";
        // Keeps only as many palette entries as the depth can address, so the 1-bit file carries
        // two entries.
        const std::vector<png_color> fitting(plte.begin(), plte.begin() + std::min(levels, 4));
        ASSERT_TRUE(pngtest::Write(p, 7, 2, depth, PNG_COLOR_TYPE_PALETTE,
                                   {Pack(grey, depth), Pack(grey, depth)}, fitting));
        auto image = CImageFile::CImageFileFromPath(p);
        ASSERT_TRUE(image->HasImage()) << p;
        EXPECT_EQ(image->GetColourType(), kColourTypePalette);
        for (int x = 0; x < 7; ++x) {
            const png_color& e = plte[static_cast<std::size_t>(grey[static_cast<std::size_t>(x)])];
            ExpectRgb(*image, x, 0, e.red, e.green, e.blue);
        }
        const std::string g = "grey" + std::to_string(depth) + ".png";
        ASSERT_TRUE(pngtest::Write(g, 7, 1, depth, PNG_COLOR_TYPE_GRAY, {Pack(grey, depth)}));
        image = CImageFile::CImageFileFromPath(g);
        ASSERT_TRUE(image->HasImage()) << g;
        EXPECT_EQ(image->GetColourType(), kColourTypeGrey);
        for (int x = 0; x < 7; ++x) {
            // Expects grey stretched to 0..255. At depth 2, value 1 gives 85 and value 3 gives
            // 255.
            const int v = grey[static_cast<std::size_t>(x)] * 255 / (levels - 1);
            ExpectRgb(*image, x, 0, v, v, v);
        }
    }
    // 16 bits per channel are cut to 8: the high byte stays.
    ASSERT_TRUE(pngtest::Write("grey16.png", 2, 1, 16, PNG_COLOR_TYPE_GRAY, {{0x12, 0x34, 0xAB, 0xCD}}));
    auto image = CImageFile::CImageFileFromPath("grey16.png");
    ASSERT_TRUE(image->HasImage());
    // Pixel 1 is stored as 0xABCD, so its grey byte must be 0xAB.
    ExpectRgb(*image, 1, 0, 0xAB, 0xAB, 0xAB);
    ASSERT_TRUE(pngtest::Write("rgb16.png", 1, 1, 16, PNG_COLOR_TYPE_RGB, {{1, 2, 3, 4, 5, 6}}));
    image = CImageFile::CImageFileFromPath("rgb16.png");
    ASSERT_TRUE(image->HasImage());
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    // The 16-bit channel pairs (1,2), (3,4) and (5,6) keep their high bytes 1, 3 and 5.
    ExpectRgb(*image, 0, 0, 1, 3, 5);
    // Alpha is composed over the background colour.
    ASSERT_TRUE(pngtest::Write("rgba.png", 3, 1, 8, PNG_COLOR_TYPE_RGBA,
                               {{10, 20, 30, 255, 10, 20, 30, 0, 200, 100, 0, 128}}));
    image = CImageFile::CImageFileFromPath("rgba.png");
    ASSERT_TRUE(image->HasImage());
    EXPECT_EQ(image->GetBitsPerPixel(), 24);
    ExpectRgb(*image, 0, 0, 10, 20, 30);
    // A fully transparent pixel must come out as exactly the background colour, (0x1F, 0x7F,
    // 0xFF).
    ExpectRgb(*image, 1, 0, 0x1F, 0x7F, 0xFF);
    // Half alpha (128) blends each channel: red is (200*128 + 31*127)/255 = 115. The tolerance of
    // 2 allows the reader to round differently.
    ExpectRgb(*image, 2, 0, (200 * 128 + 0x1F * 127) / 255, (100 * 128 + 0x7F * 127) / 255,
              (0xFF * 127) / 255, 2);
    ASSERT_TRUE(pngtest::Write("greya.png", 2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{90, 255, 90, 0}}));
    image = CImageFile::CImageFileFromPath("greya.png");
    ASSERT_TRUE(image->HasImage());
    ExpectRgb(*image, 0, 0, 90, 90, 90);
    // The tRNS entries make index 2 fully transparent, while index 1 stays opaque. Pixel 0 uses
    // index 1 and so must show pure red.
    ASSERT_TRUE(
        pngtest::Write("paltrns.png", 2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{1, 2}}, plte, false, {255, 255, 0}));
    image = CImageFile::CImageFileFromPath("paltrns.png");
    ASSERT_TRUE(image->HasImage());
    ExpectRgb(*image, 0, 0, 255, 0, 0);
}

// Adam7 at 11 by 9, sizes that are not multiples of 8. Every pixel must land in its place after
// the passes are put together.
TEST(ImageFile, InterlacedPngIsAssembledFromItsPasses)
{
    std::vector<std::vector<unsigned char>> rows;
    for (int y = 0; y < 9; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < 11; ++x)
            row.insert(row.end(), {static_cast<unsigned char>(x * 23), static_cast<unsigned char>(y * 27),
                                   static_cast<unsigned char>(x ^ y)});
        rows.push_back(row);
    }
    ASSERT_TRUE(pngtest::Write("adam7.png", 11, 9, 8, PNG_COLOR_TYPE_RGB, rows, {}, true));
    auto image = CImageFile::CImageFileFromPath("adam7.png");
    ASSERT_TRUE(image->HasImage());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x)
            ExpectRgb(*image, x, y, x * 23, y * 27, x ^ y);
}

TEST(ImageFile, BmpIsWrittenWithItsPaletteAndReadBack)
{
    CImageFile image;
    image.CreateImpl("", kImageKindBmp);
    ASSERT_TRUE(image.Create(5, 2, 8));
    const BYTE reds[] = {0, 255, 7}, greens[] = {0, 128, 8};
    ASSERT_TRUE(image.SetPaletteFromArrays(3, reds, greens, nullptr)); // blues take the greens
    image.SetPixelIndex(4, 1, 2);
    image.SetPixelIndex(0, 0, 1);
    ASSERT_TRUE(image.SaveAs("pal.bmp"));
    // Checked field by field against the BMP layout.
    const std::string bytes = common::testing::ReadBytes("pal.bmp");
    // Expects 54 bytes of headers, a full 256-entry palette of 4 bytes each, and 2 rows of 5 index
    // bytes, each padded to 8.
    ASSERT_EQ(bytes.size(), 54u + 4 * 256 + 16);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Entry 2 starts 8 bytes into the palette. Red 7 sits at offset 2 and blue at offset 0; blue
    // is 8 because the missing blues took the greens.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 4 * 2 + 2]), 7); // entry 2: blue, green, red
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 4 * 2 + 0]), 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 1024 + 0]), 1); // bottom row first
    // The second stored row starts 8 bytes on, because of the row padding; pixel 4 of it holds
    // index 2.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 1024 + 8 + 4]), 2);

    auto back = CImageFile::CImageFileFromPath("pal.bmp");
    ASSERT_TRUE(back->HasImage());
    EXPECT_EQ(back->GetColourType(), kColourTypePalette);
    ExpectRgb(*back, 4, 0, 7, 8, 8);
    // The top row seen here is stored row 0, where pixel 0 got index 1, giving (255,128,128).
    ExpectRgb(*back, 0, 1, 255, 128, 128);
    // Converting to PNG keeps the palette.
    ASSERT_TRUE(back->SaveAs("pal.png"));
    // Saving under a .png name also switches the image to the PNG kind.
    EXPECT_EQ(back->GetKind(), kImageKindPng);
    pngtest::Rgb rgb;
    ASSERT_TRUE(pngtest::ReadRgb("pal.png", rgb));
    EXPECT_EQ(rgb.At(4, 0)[0], 7);
    EXPECT_EQ(rgb.At(4, 0)[2], 8);
}

// A save that gives FALSE leaves no record of a success behind it: a name of
// no format, an image without a picture and a folder that is not there.
TEST(ImageFile, UnknownFormatKeepsTheImage)
{
    auto image = MakeRgbImage(3, 3);
    ASSERT_TRUE(image->SaveAs("fig.png"));
    EXPECT_TRUE(image->SaveOutcome());
    for (const char* name : {"fig.gif", "fig."}) {
        EXPECT_FALSE(image->SaveAs(name)) << name;
        EXPECT_FALSE(image->SaveOutcome()) << name;
        EXPECT_FALSE(image->SaveOutcome().opened) << name;
    }
    EXPECT_TRUE(image->HasImage());
    EXPECT_EQ(image->GetKind(), kImageKindPng);
    CImageFile empty;
    EXPECT_FALSE(empty.SaveAs("x.png"));
    EXPECT_FALSE(empty.SaveOutcome());
    // An empty image refuses to save, and a .gif name cannot be opened.
    EXPECT_FALSE(empty.Open("x.gif"));
    for (const char* name : {"no-such-folder/x.png", "no-such-folder/x.bmp"}) {
        EXPECT_FALSE(image->SaveAs(name)) << name;
        EXPECT_FALSE(image->SaveOutcome()) << name;
    }
}

// Only the file-name part counts, so "a.png/b" has no kind. A bare "png" name counts as png, as
// "bmp" does in GetImageKind.
TEST(ImageFile, APathsKindIsThatOfItsFileName)
{
    const struct {
        const char* path;
        int kind;
    } cases[] = {{"a/b.png", kImageKindPng}, {"a.png/b", kImageKindNone}, {"a.b/fig.BMP", kImageKindBmp},
                 {"a/png", kImageKindPng},    {"fig.jpg", kImageKindNone}, {"fig.png.txt", kImageKindNone}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPathImageKind(c.path), c.kind) << c.path;
}

TEST(ImageFile, DeviceBitmapBecomesA24BitBmpImage)
{
    const std::uint32_t pixels[] = {0xFF0000, 0x00FF00, 0, 0x0000FF, 0x123456, 0};
    // Entries are 0xRRGGBB, top row first, with rows 3 entries apart; the third entry of each row
    // goes unused. Pixel (1,1) therefore reads entry 4, 0x123456.
    CImageFile image(BitmapPixels{2, 2, pixels, 3});
    ASSERT_TRUE(image.HasImage());
    EXPECT_EQ(image.GetKind(), kImageKindBmp);
    EXPECT_EQ(image.GetBitsPerPixel(), 24);
    EXPECT_EQ(image.GetPalette(), nullptr);
    ExpectRgb(image, 0, 0, 255, 0, 0);
    ExpectRgb(image, 1, 1, 0x12, 0x34, 0x56);
    ASSERT_TRUE(image.SaveAs("screen.png"));
    pngtest::Rgb rgb;
    ASSERT_TRUE(pngtest::ReadRgb("screen.png", rgb));
    // Top-row pixel 1 comes from entry 1, 0x00FF00, and keeps its green of 255 through the PNG
    // save.
    EXPECT_EQ(rgb.At(1, 0)[1], 255);
}

TEST(ImageFile, PixelOperations)
{
    CImageFile image;
    image.CreateImpl("", kImageKindPng);
    ASSERT_TRUE(image.Create(5, 2, 4));
    for (int x = 0; x < 5; ++x)
        image.SetPixelIndex(x, 1, x + 10);
    // Two pixels a byte, the left one in the high nibble.
    const BYTE* row = image.GetBits() + image.GetRowBytes();
    EXPECT_EQ(row[0], 0xAB);
    EXPECT_EQ(row[1], 0xCD);
    // The fifth index, 14, fills the high nibble of the third byte, and the unused low nibble
    // stays zero.
    EXPECT_EQ(row[2], 0xE0);
    EXPECT_EQ(image.GetPixelIndex(3, 1), 13);
    // Reads outside the picture give -1, and a write to row 2 of a two-row image is refused.
    EXPECT_EQ(image.GetPixelIndex(5, 1), -1);
    EXPECT_EQ(image.GetPixelIndex(0, -1), -1);
    EXPECT_FALSE(image.SetPixelIndex(0, 2, 1));

    // A 24-bit image has no indexes, so even an in-range read gives -1.
    EXPECT_EQ(MakeRgbImage(2, 2)->GetPixelIndex(0, 0), -1);

    CImageFile pal;
    pal.CreateImpl("", kImageKindBmp);
    ASSERT_TRUE(pal.Create(2, 1, 8));
    ASSERT_TRUE(pal.SetPixelIndex(0, 0, 0x1FF)); // cut to 8 bits
    EXPECT_EQ(pal.GetPixelIndex(0, 0), 0xFF);
    const BYTE triples[] = {0, 0, 0, 250, 250, 250, 200, 0, 0};
    ASSERT_TRUE(pal.SetPaletteFromEntries(3, triples));
    // Writing a colour to a palette image stores the index of the closest entry: (190,10,5) takes
    // entry 2, (200,0,0).
    EXPECT_TRUE(pal.SetPixelRGB(1, 0, 190, 10, 5));
    EXPECT_EQ(pal.GetPixelIndex(1, 0), 2);
    BYTE r, g, b;
    EXPECT_FALSE(pal.GetPixelRGB(0, 0, r, g, b)); // index 255 lies beyond the palette
}

TEST(ImageFile, ReplacingAPaletteIsReported)
{
    std::vector<std::string> messages;
    // SetUserMessageSink returns the sink it replaces, which is put back at the end so later tests
    // keep their own.
    auto old = SetUserMessageSink([&](const std::string& m) { messages.push_back(m); });
    CImageFile image;
    image.CreateImpl("", kImageKindPng);
    image.Create(1, 1, 8);
    const BYTE triples[] = {1, 2, 3};
    image.SetPaletteFromEntries(1, triples);
    EXPECT_TRUE(messages.empty());
    image.SetPaletteFromEntries(1, triples);
    // A second palette on the same image is reported through the sink; the first one is not.
    EXPECT_EQ(messages, std::vector<std::string>{"CImageImpl::imagePalette already exists!"});
    SetUserMessageSink(old);
}

TEST(ImageFile, DamagedPngsAreRefused)
{
    ASSERT_TRUE(MakeRgbImage(20, 20)->SaveAs("good.png"));
    const std::string bytes = common::testing::ReadBytes("good.png");
    // The reader is used again after each refusal, so every failed read must also drop the picture
    // and leave a last error.
    CPngImageImpl reader("");
    ASSERT_TRUE(reader.ReadBytes(bytes));
    // Cuts the good file short: to nothing, to the 8-byte signature alone, inside the header
    // chunk, halfway, and just short of the final 12-byte IEND chunk.
    for (std::size_t cut : {std::size_t{0}, std::size_t{8}, std::size_t{20}, std::size_t{40},
                            bytes.size() / 2, bytes.size() - 13}) {
        EXPECT_FALSE(reader.ReadBytes(std::string_view(bytes).substr(0, cut))) << cut;
        EXPECT_FALSE(reader.HasImage());
        EXPECT_FALSE(reader.GetLastError().empty());
    }
    std::string flipped = bytes;
    // Flips bits of one byte mid-file; the read must fail, not give a wrong picture.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x55);
    EXPECT_FALSE(reader.ReadBytes(flipped));
    EXPECT_FALSE(reader.ReadBytes(std::string(300, 'x')));
    // A header that claims a huge picture, with a valid checksum.
    std::string huge = bytes;
    const unsigned char width[] = {0x00, 0x10, 0x00, 0x00};
    // Writes the header width, 16 bytes in after the signature, chunk length and type, as
    // 0x00100000 (1048576 pixels).
    std::copy(width, width + 4, huge.begin() + 16);
    // Recomputes the header chunk's CRC over its 4-byte type and 13 data bytes and stores it
    // big-endian at offset 29. This way the picture size is the only fault left.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_FALSE(reader.ReadBytes(huge));
    // A missing file gives an image object with no picture, not a null pointer.
    EXPECT_FALSE(CImageFile::CImageFileFromPath("missing.png")->HasImage());
}
