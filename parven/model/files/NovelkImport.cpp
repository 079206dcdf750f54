// Import Data of a block program's data file: its grid, box blocks, colours,
// boundary-condition lists, boxes and shared settings as a shape model.
#include "common/kernels/NvkModel.h"
#include "parven/model/editing/BlockCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/files/NovelkColours.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/SettingKeys.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace parven {

namespace {

// Line k of a block-file axis as a coordinate (line 0 at 0).
float NvkLineCoordinate(const GridAxis& a, std::size_t k)
{
    return k == 0 ? 0.0f : a.coords[std::min<std::size_t>(k, a.n) - 1];
}

// The middle of the cell beside line k (above it, or below the last line).
float NvkCellMiddle(const GridAxis& a, std::size_t k)
{
    if (a.n == 0)
        return 0.0f;
    const std::size_t cell = std::min<std::size_t>(k, a.n - 1u);
    return 0.5f * (NvkLineCoordinate(a, cell) + NvkLineCoordinate(a, cell + 1));
}

// What of the file a shape model cannot hold: "" when it holds nothing such.
std::string UnrepresentableContent(const kernels::NvkModel& n)
{
    if (n.nodeBcs.count > 0)
        return "The file holds " + std::to_string(n.nodeBcs.count) +
               " node BC(s); a PARVEN model has no node BCs, so it was not imported.";
    for (std::size_t k = 0; k < n.elements.size(); ++k)
        if (n.elements[k].enforced > 0)
            return "The file holds an enforced U value for U" + std::to_string(k + 1) +
                   "; a PARVEN model has no enforced U values, so it was not imported.";
    for (const kernels::GridAxis& a : n.axes)
        if (a.n > kMaxAxisCells)
            return "The file's grid has " + std::to_string(a.n) +
                   " cells on an axis; a PARVEN model holds at most " + std::to_string(kMaxAxisCells) +
                   ", so it was not imported.";
    return {};
}

void TakeNvkGrid(ShapeModel& m, const kernels::NvkModel& n, const std::string& path)
{
    std::size_t most = m.gridCapacity;
    for (const kernels::GridAxis& a : n.axes)
        most = std::max<std::size_t>(most, a.n);
    if (!SetGridCapacity(m, most))
        throw EngineError::Memory(path);
    float narrowest = 0;
    for (int k = 0; k < 3; ++k) {
        const kernels::GridAxis& a = n.axes[static_cast<std::size_t>(k)];
        const std::vector<float> widths(a.widths.begin(), a.widths.begin() + a.n);
        for (float w : widths)
            if (w > 0 && (narrowest == 0 || w < narrowest))
                narrowest = w;
        SetAxisWidths(m, k, widths);
        m.origin[k] = 0;
        const GridAxis& axis = m.axes[static_cast<std::size_t>(k)];
        if (!std::all_of(axis.coords.begin(), axis.coords.begin() + axis.n,
                         [](float c) { return std::isfinite(c); }))
            throw EngineError::Conversion(
                "The file's grid is longer than the coordinates of a PARVEN model hold, "
                "so it was not imported.",
                path);
    }
    // The resolution stays well below the narrowest cell, so that no two
    // grid lines or block faces of the file join.
    if (narrowest > 0)
        m.settings.reso = std::min(m.settings.reso, narrowest / 100.0f);
}

void TakeNvkBlocks(ShapeModel& m, const kernels::NvkModel& n, const std::string& path)
{
    if (!GrowBlockArray(m, std::max<std::size_t>(n.blocks.count, 1)))
        throw EngineError::Memory(path);
    m.blocks.count = 0;
    for (std::size_t i = 0; i < n.blocks.count; ++i) {
        const kernels::NvkBlock& r = n.blocks[i];
        // A block without cells fills nothing in the block program either.
        if (r.x1 == r.x2 || r.y1 == r.y2 || r.z1 == r.z2)
            continue;
        const std::size_t k = m.blocks.count++;
        InitBlock(m, k);
        BlockRecord& b = m.blocks[k];
        b.colour = r.colour;
        const std::uint16_t lo[3] = {r.x1, r.y1, r.z1}, hi[3] = {r.x2, r.y2, r.z2};
        for (std::size_t a = 0; a < 3; ++a) {
            b.points[0][a] = NvkLineCoordinate(m.axes[a], lo[a]);
            b.points[7][a] = NvkLineCoordinate(m.axes[a], hi[a]);
        }
        DeriveBlockCorners(b, false);
    }
    UpdateColourUsage(m);
}

// An area box flat on one axis (x tested first, then y, then z) as the
// rectangle spanned at its low corner along the other two axes; a box flat
// on no axis has no area in the block program, and none here.
AreaRecord NvkArea(const ShapeModel& m, const kernels::NvkBox& box)
{
    const std::uint16_t lo[3] = {box.x1, box.y1, box.z1}, hi[3] = {box.x2, box.y2, box.z2};
    AreaRecord a;
    for (int flat = 0; flat < 3; ++flat) {
        if (lo[flat] != hi[flat])
            continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const float low = NvkLineCoordinate(m.axes[k], lo[k]);
            for (float* p : {a.points[0], a.points[1], a.points[2]})
                p[k] = low;
        }
        const int u = flat == 0 ? 1 : 0, v = flat == 2 ? 1 : 2;
        a.points[1][u] = NvkLineCoordinate(m.axes[static_cast<std::size_t>(u)], hi[u]);
        a.points[2][v] = NvkLineCoordinate(m.axes[static_cast<std::size_t>(v)], hi[v]);
        return a;
    }
    return a;
}

// A U line (along exactly one axis) as the segment along it through the
// middle of the cells beside it, which the block program's line requires to
// be of one colour; another box measures nothing there, and nothing here.
UValueRecord NvkULine(const ShapeModel& m, const kernels::NvkBox& box)
{
    const std::uint16_t lo[3] = {box.x1, box.y1, box.z1}, hi[3] = {box.x2, box.y2, box.z2};
    int along = -1, count = 0;
    for (int k = 0; k < 3; ++k)
        if (lo[k] < hi[k]) {
            along = k;
            ++count;
        }
    UValueRecord r;
    if (count != 1)
        return r;
    for (std::size_t k = 0; k < 3; ++k) {
        const GridAxis& a = m.axes[k];
        if (static_cast<int>(k) == along) {
            r.values[k] = NvkLineCoordinate(a, lo[k]);
            r.values[3 + k] = NvkLineCoordinate(a, hi[k]);
        } else {
            r.values[k] = r.values[3 + k] = NvkCellMiddle(a, lo[k]);
        }
    }
    return r;
}

// The settings both formats have (the calculation, the output ranges, the
// report flags and the view point) from the file's lines, checked as
// Parven's own file checks them.
void TakeNvkSettings(ShapeModel& m, const kernels::NvkModel& n, const std::string& path)
{
    for (const kernels::NvkSetting& s : n.settings) {
        std::string_view key = s.key;
        // The block file's two transmittance reports are one switch here.
        if (key == "rptp=" || key == "rptq=")
            key = "rptu=";
        const SettingKey* e = FindSettingKey(key);
        if (!e)
            continue;
        ModelSettings read = m.settings;
        if (!common::ReadKeyValues(*e, s.values.c_str(), read, ProgramParameters{}))
            throw EngineError::Syntax(path, s.line);
        if (key == "rptu=" && s.key != key)
            read.rptu = std::max(read.rptu, m.settings.rptu);
        m.settings = read;
    }
}

} // namespace

ShapeModel ImportNovelkFile(const ProgramParameters& defaults, const ColourTable& startColours,
                            const std::string& path)
{
    kernels::NvkModel n;
    for (std::size_t c = 0; c < n.colours.size(); ++c)
        n.colours[c] = NvkColourOf(startColours[c]);
    try {
        kernels::ReadNvkModel(n, path);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    if (const std::string refusal = UnrepresentableContent(n); !refusal.empty())
        throw EngineError::Conversion(refusal, path);

    ShapeModel m;
    ResetModel(m, defaults, startColours);
    m.title = n.title;
    m.settings.scal = n.gridUnit;
    TakeNvkSettings(m, n, path);
    TakeNvkGrid(m, n, path);
    for (std::size_t c = 0; c < n.colours.size(); ++c)
        if (n.colours[c].described)
            TakeNvkColour(m.colours[c], n.colours[c]);
    TakeNvkBlocks(m, n, path);
    if (!GrowBorderBcArray(m, static_cast<std::size_t>(n.borderBcs.count)) ||
        !GrowMaterialBcArray(m, static_cast<std::size_t>(n.materialBcs.count)))
        throw EngineError::Memory(path);
    m.borderBcs.count = static_cast<std::uint32_t>(n.borderBcs.count);
    std::copy_n(n.borderBcs.data.begin(), n.borderBcs.count, m.borderBcs.data.begin());
    m.materialBcs.count = static_cast<std::uint32_t>(n.materialBcs.count);
    std::copy_n(n.materialBcs.data.begin(), n.materialBcs.count, m.materialBcs.data.begin());
    for (std::size_t k = 0; k < m.areas.size(); ++k) {
        m.areas[k] = NvkArea(m, n.areas[k]);
        m.uValues[k] = NvkULine(m, n.elements[k]);
    }
    ComputeGridCoordinates(m);
    ComputeModelBounds(m);
    ComputeAreas(m);
    return m;
}

} // namespace parven
