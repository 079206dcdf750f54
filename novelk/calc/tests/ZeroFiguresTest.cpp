// A figure that rounds to zero is written without a minus sign: the psi of
// the layered wall, which is 0 for a wall of plane layers, comes out of the
// calculation a rounding error below zero.
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <string>

namespace zero_figures {

using common::testing::ReadBytes;

using ZeroFiguresTest = common::testing::OwnFolderTest;

TEST_F(ZeroFiguresTest, ThePsiOfAPlaneWallIsZeroWithoutASign)
{
    std::string wall = common::testing::ExampleFile("wall.nvk");
    wall.insert(wall.find("rpte=1"), "rptp=1\r\n");
    const common::testing::FolderRun r =
        common::testing::RunInNewFolder("wall", NOVELK_CALC_EXE, {"wall.nvk"}, {{"wall.nvk", wall}});
    ASSERT_EQ(r.run.status, common::kExitSuccess) << r.run.err;
    const std::string report = ReadBytes("wall/wall_RES.txt");
    EXPECT_NE(report.find("\r\npsi = (Q/(ti-te) - U1*A1)/l = 0.000 W/(m.K)\r\n"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("-0.0"), std::string::npos) << report;
}

} // namespace zero_figures
