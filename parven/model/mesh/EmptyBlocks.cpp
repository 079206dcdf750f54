// Blocks without volume.
#include "parven/model/mesh/EmptyBlocks.h"

#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/FillGrid.h"

#include <algorithm>
#include <cmath>

namespace parven {

namespace {

// A hexahedron's volume counts as none below this share of the cube of its
// largest extent (what rounding leaves of corners that lie in one plane).
constexpr double kNoVolume = 1e-9;

bool EnclosesNoVolume(const BlockRecord& b)
{
    std::array<Point3, 8> corners;
    double extent = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const float* p = b.points[k];
        corners[k] = {p[0], p[1], p[2]};
        for (std::size_t a = 0; a < 3; ++a)
            for (std::size_t l = 0; l < k; ++l)
                extent = std::max(extent, std::fabs(double(p[a]) - double(b.points[l][a])));
    }
    // The limit scales with the cube of the extent, so the test does not depend on the model's
    // units. For example, an extent of 2 allows up to 8e-9. Corners at one point give extent 0 and
    // volume 0, and that block counts as empty.
    return std::fabs(HexahedronVolume(corners)) <= kNoVolume * extent * extent * extent;
}

} // namespace

std::vector<int> FindEmptyBlocks(const ShapeModel& m)
{
    std::vector<int> empty;
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        if (m.blocks[b].kind == SOLID && m.blocks[b].shape <= PBAL && EnclosesNoVolume(m.blocks[b]))
            empty.push_back(int(b));
    return empty;
}

std::string EmptyBlocksText(const std::vector<int>& blocks)
{
    const bool one = blocks.size() == 1;
    std::string text = NumberedBlocks(blocks);
    // The wording switches between singular and plural on whether exactly one block is named.
    text += one ? " encloses no volume: its corners lie in one plane, and it will not be calculated. Check its "
                  "points and its form (box, parallelepiped or hexahedron)."
                : " enclose no volume: their corners lie in one plane, and they will not be calculated. Check their "
                  "points and their forms (box, parallelepiped or hexahedron).";
    return text;
}

void NameEmptyBlocks(const ShapeModel& m, EngineHost& host)
{
    // Nothing is said when no block is empty.
    if (const std::vector<int> empty = FindEmptyBlocks(m); !empty.empty())
        host.Tell(EmptyBlocksText(empty));
}

} // namespace parven
