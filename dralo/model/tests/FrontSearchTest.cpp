// How a front edge of the triangulation finds its apex, on zones drawn as
// contours by hand: a point tree of the front's starts and the lattice
// points, its box two mesh sizes round the edge, the first 500 points on the
// edge's left in the tree's order, the widest angle with equal angles going
// to the point found first. The expected choices are worked out here from
// the tree's order and the geometry alone; the grid that answers the
// front's boxes gives the points of the tree's query, in its order.
#include "dralo/model/mesh/FrontPoints.h"
#include "dralo/model/mesh/PointTree.h"
#include "dralo/model/mesh/Triangulation.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/ModelFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace dralo::test {
namespace {

using Xy = std::pair<std::int32_t, std::int32_t>;

class FrontSearchTest : public ModelTest {
  protected:
    // Colour 1 (MATERIAL) of mesh size tric, bounded by closed polygons
    // (its inside on the left of each side, the first side the head of the
    // front), with lattice points of the colour behind their corners.
    void Zone(float tric, const std::vector<std::vector<Xy>>& polygons, const std::vector<Xy>& lattice = {})
    {
        model = BitmapModel();
        LoadMaterialColours(model);
        area = 0;
        ColourRecord& r = model.colours[1];
        r.present = true;
        r.type = MATERIAL;
        r.tric = tric;
        contours = ContourSet();
        for (const std::vector<Xy>& polygon : polygons) {
            const int first = static_cast<int>(contours.vertices.size());
            const int n = static_cast<int>(polygon.size());
            for (const auto& [x, y] : polygon) {
                ContourVertex v;
                v.x = x;
                v.y = y;
                contours.vertices.push_back(v);
            }
            contours.heads.push_back(static_cast<std::int32_t>(contours.edges.size()));
            for (int k = 0; k < n; ++k) {
                ContourEdge e;
                e.start = first + k;
                e.end = first + (k + 1) % n;
                e.prev = first + (k + n - 1) % n;
                e.next = first + (k + 1) % n;
                e.high = 1;
                e.low = -1;
                e.code = kDiagonal;
                contours.edges.push_back(e);
            }
            area += PolygonArea(polygon);
        }
        for (const auto& [x, y] : lattice) {
            ContourVertex v;
            v.x = x;
            v.y = y;
            v.colour = 1;
            v.lattice = true;
            contours.vertices.push_back(v);
        }
        triangles.clear();
    }

    // Twice the signed area of a polygon (positive when its inside is on the left).
    static long long PolygonArea(const std::vector<Xy>& polygon)
    {
        long long sum = 0;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const Xy &a = polygon[k], &b = polygon[(k + 1) % polygon.size()];
            sum += static_cast<long long>(a.first) * b.second - static_cast<long long>(b.first) * a.second;
        }
        return sum;
    }

    void Triangulate() { TriangulateZones(model, contours, triangles, host); }

    // Twice the signed area of the triangle a, b, c (positive: c on the left of a→b).
    long long DoubleArea(std::int32_t a, std::int32_t b, std::int32_t c) const
    {
        const ContourVertex &p = contours.vertices[static_cast<std::size_t>(a)], &q = contours.vertices[static_cast<std::size_t>(b)],
                            &r = contours.vertices[static_cast<std::size_t>(c)];
        return (static_cast<long long>(q.x) - p.x) * (static_cast<long long>(r.y) - p.y) -
               (static_cast<long long>(q.y) - p.y) * (static_cast<long long>(r.x) - p.x);
    }

    // The mesh covers the zone once: every triangle turns the same way, their
    // areas add up to the zone's, and every point is a corner of some
    // triangle.
    void ExpectCover()
    {
        ASSERT_FALSE(triangles.empty());
        long long sum = 0;
        std::set<std::int32_t> used;
        for (const MeshTriangle& t : triangles) {
            const long long a = DoubleArea(t.v[0], t.v[1], t.v[2]);
            EXPECT_GT(a, 0);
            sum += a;
            used.insert(t.v, t.v + 3);
        }
        EXPECT_EQ(sum, area);
        EXPECT_EQ(used.size(), contours.vertices.size()) << "a point inside a triangle";
    }

    ContourSet contours;
    std::vector<MeshTriangle> triangles;
    long long area = 0; // twice the zone's
};

std::vector<std::int32_t> Corners(const MeshTriangle& t)
{
    return {t.v[0], t.v[1], t.v[2]};
}

TEST_F(FrontSearchTest, EqualAnglesGoToThePointTheTreeFindsFirst)
{
    // A square of four corners: both far corners see the first side under
    // 45°. The tree (median by x of the four starts, then by y) reports
    // corner 3 before corner 2, so the diagonal runs from 1 to 3, whatever
    // the point numbers; the second side then meets corner 3 and corner 0
    // under 45° as well, and takes 3 again.
    Zone(2, {{{0, 0}, {16, 0}, {16, 16}, {0, 16}}});
    Triangulate();
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(Corners(triangles[0]), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(Corners(triangles[1]), (std::vector<std::int32_t>{1, 2, 3}));
    ExpectCover();

    // The order the tree reports is the one the choice follows.
    PointTree tree;
    tree.Reserve(4);
    for (std::int32_t v = 0; v < 4; ++v)
        tree.Insert(v, contours.vertices[static_cast<std::size_t>(v)].x, contours.vertices[static_cast<std::size_t>(v)].y);
    tree.Build(kernels::MedianPlacement::Partition);
    std::vector<std::int32_t> order;
    tree.Query({-100, 100, -100, 100}, [&](std::int32_t v, const PointTree::Point&) {
        order.push_back(v);
        return true;
    });
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 0, 1, 2}));
}

TEST_F(FrontSearchTest, TheBoxReachesTwoMeshSizesRoundTheEdge)
{
    // A thin triangle whose apex lies 32 units above its first side: the box
    // of half-width trunc(0.5 + 32 tric), bounds included, finds it from the
    // first side when the half-width is 32, and the first side is passed
    // over for the second (the first triangle then starts at corner 1) when
    // it is 31.
    struct Case {
        float tric;
        std::int32_t firstCorner;
    };
    for (const Case& c : {Case{1.0f, 0}, Case{0.99f, 0}, Case{0.98f, 1}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.tric);
        Zone(c.tric, {{{0, 0}, {16, 0}, {8, 32}}});
        Triangulate();
        ASSERT_EQ(triangles.size(), 1u);
        EXPECT_EQ(triangles[0].v[0], c.firstCorner);
        ExpectCover();
    }
}

TEST_F(FrontSearchTest, OnlyTheFirst500PointsFoundAreConsidered)
{
    // Far above the first side lies a hole whose outline has a corner every
    // unit (as beside a much finer colour), 1240 corners; near the side, off
    // to the right, one lattice point sees it under the widest angle. The
    // tree reports the left half of the corners (more than 500 points on the
    // side's left) before it, so the side takes the best of the first 500
    // instead; the near point, outside that triangle, is meshed later.
    // Placed right above the side, the near point would lie inside the best
    // of those triangles: such a triangle is not made, and no point is left
    // inside one.
    std::vector<Xy> hole;
    for (int x = -320; x < 300; ++x)
        hole.push_back({x, 200}); // the top, left to right
    for (int x = 300; x > -320; --x)
        hole.push_back({x, 160}); // the bottom, right to left
    const std::vector<Xy> outline{{0, 0}, {16, 0}, {400, 0}, {400, 400}, {-400, 400}, {-400, 0}};
    for (const Xy& near : {Xy{40, 8}, Xy{8, 8}}) {
        SCOPED_TRACE(near.first);
        Zone(10, {outline, hole}, {near}); // half-width 320

        // The candidates of the first side in the tree's order, cut at 500.
        PointTree tree;
        tree.Reserve(contours.vertices.size());
        for (std::size_t v = 0; v < contours.vertices.size(); ++v)
            tree.Insert(static_cast<std::int32_t>(v), contours.vertices[v].x, contours.vertices[v].y);
        tree.Build(kernels::MedianPlacement::Partition);
        std::vector<std::int32_t> kept;
        tree.Query({-320, 336, -320, 320}, [&](std::int32_t v, const PointTree::Point& p) {
            if (p[1] > 0)
                kept.push_back(v);
            return kept.size() < 500;
        });
        const std::int32_t nearPoint = static_cast<std::int32_t>(contours.vertices.size()) - 1;
        ASSERT_EQ(kept.size(), 500u);
        ASSERT_EQ(std::count(kept.begin(), kept.end(), nearPoint), 0) << "the near point is among the first 500";
        auto cosine = [&](std::int32_t v) {
            const double x = contours.vertices[static_cast<std::size_t>(v)].x, y = contours.vertices[static_cast<std::size_t>(v)].y;
            const double cs2 = x * x + y * y, ce2 = (x - 16) * (x - 16) + y * y;
            return static_cast<float>((cs2 + ce2 - 256.0) / (2.0 * std::sqrt(cs2) * std::sqrt(ce2)));
        };
        std::int32_t best = kept[0];
        for (std::int32_t v : kept)
            if (cosine(v) < cosine(best))
                best = v;
        ASSERT_LT(cosine(nearPoint), cosine(best)) << "the near point is the better apex";
        const bool nearInside = DoubleArea(1, best, nearPoint) >= 0 && DoubleArea(best, 0, nearPoint) >= 0;
        ASSERT_EQ(nearInside, near.first == 8);

        Triangulate();
        ASSERT_EQ(triangles[0].v[0], 0);
        ASSERT_EQ(triangles[0].v[1], 1);
        EXPECT_NE(std::count(kept.begin(), kept.end(), triangles[0].v[2]), 0);
        if (nearInside) {
            EXPECT_NE(triangles[0].v[2], best);
        } else {
            EXPECT_EQ(triangles[0].v[2], best);
        }
        ExpectCover();
    }
}

TEST(FrontPoints, ABoxGivesThePointsOfTheTreesQueryInItsOrder)
{
    // Points on a small span (many share coordinates, some come twice with
    // the same payload, as a corner where two pieces of a colour meet),
    // boxes small and large, cell sizes below and above the spacing.
    std::mt19937 gen(12);
    for (const int count : {1, 9, 10, 11, 2000}) {
        SCOPED_TRACE(count);
        const int span = count > 100 ? 400 : 6;
        std::uniform_int_distribution<int> pos(-span, span);
        std::vector<FrontPoints::Point> points;
        for (int n = 0; n < count; ++n) {
            const int payload = n > 0 && n % 7 == 0 ? points.back().payload : n;
            const auto x = n > 0 && n % 7 == 0 ? points.back().x : pos(gen);
            const auto y = n > 0 && n % 7 == 0 ? points.back().y : pos(gen);
            points.push_back({x, y, payload, 0});
        }
        for (const std::int64_t cell : {1, 16, 1000}) {
            PointTree tree;
            FrontPoints front;
            tree.Reserve(points.size());
            front.Reserve(points.size());
            for (const FrontPoints::Point& p : points) {
                tree.Insert(p.payload, p.x, p.y);
                front.Insert(p.payload, p.x, p.y);
            }
            tree.Build(kernels::MedianPlacement::Partition);
            front.Build(cell);
            std::uniform_int_distribution<int> size(0, span);
            for (int q = 0; q < 100; ++q) {
                const std::int64_t x1 = pos(gen), y1 = pos(gen), x2 = x1 + size(gen), y2 = y1 + size(gen);
                std::vector<std::array<std::int32_t, 3>> want, got;
                tree.Query({x1, x2, y1, y2}, [&](std::int32_t payload, const PointTree::Point& p) {
                    want.push_back({payload, p[0], p[1]});
                    return true;
                });
                std::vector<FrontPoints::Point> found;
                front.Query(x1, x2, y1, y2, [&](const FrontPoints::Point& p) {
                    found.push_back(p);
                    return true;
                });
                std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
                for (const FrontPoints::Point& p : found)
                    got.push_back({p.payload, p.x, p.y});
                ASSERT_EQ(got, want) << "box " << x1 << ".." << x2 << " x " << y1 << ".." << y2;
            }
        }
    }
}

} // namespace
} // namespace dralo::test
