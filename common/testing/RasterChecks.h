// What the picture tests of every program compare: two rasters, pixel by
// pixel. Header-only; used by the tests, never by a program.
#pragma once
#include "common/kernels/picture/Raster.h"

namespace common::testing {

// The number of pixels in which two rasters differ; -1 when their sizes do.
inline long long PixelsApart(const kernels::MemoryRaster& a, const kernels::MemoryRaster& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    long long apart = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            apart += a.At(x, y) != b.At(x, y);
    return apart;
}

} // namespace common::testing
