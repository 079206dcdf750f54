// The legends of the pictures (see PictureLegend.h).
#include "parven/graphics/output/core/PictureLegend.h"

#include "common/kernels/picture/LegendLayout.h"
#include "parven/model/store/ColourQueries.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace parven {

namespace {

constexpr unsigned kLine = kernels::kTextSingleLine | kernels::kTextVCenter | kernels::kTextNoClip;
constexpr unsigned kLines = kernels::kTextNoClip | kernels::kTextExternalLeading;

bool Conductive(const ColourRecord& c)
{
    return c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT;
}

struct Legend {
    kernels::PictureCanvas& canvas;
    const CRect& pane;
    const LegendSource& source;
    kernels::LegendLayout layout;

    // n entries, at least minRows rows high; the rows used are n + 2, one
    // more for a section's label.
    void Layout(int n, int minRows)
    {
        layout = kernels::ComputeLegendLayout(pane, n, minRows, n + (source.projection ? 3 : 2));
    }
    void Text(std::string text, double c1, double r1, double c2, double r2, unsigned format = kLine)
    {
        canvas.AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
    }
    void Swatch(int row, const kernels::FillBrush& brush)
    {
        canvas.FillRectangleNoOutline(layout.LegendPoint(5, row + 1), layout.LegendPoint(12, row), brush);
    }
    void Label(int row)
    {
        if (source.projection >= 1 && source.projection <= 6)
            Text(SectionLabel(source.model, source.projection), 5, row + 1, 30, row);
    }
};

void MaterialLegend(Legend& l, bool patterns)
{
    const ShapeModel& m = l.source.model;
    struct Entry {
        int key;
        float lambda;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    for (int c = 0; c < static_cast<int>(kColourCount); ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && Conductive(r))
            entries.push_back({patterns ? r.pattern : c, r.lamb});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.lambda != b.lambda ? a.lambda < b.lambda : a.key < b.key;
    });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    if (entries.empty())
        return;
    const int n = static_cast<int>(entries.size());
    l.Layout(n, 20);
    const common::CPattern fallback;
    for (int i = 0; i < n; ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        if (patterns) {
            const common::CPattern& p = l.source.patterns ? l.source.patterns->Get(e.key) : fallback;
            l.Swatch(i, kernels::FillBrush::Pattern(p.rows, p.secondColour, p.firstColour));
        } else {
            l.Swatch(i, kernels::FillBrush::Solid(m.colours[static_cast<std::size_t>(e.key)].packed));
        }
        l.Text(kernels::FormatFixed(e.lambda, 3), 13, i + 1, 30, i);
    }
    l.Text("[W/mK]", 13, n + 1, 30, n);
    l.Label(n + 2);
}

void BcLegend(Legend& l)
{
    const ShapeModel& m = l.source.model;
    std::vector<int> colours;
    for (int c = 0; c < static_cast<int>(kColourCount); ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && !Conductive(r))
            colours.push_back(c);
    }
    if (colours.empty())
        return;
    const int k = static_cast<int>(colours.size());
    l.Layout(k, 6);
    const bool radiating = HasRadiatingColours(m);
    for (int i = 0; i < k; ++i) {
        const int colour = colours[static_cast<std::size_t>(i)];
        const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
        l.Swatch(i, kernels::FillBrush::Solid(c.packed));
        if (radiating) {
            l.Text(std::to_string(colour), 13, i + 1, 30, i);
        } else {
            char g[64];
            std::snprintf(g, sizeof g, "%g", static_cast<double>(c.flux));
            l.Text(kernels::FormatFixed(c.temp, 1) + "\n" + kernels::FormatFixed(c.hglo, 2) + "\n" + g, 13, i + 1,
                   30, i, kLines);
        }
    }
    if (radiating)
        l.Text(l.source.colourTitle, 13, k + 1, 30, k);
    else
        l.Text("[°C]\n[W/m²K]\n[W/m²]", 13, k + 1, 30, k, kLines);
}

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
        l.Text(kernels::FormatFixed(v, decimals), 13, j + 1, 30, j - 1);
    }
    l.Text(ranges.isoflux ? "W/m²" : "[°C]", 13, n + 2, 30, n);
    l.Label(n + 2);
}

} // namespace

std::string SectionLabel(const ShapeModel& m, int section)
{
    const int axis = (section - 1) / 2;
    const int index = section % 2 == 1 ? m.clipLo[axis] : m.clipHi[axis];
    return std::string(1, static_cast<char>('X' + axis)) + " = " + std::to_string(index);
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
        const IsofluxDrawing flux(ranges);
        ValueScaleLegend(l, ranges);
        break;
    }
    default:
        break;
    }
}

} // namespace parven
