// A bitmap section as the model of a block program (Gelmar's and Novelk's
// stores alike): the grid unit the pixel size, the x axis the bitmap's
// columns and the y axis its rows upwards, at pixel resolution where the
// grid allows it, and along z one cell 1 m deep, so that heat flows are per
// metre of section; the section's rectangles the blocks, the colours of its
// pixels the model's colours. The store's own functions (found through the
// store's namespace: GrowGridLineArrays, GrowBlockArray, SetDisplayColour,
// ComputeGridCoordinates, ComputeModelExtent) do the program's part.
#pragma once
#include "common/kernels/SectionBlocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kernels {

// The start-up data file of the section program, looked for in the program
// folder: the colours a section's own file starts from.
inline constexpr const char* kSectionStartupFile = "Dralo.drl";

// Reads the file for Import Data by its extension (".drl" or ".bmp", in any
// case), the start-up colours read from the program folder's
// kSectionStartupFile when it is there (none when the folder is empty); any
// other extension is refused (UnsupportedImportFormat). Refusals as
// ReadBitmapSection's.
BitmapSection ReadSectionForImport(const std::string& path, const std::string& programFolder);

// The largest number of cells an imported axis is given.
inline constexpr int kSectionAxisCells = 1000;

// The block programs' colour type of each of the section's types, in the
// section's order.
inline constexpr std::array<std::int32_t, 8> kBlockTypeOfSection = {0, 5, 1, 2, 3, 4, 6, 7};

// The block programs' colour type of a section colour.
inline std::int32_t BlockTypeOfSection(const SectionColour& s)
{
    return kBlockTypeOfSection[static_cast<std::size_t>(s.type)];
}

// The block programs' surface rule of a section colour: the surface rules
// (1-3) mean the same there; the cavity rules are the section's own, so such
// a colour keeps its values without one.
inline int BlockRuleOfSection(const SectionColour& s)
{
    return s.Type() == SectionColourType::SimpleBoundary && s.rule >= 1 && s.rule <= 3 ? s.rule : 0;
}

// The section's colour into a block program's colour record: name, type,
// values and display colour, in use and described. The surface rules mean
// the same in the block programs; the cavity rules are the section's own,
// so such a colour keeps its values without one.
template <class Colour> void TakeSectionColour(Colour& c, const SectionColour& s)
{
    c.name = s.name;
    c.type = static_cast<decltype(c.type)>(BlockTypeOfSection(s));
    c.rule = static_cast<decltype(c.rule)>(BlockRuleOfSection(s));
    c.pattern = std::max(s.patt, 1);
    c.lambda = s.lamb;
    c.epsilon = s.epsi;
    c.temperature = s.temp;
    c.hGlobal = s.hglo;
    c.flux = s.flux;
    c.airTemperature = s.tair;
    c.hConvective = s.hcon;
    c.qConvective = s.qcon;
    c.radiantTemperature = s.trad;
    c.con1 = s.con1;
    c.con2 = s.con2;
    c.con3 = s.con3;
    SetDisplayColour(c, s.red, s.green, s.blue);
    c.inUse = 1;
    c.described = 1;
}

// The grid lines of the section in pixels: x along the columns, y upwards.
struct SectionModelLines {
    std::vector<std::int32_t> x, y;
};
SectionModelLines SectionModelGrid(const BitmapSection& section);

// The refusal of a section of more than 65535 rectangles.
common::EngineError TooManySectionBlocks(const std::string& path);

// Fills the model (reset by the caller to the program's defaults) with the
// section read from path; a section of more rectangles than a model has
// blocks, or arrays that cannot grow, throw common::EngineError, the model
// then the caller's to discard.
template <class Model> void FillSectionModel(Model& m, const BitmapSection& section, const std::string& path)
{
    if (section.rects.size() > 0xFFFF)
        throw TooManySectionBlocks(path);
    m.title = section.title;
    m.gridUnit = static_cast<float>(section.pixelSize);
    const SectionModelLines lines = SectionModelGrid(section);
    const std::size_t cells = std::max(lines.x.size(), lines.y.size()) - 1;
    if (!GrowGridLineArrays(m, cells) || !GrowBlockArray(m, std::max<std::size_t>(section.rects.size(), 1)))
        throw common::EngineError::Memory(path);
    const auto setAxis = [&m](int axis, const std::vector<std::int32_t>& at) {
        auto& a = m.axes[static_cast<std::size_t>(axis)];
        a.n = static_cast<std::uint16_t>(at.size() - 1);
        for (std::size_t k = 0; k + 1 < at.size(); ++k)
            a.widths[k] = static_cast<float>(at[k + 1] - at[k]);
        std::fill(a.flags.begin(), a.flags.end(), std::uint8_t{0});
    };
    setAxis(0, lines.x);
    setAxis(1, lines.y);
    setAxis(2, {0, 1});
    m.axes[2].widths[0] = static_cast<float>(1.0 / section.pixelSize); // 1 m
    for (int k = 0; k < 3; ++k) {
        m.clipLo[k] = 0;
        m.clipHi[k] = m.axes[static_cast<std::size_t>(k)].n;
    }
    const auto index = [](const std::vector<std::int32_t>& at, std::int32_t v) {
        return static_cast<std::uint16_t>(std::lower_bound(at.begin(), at.end(), v) - at.begin());
    };
    m.blocks.count = static_cast<std::uint16_t>(section.rects.size());
    for (std::size_t b = 0; b < section.rects.size(); ++b) {
        const SectionRect& r = section.rects[b];
        auto& block = m.blocks[b];
        block = {};
        block.colour = r.colour;
        block.x1 = index(lines.x, r.x0);
        block.x2 = index(lines.x, r.x1);
        block.y1 = index(lines.y, section.height - r.y1);
        block.y2 = index(lines.y, section.height - r.y0);
        block.z1 = 0;
        block.z2 = 1;
    }
    for (std::size_t c = 0; c < section.colours.size(); ++c)
        if (section.colours[c].present)
            TakeSectionColour(m.colours[c], section.colours[c]);
    ComputeGridCoordinates(m);
    ComputeModelExtent(m);
}

} // namespace kernels
