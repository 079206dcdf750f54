// parven-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Dralo's model (no block lines), Gelmar's model
// (blocks, but no boundary), a binary file, and a model whose blocks are all boundary
// colours (no node to calculate).
#include "common/testing/DriverRefusals.h"

#include <filesystem>
#include <string>

namespace refused_files {

using common::testing::ReadBytes;

std::string Example(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The wall with its layers made of the outside air.
std::string BoundariesOnly()
{
    std::string text = Example("wall.pvn");
    for (const char* colour : {"bclr=1\r\n", "bclr=2\r\n", "bclr=3\r\n", "bclr=4\r\n"})
        text.replace(text.find(colour), 8, "bclr=11\r\n");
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
        {"an empty file", "empty.pvn", "", {}, "parven-calc: empty.pvn" + noBlocks},
        {"an empty file saved",
         "empty.pvn",
         "",
         {"--no-calc", "--save", "saved.pvn"},
         "empty.pvn" + noBlocks},
        // Gelmar's block lines start blocks of Parven's, boxes of colour 0.
        {"Gelmar's model",
         "wall.glm",
         Example("wall.glm"),
         {},
         "wall.glm:\nThe model has no boundary condition"},
        {"Dralo's model", "wall.drl", Example("wall.drl"), {}, "parven-calc: wall.drl" + noBlocks},
        {"a bitmap", "wall.bmp", Example("wall.bmp"), {}, "Syntax error in file wall.bmp, line 1"},
        {"zero bytes", "zeros.pvn", std::string(4096, '\0'), {}, "Syntax error in file zeros.pvn, line 1"},
        {"boundary colours only",
         "air.pvn",
         BoundariesOnly(),
         {},
         "parven-calc: air.pvn gives no nodes to calculate: it has no cell of a conductive colour"},
    };
    // The result files of an earlier run of the wall and a saved copy.
    common::testing::ExpectRefusedBeforeWriting(PARVEN_CALC_EXE, files,
                                                {{"tmp.sol", "earlier solution\n"},
                                                 {"wall.pvn", Example("wall.pvn")},
                                                 {"saved.pvn", "earlier save\n"}});
}

} // namespace refused_files
