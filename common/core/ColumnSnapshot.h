// A copy of an array of records, as an undo snapshot keeps it, in chunks of
// records, each chunk split into columns: a column holds one part of every
// record of its chunk, as the program's column types take it apart. Every
// column is shared with the earlier copy's column at its place where all its
// values are equal. An edit of one field of one record then takes one new
// column of one chunk; an edit that moves one coordinate of every record (a
// mesh inserted under every block) one column per chunk: a copy of a large
// array writes only the little memory the edit changed, so its cost follows
// the record count without the new pages of a whole copy.
//
// A column type C gives
//   using Value = ...;                              // trivially copyable
//   static Value Take(const Record&);               // its part of a record
//   static void Put(Record&, const Value&);         // and back
//   static bool Same(const Value&, const Value&);   // bit for bit
// and every field of the record is in one of the columns.
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace common {

template <typename Record, std::size_t ChunkSize, class... Columns> class ColumnSnapshot {
    static_assert(sizeof...(Columns) > 0 && ChunkSize > 0);
    static_assert((std::is_trivially_copyable_v<typename Columns::Value> && ...),
                  "column values are kept in plain arrays");

  public:
    static constexpr std::size_t kChunk = ChunkSize;
    template <class C> using Column = std::shared_ptr<const std::vector<typename C::Value>>;

    // Copies records[0..count), sharing every column of a chunk that holds
    // the values of the same column in `earlier` (which may be null).
    void Assign(const Record* records, std::size_t count, const ColumnSnapshot* earlier)
    {
        std::vector<Chunk> chunks((count + kChunk - 1) / kChunk);
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            const std::size_t first = k * kChunk, n = std::min(kChunk, count - first);
            const Chunk* old = earlier && k < earlier->m_chunks.size() ? &earlier->m_chunks[k] : nullptr;
            TakeChunk(chunks[k], records + first, n, old, Indices());
        }
        m_chunks.swap(chunks);
        m_count = count;
    }
    std::size_t size() const { return m_count; }
    // Writes the records to out[0..size()).
    void CopyTo(Record* out) const
    {
        for (const Chunk& c : m_chunks) {
            PutChunk(c, out, Indices());
            out += std::get<0>(c)->size();
        }
    }
    std::vector<Record> ToVector() const
    {
        std::vector<Record> v(m_count);
        CopyTo(v.data());
        return v;
    }
    // Columns held together with another copy (for tests of the sharing).
    std::size_t SharedColumnsWith(const ColumnSnapshot& other) const
    {
        std::size_t shared = 0;
        for (std::size_t k = 0; k < m_chunks.size() && k < other.m_chunks.size(); ++k)
            shared += SharedIn(m_chunks[k], other.m_chunks[k], Indices());
        return shared;
    }

  private:
    using Chunk = std::tuple<Column<Columns>...>;
    using Indices = std::index_sequence_for<Columns...>;
    template <std::size_t I> using ColumnType = std::tuple_element_t<I, std::tuple<Columns...>>;

    template <std::size_t... I>
    static void TakeChunk(Chunk& c, const Record* records, std::size_t n, const Chunk* old,
                          std::index_sequence<I...>)
    {
        ((std::get<I>(c) = TakeColumn<ColumnType<I>>(records, n, old ? &std::get<I>(*old) : nullptr)), ...);
    }
    template <std::size_t... I> static void PutChunk(const Chunk& c, Record* out, std::index_sequence<I...>)
    {
        (PutColumn<ColumnType<I>>(*std::get<I>(c), out), ...);
    }
    template <std::size_t... I>
    static std::size_t SharedIn(const Chunk& a, const Chunk& b, std::index_sequence<I...>)
    {
        return ((std::get<I>(a) == std::get<I>(b) ? std::size_t{1} : std::size_t{0}) + ...);
    }

    // The column of records[0..n): the earlier one when all its values are
    // equal, else a new one.
    template <class C>
    static Column<C> TakeColumn(const Record* records, std::size_t n, const Column<C>* earlier)
    {
        if (earlier && *earlier && (*earlier)->size() == n) {
            const typename C::Value* old = (*earlier)->data();
            std::size_t i = 0;
            while (i < n && C::Same(C::Take(records[i]), old[i]))
                ++i;
            if (i == n)
                return *earlier;
        }
        auto fresh = std::make_shared<std::vector<typename C::Value>>();
        fresh->reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            fresh->push_back(C::Take(records[i]));
        return fresh;
    }
    template <class C> static void PutColumn(const std::vector<typename C::Value>& column, Record* out)
    {
        for (std::size_t i = 0; i < column.size(); ++i)
            C::Put(out[i], column[i]);
    }

    std::vector<Chunk> m_chunks;
    std::size_t m_count = 0;
};

} // namespace common
