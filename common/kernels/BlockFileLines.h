// Lines of the block programs' data files that they write alike: the
// opening title line, the widths of the grid's axes, the values every colour record holds, the
// block list and the border-face and material BC lists (Parven's file has these two too). Each program writes
// the rest of its file itself.
#pragma once
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/GridAxes.h"

#include <cstddef>
#include <string_view>

namespace kernels {

// The opening of a data file: room for the usual lines of the grid and the
// blocks, then the title line ("titl="). Carriage returns and line feeds of
// the title travel as grave accents and tildes, and a long title is split
// over several lines that the reader joins again.
void StartBlockDataFile(common::KeyedLineWriter& out, const GridAxes& axes, std::size_t blockCount,
                        std::string_view title);

// Per axis with cells: its count ("nxwi=") and then a width line ("xwid=")
// per cell.
void WriteGridWidths(common::KeyedLineWriter& out, const GridAxes& axes);

// The lines of colour n (a colour record with the block programs' fields),
// every value of it, since a colour keeps values of an earlier model; the
// program's own values go between the emissivity and the temperature
// (between()) and after the last one.
template <class Colour, class Between>
void WriteColourLines(common::KeyedLineWriter& out, int n, const Colour& c, Between&& between)
{
    out.Line("colr=", n);
    out.Line("crgb=", c.red, c.green, c.blue);
    out.Line("type=", c.type);
    out.Line("rule=", c.rule);
    if (!c.name.empty())
        out.Text("name=", c.name);
    out.Line("patt=", c.pattern);
    out.Line("lamb=", c.lambda);
    out.Line("epsi=", c.epsilon);
    between();
    out.Line("temp=", c.temperature);
    out.Line("hglo=", c.hGlobal);
    out.Line("flux=", c.flux);
    out.Line("tair=", c.airTemperature);
    out.Line("hcon=", c.hConvective);
    out.Line("qcon=", c.qConvective);
    out.Line("trad=", c.radiantTemperature);
    out.Line("con1=", c.con1);
    out.Line("con2=", c.con2);
    out.Line("con3=", c.con3);
}

// The block count ("nblk=") and a line per block: its number, colour and
// bounds. Nothing for an empty list.
template <class Blocks> void WriteBlockLines(common::KeyedLineWriter& out, const Blocks& blocks)
{
    if (blocks.count == 0)
        return;
    out.Line("nblk=", blocks.count);
    for (std::size_t b = 0; b < blocks.count; ++b) {
        const auto& r = blocks[b];
        out.Line("blok=", b, r.colour, r.x1, r.x2, r.y1, r.y2, r.z1, r.z2);
    }
}

// The border-face BCs: their count ("nbor=") and per row its number and
// values. Nothing for an empty list.
template <class List> void WriteBorderBcLines(common::KeyedLineWriter& out, const List& list)
{
    if (list.count > 0)
        out.Line("nbor=", list.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(list.count); ++n) {
        const auto& r = list[n];
        out.Line("bori=", n);
        out.Line("bor1=", r.colour1);
        out.Line("bor2=", r.colour2);
        out.Line("bory=", r.type);
        out.Line("bort=", r.temperature);
        out.Line("borq=", r.flux);
    }
}

// The material BCs: their count ("nmat=") and per row its number and
// values. Nothing for an empty list.
template <class List> void WriteMaterialBcLines(common::KeyedLineWriter& out, const List& list)
{
    if (list.count > 0)
        out.Line("nmat=", list.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(list.count); ++n) {
        const auto& r = list[n];
        out.Line("mati=", n);
        out.Line("matc=", r.colour);
        out.Line("maty=", r.type);
        out.Line("matt=", r.temperature);
        out.Line("matp=", r.power);
    }
}

// How a block program's data file is laid out around the lines the programs
// write alike: the form of its numbers, its settings (after the title), its
// colours (after the grid widths) and the rest of its file (after the block
// list).
template <class Model> struct BlockDataFileLayout {
    using Section = void (*)(common::KeyedLineWriter& out, const Model& m);
    common::RealForm reals;
    Section settings;
    Section colours;
    Section rest;

    // The whole file of the model, built in memory for the file at target
    // (the folder of which the file names of other files may be written
    // relative to; none when empty).
    common::KeyedLineWriter Format(const Model& m, std::string_view target = {}) const
    {
        common::KeyedLineWriter out(reals);
        out.SetTargetPath(target);
        StartBlockDataFile(out, m.axes, m.blocks.count, m.title);
        settings(out, m);
        WriteGridWidths(out, m.axes);
        colours(out, m);
        WriteBlockLines(out, m.blocks);
        rest(out, m);
        return out;
    }
};

} // namespace kernels
