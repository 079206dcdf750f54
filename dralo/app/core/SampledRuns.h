// The bitmap window's picture when the view shows more than one bitmap
// pixel a client pixel (a large bitmap at total view): each client pixel
// shows the bitmap pixel under its centre, so that a frame's work follows
// the client area, not the bitmap. The picture is given as runs of one
// colour along a client row, each a rectangle in bitmap coordinates.
#pragma once
#include "dralo/app/core/Viewport.h"

#include <cstdint>
#include <functional>

namespace dralo {

struct SampledRun {
    double x0, x1, y0, y1; // the rectangle, in bitmap units, inside the bitmap
    std::uint8_t colour;
};

// True when a client pixel spans more than one bitmap pixel (after Fit).
bool ShowsSampledPixels(const Viewport& v);

// Calls run for each run of client pixels of one row whose centres fall on
// bitmap pixels of one colour; pixels are the bitmap's width x height colour
// numbers, row by row from the top.
void ForEachSampledRun(const Viewport& v, const std::uint8_t* pixels, int width, int height,
                       const std::function<void(const SampledRun&)>& run);

} // namespace dralo
