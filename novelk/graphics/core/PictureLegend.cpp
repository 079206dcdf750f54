// The legend pane of the pictures (see PictureContext.h): the conductive
// colours with their conductivities, the boundary colours, the temperature
// or heat-flux scale, or the band colours of the heat flows, and in a
// section the name of the section plane.
#include "common/core/ColourScale.h"
#include "common/kernels/picture/FlowBands.h"
#include "common/kernels/picture/LegendEntries.h"
#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureFills.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/store/ColourQueries.h"

#include <algorithm>

namespace novelk {

namespace {

// Default text format of every legend text.
constexpr unsigned kLine = kernels::kLegendLine;

// Conductive colours go to the material legend, all others to the boundary legend, so each in-use
// colour lands in exactly one of them.
bool Conductive(const ColourRecord& c)
{
    return c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT;
}

// Bundles what every legend part needs. Layout must run before Text, Box or SectionLabel, since
// they place themselves by layout.
struct Legend {
    PictureContext& context;
    const CRect& pane;
    int projection;
    kernels::LegendLayout layout;

    // n entries, at least minRows rows high.
    void Layout(int n, int minRows)
    {
        // The total row count asks for one more row in a section (projection nonzero) than in the
        // perspective, which leaves room for the section label at row n + 2.
        layout = kernels::ComputeLegendLayout(pane, n, minRows, n + (projection ? 3 : 2));
    }
    void Text(std::string text, double c1, double r1, double c2, double r2, unsigned format = kLine)
    {
        context.Canvas().AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
    }
    void Box(int row, const kernels::FillBrush& brush)
    {
        kernels::PictureCanvas& canvas = context.Canvas();
        // A box spans columns 5 to 12 and rows row to row + 1. The five corners repeat a so that
        // the outline is closed.
        const CPoint a = layout.LegendPoint(5, row + 1), b = layout.LegendPoint(12, row);
        canvas.FillRectangleNoOutline(a, b, brush);
        const CPoint corners[5] = {a, {b.x, a.y}, b, {a.x, b.y}, a};
        canvas.DrawPolyline(corners, kernels::LineStyle{});
    }
    // The label spans columns 5 to 30 and three rows, from row - 1 to row + 1.
    void SectionLabel(int row) { Text(SectionPlaneLabel(context.Model(), projection), 5, row + 1, 30, row - 1); }
};

// Lists every in-use conductive colour. With patterns the entry's number is the colour's pattern
// number, else its colour number, and the row callback gets that number back, which is why the box
// brush branches the same way.
void MaterialLegend(Legend& l, bool patterns)
{
    const ModelStore& m = l.context.Model();
    std::vector<kernels::LegendMaterial> entries;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && Conductive(r))
            entries.push_back({patterns ? r.pattern : c, r.lambda});
    }
    // With no conductive colour in use the pane stays empty, section label included.
    if (entries.empty())
        return;
    // Every colour is listed, even two that share a pattern and a conductivity.
    kernels::SortLegendMaterials(entries, false);
    const int n = static_cast<int>(entries.size());
    // At least 20 rows, so a short list keeps the same row height as the value scales.
    l.Layout(n, 20);
    const common::CPatternList* list = l.context.Source().patterns;
    kernels::DrawMaterialLegendRows(l.context.Canvas(), l.layout, entries, [&](int row, int number) {
        l.Box(row, patterns ? kernels::PatternFillBrush(list, number)
                            : kernels::FillBrush::Solid(
                                  m.colours[static_cast<std::size_t>(number)].displayColour));
    });
    if (l.projection)
        l.SectionLabel(n + 2);
}

// Lists every in-use non-conductive colour with its temperature, heat transfer value and flux, in
// at least 6 rows.
void BoundaryLegend(Legend& l)
{
    const ModelStore& m = l.context.Model();
    std::vector<kernels::LegendBoundary> entries;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && !Conductive(r))
            entries.push_back({c, r.displayColour, r.temperature, r.hGlobal, r.flux});
    }
    if (entries.empty())
        return;
    const int n = static_cast<int>(entries.size());
    l.Layout(n, 6);
    kernels::DrawBoundaryLegendRows(
        l.context.Canvas(), l.layout, entries, HasRadiatingColours(m), l.context.Source().texts.colourTitle,
        [&](int row, COLORREF colour) { l.Box(row, kernels::FillBrush::Solid(colour)); });
    if (l.projection)
        l.SectionLabel(n + 2);
}

void ValueScaleLegend(Legend& l, const LevelRange& r, const char* unit)
{
    // ComputeValueScale gives the bottom level and n steps: n boxes and n + 1 labels, each label
    // on the edge between two boxes.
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
            // Example: lower 0, upper 20, level 5 gives 0.25 of the colour scale. Equal limits
            // give the middle, 0.5, instead of dividing by zero.
            const double fraction = r.upper > r.lower ? (value - r.lower) / (r.upper - r.lower) : 0.5;
            l.Box(i, kernels::FillBrush::Solid(common::ValueToColour(colours, static_cast<float>(fraction))));
        }
        l.Text(kernels::FormatFixed(value, decimals), 13, i + 0.5, 30, i - 0.5);
    }
    // The unit goes one row above the top label.
    l.Text(unit, 13, n + 1.5, 30, n + 0.5);
    if (l.projection)
        l.SectionLabel(n + 2);
}

void HeatFlowLegend(Legend& l, const LevelRange& r)
{
    // Bands from 0 to twice the second increment. Example: inc 0.5 and inc2 2 give 8.1, so 8 boxes
    // labelled 0 to 4 W. A zero or negative inc gives no box and the single label 0. The cap at
    // 10000 bounds the loop.
    const int n = r.inc > 0 ? static_cast<int>(std::min(2.0 * r.inc2 / r.inc + 0.1, 10000.0)) : 0;
    l.Layout(n, 20);
    const int decimals = kernels::FormatScaleNumber(0.0, r.inc, n);
    for (int i = 0; i <= n; ++i) {
        if (i % 256 == 0)
            kernels::PollEsc(l.context.Esc());
        const double value = i * static_cast<double>(r.inc);
        // The box colour uses the same FlowBandColour call as the stream-value bands of
        // FillValueBands.
        if (i < n)
            l.Box(i, kernels::FillBrush::Solid(kernels::FlowBandColour(static_cast<float>(value), r.inc, r.inc2)));
        l.Text(kernels::FormatFixed(value, decimals), 13, i + 0.5, 30, i - 0.5);
    }
    l.Text("[W]", 13, n + 1.5, 30, n + 0.5);
    if (l.projection)
        l.SectionLabel(n + 2);
}

} // namespace

std::string SectionPlaneLabel(const ModelStore& m, int projection)
{
    // The z cell count lets the kernel number L planes against z, as IndexToRcl does.
    return kernels::SectionPlaneLabel(projection, FaceClipOf(m), m.axes[2].n);
}

// DrawColourLegend handles the colour-based fill modes through the two callbacks and returns true
// when it drew, so the switch only meets temperature and heat-flux fills.
void DrawLegend(PictureContext& context, const CRect& pane, int projection)
{
    Legend l{context, pane, projection, {}};
    const PictureSettings& s = context.Settings();
    if (kernels::DrawColourLegend(
            s.fill, [&l](bool patterns) { MaterialLegend(l, patterns); }, [&l] { BoundaryLegend(l); }))
        return;
    switch (s.fill) {
    case FillMode::Temperatures:
        ValueScaleLegend(l, s.temperature, "[°C]");
        break;
    case FillMode::Isofluxes:
        // A two-dimensional model shows heat flows in W, built from the flux range's increments,
        // instead of a W/m² heat-flux scale.
        if (IsTwoDimensional(context.Model()))
            HeatFlowLegend(l, s.flux);
        else
            ValueScaleLegend(l, s.flux, "[W/m²]");
        break;
    case FillMode::Materials:
    case FillMode::Patterns:
    case FillMode::BCs:
    case FillMode::Areas:
    case FillMode::Off:
        break;
    }
}

} // namespace novelk
