// The visible faces kept across edits: after each kind of edit in turn the
// cache gives exactly the faces of a fresh cut and probe (same pieces, order,
// flags and neighbours), reusing its pieces only when no bound, block count or
// clip box changed; and those faces cover, cell face by cell face, what a
// brute-force walk of the cells finds visible.
#include "common/kernels/VisibleFaces.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace kernels {
namespace {

constexpr int kGrid = 8;

std::vector<BlockFacePiece> FreshFaces(const std::vector<FaceBlock>& blocks, const FaceClip& clip, bool whole)
{
    std::vector<BlockFacePiece> faces;
    CollectBlockFacePieces(blocks, clip, faces);
    KeepVisibleFacePieces(blocks, clip, whole, faces);
    return faces;
}

// A unit face: cell x, y, z, orientation, owner, the block across (-1 for
// none).
using UnitFace = std::tuple<int, int, int, int, int, int>;

// The latest block holding the cell inside the clip box, -1 for none.
int BlockAtCell(const std::vector<FaceBlock>& blocks, const FaceClip& clip, const int (&c)[3])
{
    for (int a = 0; a < 3; ++a)
        if (c[a] < clip.lo[a] || c[a] >= clip.hi[a])
            return -1;
    for (int b = static_cast<int>(blocks.size()) - 1; b >= 0; --b) {
        bool inside = true;
        for (int a = 0; a < 3; ++a)
            inside = inside && blocks[static_cast<std::size_t>(b)].lo[a] <= c[a] &&
                     c[a] < blocks[static_cast<std::size_t>(b)].hi[a];
        if (inside)
            return b;
    }
    return -1;
}

// Every cell side on the surface of the block that holds the cell (a
// later block's cells inside an earlier one have only the later block's
// sides) that borders empty space, the clip box's surface or a block of
// another colour.
std::multiset<UnitFace> BruteForceFaces(const std::vector<FaceBlock>& blocks, const FaceClip& clip)
{
    std::multiset<UnitFace> faces;
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y)
            for (int z = 0; z < kGrid; ++z) {
                const int cell[3] = {x, y, z};
                const int owner = BlockAtCell(blocks, clip, cell);
                if (owner < 0)
                    continue;
                for (int o = 0; o < 6; ++o) {
                    int next[3] = {x, y, z};
                    next[o / 2] += o % 2 ? 1 : -1;
                    const FaceBlock& k = blocks[static_cast<std::size_t>(owner)];
                    if (k.lo[o / 2] <= next[o / 2] && next[o / 2] < k.hi[o / 2] &&
                        BlockAtCell(blocks, clip, next) >= 0)
                        continue; // inside its own block
                    const int across = BlockAtCell(blocks, clip, next);
                    if (across >= 0 && blocks[static_cast<std::size_t>(across)].colour ==
                                           blocks[static_cast<std::size_t>(owner)].colour)
                        continue;
                    faces.emplace(x, y, z, o, owner, across);
                }
            }
    return faces;
}

// The pieces cut into cell sides, each named by the cell on its owner's side.
std::multiset<UnitFace> UnitFacesOf(const std::vector<BlockFacePiece>& pieces)
{
    std::multiset<UnitFace> faces;
    for (const BlockFacePiece& f : pieces) {
        const int o = f.flags & kFaceOrientation;
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = f.bounds[2 * a];
            hi[a] = f.bounds[2 * a + 1];
        }
        // The owner's cell layer on the face's own axis.
        lo[o / 2] -= o % 2;
        hi[o / 2] = lo[o / 2] + 1;
        const int across = (f.flags & kFaceBetweenColours) ? f.neighbour : -1;
        for (int x = lo[0]; x < hi[0]; ++x)
            for (int y = lo[1]; y < hi[1]; ++y)
                for (int z = lo[2]; z < hi[2]; ++z)
                    faces.emplace(x, y, z, o, f.block, across);
    }
    return faces;
}

struct Model {
    std::vector<FaceBlock> blocks;
    FaceClip clip;
    bool whole = true;
};

FaceBlock Box(int colour, int x1, int y1, int z1, int x2, int y2, int z2)
{
    FaceBlock b;
    b.colour = colour;
    const int lo[3] = {x1, y1, z1}, hi[3] = {x2, y2, z2};
    for (int a = 0; a < 3; ++a) {
        b.lo[a] = static_cast<std::uint16_t>(lo[a]);
        b.hi[a] = static_cast<std::uint16_t>(hi[a]);
    }
    return b;
}

Model RandomModel(std::mt19937& gen)
{
    std::uniform_int_distribution<int> pos(0, kGrid - 1), size(1, 4), colour(1, 3);
    Model m;
    for (int b = 0; b < 40; ++b) {
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = pos(gen);
            hi[a] = std::min(kGrid, lo[a] + size(gen));
        }
        m.blocks.push_back(Box(colour(gen), lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]));
    }
    for (int a = 0; a < 3; ++a) {
        m.clip.lo[a] = 0;
        m.clip.hi[a] = kGrid;
    }
    return m;
}

struct EditCase {
    const char* name;
    std::function<void(Model&)> edit;
    bool reused; // only colours changed
};

const EditCase kEdits[] = {
    {"nothing changed", [](Model&) {}, true},
    {"one block takes its neighbour's colour", [](Model& m) { m.blocks[3].colour = m.blocks[4].colour; },
     true},
    {"one block takes a colour of its own", [](Model& m) { m.blocks[5].colour = 9; }, true},
    {"every block one colour",
     [](Model& m) {
         for (FaceBlock& b : m.blocks)
             b.colour = 2;
     },
     true},
    {"colours scattered again",
     [](Model& m) {
         for (std::size_t b = 0; b < m.blocks.size(); ++b)
             m.blocks[b].colour = 1 + static_cast<int>(b % 3);
     },
     true},
    {"a block grown by a cell",
     [](Model& m) {
         FaceBlock& b = m.blocks[7];
         if (b.hi[0] < kGrid)
             ++b.hi[0];
         else
             b.lo[0] > 0 ? --b.lo[0] : --b.hi[0];
     },
     false},
    {"a colour edit after the move", [](Model& m) { m.blocks[7].colour = 5; }, true},
    {"a block inserted in front",
     [](Model& m) { m.blocks.insert(m.blocks.begin(), Box(4, 1, 1, 1, 5, 5, 5)); }, false},
    {"the last block deleted", [](Model& m) { m.blocks.pop_back(); }, false},
    {"two blocks swapped", [](Model& m) { std::swap(m.blocks[0], m.blocks[1]); }, false},
    {"the clip box narrowed",
     [](Model& m) {
         m.clip.lo[1] = 2;
         m.clip.hi[2] = 6;
         m.whole = false;
     },
     false},
    {"the clip box narrowed on another axis", [](Model& m) { m.clip.hi[0] = 5; }, false},
    {"a colour edit inside the clip box", [](Model& m) { m.blocks[10].colour = m.blocks[11].colour; }, true},
    {"the whole grid again",
     [](Model& m) {
         m.clip.hi[0] = kGrid;
         m.clip.lo[1] = 0;
         m.clip.hi[2] = kGrid;
         m.whole = true;
     },
     false},
    {"every block deleted", [](Model& m) { m.blocks.clear(); }, false},
    {"one block added to the empty model", [](Model& m) { m.blocks.push_back(Box(1, 0, 0, 0, 2, 2, 2)); },
     false},
};

TEST(VisibleFaceCache, EachEditGivesTheFacesOfAFreshBuild)
{
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 gen(seed);
        Model m = RandomModel(gen);
        VisibleFaceCache cache;
        std::vector<BlockFacePiece> faces;
        cache.Update(m.blocks, m.clip, m.whole, faces);
        EXPECT_FALSE(cache.Reused());
        for (const EditCase& c : kEdits) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ": " << c.name);
            c.edit(m);
            cache.Update(m.blocks, m.clip, m.whole, faces);
            EXPECT_EQ(cache.Reused(), c.reused);
            EXPECT_EQ(faces, FreshFaces(m.blocks, m.clip, m.whole));
            EXPECT_EQ(UnitFacesOf(faces), BruteForceFaces(m.blocks, m.clip));
        }
    }
}

// Two unit cubes side by side along x: twelve faces of two colours, ten
// (the shared side gone) of one.
TEST(VisibleFaceCache, TwoCubesShowTheirSharedSideOnlyBetweenColours)
{
    std::vector<FaceBlock> blocks = {Box(1, 0, 0, 0, 1, 1, 1), Box(2, 1, 0, 0, 2, 1, 1)};
    FaceClip clip;
    for (int a = 0; a < 3; ++a)
        clip.hi[a] = a == 0 ? 2 : 1;
    VisibleFaceCache cache;
    std::vector<BlockFacePiece> faces;
    const struct {
        int colour;
        std::size_t faces;
        int between;
    } cases[] = {{2, 12, 2}, {1, 10, 0}, {3, 12, 2}};
    for (const auto& c : cases) {
        blocks[1].colour = c.colour;
        cache.Update(blocks, clip, true, faces);
        EXPECT_EQ(faces.size(), c.faces) << "colour " << c.colour;
        EXPECT_EQ(std::count_if(faces.begin(), faces.end(),
                                [](const BlockFacePiece& f) { return (f.flags & kFaceBetweenColours) != 0; }),
                  c.between)
            << "colour " << c.colour;
    }
    cache.Clear();
    cache.Update(blocks, clip, true, faces);
    EXPECT_FALSE(cache.Reused());
    EXPECT_EQ(faces.size(), 12u);
}

} // namespace
} // namespace kernels
