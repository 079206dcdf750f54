// The scan-line visible-surface filler of the pictures. Every filled shape
// (a whole face polygon, one triangle of a colour band...) is an entry with a
// colour and the depth plane of the surface it belongs to, and its outline is
// added edge by edge; the scan then walks the image row by row, and at every
// pixel the nearest of the shapes covering it wins, so shapes need no depth
// sorting. Pictures without depth (sections) give every shape the same
// plane; where shapes overlap there the later one wins.
//
// Ties: by default a shape wins a pixel where its depth is at most the
// best one's, so on equal depths the later shape wins. With a tie tolerance
// set, depths within it count as equal and go to the shape of the higher
// rank (the later one among equal ranks); a nearer depth beyond the
// tolerance wins whatever the rank.
//
// Rows: an edge covers the rows strictly below its top and down to its
// bottom (a row exactly at the top vertex is left out, one exactly at the
// bottom included). Columns: a shape's span runs from trunc(x) + 1 of its
// left edge to trunc(x) of its right edge. The left edge of a shape is the
// one given upwards (outlines turn as the picture polygons do).
#pragma once
#include "common/kernels/KernelTypes.h"
#include "common/kernels/picture/PictureCanvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kernels {

class ThreadTeam;

// depth(px, py) = a px + b py + c, the surface's depths lying in zmin..zmax.
struct DepthPlane {
    double a = 0.0, b = 0.0, c = 0.0;
    float zmin = 0.0f, zmax = 0.0f;
};

class ScanFiller {
  public:
    struct Entry {
        DepthPlane plane;
        COLORREF colour = kWhite;
        std::int32_t tag = 0; // the caller's own number of the shape
        std::int32_t rank = 0; // settles ties within the tie tolerance
    };
    // Tells whether a pixel of an entry lies in shadow; it is then painted in
    // the lightened colour (ShadowTint).
    using ShadowTest = std::function<bool(int column, int row, const Entry& entry)>;

    // The image is width x height pixels from (0, 0).
    ScanFiller(int width, int height);

    // Room for n entries and m edges ahead of adding them.
    void Reserve(std::size_t n, std::size_t m);
    // A new entry; the edges added after it belong to it.
    void BeginEntry(const DepthPlane& plane, COLORREF colour, std::int32_t tag, std::int32_t rank = 0);
    // Depths closer than this count as equal and go to the higher rank.
    void SetTieTolerance(double tolerance) { m_tieTolerance = tolerance; }
    // An edge of the current entry in pixels; edges wholly above or below
    // the image and edges within one row are left out.
    void AddFillEdge(double x1, double y1, double x2, double y2);
    // An edge worked out ahead of adding it, on any thread: its x on its
    // first row, its step per row, its first and last rows and whether it
    // runs upward.
    struct PreparedEdge {
        double x = 0.0;
        double slope = 0.0;
        std::int32_t row = 0;
        std::int32_t lastRow = 0;
        bool upward = false;
    };
    // The edge AddFillEdge would add on an image `height` rows high; false
    // when it would be left out.
    static bool PrepareFillEdge(double x1, double y1, double x2, double y2, int height, PreparedEdge& edge);
    // Adds a prepared edge to the current entry (prepared for this image's
    // height) as AddFillEdge adds it.
    void AddPreparedEdge(const PreparedEdge& edge);

    std::size_t EntryCount() const { return m_entries.Size(); }
    std::size_t EdgeCount() const { return m_edgesAdded; }
    const Entry& EntryAt(std::size_t n) const { return m_entries[n]; }

    // Paints everything added, row by row (white entries are never painted),
    // polling esc every eleventh row. With a shadow test the rows are painted
    // pixel by pixel. With a team of several threads (and no shadow test)
    // the rows are cut into bands that the team's threads paint, esc polled
    // after each band; the pixels are the same as on one thread. The filler
    // keeps its shapes; Clear empties it.
    void ScanFillEdges(PictureCanvas& canvas, const EscCheck& esc, const ShadowTest& shadow = {},
                       ThreadTeam* team = nullptr);
    void Clear();

  private:
    // An edge as the scan steps it: x at the current row and the step per
    // row, down to its last row, its entry and whether it runs upward (the
    // entry's left edge) in one word. Edges are held by value, so that
    // stepping, sorting and walking the active ones reads one array.
    struct Edge {
        double x = 0.0;
        double slope = 0.0;
        std::int32_t lastRow = 0;
        std::uint32_t entryAndUp = 0; // entry << 1 | upward

        std::int32_t Entry() const { return static_cast<std::int32_t>(entryAndUp >> 1); }
        bool Upward() const { return (entryAndUp & 1u) != 0; }
    };
    // An edge waiting for its first row. The edges starting on one row are
    // chained from the last added back to the first, each naming the one
    // added before it on its row and the one kAhead before, so that adding
    // an edge writes no edge stored earlier, and the scan, reading a row's
    // chain, can ask for the edge kAhead on while it reads this one.
    static constexpr int kAhead = 8;
    struct StoredEdge {
        Edge edge;
        std::int32_t previous = -1;
        std::int32_t ahead = -1;
    };
    static_assert(sizeof(StoredEdge) == 32, "the look-ahead takes the room the edge's alignment leaves");
    // The chain of a row: its last edge, its count and its last kAhead
    // edges by count modulo kAhead.
    struct RowChain {
        std::int32_t last = -1;
        std::int32_t count = 0;
        std::int32_t recent[kAhead] = {};
    };
    // Storage in fixed blocks: growing never holds two copies at once.
    template <class T, int Bits> class BlockStore {
      public:
        static constexpr std::size_t kBlock = std::size_t(1) << Bits;
        std::size_t Size() const { return m_size; }
        T& operator[](std::size_t n) { return m_blocks[n >> Bits][n & (kBlock - 1)]; }
        const T& operator[](std::size_t n) const { return m_blocks[n >> Bits][n & (kBlock - 1)]; }
        T& Add(const T& value)
        {
            if (m_size == m_blocks.size() * kBlock)
                m_blocks.push_back(std::make_unique<T[]>(kBlock));
            T& slot = (*this)[m_size++];
            slot = value;
            return slot;
        }
        // Empties the store, keeping its blocks for what is added next.
        void Clear() { m_size = 0; }
        void Reserve(std::size_t n)
        {
            m_blocks.reserve((n + kBlock - 1) / kBlock);
        }

      private:
        std::vector<std::unique_ptr<T[]>> m_blocks;
        std::size_t m_size = 0;
    };
    struct Span {
        std::int32_t column = 0;
        std::int32_t entry = -1;
    };
    // A new edge of a row and its place among the row's new edges in the
    // order they were added, which settles equal x as a stable sort would.
    struct Incoming {
        double x = 0.0;
        std::int32_t index = 0;
    };

    // The state of a scan down a run of rows: the active edges in order
    // of x, the shapes covering the current column and the row's spans.
    // Nothing but the active edges carries from one row to the next.
    struct RowScan {
        std::vector<Edge> active;
        std::vector<Edge> merged;
        std::vector<Edge> rowEdges;
        std::vector<Incoming> incoming;
        std::vector<std::int32_t> activePolygons;
        std::vector<Span> spans;
        int lastColumn = 0;
        std::int32_t lastFront = -1;
    };

    const Entry& EntryOf(std::int32_t n) const { return m_entries[static_cast<std::size_t>(n)]; }
    // The span of the current front shape from the last column up to end.
    void RecordSpansTo(RowScan& s, int end, int row) const
    {
        if (s.activePolygons.size() >= 2) {
            RecordOverlapSpansTo(s, end, row);
            return;
        }
        // None or one shape: it is the front one all along.
        if (s.lastColumn < end) {
            const std::int32_t front = s.activePolygons.empty() ? -1 : s.activePolygons[0];
            if (front != s.lastFront) {
                s.spans.push_back({s.lastColumn, front});
                s.lastFront = front;
            }
            s.lastColumn = end;
        }
    }
    void RecordOverlapSpansTo(RowScan& s, int end, int row) const;
    std::int32_t FrontPolygonAtPixel(RowScan& s, int x, int y) const;
    void PaintRowSpans(RowScan& s, PictureCanvas& canvas, int row, const ShadowTest& shadow) const;
    // Drops the active edges that ended above the row and steps the others
    // to it; true when they are still in order of x.
    static bool StepActiveEdges(RowScan& s, int row);
    // Sorts the active edges by x (sorted: they are in order already) and
    // merges the row's new edges in.
    void AddRowEdges(RowScan& s, int row, bool sorted) const;
    // The row's spans from its active edges, painted.
    void PaintRow(RowScan& s, PictureCanvas& canvas, int row, const ShadowTest& shadow) const;
    // The scan in bands of rows on the team's threads from the first row
    // with edges; false (nothing painted) when the picture is too small to
    // share out.
    bool ScanFillBands(PictureCanvas& canvas, const EscCheck& esc, ThreadTeam& team, int first);

    bool Wins(std::int32_t entry, double depth, std::int32_t best, double bestDepth) const;

    int m_width;
    int m_height;
    double m_tieTolerance = 0.0;
    // Blocks of 48 and 64 KB: small enough for the allocator to take from
    // and give back to its heap, so the next picture reuses memory already
    // in hand instead of new pages.
    BlockStore<Entry, 10> m_entries;
    BlockStore<StoredEdge, 11> m_edges;
    std::size_t m_edgesAdded = 0;
    // The chain of the edges starting on each row, and the last row on
    // which edges start.
    std::vector<RowChain> m_rows;
    int m_lastStartRow = -1;
    // The last row of any edge.
    int m_lastEdgeRow = -1;
    // The scan on the calling thread, its vectors kept for the next picture.
    RowScan m_scan;
};

// The lightened colour of a shadowed pixel: each channel c + ((255 - c) x 5 >> 3).
COLORREF ShadowTint(COLORREF colour);

} // namespace kernels
