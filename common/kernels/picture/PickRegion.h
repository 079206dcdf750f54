// The pick region of the 3D views' selection-mode picks and how a selection
// buffer's hits are read. A pick region filter keeps only the quads that may
// reach the 1 x 1 pixel region of a pick, so that a pick draws a handful of
// quads whatever the model's size; what reaches the region, and at which
// depth, is left to the selection itself.
#pragma once
#include "common/kernels/picture/ViewMatrices.h"

#include <cstddef>
#include <cstdint>

namespace kernels {

struct NamedQuad {
    std::uint32_t name = 0;
    float corners[4][3] = {}; // clockwise seen from the side named
};

class PickRegionFilter {
  public:
    // clip: the pick projection x the model-view matrix.
    explicit PickRegionFilter(const GlMatrix& clip) : m_clip(clip) {}
    // False when all four corners lie beyond one plane of the clip volume.
    bool Keep(const float corners[4][3]) const;

  private:
    GlMatrix m_clip;
};

// The name of the hit with the smallest minimum depth, the first of equal
// ones; -1 without hits. buffer holds `size` values, hits records of (name
// count, minimum depth, maximum depth, names...).
std::int64_t NearestHitName(const std::uint32_t* buffer, std::size_t size, int hits);
// The first name of the first hit record; -1 without hits.
std::int64_t FirstHitName(const std::uint32_t* buffer, std::size_t size, int hits);

} // namespace kernels
