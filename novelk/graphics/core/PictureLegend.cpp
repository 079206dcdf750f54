// The legend pane of the pictures (see PictureContext.h): the conductive
// colours with their conductivities, the boundary colours, the temperature
// or heat-flux scale, or the band colours of the heat flows, and in a
// section the name of the section plane.
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/picture/LegendLayout.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/values/Interpolation.h"

#include <algorithm>
#include <cstdio>

namespace novelk {

namespace {

constexpr unsigned kLine = kernels::kTextSingleLine | kernels::kTextVCenter | kernels::kTextNoClip;
constexpr unsigned kLines = kernels::kTextNoClip | kernels::kTextExternalLeading;

bool Conductive(const ColourRecord& c)
{
    return c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT;
}

struct Legend {
    PictureContext& context;
    const CRect& pane;
    int projection;
    kernels::LegendLayout layout;

    // n entries, at least minRows rows high.
    void Layout(int n, int minRows)
    {
        layout = kernels::ComputeLegendLayout(pane, n, minRows, n + (projection ? 3 : 2));
    }
    void Text(std::string text, double c1, double r1, double c2, double r2, unsigned format = kLine)
    {
        context.Canvas().AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
    }
    void Box(int row, const kernels::FillBrush& brush)
    {
        kernels::PictureCanvas& canvas = context.Canvas();
        const CPoint a = layout.LegendPoint(5, row + 1), b = layout.LegendPoint(12, row);
        canvas.FillRectangleNoOutline(a, b, brush);
        const CPoint corners[5] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
        canvas.DrawPolyline(corners, kernels::LineStyle{});
    }
    void SectionLabel(int row) { Text(SectionPlaneLabel(context.Model(), projection), 5, row + 1, 30, row - 1); }
};

void MaterialLegend(Legend& l, bool patterns)
{
    const ModelStore& m = l.context.Model();
    struct Entry {
        int key;
        float lambda;
    };
    std::vector<Entry> entries;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && Conductive(r))
            entries.push_back({patterns ? r.pattern : c, r.lambda});
    }
    if (entries.empty())
        return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.lambda != b.lambda ? a.lambda < b.lambda : a.key < b.key;
    });
    const int n = static_cast<int>(entries.size());
    l.Layout(n, 20);
    const common::CPatternList* list = l.context.Source().patterns;
    for (int i = 0; i < n; ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        kernels::FillBrush brush;
        if (patterns) {
            const common::CPattern fallback;
            const common::CPattern& p = list ? list->Get(e.key) : fallback;
            brush = kernels::FillBrush::Pattern(p.rows, p.secondColour, p.firstColour);
        } else {
            brush = kernels::FillBrush::Solid(m.colours[static_cast<std::size_t>(e.key)].displayColour);
        }
        l.Box(i, brush);
        l.Text(kernels::FormatFixed(e.lambda, 3), 13, i + 1, 30, i);
    }
    l.Text("[W/mK]", 13, n + 1, 30, n);
    if (l.projection)
        l.SectionLabel(n + 2);
}

void BoundaryLegend(Legend& l)
{
    const ModelStore& m = l.context.Model();
    std::vector<int> colours;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && !Conductive(r))
            colours.push_back(c);
    }
    if (colours.empty())
        return;
    const int n = static_cast<int>(colours.size());
    l.Layout(n, 6);
    const bool radiating = HasRadiatingColours(m);
    for (int i = 0; i < n; ++i) {
        const int colour = colours[static_cast<std::size_t>(i)];
        const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
        l.Box(i, kernels::FillBrush::Solid(c.displayColour));
        if (radiating) {
            l.Text(std::to_string(colour), 13, i + 1, 30, i);
        } else {
            char g[64];
            std::snprintf(g, sizeof g, "%g", static_cast<double>(c.flux));
            l.Text(kernels::FormatFixed(c.temperature, 1) + "\n" + kernels::FormatFixed(c.hGlobal, 2) + "\n" + g,
                   13, i + 1, 30, i, kLines);
        }
    }
    if (radiating)
        l.Text(l.context.Source().texts.colourTitle, 13, n + 1, 30, n);
    else
        l.Text("[°C]\n[W/m²K]\n[W/m²]", 13, n + 1, 30, n, kLines);
    if (l.projection)
        l.SectionLabel(n + 2);
}

void ValueScaleLegend(Legend& l, const LevelRange& r, const char* unit)
{
    const kernels::ValueScale scale = kernels::ComputeValueScale(r.lower, r.upper, r.inc);
    const int n = scale.n;
    l.Layout(n, 20);
    const int decimals = kernels::FormatScaleNumber(scale.bottom, r.inc, n);
    const common::ColourScale& colours = l.context.Source().colourScale;
    for (int i = 0; i <= n; ++i) {
        // Every level loop stops at Esc.
        if (i % 256 == 0)
            kernels::PollEsc(l.context.Esc());
        const double value = scale.bottom + i * static_cast<double>(r.inc);
        if (i < n) {
            const double fraction = r.upper > r.lower ? (value - r.lower) / (r.upper - r.lower) : 0.5;
            l.Box(i, kernels::FillBrush::Solid(common::ValueToColour(colours, static_cast<float>(fraction))));
        }
        l.Text(kernels::FormatFixed(value, decimals), 13, i + 0.5, 30, i - 0.5);
    }
    l.Text(unit, 13, n + 1.5, 30, n + 0.5);
    if (l.projection)
        l.SectionLabel(n + 2);
}

void HeatFlowLegend(Legend& l, const LevelRange& r)
{
    const int n = r.inc > 0 ? static_cast<int>(std::min(2.0 * r.inc2 / r.inc + 0.1, 10000.0)) : 0;
    l.Layout(n, 20);
    const int decimals = kernels::FormatScaleNumber(0.0, r.inc, n);
    for (int i = 0; i <= n; ++i) {
        if (i % 256 == 0)
            kernels::PollEsc(l.context.Esc());
        const double value = i * static_cast<double>(r.inc);
        if (i < n)
            l.Box(i, kernels::FillBrush::Solid(BandColourOfValue(static_cast<float>(value), r.inc, r.inc2)));
        l.Text(kernels::FormatFixed(value, decimals), 13, i + 0.5, 30, i - 0.5);
    }
    l.Text("[W]", 13, n + 1.5, 30, n + 0.5);
    if (l.projection)
        l.SectionLabel(n + 2);
}

} // namespace

std::string SectionPlaneLabel(const ModelStore& m, int projection)
{
    if (projection < 1 || projection > 12)
        return {};
    static constexpr char kLetter[13] = {' ', 'X', 'X', 'Y', 'Y', 'Z', 'Z', 'R', 'R', 'C', 'C', 'L', 'L'};
    // The clip bound of the section: axis and upper or lower.
    static constexpr int kAxis[13] = {0, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2};
    static constexpr bool kUpper[13] = {false, false, true, false, true, false, true,
                                        false, true,  false, true, true,  false};
    const int axis = kAxis[projection];
    const int index = kUpper[projection] ? m.clipHi[axis] : m.clipLo[axis];
    int number = index;
    if (projection >= 7)
        number = axis == 2 ? 2 * (m.axes[2].n - index) + 1 : 2 * index + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%c = %d", kLetter[projection], number);
    return text;
}

void DrawLegend(PictureContext& context, const CRect& pane, int projection)
{
    Legend l{context, pane, projection, {}};
    const PictureSettings& s = context.Settings();
    switch (s.fill) {
    case FillMode::Materials:
        MaterialLegend(l, false);
        break;
    case FillMode::Patterns:
        MaterialLegend(l, true);
        break;
    case FillMode::BCs:
        BoundaryLegend(l);
        break;
    case FillMode::Temperatures:
        ValueScaleLegend(l, s.temperature, "[°C]");
        break;
    case FillMode::Isofluxes:
        if (IsTwoDimensional(context.Model()))
            HeatFlowLegend(l, s.flux);
        else
            ValueScaleLegend(l, s.flux, "[W/m²]");
        break;
    case FillMode::Areas:
    case FillMode::Off:
        break;
    }
}

} // namespace novelk
