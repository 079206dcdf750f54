// The legends of the pictures (see PictureLegend.h).
#include "parven/graphics/output/core/PictureLegend.h"

#include "common/kernels/picture/LegendEntries.h"
#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureFills.h"
#include "parven/model/store/ColourQueries.h"

#include <vector>

namespace parven {

namespace {

// The default text format of every legend text that passes none of its own.
constexpr unsigned kLine = kernels::kLegendLine;

// Every colour record goes to exactly one of the two legends: these three types go to the material
// legend, and all others go to the boundary legend.
bool Conductive(const ColourRecord& c)
{
    return c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT;
}

// Borrows the canvas, pane and source from DrawLegend; layout stays empty until Layout runs, and
// Text and Swatch read it, so Layout must come first.
struct Legend {
    kernels::PictureCanvas& canvas;
    const CRect& pane;
    const LegendSource& source;
    kernels::LegendLayout layout;

    // n entries, at least minRows rows high; the rows used are n + 2, one
    // more for a section's label.
    void Layout(int n, int minRows)
    {
        // The rows asked for are n + 2, or n + 3 in a section so its label has room; for example,
        // 5 entries in a section ask for 8.
        layout = kernels::ComputeLegendLayout(pane, n, minRows, n + (source.projection ? 3 : 2));
    }
    void Text(std::string text, double c1, double r1, double c2, double r2, unsigned format = kLine)
    {
        canvas.AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
    }
    void Swatch(int row, const kernels::FillBrush& brush)
    {
        // A swatch spans legend columns 5 to 12 and covers one row, from row to row + 1.
        canvas.FillRectangleNoOutline(layout.LegendPoint(5, row + 1), layout.LegendPoint(12, row), brush);
    }
    void Label(int row)
    {
        // Draws only for sections 1..6; the perspective (0) has no label.
        if (source.projection >= 1 && source.projection <= 6)
            Text(SectionLabel(source.model, source.projection), 5, row + 1, 30, row);
    }
};

// Lists the in-use conductive colours; each entry carries the pattern number with patterns, or
// else the colour index, and the row callback gets that number back to choose its brush.
void MaterialLegend(Legend& l, bool patterns)
{
    const ShapeModel& m = l.source.model;
    std::vector<kernels::LegendMaterial> entries;
    for (int c = 0; c < static_cast<int>(kColourCount); ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && Conductive(r))
            entries.push_back({patterns ? r.pattern : c, r.lamb});
    }
    kernels::SortLegendMaterials(entries, true);
    // With no materials nothing is drawn, not even the section label.
    if (entries.empty())
        return;
    const int n = static_cast<int>(entries.size());
    l.Layout(n, 20);
    kernels::DrawMaterialLegendRows(l.canvas, l.layout, entries, [&](int row, int number) {
        l.Swatch(row, patterns
                          ? kernels::PatternFillBrush(l.source.patterns, number)
                          : kernels::FillBrush::Solid(m.colours[static_cast<std::size_t>(number)].packed));
    });
    l.Label(n + 2);
}

// Lists the in-use colours that are not conductive, with at least 6 rows; this legend draws no
// section label.
void BcLegend(Legend& l)
{
    const ShapeModel& m = l.source.model;
    std::vector<kernels::LegendBoundary> entries;
    for (int c = 0; c < static_cast<int>(kColourCount); ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && !Conductive(r))
            entries.push_back({c, r.packed, r.temp, r.hglo, r.flux});
    }
    if (entries.empty())
        return;
    const int k = static_cast<int>(entries.size());
    l.Layout(k, 6);
    kernels::DrawBoundaryLegendRows(
        l.canvas, l.layout, entries, HasRadiatingColours(m), l.source.colourTitle,
        [&](int row, COLORREF colour) { l.Swatch(row, kernels::FillBrush::Solid(colour)); });
}

// Draws n swatches and n + 1 numbers, each number sitting on the edge between two swatches.
void ValueScaleLegend(Legend& l, const PictureRanges& ranges)
{
    const LevelRange& r = ranges.temperature; // the flux range while exchanged
    const kernels::ValueScale scale = kernels::ComputeValueScale(r.lower, r.upper, r.inc);
    const int n = scale.n;
    l.Layout(n, 20);
    const int decimals = kernels::FormatScaleNumber(scale.bottom, r.inc, n);
    for (int j = 0; j <= n; ++j) {
        const double v = scale.bottom + j * r.inc;
        if (j < n) {
            // An empty range takes the middle of the scale.
            const double fraction = r.upper > r.lower ? (v - r.lower) / (r.upper - r.lower) : 0.5;
            l.Swatch(j, kernels::FillBrush::Solid(common::ValueToColour(l.source.scale, static_cast<float>(fraction))));
        }
        // Spans rows j - 1 to j + 1, so the number is centred on row j, where swatch j begins.
        l.Text(kernels::FormatFixed(v, decimals), 13, j + 1, 30, j - 1);
    }
    // The unit goes above the top number, at rows n to n + 2.
    l.Text(ranges.isoflux ? "W/m²" : "[°C]", 13, n + 2, 30, n);
    l.Label(n + 2);
}

} // namespace

std::string SectionLabel(const ShapeModel& m, int section)
{
    // The model's clip bounds are narrowed to 16-bit grid indices for the label kernel.
    kernels::FaceClip clip;
    for (int a = 0; a < 3; ++a) {
        clip.lo[a] = static_cast<std::uint16_t>(m.clipLo[a]);
        clip.hi[a] = static_cast<std::uint16_t>(m.clipHi[a]);
    }
    return kernels::SectionPlaneLabel(section, clip, 0);
}

void DrawLegend(kernels::PictureCanvas& canvas, const CRect& pane, int fill, const LegendSource& source,
                PictureRanges& ranges)
{
    Legend l{canvas, pane, source, {}};
    switch (fill) {
    case kFillMaterials:
    case kFillPatterns:
        MaterialLegend(l, fill == kFillPatterns);
        break;
    case kFillBcs:
        BcLegend(l);
        break;
    case kFillTemperatures:
        ValueScaleLegend(l, ranges);
        break;
    case kFillIsofluxes: {
        // Lives only to the closing brace: while it exists, ranges.temperature holds the flux
        // range that ValueScaleLegend reads.
        const IsofluxDrawing flux(ranges);
        ValueScaleLegend(l, ranges);
        break;
    }
    // Other fills draw no legend.
    default:
        break;
    }
}

} // namespace parven
