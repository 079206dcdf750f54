// The nearest-sampled picture of the bitmap window (see SampledRuns.h).
#include "dralo/app/core/SampledRuns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace dralo {

bool ShowsSampledPixels(const Viewport& v)
{
    // scale is half a client pixel's width in bitmap units: scale 0.75 means 1.5 bitmap pixels per
    // client pixel.
    return 2 * v.scale > 1;
}

void ForEachSampledRun(const Viewport& v, const std::uint8_t* pixels, int width, int height,
                       const std::function<void(const SampledRun&)>& run)
{
    // Nothing is reported without pixels or with an empty bitmap or client area.
    if (!pixels || width <= 0 || height <= 0 || v.clientW <= 0 || v.clientH <= 0)
        return;
    // The bitmap column under each client column's centre (-1 off the bitmap).
    std::vector<int> columns(static_cast<std::size_t>(v.clientW));
    for (int px = 0; px < v.clientW; ++px) {
        // MapX gives the pixel's left edge; adding scale (half its width) reaches the centre. MapX
        // 3.2 with scale 0.6 gives 3.8, column 3.
        const double x = std::floor(v.MapX(px) + v.scale);
        columns[static_cast<std::size_t>(px)] = x >= 0 && x < width ? static_cast<int>(x) : -1;
    }
    auto clampX = [width](double x) { return std::clamp(x, 0.0, double(width)); };
    for (int py = 0; py < v.clientH; ++py) {
        const double y = std::floor(v.MapY(py) + v.scale);
        if (y < 0 || y >= height)
            continue;
        // Rows are stored top-down, width bytes each.
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
        // The client row's top and bottom edges, clamped so the rectangle stays inside the bitmap.
        const double y0 = std::clamp(v.MapY(py), 0.0, double(height));
        const double y1 = std::clamp(v.MapY(py + 1), 0.0, double(height));
        for (int px = 0; px < v.clientW;) {
            const int column = columns[static_cast<std::size_t>(px)];
            if (column < 0) {
                ++px;
                continue;
            }
            const std::uint8_t colour = row[column];
            int end = px + 1;
            // A run grows while the next client column is on the bitmap and samples the same
            // colour; a column off the bitmap ends it.
            while (end < v.clientW && columns[static_cast<std::size_t>(end)] >= 0 &&
                   row[columns[static_cast<std::size_t>(end)]] == colour)
                ++end;
            // From the left edge of the first client pixel to the left edge of the one after the
            // run, clamped to the bitmap.
            run({clampX(v.MapX(px)), clampX(v.MapX(end)), y0, y1, colour});
            px = end;
        }
    }
}

} // namespace dralo
