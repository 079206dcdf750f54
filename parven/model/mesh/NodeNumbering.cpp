// The node tables of the fitted grid.
#include "parven/model/mesh/NodeNumbering.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <new>

namespace parven {

namespace {

// Node columns form an (nx + 1) by (ny + 1) grid stored with j running fastest. For example, with
// ny = 3, column (2, 1) sits at 2 * 4 + 1 = 9.
std::size_t ColumnIndex(const NodeTable& t, int i, int j)
{
    return std::size_t(i) * (std::size_t(t.ny) + 1) + std::size_t(j);
}

// Word 0 of a stored list is its length including that word, and list[0] holds the same count. A
// length mismatch therefore returns before std::equal can read past the stored list.
bool SameList(const NodeTable& t, std::uint32_t offset, std::span<const std::uint16_t> list)
{
    return t.ranges[offset] == list.size() && std::equal(list.begin(), list.end(), t.ranges.begin() + offset);
}

// Stores the range list of column (i, j), columns being stored in order,
// with the sharing rule of the fill's run lists.
void StoreRangeList(NodeTable& t, int i, int j, std::span<const std::uint16_t> list)
{
    const std::size_t c = ColumnIndex(t, i, j);
    // Columns are stored in i, j order, so the neighbour at j - 1 and the one at i - 1 (c - ny -
    // 1) already have their offsets. An equal list shares that offset instead of being copied.
    if (j > 0 && SameList(t, t.lists[c - 1], list)) {
        t.lists[c] = t.lists[c - 1];
        return;
    }
    if (i > 0 && SameList(t, t.lists[c - t.ny - 1], list)) {
        t.lists[c] = t.lists[c - t.ny - 1];
        return;
    }
    // Capacity grows by at least kRangeStoreGrowth words at a time. A bad_alloc thrown here
    // reaches the catch in NumberUsedNodes.
    if (t.ranges.size() + list.size() > t.ranges.capacity())
        t.ranges.reserve(t.ranges.capacity() + std::max(kRangeStoreGrowth, list.size()));
    t.lists[c] = static_cast<std::uint32_t>(t.ranges.size());
    t.ranges.insert(t.ranges.end(), list.begin(), list.end());
}

class Numbering {
  public:
    Numbering(const ShapeModel& m, const FillColumnTable& fill, NodeTable& t, EngineHost& host)
        : m_table(t), m_host(host), m_nz(t.nz), m_rows(fill), m_cells(std::size_t(t.nz) + 1)
    {
        for (int c = 0; c < kColourCount; ++c)
            m_conducting[std::size_t(c)] = IsConductingColour(m, std::uint16_t(c));
    }

    std::uint32_t Run()
    {
        // Advance is called once per node row, before that row's columns, because Column reads
        // cells at i - 1 and i through m_rows.
        for (int i = 0; i <= m_table.nx; ++i) {
            m_rows.Advance(i);
            for (int j = 0; j <= m_table.ny; ++j)
                Column(i, j);
        }
        return m_count;
    }

  private:
    bool Conducts(int ci, int cj, int k) const
    {
        const std::uint16_t colour = m_rows.Colour(ci, cj, k);
        // A colour word at or above kColourCount never conducts.
        return colour < kColourCount && m_conducting[colour];
    }

    // Node k is used when the merged cell below it (k - 1) or above it (k) conducts. The list
    // holds alternating first-used and first-unused k after a length word, and a run still open at
    // nz has no end word. For example, with nz = 4 and cells 1 and 2 conducting, nodes 1..3 are
    // used, the list is [3, 1, 4] and m_count grows by 3.
    void Column(int i, int j)
    {
        // Cells of the four columns around the node column, merged per k.
        for (int k = 0; k < m_nz; ++k)
            m_cells[std::size_t(k)] =
                Conducts(i - 1, j - 1, k) || Conducts(i - 1, j, k) || Conducts(i, j - 1, k) || Conducts(i, j, k);
        m_table.first[ColumnIndex(m_table, i, j)] = m_count;
        m_list.assign(1, 0);
        bool open = false;
        for (int k = 0; k <= m_nz; ++k) {
            const bool used = (k > 0 && m_cells[std::size_t(k - 1)]) || (k < m_nz && m_cells[std::size_t(k)]);
            if (used != open) {
                m_list.push_back(std::uint16_t(k));
                open = used;
            }
            // m_count counts only used nodes, so Esc is polled once per 10000 numbered nodes.
            if (used && ++m_count % 10000 == 0 && m_host.EscPressed())
                throw EscAbort{};
        }
        m_list[0] = std::uint16_t(m_list.size());
        StoreRangeList(m_table, i, j, m_list);
    }

    NodeTable& m_table;
    EngineHost& m_host;
    int m_nz;
    CellRowPair m_rows;
    std::array<bool, kColourCount> m_conducting{};
    std::vector<std::uint8_t> m_cells;
    std::vector<std::uint16_t> m_list;
    std::uint32_t m_count = 0;
};

} // namespace

bool IsConductingColour(const ShapeModel& m, std::uint16_t colour)
{
    if (colour >= kColourCount)
        return false;
    // Types other than MATERIAL, EQUIMAT and TRANSMAT do not conduct.
    const int type = m.colours[colour].type;
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

void NumberUsedNodes(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    // Each call takes a fresh stamp from a counter shared by all threads; the counter is atomic,
    // so concurrent calls never get the same value.
    static std::atomic<std::uint64_t> numberings{0};
    NodeTable& t = mesh.nodes;
    FreeNodeTables(t);
    t.stamp = ++numberings;
    const FillColumnTable& fill = mesh.fill;
    try {
        // The grid has one more node column than cell column on each axis.
        const std::size_t columns = (std::size_t(fill.nx) + 1) * (std::size_t(fill.ny) + 1);
        t.first.assign(columns, 0);
        t.lists.assign(columns, 0);
        // The initial reserve allows up to min(nz + 1, 10) runs per column (2 words each plus the
        // length word), so with nz = 40 that is 21 words per column. Longer lists grow the store
        // in StoreRangeList.
        t.ranges.reserve((std::min<std::size_t>(std::size_t(fill.nz) + 1, 10) * 2 + 1) * columns);
        t.nx = fill.nx;
        t.ny = fill.ny;
        t.nz = fill.nz;
        // Run returns the count of used nodes, which also sizes t.nodes to one entry per node.
        const std::uint32_t count = Numbering(m, fill, t, host).Run();
        t.ranges.shrink_to_fit();
        t.nodes.resize(count);
    } catch (const std::bad_alloc&) {
        FreeNodeTables(t);
        throw EngineError::Memory();
    }
}

std::int32_t GetNodeIndex(const NodeTable& t, int i, int j, int k)
{
    if (!t.Present() || i < 0 || j < 0 || k < 0 || i > t.nx || j > t.ny || k > t.nz)
        return -1;
    const std::size_t c = ColumnIndex(t, i, j);
    const std::uint16_t* list = t.ranges.data() + t.lists[c];
    const std::uint16_t words = list[0];
    std::int64_t number = t.first[c];
    // number adds up the nodes of the runs passed so far. With the list [3, 1, 4] and first = 100,
    // k = 2 gives 101, while k = 0 and k = 4 give -1.
    for (std::uint16_t w = 1; w < words; w += 2) {
        const int start = list[w];
        if (k < start)
            return -1;
        // An odd word count means the last run has no end and reaches nz.
        if (w + 1 == words || k < list[w + 1])
            return static_cast<std::int32_t>(number + (k - start));
        number += list[w + 1] - start;
    }
    return -1;
}

void ExpandNodeColumn(const NodeTable& t, int i, int j, std::span<std::int32_t> out)
{
    const std::size_t c = ColumnIndex(t, i, j);
    const std::uint16_t* list = t.ranges.data() + t.lists[c];
    const std::uint16_t words = list[0];
    std::int32_t number = static_cast<std::int32_t>(t.first[c]);
    std::int32_t* cell = out.data();
    std::int32_t* const last = out.data() + out.size();
    for (std::uint16_t w = 1; w < words; w += 2) {
        // out is filled from index 0 up to out.size(), with -1 in the gaps. The list [3, 1, 4]
        // with first = 100 and nz = 4 gives [-1, 100, 101, 102, -1].
        std::int32_t* const start = out.data() + list[w];
        std::fill(cell, start, -1);
        std::int32_t* const end = w + 1 == words ? last : out.data() + list[w + 1];
        for (cell = start; cell != end; ++cell)
            *cell = number++;
    }
    std::fill(cell, last, -1);
}

void FreeNodeTables(NodeTable& t)
{
    t = NodeTable{};
}

} // namespace parven
