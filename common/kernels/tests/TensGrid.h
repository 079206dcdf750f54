// The small grid the picture kernels' tests draw on.
#pragma once

#include "common/kernels/GridAxes.h"

namespace kernels::test {

// Grid lines 1..4 at 10, 20, 30, 40 on every axis (line 0 at 0).
inline GridAxes TensGrid()
{
    GridAxes axes;
    for (GridAxis& a : axes) {
        a.n = 4;
        a.widths = {10.0f, 10.0f, 10.0f, 10.0f};
        a.coords = {10.0f, 20.0f, 30.0f, 40.0f};
    }
    return axes;
}

} // namespace kernels::test
