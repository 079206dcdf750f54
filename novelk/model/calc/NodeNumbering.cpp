// Node numbers of the grid points and the pattern of the system.
#include "novelk/model/calc/NodeNumbering.h"

#include "common/kernels/GridPattern.h"

#include "novelk/model/calc/Zones.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

namespace novelk {

kernels::CellGrid CellGridOf(const RunState& run)
{
    return {static_cast<int>(run.cells.n[0]), static_cast<int>(run.cells.n[1]), static_cast<int>(run.cells.n[2]),
            run.cells.colour};
}

kernels::NodeGrid NodeGridOf(const RunState& run)
{
    return {static_cast<int>(run.cells.n[0]), static_cast<int>(run.cells.n[1]), static_cast<int>(run.cells.n[2]),
            run.nodeIndex};
}

std::array<int, kColourCount> ColourTypes(const ModelStore& m)
{
    std::array<int, kColourCount> types{};
    for (int c = 0; c < kColourCount; ++c)
        types[static_cast<std::size_t>(c)] = m.colours[static_cast<std::size_t>(c)].type;
    return types;
}

void BuildNodeNumbering(const ModelStore& m, RunState& run, EngineHost& host)
{
    try {
        std::vector<kernels::NodeBcEntry> nodeBcs;
        std::vector<kernels::BorderBcEntry> borderBcs;
        std::vector<kernels::MaterialBcEntry> materialBcs;
        // The entries keep only whether they fix a temperature and where they apply; their order
        // here (node, border-face, material) is the order of the -2 - n numbers that GetNodeValue
        // decodes.
        for (std::size_t n = 0; n < std::size_t(m.nodeBcs.count); ++n) {
            const NodeBcRecord& r = m.nodeBcs[n];
            nodeBcs.push_back({r.type == NODE_TEMP, r.i, r.j, r.k});
        }
        for (std::size_t n = 0; n < std::size_t(m.borderBcs.count); ++n) {
            const BorderFaceBcRecord& r = m.borderBcs[n];
            borderBcs.push_back({r.type == BORDER_TEMP, r.colour1, r.colour2});
        }
        for (std::size_t n = 0; n < std::size_t(m.materialBcs.count); ++n) {
            const MaterialBcRecord& r = m.materialBcs[n];
            materialBcs.push_back({r.type == MATERIAL_TEMP, r.colour});
        }
        const kernels::NodeGrid grid = NodeGridOf(run);
        // One 32-bit node number per grid point is checked against the memory available before the
        // array is taken.
        RequireMemory(std::uint64_t(grid.PointCount()) * sizeof(std::int32_t));
        // Every point starts at -1, which stays for a point that neither an unknown nor a fixed
        // entry claims.
        run.nodeIndex.assign(grid.PointCount(), -1);
        const kernels::NodeNumberingRules rules{nodeBcs, borderBcs, materialBcs, false};
        // The numbering yields grid unknowns only, so both counts start equal;
        // BuildMatrixStructure keeps the two apart.
        run.gridUnknowns = run.unknowns =
            kernels::NumberGridNodes(CellGridOf(run), ColourTypes(m), rules, run.nodeIndex, &run.calc.work.team);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    } catch (const std::length_error&) {
        throw EngineError::Memory();
    }
    // Esc is polled only once the numbering is complete.
    CheckEscAbort(host);
}

std::int32_t GetNodeIndex(const RunState& run, long long i, long long j, long long k)
{
    return NodeGridOf(run).At(i, j, k);
}

double GetNodeValue(const ModelStore& m, const RunState& run, std::int32_t n)
{
    // An unknown reads 0 while the temperature vector is shorter than it, as before any solution.
    if (n >= 0)
        return std::size_t(n) < run.temperature.size() ? run.temperature[std::size_t(n)] : 0.0;
    if (n == -1)
        return 0.0;
    // A fixed entry's number decodes in list order: with 3 node BCs, n = -2 gives e = 0 (the first
    // node BC) and n = -5 gives e = 3, which falls through to the first border-face BC.
    std::int64_t e = -2 - std::int64_t(n);
    if (e < m.nodeBcs.count)
        return m.nodeBcs[std::size_t(e)].temperature;
    e -= m.nodeBcs.count;
    if (e < m.borderBcs.count)
        return m.borderBcs[std::size_t(e)].temperature;
    e -= m.borderBcs.count;
    if (e < m.materialBcs.count)
        return m.materialBcs[std::size_t(e)].temperature;
    return 0.0;
}

double GetNodeValueAt(const ModelStore& m, const RunState& run, long long i, long long j, long long k)
{
    return GetNodeValue(m, run, GetNodeIndex(run, i, j, k));
}

int ColourAtPoint(const ModelStore& m, const RunState& run, long long i, long long j, long long k)
{
    // Rank 0 is a conductive colour with lamb above 0, 1 a conductive one without, 2 any other
    // colour, 3 none found yet; the loop stops at the first rank 0.
    int found = -1, rank = 3;
    for (int q = 0; q < 8 && rank > 0; ++q) {
        // The bits of q pick the cell on the lower side in i, j and k: q = 5 is the cell (i-1, j,
        // k-1).
        const int c = GetCellColour(run.cells, i - (q & 1), j - ((q >> 1) & 1), k - ((q >> 2) & 1));
        if (c < 0)
            continue;
        const ColourRecord& r = m.colours[std::size_t(c)];
        const int here = !IsConductiveType(r.type) ? 2 : r.lambda > 0 ? 0 : 1;
        // The strict comparison keeps the first cell met of each rank.
        if (here < rank)
            found = c, rank = here;
    }
    return found;
}

namespace {

// What a calculation holds per unknown beside the raster and the node
// numbers: the matrix with its pattern, the incomplete factor, the solver's
// vectors and the results (a little under the peak measured over whole runs
// of large grids, so that no model that fits is refused).
constexpr std::uint64_t kBytesPerUnknown = 160;

} // namespace

void BuildMatrixStructure(const ModelStore&, RunState& run, EngineHost& host)
{
    CalcArrays& c = run.calc;
    // A negative count is taken as 0; 1,000,000 unknowns ask for 160,000,000 bytes.
    RequireMemory(std::uint64_t(std::max<std::int64_t>(run.unknowns, 0)) * kBytesPerUnknown);
    // The callback never asks to stop by its return value: CheckEscAbort throws to end the build.
    const kernels::EscCheck esc = [&host] {
        CheckEscAbort(host);
        return false;
    };
    const kernels::NodeGrid nodes = NodeGridOf(run);
    auto zoneLinks = [&](auto&& link) { ForEachZoneLink(run, link, host); };
    try {
        // A count beyond the column type is treated as memory that cannot be had.
        if (run.unknowns > std::numeric_limits<kernels::Column>::max())
            throw std::bad_alloc();
        // The old matrix goes before the pattern it was built on is replaced.
        c.matrix.reset();
        c.pattern = std::make_unique<kernels::SymmetricPattern>(
            kernels::BuildGridPattern(nodes, run.unknowns, run.gridUnknowns, zoneLinks, esc, &c.work.team));
        c.matrix = std::make_unique<kernels::SymmetricMatrix>(*c.pattern, &c.work.team);
        c.rhs.assign(std::size_t(run.unknowns), 0.0);
        // resize keeps the temperatures already held, as a start, and gives any new unknowns 0.
        run.temperature.resize(std::size_t(run.unknowns), 0.0);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    } catch (const std::length_error&) {
        throw EngineError::Memory();
    }
}

} // namespace novelk
