// The trilinear map of a block's hexahedron: unit coordinates (s1, s2, s3)
// in [0,1]^3 to a position in mesh units, from the integer positions of the
// eight corners (corner k at unit coordinates 0 (0,0,0), 1 (1,0,0),
// 2 (0,1,0), 3 (0,0,1), 4 (1,1,0), 5 (1,0,1), 6 (0,1,1), 7 (1,1,1)):
// P(s) = C0 + A1 s1 + A2 s2 + A3 s3 + A12 s1 s2 + A13 s1 s3 + A23 s2 s3
// + A123 s1 s2 s3, every coefficient an integer.
#pragma once
#include <array>
#include <cstdint>

namespace parven {

using MeshPoint = std::array<std::int64_t, 3>;

struct HexahedronMap {
    MeshPoint c0{}, a1{}, a2{}, a3{}, a12{}, a13{}, a23{}, a123{};

    std::array<double, 3> operator()(double s1, double s2, double s3) const
    {
        std::array<double, 3> p;
        for (std::size_t k = 0; k < 3; ++k)
            p[k] = double(c0[k]) + double(a1[k]) * s1 + double(a2[k]) * s2 + double(a3[k]) * s3 +
                   double(a12[k]) * s1 * s2 + double(a13[k]) * s1 * s3 + double(a23[k]) * s2 * s3 +
                   double(a123[k]) * s1 * s2 * s3;
        return p;
    }
};

inline HexahedronMap SetHexahedronMap(const std::array<MeshPoint, 8>& c)
{
    HexahedronMap m;
    for (std::size_t k = 0; k < 3; ++k) {
        m.c0[k] = c[0][k];
        m.a1[k] = c[1][k] - c[0][k];
        m.a2[k] = c[2][k] - c[0][k];
        m.a3[k] = c[3][k] - c[0][k];
        m.a12[k] = c[4][k] - c[1][k] - c[2][k] + c[0][k];
        m.a13[k] = c[5][k] - c[1][k] - c[3][k] + c[0][k];
        m.a23[k] = c[6][k] - c[2][k] - c[3][k] + c[0][k];
        m.a123[k] = c[7][k] - c[0][k] - m.a1[k] - m.a2[k] - m.a3[k] - m.a12[k] - m.a13[k] - m.a23[k];
    }
    return m;
}

} // namespace parven
