// The section of Dralo's benchmarks: n x n pixels of 1 mm at a mesh size of
// one pixel (about n² mesh points), insulation of λ 0.01 crossed by steel
// studs and flanges of λ 100 (four decades apart), 20 °C with h 7.7 on the
// left and 0 °C with h 25 on the right.
#pragma once
#include "dralo/model/store/BitmapModel.h"
#include "dralo/model/store/BoundaryEdges.h"

#include <cstdint>

namespace bench {

inline dralo::BitmapModel DraloSection(int n)
{
    dralo::BitmapModel m;
    dralo::LoadMaterialColours(m);
    dralo::AllocatePixels(m, n, n, 1);
    auto fill = [&](int x0, int y0, int x1, int y1, int colour) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m.pixels[static_cast<std::size_t>(dralo::PixelIndex(m, x, y))] = static_cast<std::uint8_t>(colour);
    };
    // Studs across the section every tenth of its height, each with a
    // flange at both ends.
    for (int k = 0; k < 10; ++k) {
        const int y = k * n / 10 + n / 20;
        fill(2, y, n - 2, y + 3, 2);
        fill(n / 10, y - n / 40, n / 10 + 3, y + n / 40, 2);
        fill(n - n / 10, y - n / 40, n - n / 10 + 3, y + n / 40, 2);
    }
    fill(0, 0, 2, n, 3);
    fill(n - 2, 0, n, n, 4);
    const float lambda[3] = {0.01f, 100.0f};
    for (int c = 1; c <= 4; ++c) {
        dralo::ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        r.tric = 1;
        if (c <= 2) {
            r.type = dralo::MATERIAL;
            r.lamb = lambda[c - 1];
        } else {
            r.type = dralo::BC_SIMPL;
            r.temp = c == 3 ? 20.0f : 0.0f;
            r.hglo = c == 3 ? 7.7f : 25.0f;
        }
    }
    m.pixs = 0.001f;
    dralo::BuildColourBoundaryEdges(m);
    return m;
}

} // namespace bench
