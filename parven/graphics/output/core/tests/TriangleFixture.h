// What the picture tests share: picture triangles placed straight on the
// screen (world corners = screen corners), random ones, a model whose
// colours have distinct display colours, and a colour scale of distinct
// entries.
#pragma once
#include "common/core/ColourScale.h"
#include "parven/graphics/output/core/PictureTriangles.h"

#include <cmath>
#include <random>
#include <vector>

namespace parven::testing {

// A triangle with the given screen corners and depths; false when dropped
// (a back face or degenerate).
inline bool MakeTriangle(PictureTriangle& t, const double x[3], const double y[3], const double z[3], int colour,
                         int width, int height)
{
    for (int k = 0; k < 3; ++k) {
        t.sx[k] = x[k];
        t.sy[k] = y[k];
        t.sz[k] = z[k];
        t.world[k][0] = x[k];
        t.world[k][1] = y[k];
        t.world[k][2] = z[k];
    }
    t.colour = static_cast<std::uint8_t>(colour);
    t.owner = colour;
    return StorePictureTriangle(t, width, height, false);
}

// n random front-facing triangles over a width x height image (corners may
// lie a little outside), depths 0..1, colours 1..n (at most 250).
inline std::vector<PictureTriangle> RandomTriangles(std::mt19937& random, int n, int width, int height)
{
    std::uniform_real_distribution<double> px(-10, width + 10), py(-10, height + 10), pz(0.0, 1.0);
    std::vector<PictureTriangle> out;
    while (static_cast<int>(out.size()) < n) {
        double x[3], y[3], z[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = px(random);
            y[k] = py(random);
            z[k] = pz(random);
        }
        if ((y[2] - y[0]) * (x[1] - x[0]) - (x[2] - x[0]) * (y[1] - y[0]) < 0) {
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
            std::swap(z[1], z[2]);
        }
        PictureTriangle t;
        if (MakeTriangle(t, x, y, z, 1 + static_cast<int>(out.size()) % 250, width, height))
            out.push_back(t);
    }
    return out;
}

// Distance from a point to a segment.
inline double SegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double l = dx * dx + dy * dy;
    double f = l > 0 ? ((x - ax) * dx + (y - ay) * dy) / l : 0;
    f = std::fmax(0.0, std::fmin(1.0, f));
    return std::hypot(x - (ax + f * dx), y - (ay + f * dy));
}

inline bool NearAnEdge(const PictureTriangle& t, double x, double y, double d)
{
    for (int e = 0; e < 3; ++e) {
        const int f = (e + 1) % 3;
        if (SegmentDistance(x, y, t.sx[e], t.sy[e], t.sx[f], t.sy[f]) <= d)
            return true;
    }
    return false;
}

// A scale of 256 distinct colours.
inline common::ColourScale DistinctScale()
{
    common::ColourScale s;
    for (int k = 0; k < 256; ++k)
        s.entries.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k),
                             static_cast<std::uint8_t>((k * 7) % 256)});
    return s;
}

} // namespace parven::testing
