// View factors of the zones of small hand-made meshes: a cube cavity against
// the analytical factors of its opposite and adjacent sides, rows of at most
// 1 after the scaling, a mirror-symmetric cavity's symmetric factors, the
// same factors on one and eight threads, the edge cases (coplanar faces and
// faces closer than the resolution see nothing, a BC_FRE_S zone has an air
// node and no faces), a large zone merged to 500 faces, the intermediate
// level of a large zone of two close plates against the analytical factor of
// parallel squares, and the zone faults with their messages.
#include "common/kernels/ViewFactorZone.h"
#include "common/testing/MemoryLimitRun.h"
#include "parven/model/radiation/MergePatches.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kOpposite = 0.19982; // F between opposite sides of a cube
constexpr double kAdjacent = 0.20004; // F between adjacent sides

// F between two aligned parallel squares of side x times their distance.
double ParallelSquares(double x)
{
    const double x2 = x * x, r = std::sqrt(1 + x2);
    return 2 / (std::numbers::pi * x2) *
           (0.5 * std::log((1 + x2) * (1 + x2) / (1 + 2 * x2)) + 2 * x * r * std::atan(x / r) - 2 * x * std::atan(x));
}

class ViewFactorsTest : public ParvenTest {
  protected:
    ViewFactorsTest() { engine.model.settings.scal = 1.0f, engine.model.settings.reso = 1e-3f; }
    ColourRecord& Colour(int c, int type)
    {
        ColourRecord& r = engine.model.colours[std::size_t(c)];
        r.type = type;
        r.inUse = 1;
        return r;
    }
    // n³ cells of colour `inner` in a shell of colour 1 one cell thick.
    TinyMesh Cavity(int n, int inner = 2, std::vector<float> xzWidths = {})
    {
        const std::vector<float> w(std::size_t(n + 2), 1.0f);
        if (xzWidths.empty())
            xzWidths = w;
        std::vector<int> colours;
        for (int i = 0; i < n + 2; ++i)
            for (int j = 0; j < n + 2; ++j)
                for (int k = 0; k < n + 2; ++k) {
                    const bool in = i > 0 && j > 0 && k > 0 && i <= n && j <= n && k <= n;
                    colours.push_back(in ? inner : 1);
                }
        return TinyMesh(engine.model, {xzWidths, w, xzWidths}, colours);
    }
    // The side a face lies on: 0..5 for the walls at -x, +x, -y, +y, -z, +z.
    static int Side(const ZoneFace& f)
    {
        for (int a = 0; a < 3; ++a)
            if (std::abs(f.normal[std::size_t(a)]) > 0.99)
                return 2 * a + (f.normal[std::size_t(a)] > 0 ? 0 : 1);
        return -1;
    }
    // The area-weighted view factor from side s to side t.
    static double SideFactor(const RadiationZone& zone, int s, int t)
    {
        double exchange = 0, area = 0;
        for (std::size_t i = 0; i < zone.faces.size(); ++i) {
            if (Side(zone.faces[i]) != s)
                continue;
            area += zone.faces[i].effectiveArea;
            for (std::size_t j = 0; j < zone.faces.size(); ++j)
                if (Side(zone.faces[j]) == t)
                    exchange += zone.faces[i].effectiveArea * FaceViewFactor(zone, i, j);
        }
        return exchange / area;
    }
    static double RowSum(const RadiationZone& zone, std::size_t i)
    {
        double sum = 0;
        for (std::size_t j = 0; j < zone.faces.size(); ++j)
            sum += FaceViewFactor(zone, i, j);
        return sum;
    }
    ErrorCode FailureOf(const TinyMesh& mesh, std::string& message)
    {
        try {
            ComputeViewFactors(engine.model, mesh, host, 1);
        } catch (const EngineError& e) {
            message = e.Message();
            return e.Code();
        }
        return ErrorCode::None;
    }
};

TEST_F(ViewFactorsTest, CubeCavityMatchesTheAnalyticalFactorsAndRowsStayAtMostOne)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FREE);
    const TinyMesh mesh = Cavity(6);
    const ZoneSet zones = ComputeViewFactors(engine.model, mesh, host, 0);
    ASSERT_EQ(zones.zones.size(), 1u);
    const RadiationZone& zone = zones.zones[0];
    ASSERT_EQ(zone.faces.size(), 6u * 36 * 2);
    for (int s = 0; s < 6; ++s) {
        EXPECT_NEAR(SideFactor(zone, s, s ^ 1), kOpposite, 0.03 * kOpposite) << s;
        for (int t = 0; t < 6; ++t) {
            if (t / 2 != s / 2) {
                EXPECT_NEAR(SideFactor(zone, s, t), kAdjacent, 0.03 * kAdjacent) << s << " " << t;
            }
        }
        EXPECT_EQ(SideFactor(zone, s, s), 0.0);
    }
    for (std::size_t i = 0; i < zone.faces.size(); ++i) {
        EXPECT_LE(RowSum(zone, i), 1.0001) << i;
        EXPECT_GE(zone.faces[i].unseen, 0.0);
        EXPECT_NEAR(RowSum(zone, i) + zone.faces[i].unseen, 1.0, 1e-3) << i;
    }
    // The colour table: the whole cavity sees itself from colour 1.
    EXPECT_NEAR(zones.colourArea[1], 6 * 36, 1e-3);
    EXPECT_NEAR(zones.colourFactors[1 * 256 + 1], 1.0, 0.01);
}

TEST_F(ViewFactorsTest, AMirrorSymmetricCavityHasSymmetricFactorsOnAnyNumberOfThreads)
{
    Colour(1, MATERIAL);
    Colour(2, BC_NOSKY);
    // Uneven widths, alike along x and z: the cavity and its triangles are
    // their own mirror image in the plane x = z.
    const TinyMesh mesh = Cavity(4, 2, {1, 0.5f, 1.5f, 1.0f, 0.7f, 1});
    const ZoneSet one = ComputeViewFactors(engine.model, mesh, host, 1);
    const ZoneSet eight = ComputeViewFactors(engine.model, mesh, host, 8);
    ASSERT_EQ(one.zones.size(), 1u);
    EXPECT_EQ(one.zones[0].factors, eight.zones[0].factors);
    const RadiationZone& zone = one.zones[0];
    const int mirror[6] = {4, 5, 2, 3, 0, 1}; // the sides swapped by x <-> z
    for (int s = 0; s < 6; ++s)
        for (int t = 0; t < 6; ++t)
            EXPECT_NEAR(SideFactor(zone, s, t), SideFactor(zone, mirror[s], mirror[t]), 0.01 * SideFactor(zone, s, t))
                << s << " " << t;
}

TEST_F(ViewFactorsTest, FacesThatCannotSeeEachOtherGetNothing)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FREE);
    // A cavity cell with one solid neighbour: its two coplanar triangles.
    const TinyMesh flat(engine.model, {{{1, 1}, {1}, {1}}}, {1, 2});
    ZoneSet zones = ComputeViewFactors(engine.model, flat, host, 1);
    ASSERT_EQ(zones.zones.size(), 1u);
    ASSERT_EQ(zones.zones[0].faces.size(), 2u);
    EXPECT_EQ(zones.zones[0].factors[0], 0.0);
    EXPECT_EQ(zones.zones[0].faces[0].unseen, 1.0);
    EXPECT_EQ(zones.zones[0].faces[1].unseen, 1.0);

    // Every pair of the cube closer than the resolution.
    engine.model.settings.reso = 100.0f;
    zones = ComputeViewFactors(engine.model, Cavity(2), host, 1);
    for (double f : zones.zones[0].factors)
        EXPECT_EQ(f, 0.0);
    for (const ZoneFace& f : zones.zones[0].faces)
        EXPECT_EQ(f.unseen, 1.0);
}

TEST_F(ViewFactorsTest, ALargeZoneIsMergedToFiveHundredFacesThatKeepEveryTriangleOnce)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FREE);
    const TinyMesh mesh = Cavity(10);
    const ZoneSet zones = ComputeViewFactors(engine.model, mesh, host, 0);
    const RadiationZone& zone = zones.zones[0];
    ASSERT_EQ(zone.triangles.size(), 6u * 100 * 2);
    ASSERT_EQ(zone.faces.size(), 500u);
    std::vector<int> seen(zone.triangles.size(), 0);
    double faceArea = 0;
    for (std::size_t f = 0; f < zone.faces.size(); ++f) {
        faceArea += zone.faces[f].area;
        EXPECT_LE(zone.faces[f].effectiveArea, zone.faces[f].area * (1 + 1e-9));
        for (std::int32_t t : zone.faces[f].triangles) {
            ++seen[std::size_t(t)];
            EXPECT_EQ(zone.triangles[std::size_t(t)].face, std::int32_t(f));
        }
    }
    for (int s : seen)
        EXPECT_EQ(s, 1);
    EXPECT_NEAR(faceArea, 6 * 100, 1e-6);
    // Merged within their walls, the faces still see the walls' factors.
    for (int s = 0; s < 6; ++s)
        EXPECT_NEAR(SideFactor(zone, s, s ^ 1), kOpposite, 0.05 * kOpposite) << s;
    for (std::size_t i = 0; i < zone.faces.size(); ++i)
        EXPECT_LE(RowSum(zone, i), 1.0001) << i;
}

// Two plates of n × n cells a gap apart: the zone's triangles, then its
// faces merged with the limits given and their view factors.
class PlatesTest : public ViewFactorsTest {
  protected:
    static constexpr int kCells = 24;
    RadiationZone MergedPlates(double gap, const MergeLimits& limits)
    {
        Colour(1, MATERIAL);
        Colour(2, BC_NOSKY);
        std::vector<float> w(kCells + 2, 1.0f);
        const std::vector<float> z = {1.0f, float(gap), 1.0f};
        std::vector<int> colours;
        for (int i = 0; i < kCells + 2; ++i)
            for (int j = 0; j < kCells + 2; ++j)
                for (int k = 0; k < 3; ++k)
                    colours.push_back(i > 0 && j > 0 && i <= kCells && j <= kCells && k == 1 ? 2 : 1);
        const TinyMesh mesh(engine.model, {w, w, z}, colours);
        ZoneSet zones = BuildZones(engine.model, mesh, host);
        CollectZoneTriangles(engine.model, mesh, zones, host);
        BuildZoneFaces(zones);
        EXPECT_EQ(zones.zones.size(), 1u);
        RadiationZone zone = std::move(zones.zones[0]);
        MergePatches(zone, mesh, host, 1, limits);
        ComputeZoneViewFactors(zone, mesh, engine.model.settings.reso, host, 0);
        return zone;
    }
};

TEST_F(PlatesTest, TheIntermediateLevelKeepsEveryTriangleOnceAndTheAreas)
{
    EXPECT_NEAR(ParallelSquares(1.0), kOpposite, 1e-5);
    const RadiationZone zone = MergedPlates(4.8, {60, 8, 100});
    const std::size_t triangles = 2u * kCells * kCells * 2 + 4u * kCells * 2;
    ASSERT_EQ(zone.triangles.size(), triangles);
    ASSERT_EQ(zone.faces.size(), 60u);
    ASSERT_EQ(zone.intermediate.size(), triangles / 8);
    // Every intermediate face in exactly one final face, every triangle in
    // an intermediate face of its own final face, the areas kept.
    std::vector<int> owner(zone.intermediate.size(), -1);
    std::vector<double> intermediateArea(zone.intermediate.size(), 0.0);
    for (std::size_t f = 0; f < zone.faces.size(); ++f)
        for (std::int32_t a : zone.faces[f].intermediates) {
            EXPECT_EQ(owner[std::size_t(a)], -1) << a;
            owner[std::size_t(a)] = int(f);
        }
    for (int o : owner)
        EXPECT_GE(o, 0);
    for (const ZoneTriangle& t : zone.triangles) {
        ASSERT_GE(t.intermediate, 0);
        EXPECT_EQ(owner[std::size_t(t.intermediate)], t.face);
        intermediateArea[std::size_t(t.intermediate)] += t.area;
    }
    double total = 0;
    for (std::size_t a = 0; a < zone.intermediate.size(); ++a) {
        // Flat pieces: the effective area is the area of their triangles.
        EXPECT_NEAR(zone.intermediate[a].effectiveArea, intermediateArea[a], 1e-9 * intermediateArea[a]) << a;
        total += intermediateArea[a];
    }
    EXPECT_NEAR(total, 2.0 * kCells * kCells + 4 * kCells * 4.8, 1e-7 * total); // float corners
}

// The plates' factor from their large merged faces, summed over the
// intermediate level, against the analytical value; and without that level,
// where faces large beside their distance apart are summed triangle by
// triangle.
TEST_F(PlatesTest, CloseLargeFacesExchangeOverTheIntermediateLevel)
{
    struct Case {
        double gap;
        double tolerance;        // relative, with the intermediate level
        double toleranceWithout; // relative, without it
    };
    for (const Case c : {Case{4.8, 0.01, 0.01}, Case{12.0, 0.01, 0.02}}) {
        SCOPED_TRACE(c.gap);
        const double exact = ParallelSquares(kCells / c.gap);
        const RadiationZone with = MergedPlates(c.gap, {60, 8, 100});
        const RadiationZone without = MergedPlates(c.gap, {60, 8, 1000000});
        ASSERT_FALSE(with.intermediate.empty());
        ASSERT_TRUE(without.intermediate.empty());
        const double fWith = SideFactor(with, 4, 5), fWithout = SideFactor(without, 4, 5);
        std::printf("plates %g apart: analytic %.5f, intermediate level %.5f, without %.5f\n", c.gap, exact, fWith,
                    fWithout);
        EXPECT_NEAR(fWith, exact, c.tolerance * exact);
        EXPECT_NEAR(fWithout, exact, c.toleranceWithout * exact);
        EXPECT_NEAR(SideFactor(with, 5, 4), fWith, 1e-9);
    }
}

TEST_F(ViewFactorsTest, ASolarFreeZoneHasAnAirNodeAndNoFaces)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FRE_S).hglo = 4.0f;
    ZoneSet zones = ComputeViewFactors(engine.model, Cavity(2), host, 1);
    ASSERT_EQ(zones.zones.size(), 1u);
    const RadiationZone& zone = zones.zones[0];
    EXPECT_EQ(zone.kind, BC_FRE_S);
    EXPECT_TRUE(zone.faces.empty());
    EXPECT_EQ(zone.triangles.size(), 6u * 4 * 2);
    CountElementNodes(zones, 100);
    EXPECT_EQ(zones.nodeCount, 101);
    EXPECT_EQ(zones.zones[0].AirNode(), 100);
    UpdateCavityAirCouplings(engine.model, zones);
    EXPECT_NEAR(zones.zones[0].airCoupling, 4.0 * 6 * 4, 1e-9); // h · the cavity's surface
}

// A zone's matrix takes a value per pair of its faces: when the memory left
// cannot hold the matrices, the view factors stop before any is made.
TEST_F(ViewFactorsTest, MatricesThatDoNotFitAreRefusedBeforeTheyAreMade)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FREE);
    // 432 faces: 93096 pairs, 745 kB.
    const TinyMesh mesh = Cavity(6);
    {
        const common::testing::MadeUpGroupLimit limit(256u << 10);
        std::string message;
        FailureOf(mesh, message);
        EXPECT_EQ(message, "Not enough memory");
    }
    const ZoneSet zones = ComputeViewFactors(engine.model, mesh, host, 1);
    ASSERT_EQ(zones.zones.size(), 1u);
    EXPECT_EQ(zones.zones[0].faces.size(), 432u);
}

TEST_F(ViewFactorsTest, ZoneFaultsStopWithTheirMessages)
{
    Colour(1, MATERIAL);
    Colour(2, BC_FREE);
    Colour(3, BC_SKY);
    Colour(4, TRANSMAT);
    Colour(5, BC_FREE);
    const std::array<std::vector<float>, 3> row = {{{1, 1, 1, 1, 1}, {1}, {1}}};
    struct Case {
        std::vector<int> colours;
        ErrorCode code;
        std::string message;
    };
    const Case cases[] = {
        {{2, 1, 2, 1, 1}, ErrorCode::SeparatedZones,
         "Error: BC (colour 2) occurs in separated zones.\nSee grid coordinates X=2, Y=0, Z=0."},
        {{1, 2, 3, 1, 1}, ErrorCode::DifferentBcTypes,
         "Error: BC (colour 3) touches other BC of different type.\nSee grid coordinates X=2, Y=0, Z=0."},
        {{1, 4, -1, 1, 1}, ErrorCode::TransmatBesideVoid,
         "Error: TRANSMAT (colour 4) bordering void space.\nSee grid coordinates X=1, Y=0, Z=0."},
        {{1, 2, 5, 1, 1}, ErrorCode::None, ""},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(FailureOf(TinyMesh(engine.model, row, c.colours), message), c.code) << c.message;
        EXPECT_EQ(message, c.message);
    }
    // Two touching colours of one type make one zone.
    const ZoneSet zones = ComputeViewFactors(engine.model, TinyMesh(engine.model, row, {1, 2, 5, 1, 1}), host, 1);
    EXPECT_EQ(zones.zones.size(), 1u);
    EXPECT_EQ(zones.zoneOfColour[2], 0);
    EXPECT_EQ(zones.zoneOfColour[5], 0);
}

TEST_F(ViewFactorsTest, SegmentsCrossTrianglesOnlyThroughTheirInside)
{
    const std::array<Vector3, 3> t = {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}};
    EXPECT_TRUE(SegmentHitsTriangle({0.2, 0.2, -1}, {0.2, 0.2, 1}, t));
    EXPECT_TRUE(SegmentHitsTriangle({0.5, 0.5, -1}, {0.5, 0.5, 1}, t)); // on an edge
    EXPECT_FALSE(SegmentHitsTriangle({0.6, 0.6, -1}, {0.6, 0.6, 1}, t));
    EXPECT_FALSE(SegmentHitsTriangle({0.2, 0.2, 0}, {0.2, 0.2, 1}, t)); // an end on the plane
    EXPECT_FALSE(SegmentHitsTriangle({0.2, 0.2, 0.5}, {0.2, 0.2, 1}, t));
}

} // namespace
