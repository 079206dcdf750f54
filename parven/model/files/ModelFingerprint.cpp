// The fingerprint of a model as a calculation takes it.
#include "parven/model/files/ModelFingerprint.h"

#include "common/core/Fingerprint.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/store/ColourQueries.h"

#include <algorithm>
#include <array>

namespace parven {

namespace {

// How a colour is shown and called is no part of a calculation: a colour
// keeps only what a run may read.
void ClearShownValues(ColourRecord& c)
{
    const ColourRecord plain = DefaultColour(c.number);
    c.red = plain.red, c.green = plain.green, c.blue = plain.blue;
    c.packed = plain.packed;
    c.name.clear();
    c.pattern = plain.pattern;
}

// Leaves out of the copy the values a run sets in the model itself.
void ClearRunWrittenValues(ShapeModel& m)
{
    const bool rulesApplied = HasLongWaveColours(m) && m.settings.ccen == 1;
    for (ColourRecord& c : m.colours) {
        if (!c.inUse)
            continue;
        const bool withRule = c.rule != 0 && c.type != MATERIAL && c.type != TRANSMAT;
        // Every run gives a simple surface its rule's coefficient.
        if ((c.type == BC_SIMPL || c.type == BC_FRE_S) && c.rule >= 1 && c.rule <= 3)
            c.hglo = 0;
        else if (rulesApplied && withRule) {
            if (c.type == EQUIMAT)
                c.lamb = 0;
            else if (c.type == BC_FREE || c.type == BC_SKY || c.type == BC_NOSKY)
                c.hcon = 0;
        }
        // A cavity's air temperature is its air node's; only the rule of a
        // free-air cavity that goes by its air temperature reads it first.
        const bool readByRule = rulesApplied && c.type == BC_FREE && c.rule == 7;
        if ((c.type == BC_FREE || c.type == BC_FRE_S) && !readByRule)
            c.tair = 0;
    }
}

// The model but for its STL triangles, with only what a run reads.
ShapeModel CalculatedCopy(const ShapeModel& model)
{
    ShapeModel m;
    static_cast<ShapeModelBase&>(m) = model;
    m.blocks = model.blocks;
    m.title.clear();
    m.dataFilePath.clear();
    // The view, the mouse, the listings and the output ranges; `nofb`
    // decides how Fill Grid meshes the blocks and stays.
    const ModelSettings plain;
    ModelSettings& s = m.settings;
    s.step = plain.step;
    s.axis = plain.axis;
    s.grcd = plain.grcd;
    s.viewAzimuth = plain.viewAzimuth;
    s.viewAltitude = plain.viewAltitude;
    s.tmin = plain.tmin, s.tmax = plain.tmax, s.tin1 = plain.tin1, s.tin2 = plain.tin2, s.tsin = plain.tsin;
    s.qmin = plain.qmin, s.qmax = plain.qmax, s.qin1 = plain.qin1, s.qin2 = plain.qin2;
    s.ligr = plain.ligr, s.aufb = plain.aufb, s.rptf = plain.rptf, s.rptu = plain.rptu;
    m.areas = {};
    m.uValues = {};
    // A colour counts when a block has it (or the model marks it so, as the
    // run's colour queries go by the mark); every other colour is left as
    // the default, which the data file does not write.
    std::array<bool, kColourCount> used{};
    for (std::size_t b = 0; b < m.blocks.count; ++b)
        used[m.blocks[b].colour] = true;
    for (int n = 0; n < kColourCount; ++n) {
        ColourRecord& c = m.colours[std::size_t(n)];
        if (used[std::size_t(n)] || c.inUse) {
            ClearShownValues(c);
            c.inUse = 1;
        } else {
            c = DefaultColour(n);
        }
    }
    ClearRunWrittenValues(m);
    // The STL blocks count by their triangles, whatever their files' names.
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        m.blocks[b].selectedPoint = 0;
        m.blocks[b].stlName = 0;
    }
    m.stlNames = {std::string()};
    return m;
}

} // namespace

std::string CalculatedModelFingerprint(const ShapeModel& model)
{
    static const ColourTable kDefaults = DefaultColourTable();
    common::Fingerprint print;
    print.AddText(FormatDataFile(CalculatedCopy(model), kDefaults));
    for (std::size_t b = 0; b < model.blocks.count; ++b) {
        const BlockRecord& r = model.blocks[b];
        if (r.kind != STL)
            continue;
        print.Add(b).Add(r.triangleCount);
        const std::size_t end =
            std::min(model.stl.triangles.size(), std::size_t{r.firstTriangle} + r.triangleCount);
        for (std::size_t t = r.firstTriangle; t < end; ++t)
            for (std::uint32_t v : model.stl.triangles[t].v) {
                const StlVertex p = v < model.stl.vertices.size() ? model.stl.vertices[v] : StlVertex{};
                print.Add(p.x).Add(p.y).Add(p.z);
            }
    }
    return print.Hex();
}

} // namespace parven
