// Save As of a shape model whose blocks are all boxes as a block program's
// data file: a grid through every block bound, area corner and U segment
// and every line of the model's own grid, the blocks and boxes on its lines.
#include "common/core/CompanionFiles.h"
#include "common/core/KeyedLineWriter.h"
#include "common/core/TempFiles.h"
#include "common/kernels/AxisLines.h"
#include "common/kernels/NvkFingerprint.h"
#include "common/kernels/NvkKeys.h"
#include "common/kernels/NvkModel.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/files/NovelkColours.h"
#include "parven/model/files/NovelkFiles.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/SettingKeys.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parven {

namespace {

// The bounds of a SOLID RECT block whose eight corners are those of a box
// along the axes (a box by P1 and P8, or any form whose points lie so);
// false for any other block.
bool BoxBounds(const BlockRecord& b, float lo[3], float hi[3])
{
    if (b.kind != SOLID || b.shape != RECT)
        return false;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(b.points[0][k], b.points[7][k]);
        hi[k] = std::max(b.points[0][k], b.points[7][k]);
    }
    if (b.form == BOX)
        return true;
    for (int k = 0; k < 3; ++k)
        for (const auto& p : b.points) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    const bool flat = lo[0] == hi[0] || lo[1] == hi[1] || lo[2] == hi[2];
    unsigned corners = 0;
    for (const auto& p : b.points) {
        unsigned code = 0;
        for (int k = 0; k < 3; ++k) {
            if (p[k] != lo[k] && p[k] != hi[k])
                return false;
            code |= (p[k] == hi[k] ? 1u : 0u) << k;
        }
        corners |= 1u << code;
    }
    return flat || corners == 0xFFu;
}

// The axis a segment from p to q runs along (the others equal), -1 for none.
int SegmentAxis(const float p[3], const float q[3])
{
    int along = -1;
    for (int k = 0; k < 3; ++k)
        if (p[k] != q[k]) {
            if (along >= 0)
                return -1;
            along = k;
        }
    return along;
}

bool IsZero(const float* v, int n)
{
    return std::all_of(v, v + n, [](float x) { return x == 0; });
}

// The grid being built: per axis the coordinates collected, then the
// distinct lines they give.
class NvkGridBuilder {
  public:
    explicit NvkGridBuilder(const ModelSettings& s) : m_settings(s) {}

    void Add(int axis, double value) { AddGridCoordinate(m_lines[axis], m_settings, value); }
    void Finish()
    {
        for (std::vector<float>& l : m_lines)
            kernels::SortDistinctCoordinates(l);
    }
    const std::vector<float>& Lines(int axis) const { return m_lines[axis]; }
    // The line at the low side of the cell that holds the value (the line
    // itself for a value on a line; the first or last line beyond them).
    std::uint16_t CellLine(int axis, double value) const
    {
        const std::vector<float>& l = m_lines[axis];
        const auto v = static_cast<float>(SnapToLengthQuantum(m_settings, value));
        const auto above = std::upper_bound(l.begin(), l.end(), v);
        return static_cast<std::uint16_t>(above == l.begin() ? 0 : above - l.begin() - 1);
    }
    // The line nearest to the value.
    std::uint16_t Index(int axis, double value) const
    {
        const std::vector<float>& l = m_lines[axis];
        if (l.empty())
            return 0;
        const auto v = static_cast<float>(SnapToLengthQuantum(m_settings, value));
        const auto at = std::lower_bound(l.begin(), l.end(), v);
        std::size_t i = static_cast<std::size_t>(at - l.begin());
        if (i == l.size() || (i > 0 && v - l[i - 1] < l[i] - v))
            --i;
        return static_cast<std::uint16_t>(i);
    }

  private:
    const ModelSettings& m_settings;
    std::array<std::vector<float>, 3> m_lines;
};

// The rectangle of an area as a box flat on one axis: its two edges P2 - P1
// and P3 - P1 each along another axis. False when it is no such rectangle.
bool AreaRectangle(const AreaRecord& a, float lo[3], float hi[3])
{
    const int u = SegmentAxis(a.points[0], a.points[1]), v = SegmentAxis(a.points[0], a.points[2]);
    if (u < 0 || v < 0 || u == v)
        return false;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min({a.points[0][k], a.points[1][k], a.points[2][k]});
        hi[k] = std::max({a.points[0][k], a.points[1][k], a.points[2][k]});
    }
    return true;
}

bool IsNvkKey(std::string_view key)
{
    const std::size_t at = kernels::kNvkKeys.find(key);
    return at != std::string_view::npos && at % kernels::kNvkKeyLength == 0;
}

// Parven's settings that the block file has too, each line as its writer
// writes it (the view point among them).
void TakeSharedSettings(kernels::NvkModel& n, const ShapeModel& m)
{
    for (const SettingKey& e : SettingKeys()) {
        if (!IsNvkKey(e.key))
            continue;
        common::KeyedLineWriter line(common::RealForm::GeneralExact);
        common::WriteKeyLine(line, e, m.settings, ProgramParameters{});
        const std::string& bytes = line.Bytes();
        if (bytes.size() > e.key.size() + 2)
            n.settings.push_back(
                {std::string(e.key), bytes.substr(e.key.size(), bytes.size() - e.key.size() - 2), 0});
    }
}

kernels::NvkModel NvkModelOf(const ShapeModel& m, const ColourTable& startColours, const std::string& path)
{
    const auto refuse = [&path](const std::string& what) {
        return EngineError::Conversion(what + " Nothing was written.", path);
    };
    NvkGridBuilder grid(m.settings);
    std::vector<std::array<float, 6>> boxes(m.blocks.count);
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        float lo[3], hi[3];
        if (!BoxBounds(m.blocks[i], lo, hi))
            throw refuse("Block " + std::to_string(i + 1) +
                         " is not a box along the axes; a NOVELK data file holds box blocks only.");
        for (int k = 0; k < 3; ++k) {
            grid.Add(k, lo[k]);
            grid.Add(k, hi[k]);
            boxes[i][static_cast<std::size_t>(2 * k)] = lo[k];
            boxes[i][static_cast<std::size_t>(2 * k + 1)] = hi[k];
        }
    }
    if (m.blocks.count > kernels::kNvkMaxCount16)
        throw refuse("The model has " + std::to_string(m.blocks.count) + " blocks, more than 65535.");
    for (int k = 0; k < 3; ++k) {
        const GridAxis& a = m.axes[static_cast<std::size_t>(k)];
        if (a.n == 0)
            continue;
        grid.Add(k, m.origin[k]);
        for (std::size_t c = 0; c < a.n; ++c)
            grid.Add(k, double(m.origin[k]) + a.coords[c]);
    }
    std::array<std::array<float, 6>, 3> areas{}, lines{};
    std::array<int, 3> lineAxis{-1, -1, -1};
    for (std::size_t r = 0; r < m.areas.size(); ++r) {
        const AreaRecord& a = m.areas[r];
        if (IsZero(&a.points[0][0], 9))
            continue;
        float lo[3], hi[3];
        if (!AreaRectangle(a, lo, hi))
            throw refuse("Area A" + std::to_string(r + 1) + " is not a rectangle along the axes.");
        for (int k = 0; k < 3; ++k) {
            grid.Add(k, lo[k]);
            grid.Add(k, hi[k]);
            areas[r][static_cast<std::size_t>(2 * k)] = lo[k];
            areas[r][static_cast<std::size_t>(2 * k + 1)] = hi[k];
        }
    }
    for (std::size_t r = 0; r < m.uValues.size(); ++r) {
        const float* v = m.uValues[r].values;
        if (IsZero(v, 6))
            continue;
        lineAxis[r] = SegmentAxis(v, v + 3);
        if (lineAxis[r] < 0)
            throw refuse("The U value segment U" + std::to_string(r + 1) + " does not run along an axis.");
        // Its ends become lines of the grid along it; across, it takes the
        // line of the cells it runs through.
        grid.Add(lineAxis[r], v[lineAxis[r]]);
        grid.Add(lineAxis[r], v[3 + lineAxis[r]]);
        for (int k = 0; k < 3; ++k) {
            lines[r][static_cast<std::size_t>(2 * k)] = std::min(v[k], v[3 + k]);
            lines[r][static_cast<std::size_t>(2 * k + 1)] = std::max(v[k], v[3 + k]);
        }
    }
    grid.Finish();

    kernels::NvkModel n;
    n.title = m.title;
    n.gridUnit = m.settings.scal;
    std::size_t most = 1;
    for (int k = 0; k < 3; ++k) {
        const std::size_t cells = grid.Lines(k).empty() ? 0 : grid.Lines(k).size() - 1;
        if (cells > kernels::kNvkMaxCount16)
            throw refuse("The grid would have " + std::to_string(cells) +
                         " cells on an axis, more than 65535.");
        most = std::max(most, cells);
    }
    if (!kernels::GrowGridLineArrays(n, most) ||
        !kernels::GrowBlockArray(n, std::max<std::size_t>(boxes.size(), 1)))
        throw EngineError::Memory(path);
    for (int k = 0; k < 3; ++k) {
        const std::vector<float>& l = grid.Lines(k);
        kernels::GridAxis& a = n.axes[static_cast<std::size_t>(k)];
        a.n = static_cast<std::uint16_t>(l.empty() ? 0 : l.size() - 1);
        for (std::size_t c = 0; c < a.n; ++c)
            a.widths[c] = l[c + 1] - l[c];
    }
    const auto toBox = [&grid](const std::array<float, 6>& c) {
        kernels::NvkBox b;
        std::uint16_t* at[6] = {&b.x1, &b.x2, &b.y1, &b.y2, &b.z1, &b.z2};
        for (std::size_t k = 0; k < 6; ++k)
            *at[k] = grid.Index(static_cast<int>(k / 2), c[k]);
        return b;
    };
    n.blocks.count = static_cast<std::uint16_t>(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const kernels::NvkBox b = toBox(boxes[i]);
        kernels::NvkBlock& block = n.blocks[i];
        block.colour = m.blocks[i].colour;
        block.x1 = b.x1, block.x2 = b.x2, block.y1 = b.y1, block.y2 = b.y2, block.z1 = b.z1, block.z2 = b.z2;
    }
    for (std::size_t r = 0; r < 3; ++r) {
        if (!IsZero(&m.areas[r].points[0][0], 9))
            n.areas[r] = toBox(areas[r]);
        if (lineAxis[r] >= 0) {
            kernels::NvkBox& b = n.elements[r];
            b = toBox(lines[r]);
            std::uint16_t* across[6] = {&b.x1, &b.x2, &b.y1, &b.y2, &b.z1, &b.z2};
            for (int k = 0; k < 3; ++k)
                if (k != lineAxis[r])
                    *across[2 * k] = *across[2 * k + 1] =
                        grid.CellLine(k, lines[r][static_cast<std::size_t>(2 * k)]);
        }
    }

    // The colours the blocks and lists use, and every colour whose values
    // differ from its start colour.
    std::array<bool, kColourCount> used{};
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        used[m.blocks[i].colour] = true;
    const auto mark = [&used](int c) {
        if (c >= 0 && c < kColourCount)
            used[static_cast<std::size_t>(c)] = true;
    };
    for (std::size_t i = 0; i < m.borderBcs.count; ++i) {
        mark(m.borderBcs[i].colour1);
        mark(m.borderBcs[i].colour2);
    }
    for (std::size_t i = 0; i < m.materialBcs.count; ++i)
        mark(m.materialBcs[i].colour);
    for (std::size_t c = 0; c < n.colours.size(); ++c) {
        // Both sides as NvkColourOf gives them, not in use: only their values differ.
        kernels::NvkColour colour = NvkColourOf(m.colours[c]);
        if (used[c] || colour != NvkColourOf(startColours[c])) {
            colour.inUse = colour.described = 1;
            n.colours[c] = colour;
        }
    }
    if (!kernels::GrowBorderBcArray(n, m.borderBcs.count) ||
        !kernels::GrowMaterialBcArray(n, m.materialBcs.count))
        throw EngineError::Memory(path);
    n.borderBcs.count = static_cast<std::int32_t>(m.borderBcs.count);
    std::copy_n(m.borderBcs.data.begin(), m.borderBcs.count, n.borderBcs.data.begin());
    n.materialBcs.count = static_cast<std::int32_t>(m.materialBcs.count);
    std::copy_n(m.materialBcs.data.begin(), m.materialBcs.count, n.materialBcs.data.begin());
    TakeSharedSettings(n, m);
    return n;
}

} // namespace

common::CompanionOutcome ExportNovelkFile(const ShapeModel& m, const ColourTable& startColours,
                                          const std::string& path,
                                          const common::OtherResultFileQuestion& mayGo)
{
    const kernels::NvkModel n = NvkModelOf(m, startColours, path);
    const common::KeyedLineWriter lines = kernels::NvkModelLines(n);
    // The block program opens the file with the results saved beside it: they
    // stay only when their record names the model the file is to hold, as
    // that program reads it back; every other must go, which is checked
    // before anything is written.
    std::optional<std::string> fingerprint;
    try {
        kernels::NvkModel written;
        kernels::ReadNvkModelBytes(written, lines.Bytes(), path);
        fingerprint = kernels::NvkFileRunFingerprint(written);
    } catch (const common::EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    // Those of another file of the stem's (one named in other capitals)
    // are that model's, and stay; so does a file there that is no results
    // of the block program's and that the user keeps.
    kernels::NvkResultChanges changes;
    if (common::OtherDataFileOfStem(path, "nvk").empty())
        changes = kernels::OtherModelsNvkResults(path, fingerprint, mayGo);
    common::CompanionOutcome saved;
    try {
        // The results that go leave before the file takes its place.
        saved = common::SaveWithCompanions(path, lines,
                                           common::CheckCompanionChanges(path, std::move(changes.changes)));
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    if (!changes.kept.empty()) {
        saved.kept = changes.kept;
        saved.note = (saved.note.empty() ? "Saved: " + path : saved.note) + "\n" +
                     common::KeptOtherFilesNote(changes.kept, false);
    }
    return saved;
}

} // namespace parven
