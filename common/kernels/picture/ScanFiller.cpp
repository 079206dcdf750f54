// Scan-line visible-surface filler (see ScanFiller.h).
#include "common/kernels/picture/ScanFiller.h"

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

void ScanFiller::AddFillEdge(double x1, double y1, double x2, double y2)
{
    if (m_entries.Size() == 0)
        return;
    const bool upward = y2 < y1;
    if (upward) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (!(y2 >= 0.0) || !(y1 < m_height) || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) ||
        !std::isfinite(y2))
        return;
    double r = std::floor(y1);
    if (std::fabs(r - y1) < 0.00001)
        y1 = r + 0.00001;
    if (std::fabs(std::trunc(y2) - y2) < 0.00001)
        y2 = std::trunc(y2) + 0.00001;
    if (r == std::trunc(y2))
        return; // crosses no row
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
    ++m_edgesAdded;
    if (row >= m_height)
        return; // starts below the last row
    // The last row is the last one at or above the bottom as a float.
    const double bottom = std::floor(static_cast<double>(static_cast<float>(y2)));
    Edge e;
    e.x = x;
    e.slope = slope;
    e.lastRow = static_cast<std::int32_t>(std::min(bottom, static_cast<double>(m_height)));
    e.entryAndUp = static_cast<std::uint32_t>(m_entries.Size() - 1) << 1 | (upward ? 1u : 0u);
    if (m_rows.empty())
        m_rows.assign(static_cast<std::size_t>(m_height), RowChain{});
    const auto start = static_cast<std::size_t>(row);
    m_lastStartRow = std::max(m_lastStartRow, static_cast<int>(row));
    const auto index = static_cast<std::int32_t>(m_edges.Size());
    RowChain& chain = m_rows[start];
    std::int32_t& recent = chain.recent[chain.count % kAhead];
    m_edges.Add({e, chain.last, chain.count >= kAhead ? recent : -1});
    recent = index;
    chain.last = index;
    ++chain.count;
}

std::int32_t ScanFiller::FrontPolygonAtPixel(int x, int y)
{
    if (m_activePolygons.empty())
        return -1;
    std::size_t best = 0;
    bool haveDepth = false;
    double d = 0.0;
    auto depth = [&](std::int32_t entry) {
        const DepthPlane& p = EntryOf(entry).plane;
        return p.a * x + p.b * y + p.c;
    };
    for (std::size_t n = 1; n < m_activePolygons.size(); ++n) {
        const DepthPlane& e = EntryOf(m_activePolygons[n]).plane;
        const DepthPlane& b = EntryOf(m_activePolygons[best]).plane;
        if (e.zmax < b.zmin) {
            best = n; // wholly nearer
            haveDepth = false;
        } else if (b.zmax >= e.zmin) {
            if (!haveDepth) {
                d = depth(m_activePolygons[best]);
                haveDepth = true;
            }
            if (e.zmin > d)
                continue;
            if (e.zmax < d) {
                best = n;
                haveDepth = false;
            } else {
                const double de = depth(m_activePolygons[n]);
                if (Wins(m_activePolygons[n], de, m_activePolygons[best], d)) {
                    best = n; // on equal depth the later one wins
                    d = de;
                }
            }
        }
    }
    // The next pixel starts from the winner.
    std::swap(m_activePolygons[0], m_activePolygons[best]);
    return m_activePolygons[0];
}

void ScanFiller::RecordOverlapSpansTo(int end, int row)
{
    if (m_lastColumn >= end)
        return;
    auto record = [&](int column, std::int32_t front) {
        if (front != m_lastFront) {
            m_spans.push_back({column, front});
            m_lastFront = front;
        }
    };
    const std::size_t count = m_activePolygons.size();
    // Shapes of one surface (one depth plane) need no depth at the pixels:
    // each pixel makes the last of the list the front one and moves it to
    // the front of the list, so the first and the last take turns.
    bool onePlane = true;
    const Entry& first = EntryOf(m_activePolygons[0]);
    const DepthPlane& p = first.plane;
    for (std::size_t n = 1; n < count && onePlane; ++n) {
        const Entry& other = EntryOf(m_activePolygons[n]);
        const DepthPlane& q = other.plane;
        onePlane = p.a == q.a && p.b == q.b && p.c == q.c && p.zmin == q.zmin && p.zmax == q.zmax &&
                   first.rank == other.rank;
    }
    if (onePlane) {
        for (int column = m_lastColumn; column < end; ++column) {
            std::swap(m_activePolygons[0], m_activePolygons[count - 1]);
            record(column, m_activePolygons[0]);
        }
    } else {
        for (int column = m_lastColumn; column < end; ++column)
            record(column, FrontPolygonAtPixel(column, row));
    }
    m_lastColumn = end;
}

void ScanFiller::PaintRowSpans(PictureCanvas& canvas, int row, const ShadowTest& shadow)
{
    RecordSpansTo(m_width, row);
    if (m_spans.empty())
        return;
    m_spans.push_back({m_width, -1});
    if (!shadow) {
        // Each span straight into the raster row, clipped as the canvas
        // clips a span, the row's place and visible columns found once.
        const CRect visible = canvas.VisibleRect();
        if (row < visible.top || row >= visible.bottom)
            return;
        const RasterView raster = canvas.Raster();
        const CPoint origin = canvas.Origin();
        std::uint32_t* const line = raster.pixels + static_cast<std::ptrdiff_t>(row + origin.y) * raster.stride + origin.x;
        for (std::size_t n = 0; n + 1 < m_spans.size(); ++n) {
            const Span& s = m_spans[n];
            if (s.entry < 0)
                continue;
            const COLORREF colour = EntryOf(s.entry).colour;
            const int from = std::max(s.column, static_cast<std::int32_t>(visible.left));
            const int to = std::min(m_spans[n + 1].column, static_cast<std::int32_t>(visible.right));
            if (colour != kWhite && from < to)
                std::fill(line + from, line + to, PixelOf(colour));
        }
        return;
    }
    for (std::size_t n = 0; n + 1 < m_spans.size(); ++n) {
        const Span& s = m_spans[n];
        if (s.entry < 0)
            continue;
        const Entry& entry = EntryOf(s.entry);
        if (entry.colour == kWhite)
            continue;
        const int from = s.column, to = m_spans[n + 1].column;
        const COLORREF tint = ShadowTint(entry.colour);
        for (int column = from; column < to; ++column)
            canvas.SetPixel(column, row, shadow(column, row, entry) ? tint : entry.colour);
    }
}

void ScanFiller::AddRowEdges(int row, bool sorted)
{
    // The active edges, nearly sorted from the row before (and often still
    // in order, as the step found): insertion sort, stable.
    for (std::size_t i = 1; !sorted && i < m_active.size(); ++i) {
        if (!(m_active[i - 1].x > m_active[i].x))
            continue;
        const Edge e = m_active[i];
        std::size_t j = i;
        for (; j > 0 && m_active[j - 1].x > e.x; --j)
            m_active[j] = m_active[j - 1];
        m_active[j] = e;
    }
    const std::int32_t last = m_rows[static_cast<std::size_t>(row)].last;
    if (last < 0)
        return;
    // The row's new edges by x, equal x in the order added, merged after
    // the active ones of equal x: the order of a stable sort of the active
    // edges followed by the new ones.
    m_rowEdges.clear();
    for (std::int32_t n = last; n >= 0;) {
        const StoredEdge& s = m_edges[static_cast<std::size_t>(n)];
        if (s.ahead >= 0)
            __builtin_prefetch(&m_edges[static_cast<std::size_t>(s.ahead)]);
        m_rowEdges.push_back(s.edge);
        n = s.previous;
    }
    std::reverse(m_rowEdges.begin(), m_rowEdges.end()); // the order added
    m_incoming.clear();
    for (std::size_t n = 0; n < m_rowEdges.size(); ++n)
        m_incoming.push_back({m_rowEdges[n].x, static_cast<std::int32_t>(n)});
    std::sort(m_incoming.begin(), m_incoming.end(), [](const Incoming& a, const Incoming& b) {
        return a.x < b.x || (!(b.x < a.x) && a.index < b.index);
    });
    auto incoming = [&](std::size_t k) { return m_rowEdges[static_cast<std::size_t>(m_incoming[k].index)]; };
    m_merged.clear();
    std::size_t k = 0;
    for (const Edge& e : m_active) {
        for (; k < m_incoming.size() && m_incoming[k].x < e.x; ++k)
            m_merged.push_back(incoming(k));
        m_merged.push_back(e);
    }
    for (; k < m_incoming.size(); ++k)
        m_merged.push_back(incoming(k));
    m_active.swap(m_merged);
}

void ScanFiller::ScanFillEdges(PictureCanvas& canvas, const EscCheck& esc, const ShadowTest& shadow)
{
    if (m_lastStartRow < 0)
        return;
    int row = 0;
    while (m_rows[static_cast<std::size_t>(row)].last < 0)
        ++row;
    m_active.clear();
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
        std::size_t kept = 0;
        bool sorted = true;
        for (std::size_t n = 0; n < m_active.size(); ++n) {
            Edge e = m_active[n];
            if (e.lastRow < row)
                continue;
            e.x += e.slope;
            if (kept > 0 && m_active[kept - 1].x > e.x)
                sorted = false;
            m_active[kept++] = e;
        }
        m_active.resize(kept);
        if (m_active.empty() && row > m_lastStartRow)
            break;
        AddRowEdges(row, sorted);
        m_lastColumn = 0;
        m_spans.clear();
        m_activePolygons.clear();
        m_lastFront = -1;
        for (const Edge& e : m_active) {
            if (e.x >= m_width)
                break;
            if (e.x > m_lastColumn)
                RecordSpansTo(static_cast<int>(std::trunc(e.x)) + 1, row);
            if (e.Upward()) {
                m_activePolygons.push_back(e.Entry());
            } else {
                auto it = std::find(m_activePolygons.begin(), m_activePolygons.end(), e.Entry());
                if (it != m_activePolygons.end()) {
                    *it = m_activePolygons.back();
                    m_activePolygons.pop_back();
                }
            }
        }
        PaintRowSpans(canvas, row, shadow);
    }
}

} // namespace kernels
