// Allocation, freeing and indexing of the calculation's work arrays.
#include "gelmar/model/WorkArrays.h"

#include "common/core/MemoryNeeds.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <new>

namespace gelmar {

namespace {

kernels::Index Cells(ModelStore& model, int axis)
{
    return model.axes[axis].n;
}

template <class T> void Release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

// Drops the whole matrix group. The matrix, which BuildMatrixPattern constructs from the pattern,
// is reset before the pattern itself. The factor and solver work are reset by assigning
// default-constructed values.
void ReleaseMatrix(WorkArrays& work)
{
    work.factor = kernels::IncompleteCholeskyFactor{};
    work.matrix.reset();
    work.pattern.reset();
    work.solverWork = kernels::SolverWork{};
    Release(work.rhs);
    Release(work.keptRhs);
    Release(work.previous);
    Release(work.previous2);
}

} // namespace

// The sizes of CellColours and NodeIndex come from the model's grid, MatrixRows and Solution from
// rowCount, and only HeatFlows and OutputIndex from count. A std::bad_alloc or std::length_error
// thrown while filling is turned into EngineError::Memory.
void AllocWorkArray(ModelStore& model, RunState& run, WorkArrayKind kind, kernels::Index count)
{
    WorkArrays& w = run.work;
    // Every array is held against the memory left before it is made: its
    // count follows from the model's values (the grid, the report settings,
    // the lines of a file read back).
    const auto require = [](kernels::Index n, std::uint64_t size) {
        // A negative count is clamped to 0 before the byte check, so it asks for no memory instead
        // of a huge unsigned size.
        common::RequireMemory<EngineError>(common::ArrayBytes(std::uint64_t(std::max<kernels::Index>(n, 0)), size));
    };
    try {
        switch (kind) {
        case WorkArrayKind::CellColours:
            // The node numbers, solution, flows and strides of the old grid are dropped first, so
            // nothing is left indexed against a raster of a different size.
            FreeWorkArrays(run, WorkGroup::Results);
            // For example, nx = 4, ny = 3, nz = 2 gives layerSize 12 and 24 cells.
            w.layerSize = Cells(model, 0) * Cells(model, 1);
            require(w.layerSize * Cells(model, 2), sizeof(std::uint16_t));
            // Every cell starts as void (0xFFFF), and stays void until RasteriseBlocks paints it.
            w.cellColours.assign(static_cast<std::size_t>(w.layerSize * Cells(model, 2)), 0xFFFF);
            break;
        case WorkArrayKind::NodeIndex:
            // Grid points run 0..n on each axis. For nx = 4, ny = 3, nz = 2 this gives rowStride
            // 5, layerStride 20 and 60 entries, each starting at -1 (no node).
            w.rowStride = Cells(model, 0) + 1;
            w.layerStride = w.rowStride * (Cells(model, 1) + 1);
            require(w.layerStride * (Cells(model, 2) + 1), sizeof(std::int32_t));
            w.nodeIndex.assign(static_cast<std::size_t>(w.layerStride * (Cells(model, 2) + 1)), -1);
            break;
        case WorkArrayKind::MatrixRows:
            // Two doubles per row, for rhs and solution. rowCount must already hold N from the
            // node numbering, otherwise both vectors come out empty.
            require(w.rowCount, 2 * sizeof(double));
            w.rhs.assign(w.rowCount, 0.0);
            w.solution.assign(w.rowCount, 0.0);
            // The earlier time levels are taken when the first step ends
            // (AdvanceTimeLevel); a steady run never needs them.
            Release(w.keptRhs);
            Release(w.previous);
            Release(w.previous2);
            break;
        case WorkArrayKind::Solution:
            require(w.rowCount, sizeof(double));
            w.solution.assign(w.rowCount, 0.0);
            break;
        case WorkArrayKind::HeatFlows:
            require(count, sizeof(HeatFlowRecord));
            w.heatFlows.assign(static_cast<std::size_t>(count), HeatFlowRecord{});
            break;
        case WorkArrayKind::OutputIndex:
            require(count, sizeof(std::int32_t));
            w.outputIndex.assign(static_cast<std::size_t>(count), 0);
            break;
        }
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    } catch (const std::length_error&) {
        throw EngineError::Memory();
    }
}

// Release swaps with empty vectors, so the capacity is actually given back.
void FreeWorkArrays(RunState& run, WorkGroup group)
{
    WorkArrays& w = run.work;
    switch (group) {
    case WorkGroup::Calculation:
        ReleaseMatrix(run.work);
        // The zone tables with their faces and view-factor triangles; the
        // colours' zone numbers stay for the output windows.
        FreeRadiation(run.radiation);
        break;
    case WorkGroup::AfterEdit:
        // AfterEdit is a superset of Results: the report buffer, then every Results array.
        Release(w.outputIndex);
        FreeWorkArrays(run, WorkGroup::Results);
        break;
    case WorkGroup::Results:
        Release(w.heatFlows);
        Release(w.solution);
        Release(w.nodeIndex);
        Release(w.cellColours);
        // The solar state reads these two arrays: it must not keep them.
        run.solar.grid = SolarGrid{};
        // With the counts reset to zero, a later MatrixRows or Solution allocation yields empty
        // vectors until the node numbering sets them again.
        w.gridNodeCount = w.rowCount = 0;
        w.layerSize = w.rowStride = w.layerStride = 0;
        break;
    }
}

// AfterEdit already runs Results, so these two calls cover all three groups.
void FreeAllWorkArrays(RunState& run)
{
    FreeWorkArrays(run, WorkGroup::Calculation);
    FreeWorkArrays(run, WorkGroup::AfterEdit);
}

// Indices outside the grid, or a missing raster, are ignored silently. The colour is narrowed to
// 16 bits, so -1 stores 0xFFFF, which reads back as void. The index uses the layerSize set when
// the raster was allocated.
void SetCellColour(ModelStore& model, WorkArrays& work, int colour, int i, int j, int k)
{
    if (i < 0 || j < 0 || k < 0 || i >= Cells(model, 0) || j >= Cells(model, 1) || k >= Cells(model, 2) ||
        work.cellColours.empty())
        return;
    work.cellColours[i + j * Cells(model, 0) + k * work.layerSize] = static_cast<std::uint16_t>(colour);
}

// The layer size is recomputed from the current model, and the index is then checked against the
// array's length. A grid enlarged after allocation therefore reads -1 instead of past the end.
int GetCellColour(const ModelStore& model, const WorkArrays& work, int i, int j, int k)
{
    const kernels::Index nx = model.axes[0].n, ny = model.axes[1].n, nz = model.axes[2].n;
    if (i < 0 || j < 0 || k < 0 || i >= nx || j >= ny || k >= nz)
        return -1;
    const kernels::Index at = i + j * nx + k * nx * ny;
    if (at >= static_cast<kernels::Index>(work.cellColours.size()))
        return -1;
    // The value is reinterpreted as signed, so 0xFFFF becomes -1 (void).
    return static_cast<std::int16_t>(work.cellColours[static_cast<std::size_t>(at)]);
}

int GetCellColourInClip(const ModelStore& model, const WorkArrays& work, int i, int j, int k)
{
    // The clip box is half-open: clipLo is inclusive and clipHi exclusive on each axis.
    if (i < model.clipLo[0] || i >= model.clipHi[0] || j < model.clipLo[1] || j >= model.clipHi[1] ||
        k < model.clipLo[2] || k >= model.clipHi[2])
        return -1;
    return GetCellColour(model, work, i, j, k);
}

std::int32_t GetNodeIndex(const ModelStore& model, const WorkArrays& work, int i, int j, int k)
{
    // The upper bounds are inclusive because points run 0..n. For example, i = nx is the last
    // point of a row.
    if (i < 0 || j < 0 || k < 0 || i > model.axes[0].n || j > model.axes[1].n || k > model.axes[2].n)
        return -1;
    const kernels::Index at = i + j * work.rowStride + k * work.layerStride;
    if (at >= static_cast<kernels::Index>(work.nodeIndex.size()))
        return -1;
    return work.nodeIndex[static_cast<std::size_t>(at)];
}

void SetNodeIndex(ModelStore& model, WorkArrays& work, std::int32_t number, int i, int j, int k)
{
    // Only emptiness is checked, not length. The strides come from the NodeIndex allocation, which
    // must have been made for the current grid.
    if (i < 0 || j < 0 || k < 0 || i > Cells(model, 0) || j > Cells(model, 1) || k > Cells(model, 2) || work.nodeIndex.empty())
        return;
    work.nodeIndex[i + j * work.rowStride + k * work.layerStride] = number;
}

void ClearSolution(RunState& run)
{
    // The length is kept; only the values are zeroed.
    std::fill(run.work.solution.begin(), run.work.solution.end(), 0.0);
}

void RasteriseBlocks(ModelStore& model, RunState& run)
{
    // This allocation frees the Results group and fills every cell with void before any block is
    // painted.
    AllocWorkArray(model, run, WorkArrayKind::CellColours);
    const int nx = Cells(model, 0), ny = Cells(model, 1), nz = Cells(model, 2);
    for (std::size_t b = 0; b < model.blocks.count; ++b) {
        const BlockRecord& r = model.blocks[b];
        // Bounds beyond the grid are clipped, never written past the array.
        for (int k = r.z1; k < std::min<int>(r.z2, nz); ++k)
            for (int j = r.y1; j < std::min<int>(r.y2, ny); ++j)
                for (int i = r.x1; i < std::min<int>(r.x2, nx); ++i)
                    run.work.cellColours[i + j * kernels::Index(nx) + k * run.work.layerSize] = r.colour;
    }
}

bool CellArrayMissing(WorkArrays& work)
{
    return work.cellColours.empty();
}

// An EngineError from rasterising is caught here. The raster can therefore still be missing on
// return, which CellArrayMissing reports.
void EnsureCellArray(ModelStore& model, RunState& run)
{
    if (!CellArrayMissing(run.work))
        return;
    try {
        RasteriseBlocks(model, run);
    } catch (const EngineError&) {
    }
}

} // namespace gelmar
