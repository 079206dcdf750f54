// The ".nvk" file as plain records: the example corner read whole, the file
// written back reading as the same model, and the refusals of damaged files
// at the line that is wrong.
#include "common/kernels/NvkModel.h"

#include "common/core/EngineError.h"
#include "common/kernels/tests/ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using kernels::NvkModel;

// Fixture that writes test files into the scratch folder and turns a failed read into its message,
// so the tests can compare messages as strings.
class NvkModelTest : public kernels::testing::ScratchFolderTest {
  protected:
    // Binary mode keeps the "\r\n" line ends exactly as given, and the temporary stream is closed
    // at the end of its statement, so the file is complete before the path is returned.
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // The message of reading the file, "" when it reads.
    static std::string ReadMessage(const std::string& path, NvkModel& m)
    {
        // Only common::EngineError is turned into a message; any other exception escapes and fails
        // the test.
        try {
            kernels::ReadNvkModel(m, path);
        } catch (const common::EngineError& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(NvkModelTest, ExampleCornerReadsWhole)
{
    NvkModel m;
    ASSERT_EQ(ReadMessage(std::string(SUITE_EXAMPLES_DIR) + "/corner.nvk", m), "");
    EXPECT_EQ(m.title, "External corner");
    EXPECT_FLOAT_EQ(m.gridUnit, 0.001f);
    // Checked before coords[15] is read, which needs 16 entries on x.
    ASSERT_EQ(m.axes[0].n, 16);
    EXPECT_EQ(m.axes[2].n, 1);
    // The widths add up to the corner's 1500 mm on x and 1000 mm on z.
    EXPECT_FLOAT_EQ(m.axes[0].coords[15], 1500.0f);
    EXPECT_FLOAT_EQ(m.axes[2].coords[0], 1000.0f);
    // Checked before blocks[6] is read, which needs seven blocks.
    ASSERT_EQ(m.blocks.count, 7);
    const kernels::NvkBlock& b = m.blocks[6];
    EXPECT_EQ(b.colour, 12);
    EXPECT_EQ(b.x2, 16);
    EXPECT_EQ(b.y1, 15);
    EXPECT_EQ(m.colours[10].type, 1);
    EXPECT_EQ(m.colours[10].rule, 1);
    EXPECT_FLOAT_EQ(m.colours[10].temperature, 20.0f);
    EXPECT_FLOAT_EQ(m.colours[3].lambda, 0.035f);
    EXPECT_EQ(m.colours[4].name, "Plaster");
    EXPECT_TRUE(m.colours[4].described);
    EXPECT_FALSE(m.colours[5].inUse);
    EXPECT_EQ(m.areas[1].x2, 10);
    EXPECT_EQ(m.areas[1].y1, 10);
    EXPECT_EQ(m.elements[1].y2, 16);
    // Checked before the result is dereferenced on the next line; "rpte=" is absent from the
    // example, so its lookup gives nullptr.
    ASSERT_NE(kernels::FindNvkSetting(m, "vwpt="), nullptr);
    EXPECT_EQ(kernels::FindNvkSetting(m, "vwpt=")->values, "30 30");
    ASSERT_NE(kernels::FindNvkSetting(m, "rptf="), nullptr);
    EXPECT_EQ(kernels::FindNvkSetting(m, "rpte="), nullptr);
}

// Written and read again, the model writes the same bytes, with its
// boundary-condition lists, boxes and settings.
TEST_F(NvkModelTest, WrittenFileReadsAsTheSameModel)
{
    NvkModel m;
    ASSERT_EQ(ReadMessage(std::string(SUITE_EXAMPLES_DIR) + "/corner.nvk", m), "");
    // A title with a line break inside checks that writing and reading again give back the same
    // title.
    m.title = "Two\r\nlines";
    // The arrays are grown before their counts are set to 1 and entry 0 is filled; the && chain
    // stops at the first grow that fails.
    ASSERT_TRUE(kernels::GrowBorderBcArray(m, 1) && kernels::GrowMaterialBcArray(m, 1) &&
                kernels::GrowNodeBcArray(m, 1));
    m.borderBcs.count = m.materialBcs.count = m.nodeBcs.count = 1;
    m.borderBcs[0] = {2, 3, common::BORDER_FLUX, 0.0f, 12.5f};
    m.materialBcs[0] = {4, common::MATERIAL_POWER, 0.0f, 250.0f};
    m.nodeBcs[0] = {0, 3, 4, 1, 21.5f, 0.0f};
    m.elements[2] = {0, 5, 2, 2, 1, 1, 0.31};
    // The formatted text of the edited model is the reference that the re-read model must
    // reproduce byte for byte.
    const std::string first = kernels::FormatNvkModel(m);
    kernels::WriteNvkModel(m, Path("again.nvk"));
    NvkModel again;
    ASSERT_EQ(ReadMessage(Path("again.nvk"), again), "");
    EXPECT_EQ(kernels::FormatNvkModel(again), first);
    EXPECT_EQ(again.title, m.title);
    EXPECT_FLOAT_EQ(again.borderBcs[0].flux, 12.5f);
    EXPECT_FLOAT_EQ(again.materialBcs[0].power, 250.0f);
    EXPECT_EQ(again.nodeBcs[0].j, 4);
    EXPECT_DOUBLE_EQ(again.elements[2].enforced, 0.31);
    EXPECT_EQ(again.blocks.count, m.blocks.count);
    EXPECT_FLOAT_EQ(again.axes[1].coords[15], m.axes[1].coords[15]);
}

struct DamagedCase {
    const char* what;
    const char* bytes;
    int line;
};

TEST_F(NvkModelTest, DamagedFilesAreRefusedAtTheirLine)
{
    const std::string grid = "nxwi=2\r\nxwid=1\r\nxwid=1\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\nzwid=1\r\n";
    const DamagedCase cases[] = {
        {"a value without its colour", "lamb=1\r\n", 8},
        {"a colour beyond 255", "colr=256\r\n", 8},
        {"a block of a colour beyond 255", "nblk=1\r\nblok=0 300 0 1 0 1 0 1\r\n", 9},
        {"a block outside the grid", "nblk=1\r\nblok=0 1 0 3 0 1 0 1\r\n", 9},
        {"a width not a number", "nxwi=1\r\nxwid=wide\r\n", 9},
        {"a box outside the grid", "area=0 0 5 0 1 0 0\r\n", 8},
        {"a node BC outside the grid", "nnbc=1\r\nnbcd=0 9 0 0\r\n", 9},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("damaged.nvk", grid + c.bytes);
        // A fresh model for each case, so nothing read by an earlier case carries over.
        NvkModel m;
        EXPECT_EQ(ReadMessage(path, m), common::SyntaxErrorText(path, c.line));
    }
    NvkModel m;
    // A file that does not exist gives the open-failure text, not a syntax error.
    EXPECT_EQ(ReadMessage(Path("missing.nvk"), m), common::FileOpenText(Path("missing.nvk")));
    // Binary garbage and a line longer than the reader takes.
    EXPECT_NE(ReadMessage(Write("garbage.nvk", std::string("nxwi=\0\xff\x01", 8) + std::string(400, 'x')), m),
              "");
}

} // namespace
