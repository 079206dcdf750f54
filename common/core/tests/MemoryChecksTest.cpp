// Arrays whose size a file gives are held against the memory left before
// they are made: under a control group's limit that only the checks see,
// a record array is not grown and a bitmap's pixels are not made, where
// without the check they would be; with the memory there, both are.
#include "common/core/IndexedBmp.h"
#include "common/core/RecordArray.h"
#include "common/testing/MemoryLimitRun.h"

#include <cstdint>
#include <string>

namespace {

using MemoryChecksTest = common::testing::OwnFolderTest;

struct Record {
    char bytes[64];
};

// An 8-bit RLE8 bitmap of width x height pixels whose data ends the bitmap
// at once: a file of some 1 kB for any size.
std::string ShortRle8Bitmap(std::uint32_t width, std::uint32_t height)
{
    std::string b;
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            b += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const std::uint32_t offset = 14 + 40 + 1024;
    b += "BM";
    put(offset + 2, 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    put(1, 4);  // RLE8
    put(2, 4);  // the size of the data
    put(0, 4);
    put(0, 4);
    put(256, 4); // colours used
    put(0, 4);
    b.append(1024, '\0');
    b += std::string("\0\1", 2); // end of bitmap
    return b;
}

TEST_F(MemoryChecksTest, ARecordArrayIsNotGrownBeyondTheMemoryLeft)
{
    common::RecordArray<Record, std::uint32_t> a;
    {
        const common::testing::MadeUpGroupLimit limit(1u << 20);
        EXPECT_TRUE(a.Grow(1000)); // 64 kB
        EXPECT_FALSE(a.Grow(100000)); // 6.4 MB
        EXPECT_EQ(a.capacity, 1000u);
        EXPECT_EQ(a.data.size(), 1000u);
    }
    EXPECT_TRUE(a.Grow(100000));
}

TEST_F(MemoryChecksTest, ABitmapWhosePixelsDoNotFitIsNotRead)
{
    // 16 MB of pixels from a file of 1 kB.
    common::testing::WriteBytes("large.bmp", ShortRle8Bitmap(4000, 4000));
    common::IndexedBitmap bmp;
    {
        const common::testing::MadeUpGroupLimit limit(1u << 20);
        EXPECT_EQ(common::ReadIndexedBmp("large.bmp", bmp, true), common::BmpStatus::OutOfMemory);
        EXPECT_TRUE(bmp.pixels.empty());
    }
    ASSERT_EQ(common::ReadIndexedBmp("large.bmp", bmp, true), common::BmpStatus::Read);
    EXPECT_EQ(bmp.pixels.size(), 4000u * 4000u);
}

} // namespace
