// A one-dimensional wall built from File New in the table windows alone:
// its blocks in Blocks and Block Points, its colours in Colours, its grid by
// Minimum Grid in the Grid table; saved, opened again and calculated. The
// inside surface temperature and the heat flux are the analytical ones, and
// the solution file is parven-calc's on the saved file, byte for byte.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "parven/app/BlockView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ColorView.h"
#include "parven/app/GridView.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

using common::testing::Click;
using common::testing::Text;
using common::testing::TypeInto;

// λ 0.5, 0.2 m, 20 °C with h 7.7 inside, 0 °C with h 25 outside.
constexpr double kFlux = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0); // 35.0957 W/m²
constexpr double kInsideSurface = 20 - kFlux / 7.7;                // 15.4421 °C

class WallFromNewTest : public AppFixture {
  protected:
    template <class TView> TView* View() const { return m_app->FindView<TView>(); }

    // The focused block's P1 and P8 along x, typed into Block Points.
    void TypeBlockX(int block, int colour, const char* x1, const char* x8)
    {
        CBlockView& blocks = *View<CBlockView>();
        TypeInto(blocks, block, 2, std::to_string(colour));
        blocks.GoToCell(block, 2);
        CBpntView& points = *View<CBpntView>();
        points.FillTable();
        TypeInto(points, 2, 1, x8);
        TypeInto(points, 1, 1, x1);
    }
};

TEST_F(WallFromNewTest, TheWallBuiltInTheTablesGivesTheAnalyticalSurfaceTemperatureAndFlux)
{
    PrepareProgramFolder();
    ASSERT_TRUE(Start());
    common::testing::Activate(Main());
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    ASSERT_NE(View<CBlockView>(), nullptr);
    ASSERT_NE(View<CBpntView>(), nullptr);
    ASSERT_NE(View<CColorView>(), nullptr);
    common::testing::Activate(Main());

    // The wall from x 0 to 20 cm, the inside air layer before it, the
    // outside after it, each 100 cm high and wide.
    TypeBlockX(1, 1, "0", "20");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    TypeBlockX(2, 10, "-5", "0");
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    TypeBlockX(3, 11, "20", "25");
    ASSERT_EQ(TheEngine().model.blocks.count, 3u);

    // Colours lists the colours in use: 1, 10 and 11.
    CColorView& colours = *View<CColorView>();
    ASSERT_EQ(colours.GetGrid()->GetRowCount(), 4);
    TypeInto(colours, 1, 8, "0.5");
    for (int row : {2, 3}) {
        Click(colours, row, 2);
        Click(colours, row, 2);
        ASSERT_EQ(Text(colours, row, 2), "BC_SIMPL");
    }
    TypeInto(colours, 2, 10, "20");
    TypeInto(colours, 2, 11, "7.7");
    TypeInto(colours, 3, 10, "0");
    TypeInto(colours, 3, 11, "25");

    // The grid: a minimum grid of the blocks, made in the Grid table.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MINIMUM_GRID));
    CGridView& grid = *View<CGridView>();
    EXPECT_EQ(Text(grid, 1, 1), "5.00");
    EXPECT_EQ(Text(grid, 2, 1), "20.00");
    EXPECT_EQ(Text(grid, 3, 1), "5.00");
    EXPECT_TRUE(Messages().empty());

    const std::string path = m_work + "/wall1d.pvn";
    platform::TestHook::Get().PushFileDialogAnswer({path});
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    ASSERT_TRUE(fs::exists(path));
    const std::string driver = ScratchFolder() + "/driver";
    fs::create_directories(driver);
    fs::copy_file(path, driver + "/wall1d.pvn");
    ASSERT_TRUE(RunParvenCalc(driver, "wall1d.pvn"));

    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(TheEngine().run.resultsPresent);
    const ColourRecord* c = TheEngine().model.colours.data();
    const double area = 1.0; // m²
    EXPECT_NEAR(c[10].flowIn / area, kFlux, kFlux * 1e-3);
    EXPECT_NEAR(c[11].flowOut / area, kFlux, kFlux * 1e-3);
    EXPECT_NEAR(c[1].maxTemperature, kInsideSurface, 0.01);
    EXPECT_EQ(ReadBytes(m_work + "/tmp.sol"), ReadBytes(driver + "/tmp.sol"));
}

} // namespace
} // namespace parven::test
