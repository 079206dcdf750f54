// The read-out under the pointer (see Readout.h).
#include "parven/graphics/core/Readout.h"

#include "parven/graphics/core/SceneColours.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace parven {

namespace {

// Along the longest span (x or y) of a flat triangle: the weights of the two
// corners at its ends.
std::optional<std::array<double, 3>> AlongLongestSpan(const double w[3][2], double x, double y)
{
    int axis = 0, lo = 0, hi = 0;
    double best = -1;
    for (int a = 0; a < 2; ++a) {
        int l = 0, h = 0;
        for (int k = 1; k < 3; ++k) {
            if (w[k][a] < w[l][a])
                l = k;
            if (w[k][a] > w[h][a])
                h = k;
        }
        if (w[h][a] - w[l][a] > best)
            best = w[h][a] - w[l][a], axis = a, lo = l, hi = h;
    }
    std::array<double, 3> weights = {0, 0, 0};
    if (!(best > 0)) {
        weights[0] = 1;
        return weights;
    }
    const double t = ((axis == 0 ? x : y) - w[lo][axis]) / best;
    if (t < 0 || t > 1)
        return std::nullopt;
    weights[std::size_t(lo)] = 1 - t;
    weights[std::size_t(hi)] = t;
    return weights;
}

} // namespace

std::optional<std::array<double, 3>> BarycentricWeights(const double w[3][2], double x, double y)
{
    for (int k = 0; k < 3; ++k)
        if (std::fabs(x - w[k][0]) <= 1 && std::fabs(y - w[k][1]) <= 1) {
            std::array<double, 3> weights = {0, 0, 0};
            weights[std::size_t(k)] = 1;
            return weights;
        }
    // The edge functions of the pick (PickNearestTriangle): a pointer the
    // pick finds on a triangle's edge, as on a grid line between two cell
    // faces, has weights of 0 there, never a rounding below it.
    const auto edge = [&](int a, int b) {
        return (w[b][0] - w[a][0]) * (y - w[a][1]) - (w[b][1] - w[a][1]) * (x - w[a][0]);
    };
    const double e0 = edge(0, 1), e1 = edge(1, 2), e2 = edge(2, 0);
    const double area = e0 + e1 + e2;
    const double span = std::fabs((w[1][0] - w[0][0]) * (w[2][1] - w[0][1])) +
                        std::fabs((w[2][0] - w[0][0]) * (w[1][1] - w[0][1]));
    if (!(std::fabs(area) > 1e-12 * std::max(1.0, span)))
        return AlongLongestSpan(w, x, y);
    std::array<double, 3> weights = {e1 / area, e2 / area, e0 / area};
    // Within a rounding of an edge counts as on it.
    constexpr double kEdgeTolerance = 1e-9;
    double sum = 0;
    for (double& v : weights) {
        if (v < -kEdgeTolerance)
            return std::nullopt;
        v = std::max(v, 0.0);
        sum += v;
    }
    for (double& v : weights)
        v /= sum;
    return weights;
}

std::array<double, 3> PerspectiveWeights(const std::array<double, 3>& window, const double clipW[3])
{
    std::array<double, 3> w;
    double sum = 0;
    for (std::size_t k = 0; k < 3; ++k)
        sum += w[k] = window[k] / clipW[k];
    if (!(sum > 0) || !std::isfinite(sum))
        return window;
    for (double& v : w)
        v /= sum;
    return w;
}

std::string FormatPointValue(const ReadoutCorner corners[3], const std::array<double, 3>& weights,
                             bool temperatures, int decimals)
{
    double p[3] = {}, t = 0;
    bool present = true;
    for (int k = 0; k < 3; ++k) {
        for (int a = 0; a < 3; ++a)
            p[a] += weights[std::size_t(k)] * corners[k].p[a];
        t += weights[std::size_t(k)] * corners[k].t;
        present = present && corners[k].t > kMissingTemperature && corners[k].t < 1e29;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%.2f  %.2f  %.2f", p[0], p[1], p[2]);
    std::string out = text;
    if (temperatures && present) {
        std::snprintf(text, sizeof text, "  %.*f\xC2\xB0" "C", std::clamp(decimals, 0, 15), t);
        out += text;
    }
    return out;
}

} // namespace parven
