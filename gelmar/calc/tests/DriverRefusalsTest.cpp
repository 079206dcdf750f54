// gelmar-calc refuses a file that gives it no model, before it writes
// anything: an empty file, Dralo's model (no block lines), a binary file,
// and a model whose blocks are all boundary colours (no node to
// calculate), also when only a saved copy is asked for.
#include "common/testing/DriverRefusals.h"

#include <filesystem>
#include <string>

namespace refused_files {

using common::testing::ReadBytes;

std::string Example(const std::string& name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The wall with its one material block (colour 1) made of the inside air.
std::string BoundariesOnly()
{
    std::string text = Example("wall.glm");
    text.replace(text.find("blok=1 1 "), 9, "blok=1 2 ");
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
        {"an empty file", "empty.glm", "", {}, "gelmar-calc: empty.glm" + noBlocks},
        {"an empty file saved",
         "empty.glm",
         "",
         {"--no-calc", "--save", "saved.glm"},
         "empty.glm" + noBlocks},
        {"Dralo's model", "wall.drl", Example("wall.drl"), {}, "gelmar-calc: wall.drl" + noBlocks},
        {"a bitmap", "wall.bmp", Example("wall.bmp"), {}, "Syntax error in file wall.bmp\nLine 1"},
        {"zero bytes", "zeros.glm", std::string(4096, '\0'), {}, "Syntax error in file zeros.glm\nLine 1"},
        {"boundary colours only",
         "air.glm",
         BoundariesOnly(),
         {},
         "gelmar-calc: air.glm gives no nodes to calculate: it has no cell of a conductive colour"},
    };
    // A step file, a report and a saved copy of an earlier run of the wall.
    common::testing::ExpectRefusedBeforeWriting(GELMAR_CALC_EXE, files,
                                                {{"tmp0000.sol", "earlier step\n"},
                                                 {"wall.glm", Example("wall.glm")},
                                                 {"saved.glm", "earlier save\n"}});
}

} // namespace refused_files
