// The triangulation on small drawn models: sound meshes (orientation, edge
// use, cover of every pixel centre, exact areas without staircases), the
// contour stages on their own, the lattice, and the mesh file read back.
#include "dralo/model/mesh/MeshPoints.h"
#include "dralo/model/mesh/PointTree.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/MeshFixture.h"

#include <algorithm>
#include <functional>
#include <random>

namespace dralo::test {
namespace {

// A named drawing for the mesh check: draw sets the pixels and colours of the test's model through
// its helpers, and exactAreas is handed to ExpectSoundMesh; the disc and staircase drawings below
// pass false.
struct Fixture {
    const char* name;
    std::function<void()> draw;
    bool exactAreas;
};

class MeshFixturesTest : public MeshTest {
  protected:
    // Each fixture starts from a fresh BitmapModel and MeshBuild, so nothing of the fixture before
    // carries over. The material colours are loaded before draw so that its SetColour and tric
    // changes are not overwritten. Finish, then Triangulate, then the check run in that order
    // after the drawing.
    void Run(const Fixture& f)
    {
        SCOPED_TRACE(f.name);
        model = BitmapModel();
        LoadMaterialColours(model);
        build = MeshBuild();
        f.draw();
        Finish();
        Triangulate();
        ExpectSoundMesh(f.exactAreas);
    }
};

TEST_F(MeshFixturesTest, EveryFixtureGivesASoundMesh)
{
    const Fixture fixtures[] = {
        {"rectangle in a field",
         [this] {
             AllocatePixels(model, 30, 20, 2);
             Fill(8, 5, 20, 15, 1);
             MeshSize(3);
         },
         true},
        {"ring around a boundary hole",
         [this] {
             AllocatePixels(model, 24, 24, 1);
             Fill(8, 8, 16, 14, 3);
             // Colour 3, the hole, becomes a boundary colour (BC_SIMPL), so the ring around it is
             // meshed with the hole left out.
             SetColour(3, BC_SIMPL, 1, 20, 7.7f);
             MeshSize(2.5f);
         },
         true},
        {"staircase circle",
         [this] {
             AllocatePixels(model, 32, 32, 2);
             Disc(16, 16, 12, 1);
             MeshSize(2);
         },
         false},
        {"circle with a hole and fine mesh",
         [this] {
             AllocatePixels(model, 28, 28, 2);
             Disc(14, 14, 11, 1);
             Disc(14, 14, 5, 4);
             SetColour(4, BC_SIMPL, 1, 20, 7.7f);
             MeshSize(0.7f);
         },
         false},
        {"one-pixel strips",
         [this] {
             AllocatePixels(model, 20, 16, 1);
             // Three strips one pixel wide, two of them crossing, test fronts that are only one
             // pixel across.
             Fill(6, 0, 7, 16, 3);
             Fill(0, 9, 20, 10, 4);
             Fill(12, 2, 13, 8, 5);
             MeshSize(4);
         },
         true},
        {"many colours of many sizes",
         [this] {
             AllocatePixels(model, 36, 24, 1);
             // Six columns six pixels wide alternate their vertical span, so neighbours overlap
             // only in part. For example, k = 1 gives Fill(6, 4, 12, 24, 11) and k = 2 gives
             // Fill(12, 0, 18, 20, 12).
             for (int k = 0; k < 6; ++k)
                 Fill(6 * k, k % 2 ? 4 : 0, 6 * k + 6, k % 2 ? 24 : 20, 10 + k);
             // A band of boundary colour 30 then cuts across the middle of the columns.
             Fill(10, 8, 26, 12, 30);
             SetColour(30, BC_SIMPL, 1, 0, 25);
             MeshSize(2);
             const float sizes[] = {1, 1.5f, 3, 0.5f, 6, 2};
             // Each column's colour gets its own mesh size, from 0.5 to 6, so fronts of very
             // different sizes meet.
             for (int k = 0; k < 6; ++k)
                 model.colours[static_cast<std::size_t>(10 + k)].tric = sizes[k];
         },
         true},
        {"one pixel of its own",
         [this] {
             AllocatePixels(model, 5, 5, 2);
             Fill(2, 2, 3, 3, 1);
             MeshSize(1);
         },
         true},
        {"diagonal staircase and a checkerboard corner",
         [this] {
             AllocatePixels(model, 24, 24, 1);
             // Row y is filled from x 0 to y + 2, capped at 24, which makes a diagonal staircase
             // of colour 2.
             for (int y = 0; y < 24; ++y)
                 Fill(0, y, std::min(24, y + 2), y + 1, 2);
             // The two 2 by 2 blocks of colour 3 share only the corner point (20, 4).
             Fill(18, 2, 20, 4, 3);
             Fill(20, 4, 22, 6, 3);
             MeshSize(1.5f);
         },
         false},
    };
    for (const Fixture& f : fixtures)
        Run(f);
}

TEST_F(MeshFixturesTest, RandomModelsGiveSoundMeshes)
{
    // Rectangles and discs of a few colours at random mesh sizes, some with
    // a boundary colour and staircase smoothing.
    for (int seed = 0; seed < 150; ++seed) {
        SCOPED_TRACE(seed);
        // The generator is seeded per case, so the SCOPED_TRACE seed is enough to rebuild a
        // failing model. Every later draw depends on the order of the rng() calls above it, so
        // adding or reordering a call changes every case.
        std::mt19937 rng(static_cast<unsigned>(seed));
        model = BitmapModel();
        LoadMaterialColours(model);
        build = MeshBuild();
        // The field is 10 to 49 pixels on each side.
        const int w = 10 + static_cast<int>(rng() % 40), h = 10 + static_cast<int>(rng() % 40);
        AllocatePixels(model, w, h, 1);
        const int shapes = static_cast<int>(rng() % 14);
        for (int i = 0; i < shapes; ++i) {
            // One shape in five on average is colour 1; the rest take colours 2 to 6.
            const int colour = rng() % 5 == 0 ? 1 : 2 + static_cast<int>(rng() % 5);
            const int x = static_cast<int>(rng() % static_cast<unsigned>(w));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(h));
            if (rng() % 2)
                Fill(x, y, static_cast<int>(rng() % static_cast<unsigned>(w)) + 1,
                     static_cast<int>(rng() % static_cast<unsigned>(h)) + 1, colour);
            else
                Disc(x, y, 1 + rng() % 15, colour);
        }
        for (int c = 1; c < 7; ++c)
            model.colours[static_cast<std::size_t>(c)].tric = 0.3f + static_cast<float>(rng() % 100) / 15.0f;
        if (rng() % 3 == 0)
            SetColour(6, BC_SIMPL, 1, 0, 7.7f);
        // On about one seed in four, strm is set to 0.0 to 0.5 in steps of 0.1.
        if (rng() % 4 == 0)
            model.calc.strm = static_cast<float>(rng() % 6) / 10.0f;
        Finish();
        ASSERT_NO_THROW(Triangulate());
        if (build.triangles.empty())
            continue; // only boundary colours drawn
        ExpectSoundMesh(false);
        // The loop stops at the first seed with a failure; later seeds are not run.
        if (HasFailure())
            break;
    }
}

TEST_F(MeshTest, MeshFileReadsBackAsBuilt)
{
    // A hole of a boundary colour gives border edges; the mesh sizes under
    // 1/16 pixel still end (lattice points stay at least one unit apart),
    // and at 0.01 pixel, whose search box has no margin round the front
    // edges, the wider searches mesh the colours whole.
    for (const float tric : {2.0f, 0.01f}) {
        SCOPED_TRACE(tric);
        model = BitmapModel();
        LoadMaterialColours(model);
        build = MeshBuild();
        // The 0.01 case uses a 6 by 5 field and moves the colour 3 block to x 4, keeping the
        // finest mesh small.
        AllocatePixels(model, tric < 1 ? 6 : 20, tric < 1 ? 5 : 14, 1);
        Fill(2, 2, 4, 3, 2);
        Fill(tric < 1 ? 4 : 9, 2, tric < 1 ? 5 : 14, 4, 3);
        SetColour(3, BC_SIMPL, 1, 20, 7.7f);
        MeshSize(tric);
        Finish();
        Triangulate();
        ExpectSoundMesh(true);
        WriteMeshFile(model, build.contours, build.triangles, common::RunFolder::Current());

        // The file is read into a copy of the model, so the comparison rests only on what
        // WriteMeshFile stored.
        BitmapModel copy = model;
        Mesh mesh;
        ReadMeshFile(copy, common::RunFolder::Current(), mesh);
        // Points and triangles are compared index by index, so the file must keep the order of
        // PointsOf and of build.triangles.
        const std::vector<MeshVertex> points = PointsOf(build);
        ASSERT_EQ(mesh.points.size(), points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(mesh.points[k].x, points[k].x);
            EXPECT_EQ(mesh.points[k].y, points[k].y);
        }
        ASSERT_EQ(mesh.triangles.size(), build.triangles.size());
        for (std::size_t k = 0; k < build.triangles.size(); ++k) {
            const MeshTriangle &a = mesh.triangles[k], &b = build.triangles[k];
            EXPECT_EQ(a.colour, b.colour);
            EXPECT_EQ(a.onContour, b.onContour);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(a.v[i], b.v[i]);
        }
        EXPECT_FALSE(mesh.borders.empty());
        // Every border edge must lie between boundary colour 3 and material colour 1 or 2.
        for (const BorderEdge& e : mesh.borders) {
            EXPECT_EQ(e.boundary, 3);
            EXPECT_TRUE(e.material == 1 || e.material == 2);
        }
    }
}

} // namespace
} // namespace dralo::test

namespace dralo::test {
namespace {

TEST_F(MeshTest, AFrontThatCannotCloseIsATriangulationError)
{
    // A contour that crosses itself (a bow tie) leaves front edges without
    // any valid apex: the colour stops with error 8 instead of a partial mesh.
    model = BitmapModel();
    LoadMaterialColours(model);
    ColourRecord& colour = model.colours[1];
    colour.present = true;
    colour.type = MATERIAL;
    colour.tric = 100;
    ContourSet c;
    // The corners are joined in this order, so the sides 0 to 1 and 2 to 3 cross at (80, 80).
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{160, 160}, std::pair{160, 0}, std::pair{0, 160}}) {
        ContourVertex v;
        v.x = x;
        v.y = y;
        c.vertices.push_back(v);
    }
    // The four edges form one closed loop, with prev and next wrapping mod 4; for example, edge 0
    // has prev 3 and next 1.
    for (int k = 0; k < 4; ++k) {
        ContourEdge e;
        e.start = k;
        e.end = (k + 1) % 4;
        e.prev = (k + 3) % 4;
        e.next = (k + 1) % 4;
        e.high = 1;
        e.low = -1;
        e.code = kDiagonal;
        c.edges.push_back(e);
    }
    c.heads.push_back(0);
    std::vector<MeshTriangle> triangles;
    try {
        TriangulateZones(model, c, triangles, host);
        // A normal return from TriangulateZones counts as a failure; only an EngineError with this
        // message passes.
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message(), "Triangulation failed in colour 1");
    }
}

} // namespace
} // namespace dralo::test
