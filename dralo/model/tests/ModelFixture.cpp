// The fixture's helpers.
#include "dralo/model/tests/ModelFixture.h"

#include "dralo/model/store/Statistics.h"

#include <algorithm>

namespace dralo::test {

namespace {

// Appends v low byte first, as BMP header fields are little-endian.
void Le16(std::string& s, std::uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
// Appends the four bytes of v, least significant first; 0x01020304 gives 04 03 02 01.
void Le32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

// Builds a BMP file in memory: a 14-byte file header, a 40-byte info header, the palette, then the
// pixel bytes as given.
std::string BmpBytes::Bytes() const
{
    // A coloursUsed of zero still writes 256 palette entries, so the default data offset is 54 + 4
    // * 256 = 1078.
    const std::uint32_t entries = coloursUsed == 0 ? 256 : coloursUsed;
    // A negative offset places the data right after the palette; a non-negative one is written as
    // given.
    const std::uint32_t dataAt = offset >= 0 ? static_cast<std::uint32_t>(offset) : 54 + 4 * entries;
    std::string s = "BM";
    Le32(s, dataAt + static_cast<std::uint32_t>(pixels.size()));
    Le16(s, 0);
    Le16(s, 0);
    Le32(s, dataAt);
    Le32(s, 40);
    Le32(s, static_cast<std::uint32_t>(width));
    Le32(s, static_cast<std::uint32_t>(height));
    Le16(s, planes);
    Le16(s, bits);
    Le32(s, compression);
    Le32(s, static_cast<std::uint32_t>(pixels.size()));
    Le32(s, 0);
    Le32(s, 0);
    Le32(s, coloursUsed);
    Le32(s, 0);
    // Entries past the end of palette are written as zeros; each entry is stored blue, green, red,
    // then a zero byte.
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::array<std::uint8_t, 3> c = i < palette.size() ? palette[i] : std::array<std::uint8_t, 3>{};
        s += static_cast<char>(c[2]);
        s += static_cast<char>(c[1]);
        s += static_cast<char>(c[0]);
        s += '\0';
    }
    // Pads with zeros up to a given offset that lies past the end of the palette.
    if (s.size() < dataAt)
        s.resize(dataAt, '\0');
    s += pixels;
    return s;
}

// Stores rows bottom-up, as uncompressed BMP data does, padding each row to a multiple of 4 bytes;
// a 3-byte row takes 4, a 5-byte row takes 8.
std::string UncompressedRows(const std::vector<std::vector<std::uint8_t>>& rows)
{
    std::string s;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        s.append(r->begin(), r->end());
        while (s.size() % 4 != 0)
            s += '\0';
    }
    return s;
}

void ModelTest::SetUp()
{
    home = common::testing::EnterOwnFolder();
    // The engine's runs work there, as a driver's do.
    engine.run.workFolder = common::RunFolder::Current();
    LoadMaterialColours(model);
    engine.startup.colours = model.colours;
}

// Width comes from the first row, so rows must not be empty; the top text row becomes y = 0.
void ModelTest::Draw(const std::vector<std::string>& rows, const std::map<char, int>& legend)
{
    const auto h = static_cast<std::int32_t>(rows.size());
    const auto w = static_cast<std::int32_t>(rows.front().size());
    AllocatePixels(model, w, h, 0);
    std::int32_t y = 0;
    for (const std::string& r : rows) {
        EXPECT_EQ(static_cast<std::int32_t>(r.size()), w) << "rows of one width";
        // A short row leaves its remaining pixels as AllocatePixels set them, and a long row's
        // extra characters are dropped.
        for (std::int32_t x = 0; x < w && x < static_cast<std::int32_t>(r.size()); ++x) {
            const auto it = legend.find(r[static_cast<std::size_t>(x)]);
            // A character that is not in legend is read as a digit, so '3' is colour 3.
            const int c = it != legend.end() ? it->second : r[static_cast<std::size_t>(x)] - '0';
            model.pixels[static_cast<std::size_t>(x + y * w)] = static_cast<std::uint8_t>(c);
        }
        ++y;
    }
    // The edges are derived from the pixels, so they are rebuilt only after every pixel is
    // written.
    BuildColourBoundaryEdges(model);
}

// Inverse of Draw: each colour prints as its legend key, or else as '0' plus the colour.
std::vector<std::string> ModelTest::Picture(const std::map<char, int>& legend) const
{
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < model.height; ++y) {
        std::string r;
        for (std::int32_t x = 0; x < model.width; ++x) {
            const int c = Pixel(x, y);
            char ch = static_cast<char>('0' + c);
            // If several keys share a colour, the last key in map order wins.
            for (const auto& [k, v] : legend)
                if (v == c)
                    ch = k;
            r += ch;
        }
        rows.push_back(r);
    }
    return rows;
}

void ModelTest::SetColour(int n, int type, float lambda, float temperature, float h)
{
    ColourRecord& c = model.colours[static_cast<std::size_t>(n)];
    c.type = type;
    c.lamb = lambda;
    c.temp = temperature;
    c.hglo = h;
}

void ModelTest::DescribeFrameBarColours()
{
    SetColour(defaults.cint, BC_SIMPL, 1, 20, 7.7f);
    SetColour(defaults.cext, BC_SIMPL, 1, 0, 25);
    SetColour(8, MATERIAL, 0.13f);
}

// Splits each edge into one-pixel sides and sorts them for comparison with BruteForceSides; an
// edge with y1 == y2 runs along x from x1 to x2, any other edge runs along y at x1.
std::vector<UnitSide> UnitSides(const std::vector<BoundaryEdge>& edges)
{
    std::vector<UnitSide> sides;
    for (const BoundaryEdge& e : edges) {
        if (e.y1 == e.y2)
            for (int x = e.x1; x < e.x2; ++x)
                sides.push_back({e.left, e.right, x, e.y1, true});
        else
            for (int y = e.y1; y < e.y2; ++y)
                sides.push_back({e.left, e.right, e.x1, y, false});
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

// GetPixelColour is also asked for coordinates just outside the image, so sides along the border
// are included.
std::vector<UnitSide> BruteForceSides(const BitmapModel& m)
{
    std::vector<UnitSide> sides;
    for (int y = 0; y <= m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // For a horizontal side at (x, y), a is the pixel above and b is the pixel below.
            const int a = GetPixelColour(m, x, y - 1), b = GetPixelColour(m, x, y);
            if (a != b)
                sides.push_back({a, b, x, y, true});
        }
    for (int x = 0; x <= m.width; ++x)
        for (int y = 0; y < m.height; ++y) {
            // For a vertical side at (x, y), a is the pixel at x and b is the pixel to its left.
            const int a = GetPixelColour(m, x, y), b = GetPixelColour(m, x - 1, y);
            if (a != b)
                sides.push_back({a, b, x, y, false});
        }
    std::sort(sides.begin(), sides.end());
    return sides;
}

} // namespace dralo::test
