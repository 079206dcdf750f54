// The shape model of a bitmap section.
#include "parven/model/files/SectionImport.h"

#include "common/kernels/SectionModel.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/store/Errors.h"

#include <cmath>

namespace parven {

namespace {

// Copies a present section colour's name, type, rule, thermal values and display colour onto a
// model colour; a pattern below 1 becomes 1.
void TakeSectionColourValues(ColourRecord& c, const kernels::SectionColour& s)
{
    c.name = s.name;
    c.type = kernels::BlockTypeOfSection(s);
    c.rule = kernels::BlockRuleOfSection(s);
    c.pattern = std::max(s.patt, 1);
    c.lamb = s.lamb;
    c.epsi = s.epsi;
    c.temp = s.temp;
    c.hglo = s.hglo;
    c.flux = s.flux;
    c.tair = s.tair;
    c.hcon = s.hcon;
    c.qcon = s.qcon;
    c.trad = s.trad;
    c.con1 = s.con1;
    c.con2 = s.con2;
    c.con3 = s.con3;
    SetDisplayColour(c, s.red, s.green, s.blue);
}

// Each integer position goes into the axis through the model settings, and FinishGridAxis then
// sets axis `axis` from the collected lines.
void SetSectionAxis(ShapeModel& m, int axis, const std::vector<std::int32_t>& at)
{
    std::vector<float> lines;
    for (std::int32_t v : at)
        AddGridCoordinate(lines, m.settings, v);
    FinishGridAxis(m, axis, lines);
}

} // namespace

ShapeModel ImportSectionFile(const ProgramParameters& defaults, const ColourTable& startColours,
                             const std::string& path, const std::string& programFolder)
{
    kernels::BitmapSection section;
    try {
        section = kernels::ReadSectionForImport(path, programFolder);
    } catch (const common::EngineError& e) {
        throw EngineError(e);
    }
    ShapeModel m;
    ResetModel(m, defaults, startColours);
    m.title = section.title;
    m.settings.scal = static_cast<float>(section.pixelSize);
    const kernels::SectionModelLines lines = kernels::SectionModelGrid(section);
    // The z axis spans `depth` pixel units; with scal set to the pixel size, a pixel size of 0.01
    // gives depth 100, so 100 × 0.01 is one length unit of thickness.
    const auto depth = static_cast<std::int32_t>(std::lround(1.0 / section.pixelSize));
    SetSectionAxis(m, 0, lines.x);
    SetSectionAxis(m, 1, lines.y);
    SetSectionAxis(m, 2, {0, depth});
    if (!GrowBlockArray(m, std::max<std::size_t>(section.rects.size(), 1)))
        throw EngineError::Memory(path);
    // The array holds at least one record even for a section without rectangles; the count
    // restarts so each rectangle becomes exactly one box block.
    m.blocks.count = 0;
    for (const kernels::SectionRect& r : section.rects) {
        const std::size_t i = m.blocks.count++;
        InitBlock(m, i);
        BlockRecord& b = m.blocks[i];
        b.colour = r.colour;
        b.form = BOX;
        b.shape = RECT;
        // Rows are mirrored against the section height: with height 100, rows 10 to 20 give y from
        // 80 to 90.
        const float lo[3] = {float(r.x0), float(section.height - r.y1), 0.0f};
        const float hi[3] = {float(r.x1), float(section.height - r.y0), float(depth)};
        for (int k = 0; k < 3; ++k) {
            b.points[0][k] = lo[k];
            b.points[7][k] = hi[k];
        }
        DeriveBlockCorners(b, false);
    }
    // Every colour's use flag is set from the section; only present colours take its values, and
    // the others keep their start values.
    for (std::size_t c = 0; c < section.colours.size(); ++c) {
        m.colours[c].inUse = section.colours[c].present ? 1 : 0;
        if (section.colours[c].present)
            TakeSectionColourValues(m.colours[c], section.colours[c]);
    }
    ComputeGridCoordinates(m);
    ComputeModelBounds(m);
    return m;
}

} // namespace parven
