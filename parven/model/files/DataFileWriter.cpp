// The data-file writer, the reader's inverse.
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/SettingKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <span>

namespace parven {

namespace {

// The values a colour's lines give it.
bool SameWrittenValues(const ColourRecord& a, const ColourRecord& b)
{
    // Compares exactly the fields that WriteColour emits and no others, so Format treats a colour
    // that differs from its start colour only in unwritten fields as unchanged.
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.type == b.type && a.rule == b.rule &&
           a.name == b.name && a.pattern == b.pattern && a.meshSize == b.meshSize && a.lamb == b.lamb &&
           a.epsi == b.epsi && a.temp == b.temp && a.hglo == b.hglo && a.flux == b.flux && a.tair == b.tair &&
           a.hcon == b.hcon && a.qcon == b.qcon && a.trad == b.trad && a.con1 == b.con1 && a.con2 == b.con2 &&
           a.con3 == b.con3 && a.swell == b.swell;
}

// The colr= line comes first and carries the colour's index, which ties the lines that follow to
// colour n.
void WriteColour(common::KeyedLineWriter& out, int n, const ColourRecord& c)
{
    out.Line("colr=", n);
    out.Line("crgb=", c.red, c.green, c.blue);
    out.Line("ctyp=", c.type);
    // An empty name writes no cnam= line, while every other field of the colour is always written.
    if (!c.name.empty())
        out.Text("cnam=", c.name);
    out.Line("patt=", c.pattern);
    out.Line("csiz=", c.meshSize);
    out.Line("lamb=", c.lamb);
    out.Line("epsi=", c.epsi);
    out.Line("temp=", c.temp);
    out.Line("hglo=", c.hglo);
    out.Line("flux=", c.flux);
    out.Line("tair=", c.tair);
    out.Line("hcon=", c.hcon);
    out.Line("qcon=", c.qcon);
    out.Line("trad=", c.trad);
    out.Line("rule=", c.rule);
    out.Line("con1=", c.con1);
    out.Line("con2=", c.con2);
    out.Line("con3=", c.con3);
    out.Line("swel=", c.swell);
}

void WriteGrid(common::KeyedLineWriter& out, const ShapeModel& m)
{
    // All three counts are written before any width, and each axis then gets one width line per
    // cell with no index. For example, nxwi=2 is followed later by exactly two xwid= lines.
    static constexpr const char* kCounts[] = {"nxwi=", "nywi=", "nzwi="};
    static constexpr const char* kWidths[] = {"xwid=", "ywid=", "zwid="};
    static constexpr const char* kOrigins[] = {"x0gr=", "y0gr=", "z0gr="};
    for (int k = 0; k < 3; ++k)
        out.Line(kCounts[k], m.axes[static_cast<std::size_t>(k)].n);
    for (int k = 0; k < 3; ++k) {
        const GridAxis& a = m.axes[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < a.n; ++i)
            out.Line(kWidths[k], a.widths[i]);
    }
    for (int k = 0; k < 3; ++k)
        out.Line(kOrigins[k], m.origin[k]);
}

void WriteLists(common::KeyedLineWriter& out, const ShapeModel& m)
{
    kernels::WriteBorderBcLines(out, m.borderBcs);
    kernels::WriteMaterialBcLines(out, m.materialBcs);
    for (int i = 0; i < 3; ++i) {
        const auto& p = m.areas[static_cast<std::size_t>(i)].points;
        // An area whose nine coordinates are all zero writes nothing. A written area carries its
        // index i (0 to 2), so gaps in the sequence stay unambiguous.
        if (std::any_of(&p[0][0], &p[0][0] + 9, [](float x) { return x != 0; }))
            out.Line("area=", i, p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]);
    }
    for (int i = 0; i < 3; ++i) {
        const float* v = m.uValues[static_cast<std::size_t>(i)].values;
        // U-value rows follow the same rule as areas: only a row with some nonzero value of its
        // six is written, tagged with its index.
        if (std::any_of(v, v + 6, [](float x) { return x != 0; }))
            out.Line("uval=", i, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
}

// A SOLID block's other corners follow from its defining points.
std::span<const int> WrittenPoints(const BlockRecord& b)
{
    // A non-SOLID block writes all eight points, in order 0 to 7.
    static constexpr int kAllPoints[] = {0, 1, 2, 3, 4, 5, 6, 7};
    return b.kind == SOLID ? DefiningPoints(b) : std::span<const int>(kAllPoints);
}

void WriteBlocks(common::KeyedLineWriter& out, const ShapeModel& m)
{
    // A model with no blocks writes no nblk= line at all.
    if (m.blocks.count == 0)
        return;
    out.Line("nblk=", m.blocks.count);
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        out.Line("blok=", i);
        out.Line("bclr=", b.colour);
        out.Line("bsol=", b.kind);
        out.Line("btyp=", b.form);
        out.Line("bshp=", b.shape);
        out.Line("bipt=", b.selectedPoint);
        for (int p : WrittenPoints(b))
            out.Line("bpnt=", p, b.points[p][0], b.points[p][1], b.points[p][2]);
        if (!StlName(m, b).empty())
            out.Text("bstl=", StlName(m, b));
    }
}

void Format(const ShapeModel& m, const ColourTable& startColours, common::KeyedLineWriter& out)
{
    // The buffer is sized up front: 160 bytes per block, 16 per grid cell, plus 65536. For
    // example, 100 blocks and 50 cells per axis reserve 16000 + 2400 + 65536 = 83936 bytes.
    out.Reserve(160 * m.blocks.count + 16 * (m.axes[0].n + m.axes[1].n + m.axes[2].n) + 65536);
    if (!m.title.empty())
        out.LongText("titl=", m.title);
    const ProgramParameters noDefaults;
    for (const SettingKey& e : SettingKeys())
        if (e.key != "vwpt=")
            common::WriteKeyLine(out, e, m.settings, noDefaults);
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        // An unused colour equal to its start colour writes nothing. A colour that is in use is
        // written even if it matches its start colour.
        if (c.inUse || !SameWrittenValues(c, startColours[static_cast<std::size_t>(n)]))
            WriteColour(out, n, c);
    }
    WriteGrid(out, m);
    WriteLists(out, m);
    WriteBlocks(out, m);
    // Last: a preview stops here.
    common::WriteKeyLine(out, *FindSettingKey("vwpt="), m.settings, noDefaults);
}

// The first point, width or origin the file would hold that does not fit
// the mesh at the model's resolution; 0 when all do.
float FirstBeyondTheMesh(const ShapeModel& m)
{
    // Checks the same values the file would hold, in this order: the block points that WriteBlocks
    // writes, then every width, then the origins. It returns the first value that fails.
    const float reso = m.settings.reso;
    for (std::size_t i = 0; i < m.blocks.count; ++i) {
        const BlockRecord& b = m.blocks[i];
        for (int p : WrittenPoints(b))
            for (float v : b.points[p])
                if (!FitsTheMesh(v, reso))
                    return v;
    }
    for (const GridAxis& a : m.axes)
        for (std::size_t i = 0; i < a.n; ++i)
            if (!FitsTheMesh(a.widths[i], reso))
                return a.widths[i];
    for (float v : m.origin)
        if (!FitsTheMesh(v, reso))
            return v;
    return 0;
}

} // namespace

bool FitsTheMesh(float length, float reso)
{
    // The length, counted in sixteenths of the resolution, must not exceed 2^30. For example, reso
    // 0.001 allows |length| up to 1073741824 × 0.001 / 16 = 67108.864. The arithmetic is done in
    // double precision.
    return std::fabs(double(length)) * 16.0 / double(reso) <= 1073741824.0;
}

std::string FormatDataFile(const ShapeModel& m, const ColourTable& startColours)
{
    common::KeyedLineWriter out(common::RealForm::Shortest);
    Format(m, startColours, out);
    return out.Bytes();
}

SavedDataFile SaveDataFile(ShapeModel& m, const ColourTable& startColours, const std::string& path)
{
    // This check runs before any probe or write, so a value out of range refuses the Save with
    // nothing touched.
    if (const float v = FirstBeyondTheMesh(m); v != 0) {
        char what[200];
        std::snprintf(what, sizeof what,
                      "The model is not saved: the length or coordinate %g lies too far out for its resolution "
                      "%g, and the file would not read back.",
                      double(v), double(m.settings.reso));
        throw EngineError::Conversion(what, path);
    }
    // A text the file cannot hold, or a file the user may not write, refuses
    // the Save before the moved blocks' STL files are written, so a refused
    // Save writes nothing at all.
    {
        common::KeyedLineWriter probe(common::RealForm::Shortest);
        // The probe's bytes are discarded; only its refusal matters. Format runs again below
        // because AddChangedStlBlocks can change the blocks' stlName values, which the bstl= lines
        // carry.
        Format(m, startColours, probe);
        if (!probe.Refusal().empty())
            throw EngineError(probe.RefusalError(path));
    }
    try {
        common::RefuseUnwritable(path);
    } catch (const common::EngineError& e) {
        // The common error is rethrown as Parven's own EngineError type.
        throw EngineError(e);
    }
    // The new STL files and the data file that names them are one set:
    // all of them or none. The blocks name their new files only once the
    // set is in place.
    std::vector<std::uint32_t> names(m.blocks.count);
    // The old STL names are kept so a failed commit can put them back.
    for (std::size_t i = 0; i < m.blocks.count; ++i)
        names[i] = m.blocks[i].stlName;
    platform::FileSet files(platform::WhereNoNewFile::WriteInPlace);
    std::vector<std::string> stlFiles = AddChangedStlBlocks(m, path, files);
    common::KeyedLineWriter out(common::RealForm::Shortest);
    Format(m, startColours, out);
    // The data file joins the same set as the STL files, so the single Commit covers all of them
    // together.
    files.Add(path).Write(out.Bytes());
    const platform::FileSetOutcome saved = files.Commit();
    // On failure the blocks take back their old names, so the model keeps naming the files that
    // are still on disk.
    if (!saved) {
        for (std::size_t i = 0; i < m.blocks.count; ++i)
            m.blocks[i].stlName = names[i];
        throw EngineError(common::NotSavedError(saved));
    }
    // The caller gets the written STL files and any note from common::NotRemovedNote about the
    // committed set.
    return {std::move(stlFiles), common::NotRemovedNote(path, saved)};
}

} // namespace parven
