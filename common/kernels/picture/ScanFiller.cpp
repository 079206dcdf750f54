// Scan-line visible-surface filler (see ScanFiller.h).
#include "common/kernels/picture/ScanFiller.h"

#include "common/kernels/Parallel.h"

#include <algorithm>
#include <cmath>

namespace kernels {

COLORREF ShadowTint(COLORREF colour)
{
    auto light = [](int c) { return c + (((255 - c) * 5) >> 3); };
    return RGB(light(GetRValue(colour)), light(GetGValue(colour)), light(GetBValue(colour)));
}

ScanFiller::ScanFiller(int width, int height) : m_width(std::max(0, width)), m_height(std::max(0, height)) {}

void ScanFiller::Clear()
{
    m_entries.Clear();
    m_edges.Clear();
    m_edgesAdded = 0;
    m_rows.clear();
    m_lastStartRow = -1;
    m_lastEdgeRow = -1;
}

void ScanFiller::Reserve(std::size_t n, std::size_t m)
{
    m_entries.Reserve(n);
    m_edges.Reserve(m);
}

void ScanFiller::BeginEntry(const DepthPlane& plane, COLORREF colour, std::int32_t tag, std::int32_t rank)
{
    m_entries.Add({plane, colour, tag, rank});
}

bool ScanFiller::Wins(std::int32_t entry, double depth, std::int32_t best, double bestDepth) const
{
    if (depth + m_tieTolerance < bestDepth)
        return true;
    return std::fabs(depth - bestDepth) <= m_tieTolerance && EntryOf(entry).rank >= EntryOf(best).rank;
}

bool ScanFiller::PrepareFillEdge(double x1, double y1, double x2, double y2, int height, PreparedEdge& edge)
{
    const bool upward = y2 < y1;
    if (upward) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (!(y2 >= 0.0) || !(y1 < height) || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) ||
        !std::isfinite(y2))
        return false;
    double r = std::floor(y1);
    if (std::fabs(r - y1) < 0.00001)
        y1 = r + 0.00001;
    if (std::fabs(std::trunc(y2) - y2) < 0.00001)
        y2 = std::trunc(y2) + 0.00001;
    if (r == std::trunc(y2))
        return false; // crosses no row
    const double slope = (x2 - x1) / (y2 - y1);
    double row = r + 1.0;
    double x = (row - y1) * slope + x1;
    if (!upward)
        x += 0.001;
    if (row < 0.0) {
        // Straight to row 0: an edge starting far above costs no walk.
        x += slope * -row;
        row = 0.0;
    }
    edge.x = x;
    edge.slope = slope;
    edge.upward = upward;
    if (row >= height) {
        edge.row = height; // starts below the last row
        edge.lastRow = height;
        return true;
    }
    edge.row = static_cast<std::int32_t>(row);
    // The last row is the last one at or above the bottom, taken as given:
    // an edge that goes on from this bottom starts on the row after it. (A
    // bottom rounded to a float could reach the next row, where both edges
    // would then count, and the face would run on to the picture's border.)
    const double bottom = std::floor(y2);
    edge.lastRow = static_cast<std::int32_t>(std::min(bottom, static_cast<double>(height)));
    return true;
}

void ScanFiller::AddFillEdge(double x1, double y1, double x2, double y2)
{
    PreparedEdge edge;
    if (m_entries.Size() > 0 && PrepareFillEdge(x1, y1, x2, y2, m_height, edge))
        AddPreparedEdge(edge);
}

void ScanFiller::AddPreparedEdge(const PreparedEdge& edge)
{
    if (m_entries.Size() == 0)
        return;
    ++m_edgesAdded;
    if (edge.row >= m_height)
        return; // starts below the last row
    Edge e;
    e.x = edge.x;
    e.slope = edge.slope;
    e.lastRow = edge.lastRow;
    m_lastEdgeRow = std::max(m_lastEdgeRow, static_cast<int>(e.lastRow));
    e.entryAndUp = static_cast<std::uint32_t>(m_entries.Size() - 1) << 1 | (edge.upward ? 1u : 0u);
    if (m_rows.empty())
        m_rows.assign(static_cast<std::size_t>(m_height), RowChain{});
    const auto start = static_cast<std::size_t>(edge.row);
    m_lastStartRow = std::max(m_lastStartRow, static_cast<int>(edge.row));
    const auto index = static_cast<std::int32_t>(m_edges.Size());
    RowChain& chain = m_rows[start];
    std::int32_t& recent = chain.recent[chain.count % kAhead];
    m_edges.Add({e, chain.last, chain.count >= kAhead ? recent : -1});
    recent = index;
    chain.last = index;
    ++chain.count;
}

std::int32_t ScanFiller::FrontPolygonAtPixel(RowScan& s, int x, int y) const
{
    std::vector<std::int32_t>& polygons = s.activePolygons;
    if (polygons.empty())
        return -1;
    std::size_t best = 0;
    bool haveDepth = false;
    double d = 0.0;
    auto depth = [&](std::int32_t entry) {
        const DepthPlane& p = EntryOf(entry).plane;
        return p.a * x + p.b * y + p.c;
    };
    for (std::size_t n = 1; n < polygons.size(); ++n) {
        const DepthPlane& e = EntryOf(polygons[n]).plane;
        const DepthPlane& b = EntryOf(polygons[best]).plane;
        if (e.zmax < b.zmin) {
            best = n; // wholly nearer
            haveDepth = false;
        } else if (b.zmax >= e.zmin) {
            if (!haveDepth) {
                d = depth(polygons[best]);
                haveDepth = true;
            }
            if (e.zmin > d)
                continue;
            if (e.zmax < d) {
                best = n;
                haveDepth = false;
            } else {
                const double de = depth(polygons[n]);
                if (Wins(polygons[n], de, polygons[best], d)) {
                    best = n; // on equal depth the later one wins
                    d = de;
                }
            }
        }
    }
    // The next pixel starts from the winner.
    std::swap(polygons[0], polygons[best]);
    return polygons[0];
}

void ScanFiller::RecordOverlapSpansTo(RowScan& s, int end, int row) const
{
    if (s.lastColumn >= end)
        return;
    auto record = [&](int column, std::int32_t front) {
        if (front != s.lastFront) {
            s.spans.push_back({column, front});
            s.lastFront = front;
        }
    };
    std::vector<std::int32_t>& polygons = s.activePolygons;
    const std::size_t count = polygons.size();
    // Shapes of one surface (one depth plane) need no depth at the pixels:
    // each pixel makes the last of the list the front one and moves it to
    // the front of the list, so the first and the last take turns.
    bool onePlane = true;
    const Entry& first = EntryOf(polygons[0]);
    const DepthPlane& p = first.plane;
    for (std::size_t n = 1; n < count && onePlane; ++n) {
        const Entry& other = EntryOf(polygons[n]);
        const DepthPlane& q = other.plane;
        onePlane = p.a == q.a && p.b == q.b && p.c == q.c && p.zmin == q.zmin && p.zmax == q.zmax &&
                   first.rank == other.rank;
    }
    if (onePlane) {
        for (int column = s.lastColumn; column < end; ++column) {
            std::swap(polygons[0], polygons[count - 1]);
            record(column, polygons[0]);
        }
    } else {
        for (int column = s.lastColumn; column < end; ++column)
            record(column, FrontPolygonAtPixel(s, column, row));
    }
    s.lastColumn = end;
}

void ScanFiller::PaintRowSpans(RowScan& s, PictureCanvas& canvas, int row, const ShadowTest& shadow) const
{
    RecordSpansTo(s, m_width, row);
    std::vector<Span>& spans = s.spans;
    if (spans.empty())
        return;
    spans.push_back({m_width, -1});
    if (!shadow) {
        // Each span straight into the raster row, clipped as the canvas
        // clips a span, the row's place and visible columns found once.
        const CRect visible = canvas.VisibleRect();
        if (row < visible.top || row >= visible.bottom)
            return;
        const RasterView raster = canvas.Raster();
        const CPoint origin = canvas.Origin();
        std::uint32_t* const line = raster.pixels + static_cast<std::ptrdiff_t>(row + origin.y) * raster.stride + origin.x;
        for (std::size_t n = 0; n + 1 < spans.size(); ++n) {
            const Span& span = spans[n];
            if (span.entry < 0)
                continue;
            const COLORREF colour = EntryOf(span.entry).colour;
            const int from = std::max(span.column, static_cast<std::int32_t>(visible.left));
            const int to = std::min(spans[n + 1].column, static_cast<std::int32_t>(visible.right));
            if (colour != kWhite && from < to)
                std::fill(line + from, line + to, PixelOf(colour));
        }
        return;
    }
    for (std::size_t n = 0; n + 1 < spans.size(); ++n) {
        const Span& span = spans[n];
        if (span.entry < 0)
            continue;
        const Entry& entry = EntryOf(span.entry);
        if (entry.colour == kWhite)
            continue;
        const int from = span.column, to = spans[n + 1].column;
        const COLORREF tint = ShadowTint(entry.colour);
        for (int column = from; column < to; ++column)
            canvas.SetPixel(column, row, shadow(column, row, entry) ? tint : entry.colour);
    }
}

bool ScanFiller::StepActiveEdges(RowScan& s, int row)
{
    std::vector<Edge>& active = s.active;
    std::size_t kept = 0;
    bool sorted = true;
    for (std::size_t n = 0; n < active.size(); ++n) {
        Edge e = active[n];
        if (e.lastRow < row)
            continue;
        e.x += e.slope;
        if (kept > 0 && active[kept - 1].x > e.x)
            sorted = false;
        active[kept++] = e;
    }
    active.resize(kept);
    return sorted;
}

void ScanFiller::AddRowEdges(RowScan& s, int row, bool sorted) const
{
    std::vector<Edge>& active = s.active;
    // The active edges, nearly sorted from the row before (and often still
    // in order, as the step found): insertion sort, stable.
    for (std::size_t i = 1; !sorted && i < active.size(); ++i) {
        if (!(active[i - 1].x > active[i].x))
            continue;
        const Edge e = active[i];
        std::size_t j = i;
        for (; j > 0 && active[j - 1].x > e.x; --j)
            active[j] = active[j - 1];
        active[j] = e;
    }
    const std::int32_t last = m_rows[static_cast<std::size_t>(row)].last;
    if (last < 0)
        return;
    // The row's new edges by x, equal x in the order added, merged after
    // the active ones of equal x: the order of a stable sort of the active
    // edges followed by the new ones.
    std::vector<Edge>& rowEdges = s.rowEdges;
    std::vector<Incoming>& incoming = s.incoming;
    rowEdges.clear();
    for (std::int32_t n = last; n >= 0;) {
        const StoredEdge& stored = m_edges[static_cast<std::size_t>(n)];
        if (stored.ahead >= 0)
            __builtin_prefetch(&m_edges[static_cast<std::size_t>(stored.ahead)]);
        rowEdges.push_back(stored.edge);
        n = stored.previous;
    }
    std::reverse(rowEdges.begin(), rowEdges.end()); // the order added
    incoming.clear();
    for (std::size_t n = 0; n < rowEdges.size(); ++n)
        incoming.push_back({rowEdges[n].x, static_cast<std::int32_t>(n)});
    std::sort(incoming.begin(), incoming.end(), [](const Incoming& a, const Incoming& b) {
        return a.x < b.x || (!(b.x < a.x) && a.index < b.index);
    });
    auto next = [&](std::size_t k) { return rowEdges[static_cast<std::size_t>(incoming[k].index)]; };
    std::vector<Edge>& merged = s.merged;
    merged.clear();
    std::size_t k = 0;
    for (const Edge& e : active) {
        for (; k < incoming.size() && incoming[k].x < e.x; ++k)
            merged.push_back(next(k));
        merged.push_back(e);
    }
    for (; k < incoming.size(); ++k)
        merged.push_back(next(k));
    active.swap(merged);
}

void ScanFiller::PaintRow(RowScan& s, PictureCanvas& canvas, int row, const ShadowTest& shadow) const
{
    s.lastColumn = 0;
    s.spans.clear();
    s.activePolygons.clear();
    s.lastFront = -1;
    for (const Edge& e : s.active) {
        if (e.x >= m_width)
            break;
        if (e.x > s.lastColumn)
            RecordSpansTo(s, static_cast<int>(std::trunc(e.x)) + 1, row);
        if (e.Upward()) {
            s.activePolygons.push_back(e.Entry());
        } else {
            auto it = std::find(s.activePolygons.begin(), s.activePolygons.end(), e.Entry());
            if (it != s.activePolygons.end()) {
                *it = s.activePolygons.back();
                s.activePolygons.pop_back();
            }
        }
    }
    PaintRowSpans(s, canvas, row, shadow);
}

void ScanFiller::ScanFillEdges(PictureCanvas& canvas, const EscCheck& esc, const ShadowTest& shadow, ThreadTeam* team)
{
    if (m_lastStartRow < 0)
        return;
    int row = 0;
    while (m_rows[static_cast<std::size_t>(row)].last < 0)
        ++row;
    if (team && team->Size() > 1 && !shadow && ScanFillBands(canvas, esc, *team, row))
        return;
    RowScan& s = m_scan;
    s.active.clear();
    int escCountdown = 10;
    for (; row < m_height; ++row) {
        if (escCountdown == 0) {
            PollEsc(esc);
            escCountdown = 10;
        } else {
            --escCountdown;
        }
        // The edges that ended above leave; the others step to this row,
        // noting whether they are still in order.
        const bool sorted = StepActiveEdges(s, row);
        if (s.active.empty() && row > m_lastStartRow)
            break;
        AddRowEdges(s, row, sorted);
        PaintRow(s, canvas, row, shadow);
    }
}

namespace {

// The least rows of a band, and the bands per thread of the team (more
// bands than threads, so that a thread held back delays only its band).
constexpr int kBandRows = 16;
constexpr int kBandsPerThread = 4;

} // namespace

bool ScanFiller::ScanFillBands(PictureCanvas& canvas, const EscCheck& esc, ThreadTeam& team, int first)
{
    // A band starts from the edges active at the end of the row above it,
    // their x stepped row by row exactly as the scan down to it would have
    // stepped them. Their order there is their order of x; edges of equal x
    // keep the order of the scan's history. Where equal x come from edges
    // that started on one row at one x with one slope, they have run
    // together since and stand in the order they were added; any other
    // equal x has a history the band cannot know. So a band starts at the
    // first of its rows where equal x are only of the first kind: there the
    // order is known, and every row of the band is painted as the scan from
    // the top would paint it.
    const int end = std::min(m_height, m_lastEdgeRow + 1);
    const int rows = end - first;
    const int bands = std::min(kBandsPerThread * team.ThreadLimit(), rows / kBandRows);
    if (bands < 2)
        return false;
    const auto bandCount = static_cast<std::size_t>(bands);
    std::vector<int> start(bandCount + 1);
    for (std::size_t k = 0; k <= bandCount; ++k)
        start[k] = first + static_cast<int>(static_cast<long long>(rows) * static_cast<long long>(k) / bands);

    // An edge with where it started and its place in the order added.
    struct BandEdge {
        Edge edge;
        double startX = 0.0;
        std::int32_t startRow = 0;
        std::int32_t index = 0;
    };
    auto stored = [&](std::int32_t n, int row) {
        const Edge& e = m_edges[static_cast<std::size_t>(n)].edge;
        return BandEdge{e, e.x, row, n};
    };
    // The edges starting in band k's rows that are still active on band j's
    // first row (k < j), x at the row above it: crossing[k * bands + j].
    std::vector<std::vector<BandEdge>> crossing(bandCount * bandCount);
    ForEachPiece(bands, 1, &team, esc, [&](Index piece, Index) {
        const auto k = static_cast<std::size_t>(piece);
        for (int row = start[k]; row < start[k + 1]; ++row) {
            for (std::int32_t n = m_rows[static_cast<std::size_t>(row)].last; n >= 0;
                 n = m_edges[static_cast<std::size_t>(n)].previous) {
                BandEdge e = stored(n, row);
                int at = row; // the row e.x stands at
                for (std::size_t j = k + 1; j < bandCount && start[j] <= e.edge.lastRow; ++j) {
                    for (; at < start[j] - 1; ++at)
                        e.edge.x += e.edge.slope;
                    crossing[k * bandCount + j].push_back(e);
                }
            }
        }
    });

    // Each band's first row (-1: none of its rows will do; the band above
    // then runs on through them) and its active edges there.
    std::vector<int> from(bandCount, -1);
    std::vector<std::vector<Edge>> initial(bandCount);
    from[0] = first;
    ForEachPiece(bands - 1, 1, &team, esc, [&](Index piece, Index) {
        const auto j = static_cast<std::size_t>(piece) + 1;
        // The edges active at the end of the row above `row` that go on to
        // it, x at that row above.
        std::vector<BandEdge> edges;
        for (std::size_t k = 0; k < j; ++k) {
            const std::vector<BandEdge>& in = crossing[k * bandCount + j];
            edges.insert(edges.end(), in.begin(), in.end());
        }
        for (int row = start[j]; row < start[j + 1]; ++row) {
            std::sort(edges.begin(), edges.end(), [](const BandEdge& a, const BandEdge& b) {
                return a.edge.x < b.edge.x || (!(b.edge.x < a.edge.x) && a.index < b.index);
            });
            bool known = true;
            for (std::size_t n = 0, group = 0; n < edges.size() && known; ++n) {
                const BandEdge& e = edges[n];
                if (n == 0 || edges[group].edge.x < e.edge.x)
                    group = n;
                const BandEdge& g = edges[group];
                const bool together =
                    e.startRow == g.startRow && e.startX == g.startX && e.edge.slope == g.edge.slope;
                known = std::isfinite(e.edge.x) && (group == n || together);
            }
            if (known) {
                from[j] = row;
                initial[j].reserve(edges.size());
                for (const BandEdge& e : edges)
                    initial[j].push_back(e.edge);
                return;
            }
            // On to the next row: step, add this row's new edges, and keep
            // the ones that go on below it.
            for (BandEdge& e : edges)
                e.edge.x += e.edge.slope;
            for (std::int32_t n = m_rows[static_cast<std::size_t>(row)].last; n >= 0;
                 n = m_edges[static_cast<std::size_t>(n)].previous)
                edges.push_back(stored(n, row));
            edges.erase(std::remove_if(edges.begin(), edges.end(),
                                       [&](const BandEdge& e) { return e.edge.lastRow <= row; }),
                        edges.end());
        }
    });

    ForEachPiece(bands, 1, &team, esc, [&](Index piece, Index) {
        const auto k = static_cast<std::size_t>(piece);
        if (from[k] < 0)
            return;
        int until = end;
        for (std::size_t j = k + 1; j < bandCount; ++j)
            if (from[j] >= 0) {
                until = from[j];
                break;
            }
        RowScan s;
        s.active.swap(initial[k]);
        for (int row = from[k]; row < until; ++row) {
            const bool sorted = StepActiveEdges(s, row);
            AddRowEdges(s, row, sorted);
            PaintRow(s, canvas, row, {});
        }
    });
    return true;
}

} // namespace kernels
