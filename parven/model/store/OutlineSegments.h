// The outline segments the 3D view draws over a chosen colour or the
// interface of a border-face BC row: grid edges given by the grid-line
// indices of their start and end points. The list lives as long as the
// program; its storage grows by doubling from 10,000 segments.
#pragma once
#include "common/core/RecordArray.h"

#include <cstdint>

namespace parven {

struct OutlineSegment {
    std::uint16_t start[3] = {}; // i, j, k
    std::uint16_t end[3] = {};

    bool operator==(const OutlineSegment&) const = default;
};

using OutlineSegments = common::RecordArray<OutlineSegment, std::uint32_t>;

} // namespace parven
