// The North display of the 3D view (see SceneOverlays.h).
#include "gelmar/graphics/core/SceneOverlays.h"

#include "common/kernels/picture/Raster.h"
#include "gelmar/graphics/core/SunPath.h"

#include <cmath>
#include <vector>

namespace gelmar {

namespace {

// This converts degrees to radians for the view angle, the disc's steps and the sun directions.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

} // namespace

void EmitNorthDisplay(const NorthDisplay& north, kernels::SceneOverlay& out)
{
    double distance = 0.0;
    for (int k = 0; k < 3; ++k)
        distance += (north.focus[k] - north.eye[k]) * (north.focus[k] - north.eye[k]);
    // r is half of the view's half-extent at the focus distance. For example, a 60° view angle at
    // distance 10 gives tan 30° × 10 × 0.5 ≈ 2.89.
    const double r = std::tan(north.viewAngle / 2 * kDegree) * std::sqrt(distance) * 0.5;
    const float(&f)[3][3] = north.frame;
    // Places a point at the focus plus scale times the direction d. Every overlay element is built
    // around the focus this way.
    auto at = [&](const double d[3], double scale, float p[3]) {
        for (int k = 0; k < 3; ++k)
            p[k] = static_cast<float>(north.focus[k] + scale * d[k]);
    };

    // The disc in the horizontal plane, one colour on each side.
    kernels::ScenePrimitive top =
        kernels::OverlayPrimitive(kernels::PrimitiveKind::Triangles, 1, RGB(0, 0, 128));
    kernels::ScenePrimitive below =
        kernels::OverlayPrimitive(kernels::PrimitiveKind::Triangles, 1, RGB(192, 192, 255));
    // Both fans are lit with frame row 2 as their normal, so the disc is shaded as the horizontal
    // plane.
    for (kernels::ScenePrimitive* p : {&top, &below}) {
        p->lit = true;
        for (int k = 0; k < 3; ++k)
            p->normal[k] = f[2][k];
    }
    // There are 24 wedges of 15° each, fanned from the focus to the rim. Neighbouring wedges share
    // rim points, so the disc closes at 360°.
    for (int n = 0; n < 24; ++n) {
        float rim[2][3];
        for (int e = 0; e < 2; ++e) {
            const double t = (n + e) * 15.0 * kDegree;
            const double d[3] = {std::cos(t) * f[0][0] + std::sin(t) * f[1][0],
                                 std::cos(t) * f[0][1] + std::sin(t) * f[1][1],
                                 std::cos(t) * f[0][2] + std::sin(t) * f[1][2]};
            at(d, r, rim[e]);
        }
        // North to west turns about up: clockwise seen from above is the
        // other way round.
        top.Add(north.focus);
        top.Add(rim[1]);
        top.Add(rim[0]);
        below.Add(north.focus);
        // The fan below holds the same triangles as the top one with the two rim vertices in
        // reverse order.
        below.Add(rim[0]);
        below.Add(rim[1]);
    }
    out.push_back(std::move(top));
    out.push_back(std::move(below));

    // The sun's paths of midwinter, the equinox and midsummer.
    auto skyPoint = [&](double altitude, double azimuth, float p[3]) {
        double d[3];
        SunDirection(f, altitude, azimuth, d);
        at(d, r, p);
    };
    if (north.sunPath)
        for (int day : {355, 79, 172}) {
            std::vector<kernels::ScenePrimitive> strips;
            float last[3] = {};
            north.sunPath(day, [&](double a0, double z0, double a1, double z1) {
                float p[3], q[3];
                skyPoint(a0, z0, p);
                skyPoint(a1, z1, q);
                // A segment whose start equals the previous end extends the current strip. Any
                // gap, for example where the path dips under the horizon, starts a new strip.
                if (strips.empty() || p[0] != last[0] || p[1] != last[1] || p[2] != last[2]) {
                    strips.push_back(
                        kernels::OverlayPrimitive(kernels::PrimitiveKind::LineStrip, 4, kernels::kBlack));
                    strips.back().Add(p);
                }
                strips.back().Add(q);
                std::copy(q, q + 3, last);
            });
            // Every strip goes out twice: first black at width 4, then the same vertices yellow at
            // width 2. The yellow line is therefore drawn over a black border.
            for (const kernels::ScenePrimitive& s : strips)
                out.push_back(s);
            for (kernels::ScenePrimitive& s : strips) {
                s.width = 2;
                s.colour = RGB(255, 255, 0);
                out.push_back(std::move(s));
            }
        }

    // The sun now.
    if (north.sunUp) {
        float p[3];
        skyPoint(north.sunAltitude, north.sunAzimuth, p);
        // The black point of size 20 goes first and the yellow one of size 18 after it, which
        // leaves a thin black rim around the sun.
        kernels::ScenePrimitive dot =
            kernels::OverlayPrimitive(kernels::PrimitiveKind::Points, 20, kernels::kBlack);
        dot.smooth = true;
        dot.Add(p);
        out.push_back(dot);
        dot.width = 18;
        dot.colour = RGB(255, 255, 0);
        out.push_back(std::move(dot));
    }

    // The site's axes (north red, west green, up blue), the north one with
    // an arrow head.
    kernels::ScenePrimitive white =
        kernels::OverlayPrimitive(kernels::PrimitiveKind::Lines, 4, kernels::kWhite);
    kernels::ScenePrimitive axes[3];
    for (int a = 0; a < 3; ++a) {
        axes[a] = kernels::OverlayPrimitive(kernels::PrimitiveKind::Lines, 2, kernels::kOverlayAxisColour[a]);
        const double d[3] = {f[a][0], f[a][1], f[a][2]};
        float tip[3];
        at(d, r, tip);
        axes[a].Add(north.focus);
        axes[a].Add(tip);
        if (a == 0)
            for (double side : {-1.0, 1.0}) {
                // The arrow-head points lie at 0.85 along north and ±0.08 along west, scaled by r.
                // With r = 2 that is 1.7 north and ±0.16 west of the focus, each joined to the
                // tip.
                const double head[3] = {0.85 * f[0][0] + side * 0.08 * f[1][0],
                                        0.85 * f[0][1] + side * 0.08 * f[1][1],
                                        0.85 * f[0][2] + side * 0.08 * f[1][2]};
                float p[3];
                at(head, r, p);
                axes[a].Add(tip);
                axes[a].Add(p);
            }
        white.vertices.insert(white.vertices.end(), axes[a].vertices.begin(), axes[a].vertices.end());
    }
    out.push_back(std::move(white));
    for (kernels::ScenePrimitive& a : axes)
        out.push_back(std::move(a));
}

} // namespace gelmar
