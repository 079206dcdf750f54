// The triangles a pick in the 3D view can hit, kept beside the drawn scene:
// each with its corners in model coordinates and a tag that says what it is
// (a surface triangle with the order of its corners, or a face triangle of
// a grid cell with the cell's corner numbers). Picks test them on the CPU in
// window coordinates, so that no selection buffer can overflow.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace parven {

struct PickTag {
    std::int32_t item = -1;             // surface triangle index (fill stage 1), -1 for a cell face
    std::int32_t cell[3] = {};          // the cell (fill stages 2 and 3)
    std::uint8_t corners[3] = {0, 1, 2}; // corner numbers: the cell's, or the triangle's vertex order
};

struct PickTriangles {
    std::vector<float> positions; // nine per triangle
    std::vector<PickTag> tags;

    std::size_t Count() const { return tags.size(); }
    void Clear()
    {
        positions.clear();
        tags.clear();
    }
    void Add(const float a[3], const float b[3], const float c[3], const PickTag& tag)
    {
        positions.insert(positions.end(), a, a + 3);
        positions.insert(positions.end(), b, b + 3);
        positions.insert(positions.end(), c, c + 3);
        tags.push_back(tag);
    }
};

} // namespace parven
