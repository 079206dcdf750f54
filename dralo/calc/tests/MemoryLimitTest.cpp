// dralo-calc under an address-space limit: a section whose mesh would not
// fit is refused with "Not enough memory" before the mesh is made, and one
// that fits still runs to its results.
#include "common/testing/MemoryLimitRun.h"
#include "common/testing/SectionFiles.h"

namespace {

using MemoryLimitTest = common::testing::AddressLimitTest;

TEST_F(MemoryLimitTest, ASectionWhoseMeshDoesNotFitIsRefusedBeforeItIsMade)
{
    struct Case {
        const char* what;
        int side;         // pixels of the square section
        const char* tric; // mesh size of the brick, pixels
        bool fits;
    };
    // A brick wall between the start-up colours' interior and exterior: a
    // band of pixels on each side.
    const Case cases[] = {
        // 40 000 pixels of brick with 74 lattice points each: 3 M points.
        {"200 x 200 pixels meshed at 1/8 pixel", 200, "0.125", false},
        // A point per pixel: 40 000 points, some 12 MB.
        {"200 x 200 pixels meshed at 1 pixel", 200, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> pixels(std::size_t(c.side * c.side), 20);
        for (int y = 0; y < c.side; ++y)
            for (int x : {0, 1, c.side - 2, c.side - 1})
                pixels[std::size_t(y * c.side + x)] = x < 2 ? 174 : 170;
        common::testing::WriteBytes("section.bmp", common::testing::SectionBmpBytes(c.side, c.side, pixels));
        common::testing::WriteBytes("section.drl", std::string("titl=section\nbmpf=section\npixs=0.005\n"
                                                               "colr=20\nname=Brick\nlamb=0.9\ntric=") +
                                                       c.tric + "\n");
        std::filesystem::remove("tmp.sol");
        const common::testing::LimitedRun run =
            common::testing::RunWithAddressLimit(DRALO_CALC_EXE, {"section.drl"}, 600ull << 20);
        if (c.fits) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find("Not enough memory"), std::string::npos) << run.err;
            EXPECT_LT(run.peakKb, 64u << 10);
        }
    }
}

} // namespace
