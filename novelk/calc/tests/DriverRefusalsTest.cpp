// novelk-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Dralo's model (no block lines; it once wrote the
// results report of the Novelk model of the same name), a binary file, and
// a model whose blocks are all boundary colours (no node to calculate).
#include "common/testing/DriverRefusals.h"

#include <filesystem>
#include <string>
#include <utility>

namespace refused_files {

using common::testing::ReadBytes;

std::string Example(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The wall with its layers made of the inside and outside air.
std::string BoundariesOnly()
{
    std::string text = Example("wall.nvk");
    for (const auto& [from, to] :
         {std::pair{"blok=1 4 ", "blok=1 10 "}, std::pair{"blok=2 2 ", "blok=2 10 "},
          std::pair{"blok=3 3 ", "blok=3 12 "}, std::pair{"blok=4 2 ", "blok=4 12 "}})
        text.replace(text.find(from), std::string(from).size(), to);
    return text;
}

class DriverRefusalsTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

  private:
    std::filesystem::path m_home;
};

TEST_F(DriverRefusalsTest, AFileThatGivesNoModelIsRefusedBeforeAnythingIsWritten)
{
    const std::string noBlocks = " gives no blocks: it holds no model to calculate; nothing is written";
    const std::vector<common::testing::RefusedFile> files = {
        {"an empty file", "empty.nvk", "", {}, "novelk-calc: empty.nvk" + noBlocks},
        {"an empty file saved",
         "empty.nvk",
         "",
         {"--no-calc", "--save", "saved.nvk"},
         "empty.nvk" + noBlocks},
        {"Dralo's model", "wall.drl", Example("wall.drl"), {}, "novelk-calc: wall.drl" + noBlocks},
        {"Parven's model", "wall.pvn", Example("wall.pvn"), {}, "Syntax error in file wall.pvn\nLine 29"},
        {"a bitmap", "wall.bmp", Example("wall.bmp"), {}, "Syntax error in file wall.bmp\nLine 1"},
        {"zero bytes", "zeros.nvk", std::string(4096, '\0'), {}, "Syntax error in file zeros.nvk\nLine 1"},
        {"boundary colours only",
         "air.nvk",
         BoundariesOnly(),
         {},
         "novelk-calc: air.nvk gives no nodes to calculate: it has no cell of a conductive colour"},
    };
    // The result files and report of an earlier run of the wall.
    common::testing::ExpectRefusedBeforeWriting(NOVELK_CALC_EXE, files,
                                                {{"tmp.sol", "earlier solution\n"},
                                                 {"tmp.flx", "earlier flows\n"},
                                                 {"wall.nvk", Example("wall.nvk")},
                                                 {"wall_RES.txt", "earlier report\n"},
                                                 {"saved.nvk", "earlier save\n"}});
}

} // namespace refused_files
