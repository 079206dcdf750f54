// The temperature read-out's grid over an uneven mesh under a linear field,
// which every triangle holds exactly: at the corners, on the edges and
// inside, at the grid's cell borders too, the read-out is the field; off
// the mesh it is nothing.
#include "dralo/graphics/core/TemperatureReadout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dralo {
namespace {

double Field(double x, double y)
{
    return 3.0 + 0.01 * x - 0.004 * y;
}

TEST(ReadoutGrid, FindsTheTriangleUnderEveryPointOfTheMesh)
{
    // Columns of 3 different widths and rows of 2 heights (mesh units), two
    // triangles a cell, split along either diagonal.
    const int widths[] = {16, 48, 80}, heights[] = {32, 112};
    std::vector<int> xs{0}, ys{0};
    for (int i = 0; i < 30; ++i)
        xs.push_back(xs.back() + widths[i % 3]);
    for (int j = 0; j < 20; ++j)
        ys.push_back(ys.back() + heights[j % 2]);
    MeshResults r;
    const int nx = int(xs.size());
    for (int y : ys)
        for (int x : xs)
            r.points.push_back({x, y, static_cast<float>(Field(x, y)), 0});
    for (int j = 0; j + 1 < int(ys.size()); ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            const std::int32_t a = j * nx + i, b = a + 1, c = a + nx + 1, d = a + nx;
            ResultTriangle t;
            if ((i + j) % 2) {
                t.v = {a, b, c};
                r.triangles.push_back(t);
                t.v = {a, c, d};
            } else {
                t.v = {a, b, d};
                r.triangles.push_back(t);
                t.v = {b, c, d};
            }
            r.triangles.push_back(t);
        }
    BitmapModel m;
    m.width = xs.back() / 16 + 1;
    m.height = ys.back() / 16 + 1;
    const TemperatureReadout readout(m, r);

    // Every point of a lattice of 4 mesh units over the mesh (its corners
    // and edges among them, the outer ones too), and points between.
    int probes = 0;
    for (double y = 0; y <= ys.back(); y += 4)
        for (double x = 0; x <= xs.back(); x += (y == std::floor(y / 8) * 8) ? 4 : 2.75) {
            const std::optional<double> t = readout.TemperatureAt(x, y);
            ASSERT_TRUE(t.has_value()) << x << " " << y;
            EXPECT_NEAR(*t, Field(x, y), 1e-4) << x << " " << y;
            ++probes;
        }
    for (std::size_t k = 0; k < r.points.size(); ++k) {
        const ResultPoint& p = r.points[k];
        const std::optional<double> t = readout.TemperatureAt(p.x, p.y);
        ASSERT_TRUE(t.has_value()) << p.x << " " << p.y;
        EXPECT_NEAR(*t, p.temperature, 1e-4);
    }
    EXPECT_GT(probes, 100000);
    // Off the mesh (the bitmap reaches one pixel beyond it): nothing.
    for (const auto& [x, y] : {std::pair{-1.0, 10.0}, {10.0, -0.5}, {xs.back() + 2.0, 10.0}, {10.0, ys.back() + 3.0}})
        EXPECT_FALSE(readout.TemperatureAt(x, y).has_value()) << x << " " << y;
}

} // namespace
} // namespace dralo
