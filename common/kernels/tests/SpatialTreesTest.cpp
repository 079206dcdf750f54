// The rectangle trees and the point trees against brute-force searches, from
// an empty tree through the scan limit (40, 41) to 10,000 items, with
// touching items and equal keys; and one built box, rectangle and point tree
// queried from 8 threads at once, which must give every thread the sets a
// single thread gets.
#include "common/kernels/BoxTree.h"
#include "common/kernels/PointTree.h"
#include "common/kernels/RectTree.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace kernels {
namespace {

// Every size runs against a fresh tree. The rectangle test expects a tree of at most 40 items to
// stay unbuilt and be scanned, so 40, 41 and 42 sit on both sides of that limit. 0 and 1 cover the
// empty and the single-item tree, and 1000 and 10,000 cover deep trees.
constexpr std::size_t kSizes[] = {0, 1, 40, 41, 42, 1000, 10000};

// Rectangles x1, x2, y1, y2 on a small lattice, so that many share bounds and touch.
template <class Coord> std::vector<std::array<Coord, 4>> RandomRects(std::size_t n, std::mt19937& gen, int span)
{
    // Corners are whole lattice points even when Coord is float, and a size of 0 gives rectangles
    // of zero width or height. So x2 >= x1 and y2 >= y1 always hold.
    std::uniform_int_distribution<int> pos(0, span);
    std::uniform_int_distribution<int> size(0, 12);
    std::vector<std::array<Coord, 4>> rects(n);
    for (auto& r : rects) {
        r[0] = Coord(pos(gen));
        r[1] = r[0] + Coord(size(gen));
        r[2] = Coord(pos(gen));
        r[3] = r[2] + Coord(size(gen));
    }
    return rects;
}

template <class Coord>
std::vector<std::int32_t> RectsOverlapping(const std::vector<std::array<Coord, 4>>& rects, const std::array<Coord, 4>& q)
{
    // Indices are pushed in ascending order, which is the order the sorted tree answers are
    // compared in.
    std::vector<std::int32_t> hits;
    for (std::size_t n = 0; n < rects.size(); ++n) {
        const auto& r = rects[n];
        // The bounds are closed, so rectangles that only touch count as overlapping. For example,
        // r with x 0..1 against q with x 1..1 is kept, since r[1] = 1 is not below q[0] = 1.
        if (!(r[0] > q[1] || r[1] < q[0] || r[2] > q[3] || r[3] < q[2]))
            hits.push_back(static_cast<std::int32_t>(n));
    }
    return hits;
}

template <class Coord>
std::vector<std::int32_t> Query(const RectTree<Coord>& tree, const std::array<Coord, 4>& q, bool sorted = true)
{
    // The buffer is sized to the tree's item count, so it can hold a hit for every item. It is
    // then cut to the number QueryOverlaps returns.
    std::vector<std::int32_t> out(tree.Count());
    out.resize(tree.QueryOverlaps(out, q[0], q[1], q[2], q[3]));
    // A built tree reports in its own layout order, so answers are sorted before being compared
    // with the ascending brute-force list. Unsorted answers are kept only where order itself is
    // checked.
    if (sorted)
        std::sort(out.begin(), out.end());
    return out;
}

template <class Coord> void FillRects(RectTree<Coord>& tree, const std::vector<std::array<Coord, 4>>& rects)
{
    ASSERT_TRUE(tree.Init(rects.size()));
    for (std::size_t n = 0; n < rects.size(); ++n)
        tree.AddRect(static_cast<std::int32_t>(n), rects[n][0], rects[n][1], rects[n][2], rects[n][3]);
    tree.Build();
}

template <class Coord> class RectTreeTyped : public ::testing::Test {
};
using Coords = ::testing::Types<std::int32_t, float>;
TYPED_TEST_SUITE(RectTreeTyped, Coords);

TYPED_TEST(RectTreeTyped, SameRectanglesAsBruteForce)
{
    using Coord = TypeParam;
    std::mt19937 gen(2024);
    for (std::size_t count : kSizes) {
        SCOPED_TRACE(count);
        // Up to 1000 rectangles share a 60-wide lattice, so bounds repeat and rectangles pile up.
        // The 10,000 set is spread over 400.
        const int span = count > 1000 ? 400 : 60;
        const auto rects = RandomRects<Coord>(count, gen, span);
        RectTree<Coord> tree;
        FillRects(tree, rects);
        // Only sets of more than 40 rectangles may report a built tree; smaller sets are answered
        // by the scan.
        EXPECT_EQ(tree.IsBuilt(), count > 40);
        for (const auto& q : RandomRects<Coord>(200, gen, span)) {
            const auto want = RectsOverlapping(rects, q);
            if (!tree.IsBuilt()) {
                EXPECT_EQ(Query(tree, q, false), want); // the scan reports in insertion order
            }
            ASSERT_EQ(Query(tree, q), want);
        }
    }
}

TYPED_TEST(RectTreeTyped, TouchingAndEqualRectanglesAreFound)
{
    using Coord = TypeParam;
    // Both counts give 60 or 200 rectangles, more than 40, so the built tree is what answers here.
    for (std::size_t count : {30u, 100u}) {
        // Unit squares along x with gaps (square n covers x 2n..2n+1), then
        // as many squares with one and the same low corner.
        std::vector<std::array<Coord, 4>> rects;
        for (std::size_t n = 0; n < count; ++n)
            rects.push_back({Coord(2 * n), Coord(2 * n + 1), Coord(0), Coord(1)});
        for (std::size_t n = 0; n < count; ++n)
            rects.push_back({Coord(-9), Coord(-8), Coord(-9), Coord(-9 + int(n % 5))});
        RectTree<Coord> tree;
        FillRects(tree, rects);
        // The point column x 1, y 1..4 meets square 0 (x 0..1, y 0..1) only at its corner (1, 1).
        // Square 1 starts at x 2, so exactly index 0 is expected.
        EXPECT_EQ(Query(tree, {Coord(1), Coord(1), Coord(1), Coord(4)}), std::vector<std::int32_t>{0});
        // x -5..-1 lies in the gap between the squares at x -9..-8 and those from x 0, so nothing
        // may be found.
        EXPECT_TRUE(Query(tree, {Coord(-5), Coord(-1), Coord(0), Coord(1)}).empty());
        // The point (-9, -9) is the shared low corner of every square in the second group, so all
        // count of them touch it.
        EXPECT_EQ(Query(tree, {Coord(-9), Coord(-9), Coord(-9), Coord(-9)}).size(), count);
        // A square of the second group reaches y -6 only when -9 + n % 5 >= -6, that is when n % 5
        // is 3 or 4: two in every five. With 30 this gives 12 hits, and with 100 it gives 40.
        EXPECT_EQ(Query(tree, {Coord(-20), Coord(-8), Coord(-6), Coord(0)}).size(), count * 2 / 5);
    }
}

TEST(RectTree, ItemsBeyondCapacityAreIgnoredAndFreeEmptiesIt)
{
    CIntRectTree tree;
    // Room for two items: the third AddRect must be dropped, so the unit squares 0 and 1 are the
    // only hits at the origin.
    ASSERT_TRUE(tree.Init(2));
    for (std::int32_t n = 0; n < 3; ++n)
        tree.AddRect(n, 0, 1, 0, 1);
    tree.Build();
    EXPECT_EQ(Query(tree, {0, 0, 0, 0}), (std::vector<std::int32_t>{0, 1}));
    tree.Free();
    // After Free, a query over the whole lattice must find nothing.
    EXPECT_TRUE(Query(tree, {0, 9, 0, 9}).empty());
}

template <int Dim> using PointList = std::vector<typename PointTree<Dim>::Point>;

template <int Dim> PointList<Dim> RandomPoints(std::size_t n, std::mt19937& gen, int span)
{
    std::uniform_int_distribution<int> pos(-span, span);
    PointList<Dim> points(n);
    for (auto& p : points)
        for (auto& x : p)
            x = pos(gen);
    return points;
}

template <int Dim> typename PointTree<Dim>::Box RandomBox(std::mt19937& gen, int span)
{
    std::uniform_int_distribution<int> pos(-span, span);
    // Each axis has its low bound at box[2a] and its high bound at box[2a + 1]. The extent is
    // 0..span/2, so the high bound is never below the low one.
    std::uniform_int_distribution<int> size(0, span / 2);
    typename PointTree<Dim>::Box box;
    for (int a = 0; a < Dim; ++a) {
        box[2 * a] = pos(gen);
        box[2 * a + 1] = box[2 * a] + size(gen);
    }
    return box;
}

template <int Dim>
void FillPoints(PointTree<Dim>& tree, const PointList<Dim>& points, MedianPlacement placement = MedianPlacement::Library)
{
    // Every point gets its index as payload, so query results can be compared with the indices of
    // the brute-force list.
    tree.Reserve(points.size());
    for (std::size_t n = 0; n < points.size(); ++n) {
        if constexpr (Dim == 2)
            tree.Insert(static_cast<std::int32_t>(n), points[n][0], points[n][1]);
        else
            tree.Insert(static_cast<std::int32_t>(n), points[n][0], points[n][1], points[n][2]);
    }
    tree.Build(placement);
}

template <int Dim>
std::vector<std::int32_t> PointsInside(const PointList<Dim>& points, const typename PointTree<Dim>::Box& box)
{
    std::vector<std::int32_t> hits;
    for (std::size_t n = 0; n < points.size(); ++n) {
        bool inside = true;
        for (int a = 0; a < Dim; ++a)
            inside = inside && points[n][a] >= box[2 * a] && points[n][a] <= box[2 * a + 1];
        if (inside)
            hits.push_back(static_cast<std::int32_t>(n));
    }
    return hits;
}

template <int Dim>
std::vector<std::int32_t> Query(const PointTree<Dim>& tree, const typename PointTree<Dim>::Box& box)
{
    std::vector<std::int32_t> hits;
    tree.Query(box, [&](std::int32_t payload, const typename PointTree<Dim>::Point&) {
        hits.push_back(payload);
        // Returning true lets the query go on to the next point.
        return true;
    });
    std::sort(hits.begin(), hits.end());
    return hits;
}

template <class T> class PointTreeTyped : public ::testing::Test {
};
using Dims = ::testing::Types<std::integral_constant<int, 2>, std::integral_constant<int, 3>>;
TYPED_TEST_SUITE(PointTreeTyped, Dims);

TYPED_TEST(PointTreeTyped, SamePointsAsBruteForce)
{
    constexpr int Dim = TypeParam::value;
    std::mt19937 gen(99);
    // Each size is checked under both median placements. The generator is shared, so every pass
    // gets new points.
    for (const MedianPlacement placement : {MedianPlacement::Library, MedianPlacement::Partition}) {
        for (std::size_t count : kSizes) {
            SCOPED_TRACE(count);
            // A small span for the small sets: many points share coordinates.
            const int span = count > 1000 ? 300 : 20;
            const PointList<Dim> points = RandomPoints<Dim>(count, gen, span);
            PointTree<Dim> tree;
            FillPoints(tree, points, placement);
            for (int q = 0; q < 200; ++q) {
                const auto box = RandomBox<Dim>(gen, span);
                ASSERT_EQ(Query(tree, box), PointsInside<Dim>(points, box));
                // Any must agree with the full query: true exactly when at least one point lies
                // inside the box.
                EXPECT_EQ(tree.Any(box), !PointsInside<Dim>(points, box).empty());
            }
        }
    }
}

// Checks that `order`, the points a query over everything reports, is the
// pre-order of a tree that splits every range at its middle on the axis of
// its depth: a node, then the (count - 1) / 2 points of its lower side, none
// above it, then the rest, none below it.
template <int Dim>
void ExpectMedianSplits(const PointList<Dim>& points, const std::vector<std::int32_t>& order, std::size_t from,
                        std::size_t count, int axis)
{
    if (count == 0)
        return;
    auto coordinate = [&](std::size_t k) { return points[static_cast<std::size_t>(order[from + k])][static_cast<std::size_t>(axis)]; };
    // The lower side gets the smaller half of the points after the node. For 10 points that is 4
    // below and 5 above, for 11 it is 5 and 5, and for 12 it is 5 and 6.
    const std::size_t lower = (count - 1) / 2;
    for (std::size_t k = 1; k < count; ++k) {
        if (k <= lower) {
            // Coordinates equal to the node's are allowed on both sides, so the checks are <= and
            // >= rather than strict.
            ASSERT_LE(coordinate(k), coordinate(0));
        } else {
            ASSERT_GE(coordinate(k), coordinate(0));
        }
    }
    // The split axis cycles 0, 1, ... Dim - 1 and back to 0 at each level.
    const int next = axis + 1 == Dim ? 0 : axis + 1;
    ExpectMedianSplits<Dim>(points, order, from + 1, lower, next);
    ExpectMedianSplits<Dim>(points, order, from + 1 + lower, count - 1 - lower, next);
}

TYPED_TEST(PointTreeTyped, AQueryReportsEachNodeBeforeItsLowerThenItsUpperSide)
{
    constexpr int Dim = TypeParam::value;
    std::mt19937 gen(5);
    for (const MedianPlacement placement : {MedianPlacement::Library, MedianPlacement::Partition}) {
        // 10, 11 and 12 give even and odd splits. With a span of 3, those points take only seven
        // values per axis, so many coordinates are equal.
        for (std::size_t count : {std::size_t{1}, std::size_t{10}, std::size_t{11}, std::size_t{12}, std::size_t{3000}}) {
            SCOPED_TRACE(count);
            const PointList<Dim> points = RandomPoints<Dim>(count, gen, count > 100 ? 40 : 3);
            PointTree<Dim> tree;
            FillPoints(tree, points, placement);
            std::vector<std::int32_t> order;
            typename PointTree<Dim>::Box all;
            for (int a = 0; a < Dim; ++a) {
                // The span is at most 40, so ±1000 covers every point and the query walks the
                // whole tree.
                all[2 * a] = -1000;
                all[2 * a + 1] = 1000;
            }
            tree.Query(all, [&](std::int32_t payload, const typename PointTree<Dim>::Point&) {
                order.push_back(payload);
                return true;
            });
            // The size must equal the count, so each point is reported exactly once before its
            // order is checked.
            ASSERT_EQ(order.size(), count);
            ExpectMedianSplits<Dim>(points, order, 0, count, 0);
        }
    }
}

TEST(PointTree, PartitionBuildSettlesEqualCoordinatesByItsProcedure)
{
    // Twelve points of a 3 x 4 grid in a shuffled order: one Hoare pass
    // round the middle (the sixth) by x, then selection sorts, worked out
    // from the procedure apart from this code; the order a query reports
    // them in follows from the layout.
    const PointList<2> points{{3, 1}, {1, 2}, {3, 0}, {2, 2}, {1, 1}, {3, 3}, {2, 0}, {1, 0}, {2, 1}, {3, 2}, {1, 3}, {2, 3}};
    PointTree<2> tree;
    FillPoints(tree, points, MedianPlacement::Partition);
    std::vector<std::int32_t> order;
    tree.Query({0, 9, 0, 9}, [&](std::int32_t payload, const PointTree<2>::Point&) {
        order.push_back(payload);
        return true;
    });
    // Payload 6, the point (2, 0), comes first as the root. The next five have x at most 2 and the
    // last six have x at least 2, the 5 and 6 split of twelve. The points with x = 2 (11, 8 and 3)
    // land on both sides, so ties are settled by the procedure and not by value.
    EXPECT_EQ(order, (std::vector<std::int32_t>{6, 1, 7, 4, 10, 11, 0, 8, 2, 9, 3, 5}));
}

TYPED_TEST(PointTreeTyped, PointsOnTheBoxBoundAndEqualPointsAreFound)
{
    constexpr int Dim = TypeParam::value;
    PointList<Dim> points(100);
    for (std::size_t n = 0; n < points.size(); ++n)
        points[n].fill(n < 50 ? 7 : static_cast<std::int32_t>(n)); // 50 equal points, then a diagonal
    PointTree<Dim> tree;
    FillPoints(tree, points);
    typename PointTree<Dim>::Box box;
    for (int a = 0; a < Dim; ++a) {
        box[2 * a] = 7;
        box[2 * a + 1] = 50;
    }
    // In every axis the 50 equal points lie on the low bound 7, and diagonal point 50 lies on the
    // high bound 50. Points 51..99 are outside, so 51 are expected.
    EXPECT_EQ(Query(tree, box).size(), 51u);
    box[1] = 6; // an empty box: its high bound below its low bound
    EXPECT_TRUE(Query(tree, box).empty());
}

// Runs query(n) for every n from 8 threads at once and compares each
// thread's answers with those of one thread alone.
template <class Query> void ExpectSameAnswersFromEightThreads(int queries, Query query)
{
    // The reference answers are computed on one thread before any other thread starts.
    std::vector<std::vector<std::int32_t>> alone(static_cast<std::size_t>(queries));
    for (int n = 0; n < queries; ++n)
        alone[static_cast<std::size_t>(n)] = query(n);
    // Each thread counts only in its own slot, so the threads write to no shared element.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            // Each thread starts at another query, so that they overlap in time.
            for (int k = 0; k < queries; ++k) {
                // Thread t starts t eighths of the way through the queries. With 400 queries,
                // thread 3 starts at query 150 and wraps round to query 149.
                const int n = (k + t * queries / 8) % queries;
                // Answers are compared unsorted, so every thread must also get them in the single
                // thread's order.
                if (query(n) != alone[static_cast<std::size_t>(n)])
                    ++mismatches[static_cast<std::size_t>(t)];
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // Comparing the whole vector shows which threads disagreed, if any.
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

TEST(SpatialTrees, OneBuiltTreeQueriedFromEightThreads)
{
    std::mt19937 gen(8);
    std::uniform_int_distribution<int> pos(0, 400);
    std::uniform_int_distribution<int> size(0, 20);
    // Each box keeps its low x, y, z in elements 0..2 and its high x, y, z in elements 3..5.
    std::vector<std::array<std::int32_t, 6>> boxes(10000);
    for (auto& b : boxes) {
        for (int a = 0; a < 3; ++a) {
            b[static_cast<std::size_t>(a)] = pos(gen);
            b[static_cast<std::size_t>(a + 3)] = b[static_cast<std::size_t>(a)] + size(gen);
        }
    }
    CBoxTree boxTree;
    ASSERT_TRUE(boxTree.Init(boxes.size()));
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const auto& b = boxes[n];
        boxTree.AddBox(static_cast<std::int32_t>(n), b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    boxTree.Build();
    const auto boxQueries = boxes; // the boxes themselves, grown, serve as queries
    ExpectSameAnswersFromEightThreads(400, [&](int n) {
        const auto& q = boxQueries[static_cast<std::size_t>(n)];
        std::vector<std::int32_t> out(boxTree.Count());
        // Lows drop by 10 and highs rise by 10. A box with x 100..115 is queried as x 90..125, so
        // it always finds at least itself.
        out.resize(boxTree.QueryOverlaps(out, q[0] - 10, q[1] - 10, q[2] - 10, q[3] + 10, q[4] + 10, q[5] + 10));
        return out;
    });

    CIntRectTree rectTree;
    const auto rects = RandomRects<std::int32_t>(10000, gen, 400);
    FillRects(rectTree, rects);
    const auto rectQueries = RandomRects<std::int32_t>(400, gen, 400);
    ExpectSameAnswersFromEightThreads(400, [&](int n) {
        // These rectangle queries stay unsorted too, so the tree's reporting order must also be
        // the same on every thread.
        return Query(rectTree, rectQueries[static_cast<std::size_t>(n)], false);
    });

    CPointTree pointTree;
    FillPoints(pointTree, RandomPoints<3>(10000, gen, 300));
    std::vector<CPointTree::Box> pointQueries;
    for (int n = 0; n < 400; ++n)
        pointQueries.push_back(RandomBox<3>(gen, 300));
    ExpectSameAnswersFromEightThreads(400, [&](int n) {
        std::vector<std::int32_t> hits;
        pointTree.Query(pointQueries[static_cast<std::size_t>(n)], [&](std::int32_t payload, const CPointTree::Point&) {
            hits.push_back(payload);
            return true;
        });
        return hits;
    });
}

TEST(SpatialTrees, TenThousandBoxesAsTheBruteForceFindsThem)
{
    std::mt19937 gen(31);
    std::uniform_int_distribution<int> pos(0, 500);
    std::uniform_int_distribution<int> size(0, 25);
    std::vector<std::array<std::int32_t, 6>> boxes(10000);
    for (auto& b : boxes)
        for (int a = 0; a < 3; ++a) {
            b[static_cast<std::size_t>(a)] = pos(gen);
            b[static_cast<std::size_t>(a + 3)] = b[static_cast<std::size_t>(a)] + size(gen);
        }
    CBoxTree tree;
    ASSERT_TRUE(tree.Init(boxes.size()));
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const auto& b = boxes[n];
        tree.AddBox(static_cast<std::int32_t>(n), b[0], b[1], b[2], b[3], b[4], b[5]);
    }
    tree.Build();
    // One buffer, big enough for every box, is reused by all 200 queries.
    std::vector<std::int32_t> out(boxes.size());
    for (int q = 0; q < 200; ++q) {
        std::array<std::int32_t, 6> box;
        for (int a = 0; a < 3; ++a) {
            box[static_cast<std::size_t>(a)] = pos(gen);
            // Query boxes reach up to 50 units per axis, twice the size of the stored boxes.
            box[static_cast<std::size_t>(a + 3)] = box[static_cast<std::size_t>(a)] + size(gen) * 2;
        }
        std::vector<std::int32_t> want;
        for (std::size_t n = 0; n < boxes.size(); ++n) {
            bool overlap = true;
            for (std::size_t a = 0; a < 3; ++a)
                overlap = overlap && boxes[n][a] <= box[a + 3] && boxes[n][a + 3] >= box[a];
            if (overlap)
                want.push_back(static_cast<std::int32_t>(n));
        }
        // Only the first entries, as many as QueryOverlaps returns, are copied out of the shared
        // buffer.
        std::vector<std::int32_t> got(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(tree.QueryOverlaps(
                                                                      out, box[0], box[1], box[2], box[3], box[4], box[5])));
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, want);
    }
}

} // namespace
} // namespace kernels
