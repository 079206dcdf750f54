// The contour integral of two triangles, edge pair by edge pair.
#include "parven/model/radiation/TriangleExchange.h"

#include "parven/model/mesh/TriangleGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parven {

namespace {

double ContourLength(const Vector3& a)
{
    return std::sqrt(Dot(a, a));
}

// Gauss-Legendre nodes and weights of order 8 on [-1, 1].
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

// ∫_0^length ln |p - (q + t v)| dt for a unit vector v, in closed form.
double LineIntegral(const Vector3& p, const Vector3& q, const Vector3& v, double length)
{
    const Vector3 w = Sub(p, q);
    const double t0 = Dot(w, v);
    const double h2 = std::max(Dot(w, w) - t0 * t0, 0.0);
    const double h = std::sqrt(h2);
    // An antiderivative of ln sqrt(x² + h²).
    auto primitive = [&](double x) {
        const double r2 = x * x + h2;
        double value = (r2 > 0 ? 0.5 * x * std::log(r2) : 0.0) - x;
        if (h > 0)
            value += h * std::atan(x / h);
        return value;
    };
    return primitive(length - t0) - primitive(-t0);
}

// An antiderivative twice over of ln |x|.
double TwicePrimitive(double x)
{
    return x == 0 ? 0.0 : 0.5 * x * x * std::log(std::fabs(x)) - 0.75 * x * x;
}

// The parameter of the point of segment p + s u (s in 0..lengthP, u unit)
// that comes closest to segment q + t v (t in 0..lengthQ), and that distance.
struct Closest {
    double s = 0;
    double distance = 0;
};
Closest ClosestApproach(const Vector3& p, const Vector3& u, double lengthP, const Vector3& q, const Vector3& v,
                        double lengthQ)
{
    const Vector3 r = Sub(p, q);
    const double b = Dot(u, v), c = Dot(u, r), f = Dot(v, r);
    const double denominator = 1 - b * b;
    double s = denominator > 1e-12 ? std::clamp((b * f - c) / denominator, 0.0, lengthP) : 0.0;
    double t = std::clamp(b * s + f, 0.0, lengthQ);
    s = std::clamp(b * t - c, 0.0, lengthP);
    const Vector3 gap = Sub(Along(p, u, s), Along(q, v, t));
    return {s, ContourLength(gap)};
}

// ∫ over s in [from, to] of the line integral along q + t v, by Gauss pieces
// that grow fourfold away from the end `singular` (from or to), starting at
// `first`.
double OuterIntegral(const Vector3& p, const Vector3& u, double from, double to, bool singularAtFrom, double first,
                     const Vector3& q, const Vector3& v, double lengthQ)
{
    const double length = to - from;
    if (length <= 0)
        return 0;
    double sum = 0;
    double lo = 0;
    double hi = std::min(first, length);
    for (;;) {
        const double a = singularAtFrom ? from + lo : to - hi;
        const double half = 0.5 * (hi - lo);
        for (int g = 0; g < 8; ++g) {
            const double s = a + half * (1 + kNodes[g]);
            sum += kWeights[g] * half * LineIntegral(Along(p, u, s), q, v, lengthQ);
        }
        if (hi >= length)
            return sum;
        lo = hi;
        hi = std::min(4 * hi, length);
    }
}

// ∫∫ ln r ds dt over the edges p0-p1 and q0-q1, times the cosine between them.
double EdgePair(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1)
{
    Vector3 u = Sub(p1, p0), v = Sub(q1, q0);
    const double lengthP = ContourLength(u), lengthQ = ContourLength(v);
    if (lengthP == 0 || lengthQ == 0)
        return 0;
    for (int k = 0; k < 3; ++k) {
        u[std::size_t(k)] /= lengthP;
        v[std::size_t(k)] /= lengthQ;
    }
    const double cosine = Dot(u, v);
    if (std::fabs(cosine) < 1e-15)
        return 0;
    const Vector3 w = Sub(q0, p0);
    const double along = Dot(w, u);
    const double scale = lengthP + lengthQ;
    if (ContourLength(Cross(u, v)) < 1e-12 && ContourLength(Sub(w, Along({0, 0, 0}, u, along))) < 1e-12 * scale) {
        // On one line: q0 + t v lies at the parameter along + t·sign of p's line.
        const double a = along, b = along + (cosine > 0 ? lengthQ : -lengthQ);
        const double lo = std::min(a, b), hi = std::max(a, b);
        const double integral = -(TwicePrimitive(lengthP - hi) - TwicePrimitive(lengthP - lo) -
                                  TwicePrimitive(-hi) + TwicePrimitive(-lo));
        return cosine * integral;
    }
    const Closest closest = ClosestApproach(p0, u, lengthP, q0, v, lengthQ);
    // Edges apart by more than the outer one's length: one piece holds.
    if (closest.distance >= lengthP)
        return cosine * OuterIntegral(p0, u, 0, lengthP, true, lengthP, q0, v, lengthQ);
    // Pieces as short as the gap between the edges near their closest point,
    // and no shorter than a thousandth of the edge.
    const double first = std::max({closest.distance, lengthP / 1024, 1e-300});
    const double integral = OuterIntegral(p0, u, 0, closest.s, false, first, q0, v, lengthQ) +
                            OuterIntegral(p0, u, closest.s, lengthP, true, first, q0, v, lengthQ);
    return cosine * integral;
}

// The corners in counter-clockwise order about the normal.
std::array<Vector3, 3> Counterclockwise(const std::array<Vector3, 3>& t, const Vector3& n)
{
    if (Dot(Cross(Sub(t[1], t[0]), Sub(t[2], t[0])), n) < 0)
        return {t[0], t[2], t[1]};
    return t;
}

double Size(const std::array<Vector3, 3>& t)
{
    return std::max({ContourLength(Sub(t[1], t[0])), ContourLength(Sub(t[2], t[1])), ContourLength(Sub(t[0], t[2]))});
}

} // namespace

TriangleFacing FacingOf(const std::array<Vector3, 3>& t, const Vector3& nt, const std::array<Vector3, 3>& u,
                        const Vector3& nu)
{
    const double tolerance = 1e-9 * (Size(t) + Size(u) + ContourLength(Sub(u[0], t[0])));
    double uLow = 0, uHigh = 0, tLow = 0, tHigh = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double su = Dot(Sub(u[k], t[0]), nt), st = Dot(Sub(t[k], u[0]), nu);
        uLow = k == 0 ? su : std::min(uLow, su);
        uHigh = k == 0 ? su : std::max(uHigh, su);
        tLow = k == 0 ? st : std::min(tLow, st);
        tHigh = k == 0 ? st : std::max(tHigh, st);
    }
    if (uHigh <= tolerance || tHigh <= tolerance)
        return TriangleFacing::None;
    if (uLow >= -tolerance && tLow >= -tolerance)
        return TriangleFacing::Whole;
    return TriangleFacing::Partly;
}

double TriangleExchangeArea(const std::array<Vector3, 3>& t, const Vector3& nt, const std::array<Vector3, 3>& u,
                            const Vector3& nu)
{
    const std::array<Vector3, 3> a = Counterclockwise(t, nt), b = Counterclockwise(u, nu);
    double sum = 0;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            sum += EdgePair(a[i], a[(i + 1) % 3], b[j], b[(j + 1) % 3]);
    return std::max(sum / (2 * std::numbers::pi), 0.0);
}

} // namespace parven
