// A figure that rounds to zero is written without a minus sign: a node
// halfway through a wall of one material between surroundings at 10 °C and
// -10.0005 °C with the same surface coefficient lies at -0.00025 °C, which
// the report file, with three decimals, gives as 0.000.
#include "common/core/DriverStartup.h"
#include "common/testing/ProgramRun.h"

#include <string>
#include <utility>

namespace zero_figures {

using common::testing::ReadBytes;

using ZeroFiguresTest = common::testing::OwnFolderTest;

TEST_F(ZeroFiguresTest, AReportedTemperatureBelowZeroByLessThanItsLastDecimalIsZeroWithoutASign)
{
    std::string wall = common::testing::ExampleFile("wall.glm");
    std::erase(wall, '\r'); // the example ends its lines with CR LF
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"temp=20\nhglo=7.7", "temp=10\nhglo=25"},
          {"temp=0\nhglo=25", "temp=-10.0005\nhglo=25"}})
        wall.replace(wall.find(from), from.size(), to);
    // Output node 1 at the wall's middle (x = 3 of 0..6), its temperature
    // reported in a column of 10 with 3 decimals.
    wall += "nond=1\nonod=0 3 0 0\nnrpt=1\nrept=0 3 1 0 10 3\n";
    const common::testing::FolderRun r =
        common::testing::RunInNewFolder("wall", GELMAR_CALC_EXE, {"wall.glm"}, {{"wall.glm", wall}});
    ASSERT_EQ(r.run.status, common::kExitSuccess) << r.run.err;
    const std::string report = ReadBytes("wall/wall.txt");
    EXPECT_NE(report.find("\r\n     0.000"), std::string::npos) << report;
    EXPECT_EQ(report.find("-0.0"), std::string::npos) << report;
}

} // namespace zero_figures
