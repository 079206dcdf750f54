// STL files: the ASCII and the binary form, bad files, the block's file
// beside the data file, the new files of a Save written with the data file
// or not at all, joining and unsharing vertices.
#include "parven/model/stl/StlFiles.h"
#include "parven/model/stl/StlMesh.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/StlTestFiles.h"
#include "common/testing/FileAttributes.h"
#include "common/testing/TestFiles.h"
#include "common/testing/ChildRun.h"
#include "common/testing/MemoryLimitRun.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/store/Errors.h"
#include "platform/core/FileSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <tuple>

namespace {

using namespace parven;
using parven::testing::AsciiStl;
using parven::testing::BinaryStl;
using parven::testing::Cube;
using parven::testing::Facet;
using parven::testing::ParvenTest;
using parven::testing::Point;
using common::testing::ReadBytes;
using parven::testing::WriteBytes;

class StlTest : public ParvenTest {
  protected:
    StlMesh Read(const std::string& bytes, bool expectRead = true)
    {
        WriteBytes("mesh.stl", bytes);
        StlMesh mesh;
        EXPECT_EQ(ReadStlFile(mesh, "mesh.stl"), expectRead);
        return mesh;
    }
    // The model's one block, an STL block read from model/cube.stl beside
    // model/m.pvn, moved since: its file no longer holds its triangles.
    bool MovedCubeFromItsFile()
    {
        WriteBytes("model/cube.stl", AsciiStl(Cube(1)));
        ShapeModel& m = engine.model;
        if (!m.blocks.Grow(1))
            return false;
        m.blocks.count = 1;
        m.blocks[0].kind = STL;
        SetStlName(m, m.blocks[0], "cube");
        if (!ReadBlockStl(m, 0, "model/m.pvn", host))
            return false;
        for (StlVertex& v : m.stl.vertices)
            v.x += 2;
        return true;
    }
};

StlVertex At(const StlMesh& m, std::size_t t, int k)
{
    return m.vertices[m.triangles[t].v[k]];
}

TEST_F(StlTest, AsciiVertexLinesIndentedWithSpacesNotTabs)
{
    const std::vector<Facet> facets = {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}};
    const StlMesh spaces = Read(AsciiStl(facets));
    EXPECT_EQ(spaces.triangles.size(), 1u);
    const StlMesh tabs = Read(AsciiStl(facets, "\t"), false);
    EXPECT_TRUE(tabs.vertices.empty());
    EXPECT_TRUE(tabs.triangles.empty());
}

TEST_F(StlTest, TrianglesStoredAsACBSharingCornersWithoutDegenerateOnes)
{
    const StlMesh m = Read(AsciiStl({{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
                                     {{{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
                                     {{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}));
    ASSERT_EQ(m.triangles.size(), 2u);
    EXPECT_EQ(At(m, 0, 0), (StlVertex{0, 0, 0}));
    EXPECT_EQ(At(m, 0, 1), (StlVertex{0, 1, 0})); // the file's third vertex second
    EXPECT_EQ(At(m, 0, 2), (StlVertex{1, 0, 0}));
    EXPECT_EQ(m.triangles[1].v[0], m.triangles[0].v[2]); // (1, 0, 0) shared
    EXPECT_EQ(m.triangles[1].v[1], m.triangles[0].v[1]); // (0, 1, 0) shared
    EXPECT_EQ(m.vertices.size(), 5u); // the degenerate facet's one vertex stays, unused
}

TEST_F(StlTest, AFacetWithTwoEqualCornersAddsNoTriangleHoweverFarBackTheyLie)
{
    // The first corner of the last facet is the file's first vertex, nine
    // vertices back when it comes; its third corner is the same point.
    const std::vector<Facet> facets = {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
                                       {{{3, 0, 0}, {4, 0, 0}, {5, 0, 0}}},
                                       {{{6, 0, 0}, {7, 0, 0}, {8, 0, 0}}},
                                       {{{0, 0, 0}, {9, 9, 9}, {0, 0, 0}}}};
    const StlMesh ascii = Read(AsciiStl(facets));
    EXPECT_EQ(ascii.triangles.size(), 3u);
    const StlMesh binary = Read(BinaryStl(facets));
    EXPECT_EQ(binary.triangles, ascii.triangles);
    EXPECT_EQ(binary.vertices, ascii.vertices);
}

TEST_F(StlTest, AsciiAndBinaryOfOneMeshGiveTheSameRuns)
{
    const auto cube = Cube(2.5f);
    const StlMesh ascii = Read(AsciiStl(cube));
    const StlMesh binary = Read(BinaryStl(cube));
    EXPECT_EQ(ascii.vertices, binary.vertices);
    EXPECT_EQ(ascii.triangles, binary.triangles);
    EXPECT_EQ(ascii.vertices.size(), 8u);
    EXPECT_EQ(ascii.triangles.size(), 12u);
    // A file whose first line says "solid" but is binary reads as binary.
    EXPECT_EQ(Read(BinaryStl(cube, "solid cube")).triangles, ascii.triangles);
    const StlMesh empty = Read(BinaryStl({}));
    EXPECT_TRUE(empty.triangles.empty());
}

TEST_F(StlTest, CoordinatesAreComparedExactly)
{
    const float next = std::nextafter(1.0f, 2.0f);
    const StlMesh m = Read(AsciiStl({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {{{next, 0, 0}, {0, 2, 0}, {0, 0, 2}}},
                                     {{{-0.0f, 1, 0}, {3, 3, 3}, {0, 0, 1}}}}));
    EXPECT_NE(m.triangles[0].v[0], m.triangles[1].v[0]);
    EXPECT_EQ(m.triangles[2].v[0], m.triangles[0].v[2]); // -0 is 0: (0, 1, 0)
}

TEST_F(StlTest, AWrittenBinaryFileReadsAsBinaryWhateverItsNumbersSpell)
{
    // Nine coordinates whose bytes spell three ASCII vertex lines.
    const char text[] = "\nvertex1 2 3\nvertex4 5 6\nvertex7 8 9";
    static_assert(sizeof text == 37);
    float c[9];
    std::memcpy(c, text, sizeof c);
    StlMesh mesh;
    for (int k = 0; k < 9; k += 3)
        mesh.vertices.push_back({c[k], c[k + 1], c[k + 2]});
    mesh.triangles.push_back({{0, 2, 1}}); // written in the file's order 0, 1, 2
    ASSERT_TRUE(WriteBinaryStl(mesh, 0, 1, "written.stl"));
    StlMesh back;
    ASSERT_TRUE(ReadStlFile(back, "written.stl"));
    ASSERT_EQ(back.triangles.size(), 1u);
    EXPECT_TRUE(SameTriangles(back, 0, mesh, 0, 1));
}

TEST_F(StlTest, BadFilesFailAndLeaveTheMeshAsItWas)
{
    const auto cube = Cube(1);
    std::string nanCube = BinaryStl(cube);
    const float nan = std::nanf("");
    std::memcpy(&nanCube[84 + 12 + 4], &nan, 4);
    std::string shortFacet = BinaryStl(cube);
    shortFacet.resize(shortFacet.size() - 1);
    const std::string cases[] = {
        BinaryStl(cube, "x", 0x80000000LL), // 2^31: a negative count
        BinaryStl(cube, "x", 0x7FFFFFFFLL), // far more than the file holds
        BinaryStl(cube, "x", 13),
        nanCube,
        shortFacet,
        std::string(79, ' '),
        "solid x\n facet normal 0 0 1\n  outer loop\n   vertex 1 2\n",
        "vertex nan 0 0\nvertex 1 0 0\nvertex 0 1 0\n",
        "vertex 1e39 0 0\nvertex 1 0 0\nvertex 0 1 0\n",
        "",
    };
    for (const std::string& bytes : cases) {
        WriteBytes("bad.stl", bytes);
        StlMesh before = Read(AsciiStl(cube));
        StlMesh after = before;
        EXPECT_FALSE(ReadStlFile(after, "bad.stl")) << bytes.size();
        EXPECT_EQ(after.vertices, before.vertices);
        EXPECT_EQ(after.triangles, before.triangles);
    }
    StlMesh none;
    EXPECT_FALSE(ReadStlFile(none, "missing.stl"));
}

// A binary file is read whole: one larger than the memory left is refused
// before its facets are taken in.
TEST_F(StlTest, ABinaryFileLargerThanTheMemoryLeftIsRefusedBeforeItIsRead)
{
    std::vector<Facet> strip;
    for (int n = 0; n < 20000; ++n) {
        const float x = static_cast<float>(n);
        strip.push_back({Point{x, 0, 0}, Point{x + 1, 0, 0}, Point{x, 1, 0}});
    }
    WriteBytes("large.stl", BinaryStl(strip)); // 1 MB
    StlMesh mesh;
    {
        const common::testing::MadeUpGroupLimit limit(512u << 10);
        EXPECT_THROW(ReadStlFile(mesh, "large.stl"), std::bad_alloc);
        EXPECT_TRUE(mesh.triangles.empty());
    }
    ASSERT_TRUE(ReadStlFile(mesh, "large.stl"));
    EXPECT_EQ(mesh.triangles.size(), strip.size());
}

// An STL file that is a pipe, a device or a link to one is refused at once
// as a file that cannot be opened, never waited on or read for ever; so is
// one that calls itself empty and reads without end, read no further than
// its size.
TEST_F(StlTest, PipesAndDevicesAreRefusedAtOnce)
{
    ASSERT_EQ(common::testing::MakeNonRegularFiles("stl").size(), 3u);
    ASSERT_TRUE(common::testing::MakeEndlessFile("endless.stl"));
    for (const char* name : {"pipe", "zero", "link", "endless"}) {
        const auto told = common::testing::RunInChild([&] {
            StlMesh mesh;
            if (ReadStlFile(mesh, "/dev/zero") || ReadStlFile(mesh, std::string(name) + ".stl"))
                return std::string("read");
            // Through the block, as a data file's reading does.
            engine.model.blocks.Grow(1);
            engine.model.blocks.count = 1;
            BlockRecord& b = engine.model.blocks[0];
            b.kind = STL;
            SetStlName(engine.model, b, name);
            ReadBlockStl(engine.model, 0, "model.pvn", host);
            return host.messages.empty() ? std::string() : host.messages.back();
        }, 30, std::uint64_t{512} << 20);
        ASSERT_TRUE(told.has_value()) << name << " was waited on or read for ever";
        EXPECT_EQ(*told, FileOpenText(std::string(name) + ".stl"));
    }
}

// A block's STL file in a subfolder of the data file's folder reads; Save
// writes a changed block's new STL file in the folder of the file saved (or
// the subfolder its name gives), never outside it, whatever name it had.
TEST_F(StlTest, SaveWritesNoStlFileOutsideTheFolderOfTheFileSaved)
{
    std::filesystem::create_directories("model/sub");
    std::filesystem::create_directories("save/sub");
    WriteBytes("model/sub/cube.stl", AsciiStl(Cube(1)));
    ShapeModel& m = engine.model;
    ASSERT_TRUE(m.blocks.Grow(2));
    m.blocks.count = 2;
    for (std::size_t i = 0; i < 2; ++i) {
        m.blocks[i].kind = STL;
        SetStlName(m, m.blocks[i], "sub/cube");
        ASSERT_TRUE(ReadBlockStl(m, i, "model/m.pvn", host));
        EXPECT_EQ(m.blocks[i].triangleCount, 12u);
    }
    EXPECT_TRUE(host.messages.empty());
    // A name that leaves the folder is neither read nor written to.
    SetStlName(m, m.blocks[0], "../cube");
    EXPECT_FALSE(ReadBlockStl(m, 0, "save/out.pvn", host));
    m.blocks[0].triangleCount = 12;
    m.blocks[0].firstTriangle = m.blocks[1].firstTriangle;
    WriteChangedStlBlocks(m, "save/out.pvn");
    EXPECT_EQ(StlName(m, m.blocks[0]), "block1-1");
    EXPECT_EQ(StlName(m, m.blocks[1]), "sub/cube-1");
    EXPECT_TRUE(std::filesystem::exists("save/block1-1.stl"));
    EXPECT_TRUE(std::filesystem::exists("save/sub/cube-1.stl"));
    // Saved where the subfolder is missing: beside the saved file.
    std::filesystem::create_directories("other");
    WriteChangedStlBlocks(m, "other/out.pvn");
    EXPECT_EQ(StlName(m, m.blocks[1]), "cube-1");
    EXPECT_TRUE(std::filesystem::exists("other/cube-1.stl"));
    // Nothing new beside the save folders.
    std::vector<std::string> here;
    for (const auto& e : std::filesystem::directory_iterator("."))
        here.push_back(e.path().filename().string());
    std::sort(here.begin(), here.end());
    EXPECT_EQ(here, (std::vector<std::string>{"model", "other", "save"}));
}

// A disk with the room of a small file only (none may grow past 1 kB): the
// moved block's new STL file (684 bytes) fits, the data file with its long
// title does not. The Save writes neither, says so truly, and the block
// still names its file; with the room, both are written.
TEST_F(StlTest, ASaveWritesTheNewStlFilesAndTheDataFileAllOrNone)
{
    ShapeModel& m = engine.model;
    ASSERT_TRUE(MovedCubeFromItsFile());
    m.title = std::string(2000, 't');
    {
        common::testing::FailingWrites roomForTheStlFile(1024);
        try {
            SaveDataFile(m, engine.startColours, "model/m.pvn");
            ADD_FAILURE() << "saved";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message(), "Not saved: model/m.pvn\nFile too large. Nothing was written.");
        }
    }
    EXPECT_EQ(StlName(m, m.blocks[0]), "cube");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator("model"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"cube.stl"});
    EXPECT_EQ(SaveDataFile(m, engine.startColours, "model/m.pvn").stlFiles,
              std::vector<std::string>{"model/cube-1.stl"});
    EXPECT_EQ(StlName(m, m.blocks[0]), "cube-1");
    EXPECT_TRUE(std::filesystem::exists("model/m.pvn"));
}

// A file made at a new STL file's name after the Save chose it is kept
// under a hidden second name until the data file is in place; where that
// name cannot be removed at the end (the system made the file immutable
// meanwhile), the model is saved and the Save names the hidden file and
// where it lies, never leaving it without a word.
common::testing::FileFlags* g_flags = nullptr;
std::vector<std::string> g_immutable;
void MakeTheStlNameTakenThenItsLinkImmutable(const char* step, const std::string& path)
{
    if (std::string(step) == "check again" && path.ends_with("cube-1.stl"))
        WriteBytes(path, "made meanwhile");
    if (std::string(step) == "put in place" && path.ends_with("m.pvn"))
        g_immutable = common::testing::SetFlagOfHiddenOldFiles("model", FS_IMMUTABLE_FL, *g_flags);
}

TEST_F(StlTest, AHiddenNameTheSaveCannotRemoveIsNamed)
{
    if (const std::string why = common::testing::FileFlagsRefused("probe"); !why.empty())
        GTEST_SKIP() << why;
    ShapeModel& m = engine.model;
    ASSERT_TRUE(MovedCubeFromItsFile());
    common::testing::FileFlags flags; // cleared again at the end
    g_flags = &flags;
    g_immutable.clear();
    platform::SetFileSetStepHook(MakeTheStlNameTakenThenItsLinkImmutable);
    SavedDataFile saved;
    try {
        saved = SaveDataFile(m, engine.startColours, "model/m.pvn");
    } catch (const EngineError& e) {
        ADD_FAILURE() << e.Message();
    }
    platform::SetFileSetStepHook(nullptr);
    ASSERT_EQ(g_immutable.size(), 1u);
    EXPECT_EQ(ReadBytes(g_immutable[0]), "made meanwhile");
    EXPECT_EQ(saved.stlFiles, std::vector<std::string>{"model/cube-1.stl"});
    EXPECT_EQ(saved.note, "Saved: model/m.pvn\nThe file that was at model/cube-1.stl kept a second, hidden name "
                          "while the Save went on, and that name could not be removed (the file is immutable: the "
                          "system lets no one change, replace or remove it): it lies at " +
                              g_immutable[0] + ". Remove it.");
}

// A new STL file's name is one at which nothing stands: a link there (to
// a file outside, to nothing) or a folder takes the name as a file does,
// and the link and what it leads to stay as they were.
TEST_F(StlTest, ANewStlFileTakesNoNameALinkOrAFolderHas)
{
    namespace fs = std::filesystem;
    fs::create_directories("model");
    WriteBytes("outside.stl", "the user's own");
    fs::create_symlink("../outside.stl", "model/cube-1.stl");
    fs::create_symlink("../gone.stl", "model/cube-2.stl");
    fs::create_directory("model/cube-3.stl");
    ShapeModel& m = engine.model;
    ASSERT_TRUE(MovedCubeFromItsFile());
    EXPECT_EQ(WriteChangedStlBlocks(m, "model/m.pvn"), std::vector<std::string>{"model/cube-4.stl"});
    EXPECT_EQ(StlName(m, m.blocks[0]), "cube-4");
    EXPECT_EQ(ReadBytes("outside.stl"), "the user's own");
    EXPECT_TRUE(fs::is_symlink("model/cube-1.stl"));
    EXPECT_TRUE(fs::is_symlink("model/cube-2.stl"));
    EXPECT_FALSE(fs::exists("gone.stl"));
    EXPECT_TRUE(fs::is_directory("model/cube-3.stl"));
}

TEST_F(StlTest, AFailedAsciiPassIsTakenBackBeforeTheBinaryForm)
{
    // A binary file whose header reads as two vertex lines and a bad one.
    const std::vector<Facet> facet = {{{{7, 0, 0}, {0, 7, 0}, {0, 0, 7}}}};
    const StlMesh m = Read(BinaryStl(facet, "vertex 1 2 3\nvertex 4 5 6\nvertex bad\n"));
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.vertices[0], (StlVertex{7, 0, 0}));
    EXPECT_EQ(m.triangles.size(), 1u);
}

// The middle vertex of the first of two facets on a line of the given
// length, padded with blanks before and after it. A line over 255
// characters is read in pieces of 255: a vertex within a piece reads; a cut
// through its key or its numbers makes it a bad line, and the file (which
// is no binary STL either) unreadable, never read from the wrong corners.
TEST_F(StlTest, LongVertexLinesReadInPiecesOrFailWhereACutSplitsThem)
{
    const std::string vertex = "vertex 1.25 2.5 3.75"; // 20 characters
    const struct {
        std::size_t length, before;
        bool read;
        const char* what;
    } cases[] = {
        {254, 117, true, "one piece"},
        {255, 117, true, "one piece, the longest"},
        {256, 118, true, "the first of two pieces"},
        {600, 290, true, "the second of three pieces"},
        {256, 235, true, "the first piece, a blank after the cut"},
        {600, 255, true, "the second piece, starting at the cut"},
        {256, 236, false, "the third number cut"},
        {600, 241, false, "the second number cut"},
        {600, 249, false, "the numbers in the next piece"},
        {600, 252, false, "the key cut"},
    };
    const std::vector<Facet> facets = {{{{0, 0, 0}, {9, 9, 9}, {0, 1, 0}}}, {{{4, 0, 0}, {5, 0, 0}, {4, 1, 0}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + c.what);
        std::string text = AsciiStl(facets);
        const std::size_t at = text.find("vertex 9 9 9");
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        const std::string line =
            std::string(c.before, ' ') + vertex + std::string(c.length - c.before - vertex.size(), ' ');
        ASSERT_EQ(line.size(), c.length);
        text.replace(lineStart, text.find('\n', at) - lineStart, line);
        const StlMesh m = Read(text, c.read);
        if (!c.read) {
            EXPECT_TRUE(m.triangles.empty());
            continue;
        }
        ASSERT_EQ(m.triangles.size(), 2u);
        EXPECT_EQ(At(m, 0, 2), (StlVertex{1.25f, 2.5f, 3.75f}));
        EXPECT_EQ(At(m, 0, 1), (StlVertex{0, 1, 0}));
        EXPECT_EQ(At(m, 1, 0), (StlVertex{4, 0, 0}));
    }
}

// The joining as a sort by coordinates and index would do it: each vertex's
// representative is the lowest index of its coordinates, kept in order.
void ReferenceMerge(StlMesh& mesh)
{
    const std::size_t n = mesh.vertices.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    const auto key = [&mesh](std::size_t i) {
        const StlVertex& v = mesh.vertices[i];
        return std::make_tuple(v.x, v.y, v.z, i);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<std::size_t> representative(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order[k];
        const bool same = k > 0 && mesh.vertices[order[k - 1]] == mesh.vertices[i];
        representative[i] = same ? representative[order[k - 1]] : i;
    }
    std::vector<std::uint32_t> position(n);
    std::vector<StlVertex> kept;
    for (std::size_t i = 0; i < n; ++i)
        if (representative[i] == i) {
            position[i] = static_cast<std::uint32_t>(kept.size());
            kept.push_back(mesh.vertices[i]);
        }
    for (StlTriangle& t : mesh.triangles)
        for (std::uint32_t& v : t.v)
            v = position[representative[v]];
    mesh.vertices = kept;
}

TEST_F(StlTest, JoiningGivesWhatSortingWouldGive)
{
    std::mt19937 random(3);
    StlMesh mesh;
    for (int i = 0; i < 3000; ++i)
        mesh.vertices.push_back({float(random() % 7), float(random() % 5) * 0.5f, random() % 3 == 0 ? -0.0f : 1.0f});
    for (int t = 0; t < 2000; ++t)
        mesh.triangles.push_back({{std::uint32_t(random() % 3000), std::uint32_t(random() % 3000),
                                   std::uint32_t(random() % 3000)}});
    StlMesh expected = mesh;
    ReferenceMerge(expected);
    MergeDuplicateVertices(mesh);
    EXPECT_EQ(mesh.vertices, expected.vertices);
    EXPECT_EQ(mesh.triangles, expected.triangles);
}

TEST_F(StlTest, BlocksReadFromOneFileOrTouchingShareTheirVerticesAndMoveApart)
{
    WriteBytes("cube.stl", AsciiStl(Cube(1)));
    StlMesh mesh;
    ASSERT_TRUE(ReadStlFile(mesh, "cube.stl"));
    ASSERT_TRUE(ReadStlFile(mesh, "cube.stl"));
    EXPECT_EQ(mesh.vertices.size(), 8u); // the second read joins the first's
    EXPECT_TRUE(SameTriangles(mesh, 0, mesh, 12, 12));
    EXPECT_EQ(mesh.triangles[0].v[0], mesh.triangles[12].v[0]);
    // Moving one block's copy leaves the other where it was.
    BlockRecord second;
    second.kind = STL;
    second.firstTriangle = 12;
    second.triangleCount = 12;
    UnshareBlockVertices(mesh, second);
    EXPECT_EQ(mesh.vertices.size(), 16u);
    std::vector<bool> moved(mesh.vertices.size());
    for (std::size_t t = 12; t < 24; ++t)
        for (std::uint32_t v : mesh.triangles[t].v)
            if (!moved[v]) {
                moved[v] = true;
                mesh.vertices[v].x += 10;
            }
    MergeDuplicateVertices(mesh);
    EXPECT_EQ(mesh.vertices.size(), 16u);
    StlMesh original;
    ASSERT_TRUE(ReadStlFile(original, "cube.stl"));
    EXPECT_TRUE(SameTriangles(mesh, 0, original, 0, 12));
    EXPECT_FALSE(SameTriangles(mesh, 12, original, 0, 12));
    EXPECT_EQ(At(mesh, 12, 0).x, At(original, 0, 0).x + 10);

    // A cube that touches the first one's face x = 1 from another file shares
    // that face's four corners: one interface mesh.
    std::vector<Facet> next = Cube(1);
    for (Facet& f : next)
        for (Point& p : f)
            p[0] += 1;
    WriteBytes("next.stl", AsciiStl(next));
    StlMesh touching;
    ASSERT_TRUE(ReadStlFile(touching, "cube.stl"));
    ASSERT_TRUE(ReadStlFile(touching, "next.stl"));
    EXPECT_EQ(touching.vertices.size(), 12u);
}

TEST_F(StlTest, BlockFilesBesideTheDataFile)
{
    std::filesystem::create_directories("models");
    WriteBytes("models/upper.STL", BinaryStl(Cube(1)));
    WriteBytes("models/empty.stl", BinaryStl({}));
    WriteBytes("models/model.pvn", "nblk=4\nblok=0\nbsol=1\nbstl=upper\nblok=1\nbsol=1\nbstl=gone\n"
                                   "blok=2\nbsol=1\nbstl=empty\nblok=3\nbsol=1\n");
    Open("models/model.pvn");
    const ShapeModel& m = engine.model;
    EXPECT_EQ(m.blocks[0].triangleCount, 12u); // "NAME.STL" when "NAME.stl" is absent
    EXPECT_EQ(m.blocks[1].triangleCount, 0u);
    EXPECT_EQ(StlName(engine.model, m.blocks[1]), "gone"); // the reference stays
    EXPECT_EQ(m.blocks[2].triangleCount, 0u);
    EXPECT_EQ(StlName(engine.model, m.blocks[2]), "empty");
    EXPECT_EQ(m.blocks[3].triangleCount, 0u); // no name, nothing read, nothing said
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Cannot open file models/gone.stl");
    // The whole model's grid spans the cube: its extremes on each axis.
    EXPECT_EQ(m.axes[0].n, 1);
    EXPECT_EQ(m.axes[0].widths[0], 1.0f);
    // Saved, the missing file stays named and nothing is written for it.
    SaveDataFile(engine.model, engine.startColours, "models/saved.pvn");
    EXPECT_EQ(StlName(engine.model, engine.model.blocks[1]), "gone");
    EXPECT_EQ(StlName(engine.model, engine.model.blocks[0]), "upper");
    EXPECT_FALSE(std::filesystem::exists("models/upper-1.stl"));
}

} // namespace
