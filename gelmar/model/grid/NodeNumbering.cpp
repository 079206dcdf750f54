// Numbering of boundary and calculation nodes, and the matrix pattern.
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/EngineHost.h"

#include "common/kernels/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <array>
#include <new>
#include <vector>

namespace gelmar {

namespace {

// Number of cells along the axis: 0, 1 or 2 for x, y or z.
int Cells(ModelStore& model, int axis)
{
    return model.axes[axis].n;
}

} // namespace

bool IsConductiveType(int type)
{
    return kernels::IsConductiveColourType(type);
}

bool IsConductiveCell(ModelStore& model, WorkArrays& work, int i, int j, int k)
{
    // A colour outside 0..kColourCount-1, such as -1 for a point outside the grid, counts as not
    // conductive rather than indexing the colour table.
    const int c = GetCellColour(model, work, i, j, k);
    return c >= 0 && c < kColourCount && IsConductiveType(model.colours[c].type);
}

void BuildNodeNumbering(ModelStore& model, RunState& run, EngineHost& host)
{
    // The node-index array must exist before the kernel writes the numbers into
    // run.work.nodeIndex.
    AllocWorkArray(model, run, WorkArrayKind::NodeIndex);
    const ModelStore& m = model;
    std::vector<kernels::NodeBcEntry> nodeBcs;
    std::vector<kernels::BorderBcEntry> borderBcs;
    std::vector<kernels::MaterialBcEntry> materialBcs;
    std::array<int, kColourCount> types{};
    try {
        // Records are flattened in the order node BCs, border BCs, material BCs, which is the
        // order GetNodeValue decodes the negative numbers in; the flag is set when a record's type
        // is 0.
        for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
            nodeBcs.push_back({m.nodeBcs[n].type == 0, m.nodeBcs[n].i, m.nodeBcs[n].j, m.nodeBcs[n].k});
        for (std::int32_t n = 0; n < m.borderBcs.count; ++n)
            borderBcs.push_back({m.borderBcs[n].type == 0, m.borderBcs[n].colour1, m.borderBcs[n].colour2});
        for (std::int32_t n = 0; n < m.materialBcs.count; ++n)
            materialBcs.push_back({m.materialBcs[n].type == 0, m.materialBcs[n].colour});
        // The kernel receives every colour's type so it can tell which cells are conductive.
        for (int c = 0; c < kColourCount; ++c)
            types[c] = m.colours[c].type;
        const kernels::CellGrid cells{Cells(model, 0), Cells(model, 1), Cells(model, 2), run.work.cellColours};
        // A later node BC on a point replaces an earlier one.
        const kernels::NodeNumberingRules rules{nodeBcs, borderBcs, materialBcs, true};
        // The number of numbered grid points becomes both the grid node count and the row count.
        run.work.gridNodeCount = run.work.rowCount =
            kernels::NumberGridNodes(cells, types, rules, run.work.nodeIndex, &run.work.solverWork.team);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    // The Esc check runs only once numbering is finished.
    CheckEscAbort(host);
}

double GetNodeValue(const ModelStore& model, const WorkArrays& work, std::int32_t n, int level)
{
    if (n >= 0) {
        // Level 0 reads the solution, and any other level reads the previous-step values.
        const std::vector<double>& v = level == 0 ? work.solution : work.previous;
        // An index past the vector's end gives 0 rather than a read out of range.
        return n < static_cast<kernels::Index>(v.size()) ? v[n] : 0.0;
    }
    // Boundary numbers start at -2, so n = -2 gives k = 0 and n = -1 gives k = -1, which returns
    // 0. For example, with 3 node BCs and 2 border BCs, n = -6 gives k = 4, and 4 - 3 = 1 selects
    // borderBcs[1].
    kernels::Index k = -2 - kernels::Index(n);
    if (k < 0)
        return 0.0;
    if (k < model.nodeBcs.count) {
        const NodeBcRecord& r = model.nodeBcs[k];
        return level == 0 ? r.temperature : r.working.previous;
    }
    k -= model.nodeBcs.count;
    if (k < model.borderBcs.count) {
        const BorderFaceBcRecord& r = model.borderBcs[k];
        return level == 0 ? r.temperature : r.working.previous;
    }
    k -= model.borderBcs.count;
    if (k < model.materialBcs.count) {
        const MaterialBcRecord& r = model.materialBcs[k];
        return level == 0 ? r.temperature : r.working.previous;
    }
    // A number beyond all three record lists gives 0.
    return 0.0;
}

double GetNodeValueAt(const ModelStore& model, const WorkArrays& work, int i, int j, int k, int level)
{
    return GetNodeValue(model, work, GetNodeIndex(model, work, i, j, k), level);
}



} // namespace gelmar
