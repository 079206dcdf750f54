// dralo-calc on damaged files, each started as a process in the test's own
// folder: a damaged data file, bitmap or drawing ends with the program's
// message naming its file and a non-zero exit status, or with finite
// results; never a crash, a hang, or a result file holding "nan" or "inf".
#include "common/testing/ProgramRun.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

// One damaged input: the files written (the first is the one opened), the
// driver's options before it, what standard error says and the exit status.
struct Row {
    const char* damage;
    common::testing::FileList files;
    std::vector<std::string> options;
    std::string says;
    int status;
};

std::string Example(const char* name)
{
    return ReadBytes(std::string(SUITE_EXAMPLES_DIR) + "/" + name);
}

// The wall's data file with one text replaced, beside its bitmap.
common::testing::FileList Wall(const std::string& from, const std::string& to)
{
    std::string text = Example("wall.drl");
    // The examples end their lines with CR LF; the edits are written with LF alone.
    std::erase(text, '\r');
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return {{"damaged.drl", text}, {"wall.bmp", Example("wall.bmp")}};
}

// The wall with its interior colour given in the data file.
common::testing::FileList Interior(const std::string& temp, const std::string& h)
{
    return Wall("tric=1\n", "tric=1\ncolr=174\nname=Interior\ntype=2\nrule=1\ntemp=" + temp + "\nhglo=" + h + "\n");
}

// The wall with a temperature on the line between its brick (20) and the
// interior (174).
common::testing::FileList Borderline(const std::string& temp)
{
    return Wall("nbor=0\n", "nbor=1\nbori=0\nbor1=20\nbor2=174\nbory=1\nbort=" + temp + "\nborq=0\n");
}

void PutU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        s[at + std::size_t(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// An uncompressed bitmap of the size and bits per pixel, its pixels 0.
std::string Bitmap(std::int32_t width, std::int32_t height, int bits = 8)
{
    const std::uint32_t row = (std::uint32_t(width) * std::uint32_t(bits) + 31) / 32 * 4;
    const std::uint32_t palette = bits == 8 ? 1024 : 0;
    const std::uint32_t data = row * std::uint32_t(height < 0 ? -height : height);
    std::string s(54 + palette + data, '\0');
    s[0] = 'B', s[1] = 'M';
    PutU32(s, 2, std::uint32_t(s.size()));
    PutU32(s, 10, 54 + palette);
    PutU32(s, 14, 40);
    PutU32(s, 18, std::uint32_t(width));
    PutU32(s, 22, std::uint32_t(height));
    s[26] = 1;
    s[28] = static_cast<char>(bits);
    PutU32(s, 34, data);
    PutU32(s, 46, bits == 8 ? 256 : 0);
    return s;
}

// A drawing: a 10 x 10 square on a layer of the shipped layer file, then
// the entities given (group code and value lines).
std::string Drawing(const std::string& blocks, const std::string& entities)
{
    std::string square;
    const int corners[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        square += "0\nLINE\n8\nFRAME\n10\n" + std::to_string(corners[k][0]) + "\n20\n" +
                  std::to_string(corners[k][1]) + "\n11\n" + std::to_string(corners[k + 1][0]) + "\n21\n" +
                  std::to_string(corners[k + 1][1]) + "\n";
    std::string text;
    if (!blocks.empty())
        text += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
    return text + "0\nSECTION\n2\nENTITIES\n" + square + entities + "0\nENDSEC\n0\nEOF\n";
}

class DamagedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { fs::current_path(m_home); }

    // Runs the driver on the row's first file in a folder of its own below
    // the test's and checks what it says, its status and its result files.
    void Check(const Row& row, const std::string& exe = DRALO_CALC_EXE)
    {
        SCOPED_TRACE(row.damage);
        std::vector<std::string> args = row.options;
        args.push_back(row.files.front().first);
        const common::testing::FolderRun r =
            common::testing::RunInNewFolder("row" + std::to_string(++m_rows), exe, args, row.files);
        EXPECT_EQ(r.run.status, row.status) << r.run.err;
        EXPECT_NE(r.run.err.find(row.says), std::string::npos) << r.run.err;
        if (r.run.status != 0) {
            EXPECT_NE(r.run.err.find(row.files.front().first), std::string::npos) << r.run.err;
        }
        EXPECT_EQ(r.nonFinite, std::vector<std::string>{});
    }

  private:
    fs::path m_home;
    int m_rows = 0;
};

constexpr const char* kNotABitmap = "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file";

TEST_F(DamagedFilesTest, DataFilesAndTheirValues)
{
    const std::vector<Row> rows = {
        {"no bitmap key", Wall("bmpf=wall\n", ""), {}, "Key bmpf missing in file damaged.drl", 1},
        {"a pixel size of 1e38",
         Wall("pixs=0.005\n", "pixs=1e38\n"),
         {},
         "damaged.drl:\nThe calculation stopped in cycle 1:\n"
         "the equations of the cycle hold a value that is not a finite number.",
         1},
        {"a temperature of 1e38",
         Interior("1e38", "7.7"),
         {},
         "damaged.drl:\nThe calculation stopped after cycle 1:\n"
         "its heat flows or heat-flux densities are not finite numbers.",
         1},
        {"a temperature of -1e38",
         Interior("-1e38", "7.7"),
         {},
         "damaged.drl:\nThe calculation stopped after cycle 1:\n"
         "its heat flows or heat-flux densities are not finite numbers.",
         1},
        {"a temperature of 1e39",
         Interior("1e39", "7.7"),
         {},
         "Syntax error in file damaged.drl\nLine 13",
         1},
        // More rays than a million would trace for hours.
        {"rays 1000001",
         Wall("pixs=0.005\n", "pixs=0.005\nrays=1000001\n"),
         {},
         "Syntax error in file damaged.drl\nLine 4",
         1},
        {"rays 2e9",
         Wall("pixs=0.005\n", "pixs=0.005\nrays=2e9\n"),
         {},
         "Syntax error in file damaged.drl\nLine 4",
         1},
        // Values the equations hold give finite results.
        {"h of 1e38", Interior("20", "1e38"), {}, "", 0},
        {"a borderline temperature of 1e38", Borderline("1e38"), {}, "", 0},
        {"a borderline temperature of -1e38", Borderline("-1e38"), {}, "", 0},
        // A conductivity of 0 is a tie that passes no heat; a conductivity
        // must not be negative.
        {"a conductivity of 0", Wall("lamb=50\n", "lamb=0\n"), {}, "", 0},
        {"a negative conductivity",
         Wall("lamb=50\n", "lamb=-1\n"),
         {},
         "Syntax error in file damaged.drl\nLine 7",
         1},
        {"its bitmap missing", {Wall("bmpf=wall\n", "bmpf=gone\n").front()}, {}, "gone.bmp", 1},
        {"its bitmap of 0 x 0 pixels",
         {Wall("", "").front(), {"wall.bmp", Bitmap(0, 0)}},
         {},
         "wall.bmp:\n" + std::string(kNotABitmap),
         1},
    };
    for (const Row& row : rows)
        Check(row);
}

// A saved solution beside the model is the start vector: one farther off
// the solution than zeros (a temperature of 1e38) is not solved on, and the
// run gives the results of a run without it.
TEST_F(DamagedFilesTest, AStartVectorFarOffIsNotSolvedOn)
{
    Check({"no saved solution", Wall("", ""), {}, "", 0});
    const std::string expected = ReadBytes("row1/tmp.sol");
    ASSERT_NE(expected.find("\nN "), std::string::npos);
    int row = 1;
    for (const char* value : {"1e38", "-1e38", "1e9"}) {
        std::string saved = expected;
        const std::size_t n = saved.find("\nN ") + 3;
        saved.replace(n, saved.find_first_of("\r\n", n) - n, value);
        common::testing::FileList files = Wall("", "");
        files.emplace_back("damaged.sol", saved);
        Check({value, files, {}, "", 0});
        EXPECT_EQ(ReadBytes("row" + std::to_string(++row) + "/tmp.sol"), expected) << value;
    }
}

// The program folder's parameter file is read without a word: a line
// without a number, a value beyond its field's type and one the program
// cannot use keep the built-in value, any other is taken as it stands.
TEST_F(DamagedFilesTest, ParameterFileLinesAreNotSaid)
{
    common::testing::ExpectParameterFileReadWithoutAWord(
        DRALO_CALC_EXE, {"Dralo.str", "Dralo.drl", "Dralo.bmp", "DraloDxf.lay", "MatColor.rgb"}, "Dralo.prm",
        "iter=50\nrays=2e9\nrays=abc\nqmax=abc\ncycl=-3\nmxod=400\nvwfc=2\nlwob=0\nqin1=-1\n",
        {"wall.drl", "wall.bmp"});
}

TEST_F(DamagedFilesTest, BitmapsOpenedDirectly)
{
    const std::string wall = Example("wall.bmp");
    const std::vector<Row> rows = {
        {"0 x 0 pixels", {{"damaged.bmp", Bitmap(0, 0)}}, {}, "damaged.bmp:\n" + std::string(kNotABitmap), 1},
        {"32,768 x 1 pixels", {{"damaged.bmp", Bitmap(32768, 1)}}, {},
         "damaged.bmp:\nBitmap creation failed.\nBitmap size too large.", 1},
        {"24 bits a pixel", {{"damaged.bmp", Bitmap(2, 2, 24)}}, {}, "damaged.bmp:\n" + std::string(kNotABitmap), 1},
        {"cut short", {{"damaged.bmp", wall.substr(0, wall.size() / 2)}}, {},
         "damaged.bmp:\n" + std::string(kNotABitmap), 1},
        {"a header alone", {{"damaged.bmp", wall.substr(0, 54)}}, {}, "damaged.bmp:\n" + std::string(kNotABitmap),
         1},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST_F(DamagedFilesTest, Drawings)
{
    const std::vector<Row> rows = {
        {"a circle of radius 1e308",
         {{"damaged.dxf", Drawing("", "0\nCIRCLE\n8\nFRAME\n10\n5\n20\n5\n40\n1e308\n")}},
         {"--no-calc"},
         "Syntax error in file damaged.dxf\nLine 62",
         1},
        {"no entities", {{"damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"}}, {"--no-calc"},
         "damaged.dxf:\nBitmap creation failed.\nA bitmap needs at least one pixel in each direction.", 1},
        {"a block inserting itself",
         {{"damaged.dxf", Drawing("0\nBLOCK\n2\nB\n8\n0\n0\nINSERT\n2\nB\n8\n0\n10\n1\n20\n1\n0\nENDBLK\n",
                                  "0\nINSERT\n2\nB\n8\nFRAME\n10\n0\n20\n0\n")}},
         {"--no-calc"},
         "",
         0},
    };
    for (const Row& row : rows)
        Check(row);
}

} // namespace
