// The cell raster and the release of the work arrays.
#include "novelk/model/store/RunState.h"

#include "common/core/MemoryNeeds.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace novelk {

// Solver swaps in a fresh CalcArrays; CellsAndNodes has the host drop its outputs first, then
// empties the raster, node numbers, temperatures and fluxes and clears the flags and texts that
// describe them.
void FreeWorkArrays(RunState& run, WorkGroup group, EngineHost& host)
{
    switch (group) {
    case WorkGroup::Solver:
        run.calc = CalcArrays{};
        break;
    case WorkGroup::CellsAndNodes:
        host.FreeOutputBuffers();
        // Swapping with an empty vector hands back the memory too, which clear would keep.
        std::vector<kernels::FluxRecord>().swap(run.fluxes);
        run.fluxesLoaded = false;
        std::vector<double>().swap(run.temperature);
        std::vector<std::int32_t>().swap(run.nodeIndex);
        run.gridUnknowns = run.unknowns = 0;
        std::vector<std::uint16_t>().swap(run.cells.colour);
        run.cells.n[0] = run.cells.n[1] = run.cells.n[2] = 0;
        run.resultsLoaded = false;
        run.resultsOwner.clear();
        run.unmetCriteria.clear();
        break;
    }
}

void RequireMemory(std::uint64_t bytes)
{
    common::RequireMemory<EngineError>(bytes);
}

std::uint64_t GridArrayBytes(const ModelStore& m)
{
    return common::BlockGridArrayBytes(m.axes[0].n, m.axes[1].n, m.axes[2].n);
}

void SetCellColour(CellRaster& cells, int colour, std::size_t i, std::size_t j, std::size_t k)
{
    cells.colour[cells.Index(i, j, k)] = static_cast<std::uint16_t>(colour);
}

int GetCellColour(const CellRaster& cells, long long i, long long j, long long k)
{
    // Negative indices are refused before the casts to size_t, where -1 would wrap to a huge
    // value.
    if (cells.colour.empty() || i < 0 || j < 0 || k < 0 || static_cast<std::size_t>(i) >= cells.n[0] ||
        static_cast<std::size_t>(j) >= cells.n[1] || static_cast<std::size_t>(k) >= cells.n[2])
        return -1;
    // The signed 16-bit cast makes void 0xFFFF read as -1, while colours 0..255 and the zone marks
    // 256..511 stay positive.
    return static_cast<std::int16_t>(cells.colour[cells.Index(
        static_cast<std::size_t>(i), static_cast<std::size_t>(j), static_cast<std::size_t>(k))]);
}

int GetClippedCellColour(const ModelStore& m, const CellRaster& cells, long long i, long long j, long long k)
{
    const long long p[3] = {i, j, k};
    for (int a = 0; a < 3; ++a)
        if (p[a] < m.clipLo[a] || p[a] >= m.clipHi[a])
            return -1;
    return GetCellColour(cells, i, j, k);
}

bool IsCellRasterMissing(const RunState& run)
{
    return run.cells.colour.empty();
}

void RasteriseBlocks(const ModelStore& m, RunState& run, EngineHost& host)
{
    // Node numbers and results made from the old raster are dropped before it is repainted.
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    PaintBlocks(m, run.cells);
}

void PaintBlocks(const ModelStore& m, CellRaster& cells)
{
    const std::size_t n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    // The size is worked out in 64 bits before asking: 1000 × 1000 × 1000 cells need 2e9 bytes.
    RequireMemory(std::uint64_t(n[0]) * n[1] * n[2] * sizeof(std::uint16_t));
    try {
        cells.colour.assign(n[0] * n[1] * n[2], kVoidCell);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    } catch (const std::length_error&) {
        throw EngineError::Memory();
    }
    for (int a = 0; a < 3; ++a)
        cells.n[a] = n[a];
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& r = m.blocks[b];
        // Bounds beyond the grid never come from a file or an edit; clamp all the same.
        const std::size_t x2 = std::min<std::size_t>(r.x2, n[0]), y2 = std::min<std::size_t>(r.y2, n[1]),
                          z2 = std::min<std::size_t>(r.z2, n[2]);
        for (std::size_t k = r.z1; k < z2; ++k)
            for (std::size_t j = r.y1; j < y2; ++j) {
                // i varies fastest in Index, so cells i of one row lie next to each other.
                std::uint16_t* row = cells.colour.data() + cells.Index(0, j, k);
                for (std::size_t i = r.x1; i < x2; ++i)
                    row[i] = r.colour;
            }
    }
}

void EnsureCellArray(const ModelStore& m, RunState& run, EngineHost& host)
{
    if (!IsCellRasterMissing(run))
        return;
    try {
        // Errors are swallowed here; the caller sees the failure only as a raster still missing.
        RasteriseBlocks(m, run, host);
    } catch (const EngineError&) {
    } catch (const EscAbort&) {
    }
}

} // namespace novelk
