// A bare bitmap of three colours becomes a calculable model in the tables
// alone: the 1D wall (lambda 0.5, 0.2 m, 20 °C with h 7.7 inside, 0 °C with
// h 25 outside). Calc System then gives dralo-calc's result files for the
// saved model, the temperatures and the heat flow of the analytical
// solution, and the U value 1/(1/7.7 + 0.4 + 1/25) on the borders across
// the layers and on a distance across the wall.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "dralo/app/DistView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>
#include <cmath>

namespace dralo::test {
namespace {

using common::testing::ClickUntil;
using common::testing::Text;
using common::testing::TypeInto;

// 30 x 10 pixels: colour 1 in columns 0..4, colour 2 in 5..24, colour 3 in 25..29.
void WriteWallBitmap(const std::string& path)
{
    BitmapModel b;
    AllocatePixels(b, 30, 10, 2);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            b.pixels[static_cast<std::size_t>(x + 30 * y)] = x < 5 ? 1 : x < 25 ? 2 : 3;
    const std::uint8_t rgb[4][3] = {{0, 0, 0}, {255, 0, 0}, {128, 128, 128}, {0, 0, 255}};
    for (int c = 0; c < 4; ++c) {
        b.colours[static_cast<std::size_t>(c)].red = rgb[c][0];
        b.colours[static_cast<std::size_t>(c)].green = rgb[c][1];
        b.colours[static_cast<std::size_t>(c)].blue = rgb[c][2];
    }
    ASSERT_TRUE(WriteModelBmp(b, path));
}

class BareBitmapTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        common::testing::Activate(Main());
    }
    template <class TView> TView* Open(UINT command) const
    {
        Command(command);
        return m_app->FindView<TView>();
    }
};

TEST_F(BareBitmapTest, TheTablesMakeABareBitmapCalculable)
{
    const std::string bmp = m_work + "/wall1d.bmp";
    WriteWallBitmap(bmp);
    platform::TestHook::Get().PushFileDialogAnswer({bmp});
    Command(ID_NEW_BITMAP);
    ASSERT_NE(Doc(), nullptr);

    auto* measures = Open<CMeasureView>(ID_MEASURES);
    ASSERT_NE(measures, nullptr);
    ASSERT_EQ(Text(*measures, 4, 0), "2");
    TypeInto(*measures, 4, 3, "0.2");
    EXPECT_EQ(Text(*measures, 2, 3), "0.3000");

    auto* colours = Open<CThermView>(ID_COLOURS);
    ASSERT_NE(colours, nullptr);
    struct Boundary {
        int colour;
        const char* temperature;
        const char* h;
    };
    for (const Boundary& b : {Boundary{1, "20", "7.7"}, Boundary{3, "0", "25"}}) {
        const int row = b.colour + 1;
        ClickUntil(*colours, row, 2, "BC_SIMPL");
        ClickUntil(*colours, row, 3, "NIHIL");
        TypeInto(*colours, row, 8, b.temperature);
        TypeInto(*colours, row, 9, b.h);
    }
    ClickUntil(*colours, 3, 2, "MATERIAL");
    TypeInto(*colours, 3, 6, "0.5");
    EXPECT_TRUE(Messages().empty());

    Command(ID_FILE_SAVE);
    const std::string drl = m_work + "/wall1d.drl";
    const std::string saved = ReadBytes(drl);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(MainTitle(), "DRALO - wall1d.drl");

    // The saved files, calculated by the driver and by Calc System.
    const std::string driver = ScratchFolder() + "/driver";
    WriteBytes(driver + "/wall1d.drl", saved);
    WriteBytes(driver + "/wall1d.bmp", ReadBytes(bmp));
    ASSERT_TRUE(RunDriver(driver, "wall1d.drl"));
    ASSERT_TRUE(CommandEnabled(ID_CALC_SYSTEM));
    Command(ID_CALC_SYSTEM);
    EXPECT_TRUE(Messages().empty());
    for (const char* file : {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        EXPECT_EQ(ReadBytes(m_work + "/" + file), ReadBytes(driver + "/" + file)) << file;

    // q = 20 U, the inner surface at 20 - q / 7.7, the flow over the 0.1 m height.
    const double u = 1.0 / (1.0 / 7.7 + 0.2 / 0.5 + 1.0 / 25.0);
    const BitmapModel& m = TheEngine().model;
    EXPECT_NEAR(m.colours[2].highestTemperature, 20.0 - 20.0 * u / 7.7, 1e-3);
    EXPECT_NEAR(20.0 - 20.0 * u / 7.7, 15.4421, 1e-4);
    const ColourRecord& inside = m.colours[1];
    EXPECT_NEAR(std::max(std::fabs(inside.heatFlowIn), std::fabs(inside.heatFlowOut)) / 0.1, 20.0 * u, 1e-2);
    EXPECT_NEAR(20.0 * u, 35.0957, 1e-4);

    auto* borders = Open<CUvalView>(ID_BORDER_U_VALUES);
    ASSERT_NE(borders, nullptr);
    EXPECT_EQ(Text(*borders, 1, 1), "");
    EXPECT_EQ(Text(*borders, 3, 1), "1.755");
    EXPECT_EQ(Text(*borders, 4, 1), "1.755");
    auto* distances = Open<CDistView>(ID_DISTANCES);
    ASSERT_NE(distances, nullptr);
    Command(ID_INSERT_ROW);
    TypeInto(*distances, 1, 7, "0");
    TypeInto(*distances, 1, 8, "5");
    TypeInto(*distances, 1, 9, "29");
    EXPECT_EQ(Text(*distances, 1, 5), "30");
    EXPECT_EQ(Text(*distances, 1, 6), "0.3000");
    EXPECT_EQ(Text(*distances, 1, 11), "1.755");
}

} // namespace
} // namespace dralo::test
