// The model's bitmap files: the RLE8 writer, the readers of both kinds, the
// palette reader, Import Bitmap, every refusal, and our files read back by
// the platform's independent DIB reader.
#include "dralo/model/files/BmpFiles.h"

#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/ModelFixture.h"
#include "platform/core/Dib.h"

#include <cstdio>
#include <set>

namespace dralo::test {
namespace {

class BmpFilesTest : public ModelTest {
  protected:
    // Writes the model with WriteRle8Pixels and returns the bytes.
    std::string Rle8Of()
    {
        // "w+b" creates or empties the file for binary writing; closing it before ReadBytes puts
        // every written byte on disk.
        std::FILE* f = std::fopen("rle.bin", "w+b");
        const std::int64_t n = WriteRle8Pixels(model, f);
        std::fclose(f);
        const std::string bytes = ReadBytes("rle.bin");
        // The writer's count must equal the bytes actually on disk.
        EXPECT_EQ(n, static_cast<std::int64_t>(bytes.size()));
        return bytes;
    }
    bool ReadFile(const std::string& path)
    {
        // The reader is given the model's own path field, so a refusal names whatever path the
        // test stored there.
        model.bitmapPath = path;
        return ReadBmpFile(model, model.bitmapPath);
    }
    std::vector<std::uint8_t> Row(std::initializer_list<int> v)
    {
        return std::vector<std::uint8_t>(v.begin(), v.end());
    }
};

// The work refuses the file with the message, naming the file.
template <class Work> void ExpectRefusal(Work&& work, const std::string& message, const std::string& path)
{
    // Only EngineError is caught here: a work that returns normally is a failure, and any other
    // exception leaves the test.
    try {
        work();
        ADD_FAILURE() << "not refused: " << path;
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), message);
        EXPECT_EQ(e.Path(), path);
        // The combined text is the path, a colon, a line break, then the message.
        EXPECT_EQ(common::MessageWithFile(e), path + ":\n" + message);
    }
}

// Each int becomes one byte of the string, so RLE streams can be written as their byte values.
std::string Pairs(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

TEST_F(BmpFilesTest, Rle8WriterEdgeCases)
{
    // A 600-pixel row of colour 4 needs runs of at most 255: 255 + 255 + 90 = 600, then end of
    // line (0, 0) and end of bitmap (0, 1).
    AllocatePixels(model, 600, 1, 4);
    EXPECT_EQ(Rle8Of(), Pairs({255, 4, 255, 4, 90, 4, 0, 0, 0, 1}));
    // Pixels are held top row first, so 9 is the bottom row and is written first.
    AllocatePixels(model, 1, 2, 0);
    model.pixels = {7, 9};
    // Rows bottom-up, each ended by (0, 0); the bitmap by (0, 1).
    EXPECT_EQ(Rle8Of(), Pairs({1, 9, 0, 0, 1, 7, 0, 0, 0, 1}));
}

TEST_F(BmpFilesTest, WrittenBitmapsReadBackAndAgreeWithThePlatformReader)
{
    // 'a' and 'b' map to colours 200 and 255, so the highest colour numbers are written and read
    // too.
    Draw({"0112233", "4455667", "8899aab"}, {{'a', 200}, {'b', 255}});
    // Every entry gets different red, green and blue values, so a palette read back out of order
    // or shifted would not match.
    for (int c = 0; c < 256; ++c) {
        model.colours[static_cast<std::size_t>(c)].red = static_cast<std::uint8_t>(c);
        model.colours[static_cast<std::size_t>(c)].green = static_cast<std::uint8_t>(255 - c);
        model.colours[static_cast<std::size_t>(c)].blue = static_cast<std::uint8_t>(c / 2);
    }
    ASSERT_TRUE(WriteModelBmp(model, "written.bmp"));
    const std::string bytes = ReadBytes("written.bmp");
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Bytes 2 and 3 are the low half of the little-endian file-size field. The file is well under
    // 65536 bytes, so these two bytes hold the whole size.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]) | (static_cast<std::uint8_t>(bytes[3]) << 8), bytes.size())
        << "file size patched";

    std::string error;
    // The platform reader decodes the file on its own, so agreement checks the format and not just
    // our reader against our writer.
    const auto dib = platform::DibOpenFile("written.bmp", &error);
    ASSERT_TRUE(dib) << error;
    ASSERT_EQ(dib->Width(), 7);
    ASSERT_EQ(dib->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(dib->Bits()[static_cast<std::size_t>((2 - y) * dib->RowBytes() + x)], Pixel(x, y));

    // The copy keeps what was written. Resetting the colours and shrinking the pixels to 1 x 1
    // makes the read itself restore them.
    BitmapModel original = model;
    LoadMaterialColours(model);
    AllocatePixels(model, 1, 1, 0);
    ASSERT_TRUE(ReadFile("written.bmp"));
    EXPECT_EQ(model.width, 7);
    EXPECT_EQ(model.pixels, original.pixels);
    EXPECT_EQ(model.colours[200].red, 200);
    // Colour 200 was given green 255 - 200 = 55 and blue 200 / 2 = 100. These pack into
    // displayColour as red, then green times 256, then blue times 65536.
    EXPECT_EQ(model.colours[200].displayColour, 200u + 256u * 55 + 65536u * 100);
    // The edges the read derives from the pixels must match those of the model that was written.
    EXPECT_TRUE(model.edges == original.edges);
}

TEST_F(BmpFilesTest, UncompressedRowsSkipTheirPadding)
{
    BmpBytes b;
    b.width = 5;
    b.height = 2;
    // A 5-byte row rounds up to the next multiple of 4, which is 8 bytes, so the two rows take 16.
    b.pixels = UncompressedRows({Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10})});
    EXPECT_EQ(b.pixels.size(), 16u) << "3 padding bytes a row";
    WriteBytes("padded.bmp", b.Bytes());
    ASSERT_TRUE(ReadFile("padded.bmp"));
    EXPECT_EQ(model.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(BmpFilesTest, Rle8Decoding)
{
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::uint8_t> pixels; // top row first, width 4, height 2
    };
    // Each case is traced bottom row first. Take "6, 3, 4, 5": the 6-run of 3 fills the bottom
    // row's 4 pixels and is cut, then the 4-run of 5 fills the top row. In the delta case, 7 goes
    // to bottom x 0, then (0, 2, 2, 1) moves right 2 and up 1 to top x 3, where 8 lands. The
    // absolute run "0, 3, 1, 2, 3" is followed by one pad byte 0, to reach an even length.
    const std::vector<Case> cases = {
        {"a run longer than the row is cut at its end; the next row begins",
         Pairs({6, 3, 4, 5, 0, 1}),
         {5, 5, 5, 5, 3, 3, 3, 3}},
        {"the end of line after a full row is ignored",
         Pairs({4, 3, 0, 0, 4, 5, 0, 0, 0, 1}),
         {5, 5, 5, 5, 3, 3, 3, 3}},
        {"an early end of bitmap leaves the rest 0", Pairs({2, 3, 0, 1}), {0, 0, 0, 0, 3, 3, 0, 0}},
        {"an absolute run, padded to a word", Pairs({0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 4, 6, 0, 1}),
         {6, 6, 6, 6, 1, 2, 3, 4}},
        {"an absolute run past the row's end is read whole, its rest dropped",
         Pairs({0, 5, 1, 2, 3, 4, 9, 0, 4, 6, 0, 1}),
         {6, 6, 6, 6, 1, 2, 3, 4}},
        {"a delta moves right and up", Pairs({1, 7, 0, 2, 2, 1, 1, 8, 0, 1}), {0, 0, 0, 8, 7, 0, 0, 0}},
        {"data without an end of bitmap after the last row", Pairs({4, 1, 4, 2}), {2, 2, 2, 2, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        BmpBytes b;
        b.width = 4;
        b.height = 2;
        // Compression 1 is the BMP format's RLE8 code.
        b.compression = 1;
        b.pixels = c.data;
        WriteBytes("rle.bmp", b.Bytes());
        ASSERT_TRUE(ReadFile("rle.bmp")) << c.name;
        // The model is reused across cases, so each read must replace every pixel, including those
        // an early end of bitmap leaves at 0.
        EXPECT_EQ(model.pixels, c.pixels) << c.name;
    }
}

TEST_F(BmpFilesTest, BadFilesAreRefusedAndTheModelStaysAsItWas)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // nullptr: refused without a message
    };
    // Builds a valid 4 x 2 uncompressed file, then applies the case's change to its fields before
    // the bytes are produced.
    auto bmp = [](auto change) {
        BmpBytes b;
        b.width = 4;
        b.height = 2;
        b.pixels = UncompressedRows({{1, 1, 1, 1}, {2, 2, 2, 2}});
        change(b);
        return b.Bytes();
    };
    // The cuts count a 54-byte header and a 1024-byte palette (256 entries of 4 bytes). +8 keeps
    // both 4-byte rows whole; +5 ends one byte into the second row. The three RLE8 streams each
    // stop before their last code is complete: a run escape with no second byte, a delta with no
    // dy, and an absolute run of 6 that holds only 2 bytes.
    const std::vector<Case> cases = {
        {"no BM signature", "PK" + bmp([](BmpBytes&) {}).substr(2), nullptr},
        {"empty file", "", nullptr},
        {"planes 2", bmp([](BmpBytes& b) { b.planes = 2; }), kMsgNotBmp},
        {"24 bits a pixel", bmp([](BmpBytes& b) { b.bits = 24; }), kMsgNotBmp},
        {"RLE4", bmp([](BmpBytes& b) { b.compression = 2; }), kMsgNotBmp},
        {"width above 32767", bmp([](BmpBytes& b) { b.width = 32768; }), kMsgBitmapTooLarge},
        {"height above 32767", bmp([](BmpBytes& b) { b.height = 40000; }), kMsgBitmapTooLarge},
        {"width 0", bmp([](BmpBytes& b) { b.width = 0; }), kMsgNotBmp},
        {"negative height (top-down)", bmp([](BmpBytes& b) { b.height = -2; }), kMsgNotBmp},
        {"pixel data offset past the end", bmp([](BmpBytes& b) { b.offset = 100000; }).substr(0, 54 + 1024 + 8),
         kMsgNotBmp},
        {"file ends inside the pixels", bmp([](BmpBytes&) {}).substr(0, 54 + 1024 + 5), kMsgNotBmp},
        {"file ends inside the header", bmp([](BmpBytes&) {}).substr(0, 30), kMsgNotBmp},
        {"file ends inside the palette", bmp([](BmpBytes&) {}).substr(0, 54 + 100), kMsgNotBmp},
        {"RLE8 stream cut short", bmp([](BmpBytes& b) {
             b.compression = 1;
             b.pixels = Pairs({4, 1, 0});
         }),
         kMsgNotBmp},
        {"RLE8 delta cut short", bmp([](BmpBytes& b) {
             b.compression = 1;
             b.pixels = Pairs({0, 2, 1});
         }),
         kMsgNotBmp},
        {"RLE8 absolute run cut short", bmp([](BmpBytes& b) {
             b.compression = 1;
             b.pixels = Pairs({0, 6, 1, 2});
         }),
         kMsgNotBmp},
        {"garbage after the signature", "BM" + std::string(200, '\xA5'), kMsgNotBmp},
    };
    for (const Case& c : cases) {
        // Each case starts from the same 2 x 2 model. Colour 3's red is set to 77 so a palette
        // partly read before a refusal would show.
        Draw({"34", "56"});
        model.colours[3].red = 77;
        const BitmapModel before = model;
        WriteBytes("bad.bmp", c.bytes);
        // A refusal names the file; a file that is no "BM" file is passed
        // over in silence.
        std::string message, path;
        // A non-BM file returns false without throwing, so message and path stay empty. Any other
        // refusal throws, and both are recorded.
        try {
            EXPECT_FALSE(ReadFile("bad.bmp")) << c.name;
        } catch (const EngineError& e) {
            message = e.Message();
            path = e.Path();
        }
        EXPECT_EQ(message, c.message ? c.message : "") << c.name;
        EXPECT_EQ(path, c.message ? "bad.bmp" : "") << c.name;
        // Refusals reach the caller only as the exception; none is shown through the host.
        EXPECT_TRUE(host.messages.empty()) << c.name;
        EXPECT_EQ(model.pixels, before.pixels) << c.name;
        EXPECT_EQ(model.width, 2) << c.name;
        EXPECT_TRUE(model.colours == before.colours) << c.name;
        EXPECT_TRUE(model.edges == before.edges) << c.name;
    }
    host.messages.clear();
    // A file that cannot be opened, or no file named: the caller says which.
    const auto openError = [&](const std::string& path) {
        try {
            ReadFile(path);
        } catch (const EngineError& e) {
            return e.Message();
        }
        return std::string("read");
    };
    EXPECT_EQ(openError("missing.bmp"), FileOpenText("missing.bmp"));
    EXPECT_EQ(openError(""), FileOpenText(""));
    EXPECT_EQ(model.width, 2);
    EXPECT_TRUE(host.messages.empty());
}

// Entry 255 differs from the rest and pixel 255 uses it, so it shows that the 256th entry is taken
// from a 300-entry palette.
TEST_F(BmpFilesTest, PalettesBeyond256EntriesReadTheFirst256)
{
    BmpBytes b;
    b.width = 1;
    b.height = 1;
    b.coloursUsed = 300;
    b.palette.assign(300, {1, 2, 3});
    b.palette[255] = {9, 8, 7};
    b.pixels = UncompressedRows({{255}});
    WriteBytes("big.bmp", b.Bytes());
    ASSERT_TRUE(ReadFile("big.bmp"));
    EXPECT_EQ(model.colours[255].red, 9);
    EXPECT_EQ(model.pixels[0], 255);
}

TEST_F(BmpFilesTest, PaletteReaderChangesOnlyTheColoursUsed)
{
    Draw({"12"});
    for (ColourRecord& c : model.colours)
        c.red = 50;
    BmpBytes b;
    b.width = 1;
    b.height = 1;
    b.coloursUsed = 16;
    // The palette reader still reads this file, whose compression code is not one the bitmap
    // reader takes.
    b.compression = 7; // not checked by the palette reader
    b.palette.assign(16, {200, 100, 0});
    b.pixels = UncompressedRows({{0}});
    WriteBytes("sixteen.bmp", b.Bytes());
    ASSERT_TRUE(ReadBmpPalette(model, "sixteen.bmp"));
    EXPECT_EQ(model.colours[15].red, 200);
    // Red 200, green 100 and blue 0 pack to 200 + 256 * 100.
    EXPECT_EQ(model.colours[15].displayColour, 200u + 256u * 100);
    EXPECT_EQ(model.colours[16].red, 50);
    EXPECT_EQ(model.width, 2) << "pixels untouched";

    // Unlike the compression, 4 bits a pixel is refused by the palette reader.
    b.bits = 4;
    WriteBytes("four.bmp", b.Bytes());
    ExpectRefusal([&] { ReadBmpPalette(model, "four.bmp"); }, kMsgNotBmp, "four.bmp");
    EXPECT_THROW(ReadBmpPalette(model, "missing.bmp"), EngineError);
}

TEST_F(BmpFilesTest, ImportAtEachCornerDropsWhatFallsOutside)
{
    BmpBytes b;
    b.width = 4;
    b.height = 3;
    b.pixels = UncompressedRows({{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}});
    WriteBytes("piece.bmp", b.Bytes());
    struct Case {
        int x, y, corner;
        std::vector<std::string> picture;
    };
    // The corner picks which corner of the 4 x 3 piece goes at (x, y): 0 top-left, 1 top-right, 2
    // bottom-left, 3 bottom-right. Corner 3 at (1, 1) puts the piece at x -2..1 and y -1..1, so
    // only the last two columns of rows 2 and 3 land, at y 0..1.
    const Case cases[] = {
        {0, 0, 0, {"111100", "222200", "333300", "000000"}},
        {4, 1, 1, {"000000", "011110", "022220", "033330"}},
        {4, 3, 2, {"000000", "000011", "000022", "000033"}},
        {1, 1, 3, {"220000", "330000", "000000", "000000"}},
    };
    for (const Case& c : cases) {
        AllocatePixels(model, 6, 4, 0);
        ASSERT_TRUE(ImportBitmapFile(model, "piece.bmp", c.x, c.y, c.corner));
        EXPECT_EQ(Picture(), c.picture) << "corner " << c.corner;
        // Each import must record at least one changed entry.
        EXPECT_GT(model.changed.entries.size(), 0u) << "the changes are listed for the undo snapshot";
    }
}

TEST_F(BmpFilesTest, ImportWithCorner3At10_10FillsX7To10Y8To10)
{
    BmpBytes b;
    b.width = 4;
    b.height = 3;
    b.compression = 1;
    // Three RLE8 rows, each 4 pixels of colour 5 ended by (0, 0), then the end of bitmap.
    b.pixels = Pairs({4, 5, 0, 0, 4, 5, 0, 0, 4, 5, 0, 1});
    WriteBytes("piece.bmp", b.Bytes());
    AllocatePixels(model, 12, 12, 0);
    // Bottom-right corner at (10, 10) with width 4 and height 3 gives x 10 - 3 = 7 to 10 and y 10
    // - 2 = 8 to 10.
    ASSERT_TRUE(ImportBitmapFile(model, "piece.bmp", 10, 10, 3));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(Pixel(x, y), x >= 7 && x <= 10 && y >= 8 && y <= 10 ? 5 : 0) << x << "," << y;
}

TEST_F(BmpFilesTest, HeaderCheck)
{
    BmpBytes b;
    b.width = 1;
    b.height = 1;
    b.pixels = UncompressedRows({{0}});
    WriteBytes("good.bmp", b.Bytes());
    EXPECT_TRUE(CheckBmpHeader("good.bmp"));
    b.bits = 1;
    WriteBytes("mono.bmp", b.Bytes());
    // A 1-bit file is refused as not a BMP the program reads. An empty or missing name throws as
    // well, and nothing goes through the host.
    ExpectRefusal([] { CheckBmpHeader("mono.bmp"); }, kMsgNotBmp, "mono.bmp");
    EXPECT_THROW(CheckBmpHeader(""), EngineError);
    EXPECT_THROW(CheckBmpHeader("missing.bmp"), EngineError);
    EXPECT_TRUE(host.messages.empty());
}

// A file holds the model's bitmap only with exactly the bytes the writer
// gives: any other pixel, colour or length is another file.
TEST_F(BmpFilesTest, AFileHoldsTheModelsBitmapOnlyByteForByte)
{
    Draw({"1122", "3333"});
    ASSERT_TRUE(WriteModelBmp(model, "same.bmp"));
    EXPECT_TRUE(ModelBmpFileHolds(model, "same.bmp"));
    const std::string bytes = ReadBytes("same.bmp");
    std::string last = bytes;
    // Flipping the lowest bit of the last byte keeps the length but changes one pixel byte.
    last.back() = static_cast<char>(last.back() ^ 1);
    const struct {
        const char* what;
        std::string bytes;
    } others[] = {
        {"last byte changed", last},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"one byte more", bytes + '\0'},
        {"empty", ""},
    };
    for (const auto& other : others) {
        WriteBytes("other.bmp", other.bytes);
        EXPECT_FALSE(ModelBmpFileHolds(model, "other.bmp")) << other.what;
    }
    // A file that cannot be opened gives false rather than throwing.
    EXPECT_FALSE(ModelBmpFileHolds(model, "missing.bmp"));
    // Flipping and then restoring one colour's red bit shows the palette is compared. The restore
    // lets the pixel case below differ in its pixel alone.
    model.colours[2].red = static_cast<std::uint8_t>(model.colours[2].red ^ 1);
    EXPECT_FALSE(ModelBmpFileHolds(model, "same.bmp")) << "a colour changed";
    model.colours[2].red = static_cast<std::uint8_t>(model.colours[2].red ^ 1);
    Draw({"1122", "3332"});
    EXPECT_FALSE(ModelBmpFileHolds(model, "same.bmp")) << "a pixel changed";
}

TEST_F(BmpFilesTest, AFailedWriteKeepsTheOldFile)
{
    Draw({"12"});
    ASSERT_TRUE(WriteModelBmp(model, "kept.bmp"));
    const std::string before = ReadBytes("kept.bmp");
    Draw({"33"});
    {
        // Writes fail while this object lives. The block ends it before the old file is compared.
        common::testing::FailingWrites full;
        EXPECT_FALSE(WriteModelBmp(model, "kept.bmp"));
    }
    EXPECT_EQ(ReadBytes("kept.bmp"), before);
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(WriteModelBmp(model, "no/such/folder/x.bmp"));
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

// The example bitmaps carry the program's own palette (that of Dralo.bmp),
// so the colours of the frame's materials, cavities and surfaces show apart.
TEST_F(BmpFilesTest, TheExampleBitmapsCarryTheProgramsPalette)
{
    BitmapModel program;
    // Dralo.bmp's palette is the reference that both example bitmaps must match in every colour.
    ASSERT_TRUE(ReadBmpPalette(program, SUITE_EXAMPLES_DIR "/Dralo.bmp"));
    for (const char* example : {"wall.bmp", "frame.bmp"}) {
        SCOPED_TRACE(example);
        BitmapModel m;
        ASSERT_TRUE(ReadBmpPalette(m, std::string(SUITE_EXAMPLES_DIR "/") + example));
        for (int k = 0; k < kColourCount; ++k)
            EXPECT_EQ(m.colours[std::size_t(k)].displayColour, program.colours[std::size_t(k)].displayColour)
                << k;
    }
    BitmapModel frame;
    ASSERT_TRUE(ReadBmpFile(frame, SUITE_EXAMPLES_DIR "/frame.bmp"));
    std::set<std::uint32_t> shown;
    // The four colours 5, 6, 8 and 13 must each show in a different display colour, so the set
    // holds four values.
    for (int k : {5, 6, 8, 13})
        shown.insert(frame.colours[std::size_t(k)].displayColour);
    EXPECT_EQ(shown.size(), 4u);
}

} // namespace
} // namespace dralo::test
