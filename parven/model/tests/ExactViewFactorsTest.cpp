// View factors against analytical ones where faces lie close beside their
// size: the exchange area of two triangles that face each other wholly (two
// rectangles as two triangles each, parallel and at right angles with a
// common edge), and the cavity example on its own grid, whose faces are
// single cell faces as large as the cavity is deep.
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/radiation/TriangleExchange.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/tests/ParvenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kPi = std::numbers::pi;

// F between two aligned parallel rectangles a × b, c apart.
double ParallelRectangles(double a, double b, double c)
{
    const double x = a / c, y = b / c, x2 = x * x, y2 = y * y;
    return 2 / (kPi * x * y) *
           (0.5 * std::log((1 + x2) * (1 + y2) / (1 + x2 + y2)) + x * std::sqrt(1 + y2) * std::atan(x / std::sqrt(1 + y2)) +
            y * std::sqrt(1 + x2) * std::atan(y / std::sqrt(1 + x2)) - x * std::atan(x) - y * std::atan(y));
}

// F from a rectangle w × l to one h × l at right angles to it, the edge of
// length l common to both.
double PerpendicularRectangles(double w, double h, double l)
{
    const double W = w / l, H = h / l, W2 = W * W, H2 = H * H, S = W2 + H2;
    const double logTerm = std::log((1 + W2) * (1 + H2) / (1 + S)) +
                           W2 * std::log(W2 * (1 + S) / ((1 + W2) * S)) + H2 * std::log(H2 * (1 + S) / ((1 + H2) * S));
    return (W * std::atan(1 / W) + H * std::atan(1 / H) - std::sqrt(S) * std::atan(1 / std::sqrt(S)) + 0.25 * logTerm) /
           (kPi * W);
}

// The normal u × v / |u × v| of the rectangle of edges u and v (the side it
// faces) and its area.
struct Rectangle {
    Vector3 normal;
    double area;
};
Rectangle MakeRectangle(const Vector3& u, const Vector3& v)
{
    const Vector3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {{n[0] / length, n[1] / length, n[2] / length}, length};
}

// A·F between two rectangles, each split along its diagonal (o, o + u + v).
double RectangleExchange(const Vector3& o1, const Vector3& u1, const Vector3& v1, const Vector3& o2, const Vector3& u2,
                         const Vector3& v2, double& area1)
{
    auto split = [](const Vector3& o, const Vector3& u, const Vector3& v) {
        auto at = [&](double s, double t) {
            return Vector3{o[0] + s * u[0] + t * v[0], o[1] + s * u[1] + t * v[1], o[2] + s * u[2] + t * v[2]};
        };
        return std::array<std::array<Vector3, 3>, 2>{
            {{at(0, 0), at(1, 0), at(1, 1)}, {at(0, 0), at(1, 1), at(0, 1)}}};
    };
    const Rectangle r1 = MakeRectangle(u1, v1), r2 = MakeRectangle(u2, v2);
    area1 = r1.area;
    double sum = 0;
    for (const auto& t : split(o1, u1, v1))
        for (const auto& s : split(o2, u2, v2)) {
            EXPECT_EQ(FacingOf(t, r1.normal, s, r2.normal), TriangleFacing::Whole);
            const double e = TriangleExchangeArea(t, r1.normal, s, r2.normal);
            // Reciprocity: the same exchange area either way (to the
            // accuracy of the quadrature).
            EXPECT_NEAR(TriangleExchangeArea(s, r2.normal, t, r1.normal), e, 1e-5 * e);
            sum += e;
        }
    return sum;
}

TEST(TriangleExchangeTest, RectanglesMatchTheirAnalyticalFactors)
{
    EXPECT_NEAR(ParallelRectangles(1, 1, 1), 0.19982, 1e-5);
    EXPECT_NEAR(PerpendicularRectangles(1, 1, 1), 0.20004, 1e-5);
    struct Parallel {
        double a, b, c;
    };
    // Near (0.2 apart) to far (20 apart) beside their size.
    for (const Parallel p : {Parallel{1, 1, 1}, Parallel{80, 80, 5}, Parallel{5, 80, 80}, Parallel{3, 0.5, 0.2},
                             Parallel{1, 2, 20}}) {
        SCOPED_TRACE(::testing::Message() << p.a << " x " << p.b << ", " << p.c << " apart");
        double area = 0;
        const double e = RectangleExchange({0, 0, 0}, {p.a, 0, 0}, {0, p.b, 0}, {0, p.b, p.c}, {p.a, 0, 0},
                                           {0, -p.b, 0}, area);
        EXPECT_NEAR(e / area, ParallelRectangles(p.a, p.b, p.c), 1e-4 * ParallelRectangles(p.a, p.b, p.c));
    }
    struct Perpendicular {
        double w, h, l;
    };
    // A narrow strip beside a wide wall, and the other way round, along a
    // common edge short and long.
    for (const Perpendicular p : {Perpendicular{1, 1, 1}, Perpendicular{5, 80, 80}, Perpendicular{80, 5, 80},
                                  Perpendicular{5, 30, 80}, Perpendicular{2, 3, 0.1}}) {
        SCOPED_TRACE(::testing::Message() << p.w << " beside " << p.h << " along " << p.l);
        double area = 0;
        // The strip in the plane z = 0 facing +z, the wall in x = 0 facing +x.
        const double e =
            RectangleExchange({0, 0, 0}, {p.w, 0, 0}, {0, p.l, 0}, {0, 0, 0}, {0, p.l, 0}, {0, 0, p.h}, area);
        EXPECT_NEAR(e / area, PerpendicularRectangles(p.w, p.h, p.l), 1e-4 * PerpendicularRectangles(p.w, p.h, p.l));
    }
}

TEST(TriangleExchangeTest, TrianglesThatDoNotFaceEachOtherWhollyAreTold)
{
    const std::array<Vector3, 3> floor = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    const Vector3 up = {0, 0, 1};
    // Coplanar, behind, facing away, and reaching through the other's plane.
    EXPECT_EQ(FacingOf(floor, up, {{{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}}, {0, 0, 1}), TriangleFacing::None);
    EXPECT_EQ(FacingOf(floor, up, {{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}}, {0, 0, 1}), TriangleFacing::None);
    EXPECT_EQ(FacingOf(floor, up, {{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}}, {0, 0, 1}), TriangleFacing::None);
    EXPECT_EQ(FacingOf(floor, up, {{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}}, {0, 0, -1}), TriangleFacing::Whole);
    EXPECT_EQ(FacingOf(floor, up, {{{2, 0, -1}, {2, 1, -1}, {2, 0, 1}}}, {-1, 0, 0}), TriangleFacing::Partly);
}

class CavityExampleTest : public ParvenTest {
  protected:
    // The area-weighted factor from the faces of colour `from` to those of
    // colour `to` in one zone, and the area of `from`.
    static double ColourFactor(const RadiationZone& zone, int from, int to, double* area = nullptr)
    {
        double exchange = 0, total = 0;
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            if (zone.triangles[std::size_t(zone.faces[i].triangles[0])].otherColour != from)
                continue;
            total += zone.faces[i].effectiveArea;
            for (std::size_t j = 0; j < zone.faces.size(); ++j)
                if (zone.triangles[std::size_t(zone.faces[j].triangles[0])].otherColour == to)
                    exchange += zone.faces[i].effectiveArea * FaceViewFactor(zone, i, j);
        }
        if (area)
            *area = total;
        return exchange / total;
    }
};

// The example's cavity: masonry leaves 80 × 80 cm, 5 cm apart (colour 1),
// framed by strips of mortar 5 cm wide (colour 2); beside it, the glass pane
// (a TRANSMAT zone) lies wholly in masonry.
TEST_F(CavityExampleTest, TheCavityOnItsOwnGridHasItsExactFactors)
{
    StartEngine(engine, SUITE_EXAMPLES_DIR);
    WorkHere();
    Open(std::string(SUITE_EXAMPLES_DIR) + "/cavity.pvn");
    ASSERT_TRUE(EnsureFitGrid(engine.model, engine.mesh, host).Normal());
    const ZoneSet zones = ComputeViewFactors(engine.model, FittedMesh(engine.mesh), host, 1);
    const int cavity = zones.zoneOfColour[5], glass = zones.zoneOfColour[7];
    ASSERT_GE(cavity, 0);
    ASSERT_GE(glass, 0);
    const RadiationZone& zone = zones.zones[std::size_t(cavity)];
    // Each face sees the whole closed cavity.
    for (std::size_t i = 0; i < zone.faces.size(); ++i) {
        double sum = 0;
        for (std::size_t j = 0; j < zone.faces.size(); ++j)
            sum += FaceViewFactor(zone, i, j);
        EXPECT_NEAR(sum, 1.0, 0.01) << "face " << i;
    }
    const double masonryToMasonry = ParallelRectangles(80, 80, 5);
    const double mortarToMasonry = 2 * PerpendicularRectangles(5, 80, 80);
    EXPECT_NEAR(masonryToMasonry, 0.887, 0.0005);
    EXPECT_NEAR(mortarToMasonry, 0.906, 0.0005);
    struct Case {
        int from, to;
        double exact;
    };
    for (const Case c : {Case{1, 1, masonryToMasonry}, Case{1, 2, 1 - masonryToMasonry}, Case{2, 1, mortarToMasonry},
                         Case{2, 2, 1 - mortarToMasonry}})
        EXPECT_NEAR(ColourFactor(zone, c.from, c.to), c.exact, 0.02 * c.exact) << c.from << " to " << c.to;
    // The colour table over both zones: the glass pane's masonry faces see
    // only masonry.
    double cavityMasonry = 0, glassMasonry = 0;
    ColourFactor(zone, 1, 1, &cavityMasonry);
    EXPECT_NEAR(ColourFactor(zones.zones[std::size_t(glass)], 1, 1, &glassMasonry), 1.0, 0.01);
    const double tableMasonry = (cavityMasonry * masonryToMasonry + glassMasonry) / (cavityMasonry + glassMasonry);
    const auto table = [&](int from, int to) { return double(zones.colourFactors[std::size_t(256 * from + to)]); };
    for (const Case c : {Case{1, 1, tableMasonry}, Case{1, 2, 1 - tableMasonry}, Case{2, 1, mortarToMasonry},
                         Case{2, 2, 1 - mortarToMasonry}})
        EXPECT_NEAR(table(c.from, c.to), c.exact, 0.02 * c.exact) << c.from << " to " << c.to;
    for (int from : {1, 2})
        EXPECT_NEAR(table(from, 1) + table(from, 2), 1.0, 0.01) << from;
}

} // namespace
