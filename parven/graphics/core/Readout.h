// The status-bar read-out of the 3D view: the barycentric weights of the
// pointer in a picked triangle as seen in the window, and the point (and in
// the temperatures mode the temperature) interpolated with them.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace parven {

// The weights of window point (x, y) in the triangle of window corners w: a
// point within a pixel of a corner (in both coordinates) gives that corner
// all the weight; a triangle without area is solved along its longest
// coordinate span; none when the point lies outside (a negative weight).
std::optional<std::array<double, 3>> BarycentricWeights(const double w[3][2], double x, double y);

// Window weights made perspective-correct: each divided by its corner's
// clip w (the distance along the view direction) and normalised, so that
// they interpolate the model point under the pointer, not a point displaced
// towards the nearer corners.
std::array<double, 3> PerspectiveWeights(const std::array<double, 3>& window, const double clipW[3]);

struct ReadoutCorner {
    double p[3] = {};
    double t = 0;
};

// "%.2f  %.2f  %.2f" of the interpolated point; with temperatures and all
// three corner values present, two spaces and "%.*f°C".
std::string FormatPointValue(const ReadoutCorner corners[3], const std::array<double, 3>& weights,
                             bool temperatures, int decimals);

} // namespace parven
