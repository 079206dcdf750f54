// The preview's bitmap drawn into a memory device context: an 8-bit bitmap
// in the colours of its own table (not a grey ramp), stretched by whole
// pixels without blending, upright; a 24-bit one without a palette; an empty
// one draws nothing; files that are no bitmap load quietly as nothing.
#include "common/testing/ScratchProgram.h"
#include "common/testing/TestFiles.h"
#include "dralo/app/Dib.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/store/BitmapModel.h"
#include "platform/core/Dib.h"
#include "platform/ui/TestHook.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// Three colours no grey ramp holds, at table entries 3, 7 and 200.
struct Entry {
    int index;
    BYTE r, g, b;
};
constexpr Entry kEntries[] = {{3, 250, 20, 90}, {7, 10, 180, 60}, {200, 40, 70, 230}};

COLORREF ColourOf(int index)
{
    for (const Entry& e : kEntries)
        if (e.index == index)
            return RGB(e.r, e.g, e.b);
    return RGB(1, 2, 3);
}

// The 3 x 2 picture, top row first, as table indexes.
constexpr int kPicture[2][3] = {{3, 7, 200}, {200, 3, 7}};

// The picture as an 8-bit model bitmap file (RLE8), written as the program
// writes them.
std::string WritePicture(const std::string& folder)
{
    BitmapModel m;
    AllocatePixels(m, 3, 2, 3);
    for (const Entry& e : kEntries) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(e.index)];
        c.red = e.r, c.green = e.g, c.blue = e.b;
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            m.pixels[static_cast<std::size_t>(x + 3 * y)] = static_cast<std::uint8_t>(kPicture[y][x]);
    const std::string path = folder + "/picture.bmp";
    EXPECT_TRUE(WriteModelBmp(m, path));
    return path;
}

class DibTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_folder = common::testing::ScratchFolder();
        fs::create_directories(m_folder);
        ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_dc, 40, 30));
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 40, 30, kBlack);
        platform::TestHook::Get().ClearMessages();
    }
    std::string m_folder;
    CDC m_dc;
    CBitmap m_bitmap;
};

TEST_F(DibTest, AnEightBitBitmapDrawsUprightInItsTablesColoursByWholePixels)
{
    CDib dib;
    ASSERT_TRUE(dib.Load(WritePicture(m_folder)));
    EXPECT_EQ(dib.GetDimensions(), CSize(3, 2));
    EXPECT_EQ(dib.GetBitCount(), 8);
    ASSERT_NE(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.UsePalette(&m_dc, FALSE), 256);
    EXPECT_EQ(dib.UsePalette(nullptr, TRUE), 0);

    // Two-fold at (10, 5): each source pixel covers a 2 x 2 block.
    ASSERT_TRUE(dib.Draw(&m_dc, 10, 5, 6, 4));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 16 && y >= 5 && y < 9;
            const COLORREF expected = inside ? ColourOf(kPicture[(y - 5) / 2][(x - 10) / 2]) : kBlack;
            ASSERT_EQ(m_dc.GetPixel(x, y), expected) << x << ", " << y;
        }

    // Stretched unevenly (3 x 2 into 7 x 5): only the picture's colours, each
    // column of a source pixel in one run, nothing outside.
    m_dc.FillSolidRect(0, 0, 40, 30, kBlack);
    ASSERT_TRUE(dib.Draw(&m_dc, 20, 20, 7, 5));
    const std::set<COLORREF> allowed{ColourOf(3), ColourOf(7), ColourOf(200)};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 20 && x < 27 && y >= 20 && y < 25;
            const COLORREF c = m_dc.GetPixel(x, y);
            if (inside)
                EXPECT_TRUE(allowed.count(c)) << x << ", " << y << ": " << std::hex << c;
            else
                ASSERT_EQ(c, kBlack) << x << ", " << y;
        }
    // The corners keep the corner pixels of the picture.
    EXPECT_EQ(m_dc.GetPixel(20, 20), ColourOf(kPicture[0][0]));
    EXPECT_EQ(m_dc.GetPixel(26, 20), ColourOf(kPicture[0][2]));
    EXPECT_EQ(m_dc.GetPixel(20, 24), ColourOf(kPicture[1][0]));
    EXPECT_EQ(m_dc.GetPixel(26, 24), ColourOf(kPicture[1][2]));
    EXPECT_TRUE(platform::TestHook::Get().Messages().empty());
}

TEST_F(DibTest, WithoutABitmapOrAPaletteNothingIsDrawnOrSelected)
{
    const std::string deep = m_folder + "/deep.bmp", text = m_folder + "/text.bmp";
    ASSERT_TRUE(platform::WriteDIB(deep, platform::DibCreate(24, 4, 3).get()));
    common::testing::WriteBytes(text, "BM not a bitmap");
    struct Case {
        const char* name;
        std::string path;
        bool loads;
    } cases[] = {
        {"no path", "", false},
        {"missing file", m_folder + "/missing.bmp", false},
        {"not a bitmap", text, false},
        {"24 bits", deep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDib dib;
        EXPECT_EQ(dib.Load(c.path) != FALSE, c.loads);
        EXPECT_EQ(dib.UsePalette(&m_dc, FALSE), 0) << "no colour table, no palette";
        m_dc.FillSolidRect(0, 0, 40, 30, RGB(9, 9, 9));
        EXPECT_EQ(dib.Draw(&m_dc, 0, 0, 40, 30) != FALSE, c.loads);
        const COLORREF expected = c.loads ? kBlack : RGB(9, 9, 9); // the 24-bit bitmap is all zero
        EXPECT_EQ(m_dc.GetPixel(0, 0), expected);
        EXPECT_EQ(m_dc.GetPixel(39, 29), expected);
        if (!c.loads) {
            EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
        }
    }
    EXPECT_TRUE(platform::TestHook::Get().Messages().empty()) << "the loading says nothing";
}

} // namespace
} // namespace dralo::test
