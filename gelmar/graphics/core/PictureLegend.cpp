// The legend pane (see PictureLegend.h).
#include "gelmar/graphics/core/PictureLegend.h"

#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureFills.h"
#include "common/kernels/picture/ScanFiller.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineServices.h"

#include <cmath>

namespace gelmar {

namespace {

// The legend's default text format; the time label adds width fitting to it.
constexpr unsigned kLine = kernels::kLegendLine;

// Layout must run before Text or Swatch, because both place their rectangles through the layout.
struct Legend {
    PictureContext& context;
    const CRect& pane;
    int section;
    bool timeShown;
    kernels::LegendLayout layout;

    // The row count is rows + 2 for a perspective or rows + 3 for a section. One more is added for
    // a value scale or a time label, and another when a section shows the time. For example, 5
    // materials in a section with the time shown give 5 + 3 + 1 + 1 = 10.
    void Layout(int rows, int minRows)
    {
        const FillMode kind = context.Settings().fill;
        const bool valueKind = kind == FillMode::Temperatures || kind == FillMode::Isofluxes ||
                               kind == FillMode::AbsorbedSolarFluxes;
        int last = rows + (section ? 3 : 2);
        if (valueKind || timeShown)
            ++last;
        // Both labels in a section picture: the time goes one row up.
        if (section && timeShown)
            ++last;
        layout = kernels::ComputeLegendLayout(pane, rows, minRows, last);
    }
    void Text(std::string text, double c1, double r1, double c2, double r2, unsigned format = kLine)
    {
        context.Canvas().AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
    }
    // The swatch spans columns 5 to 12 between rows row and row + 1. With the tint on, its right
    // part, columns 9 to 12, is painted again in the shadow tint of the same brush.
    void Swatch(int row, const kernels::FillBrush& brush, bool tint)
    {
        kernels::PictureCanvas& canvas = context.Canvas();
        canvas.FillRectangleNoOutline(layout.LegendPoint(5, row + 1), layout.LegendPoint(12, row), brush);
        if (tint)
            canvas.FillRectangleNoOutline(layout.LegendPoint(9, row + 1), layout.LegendPoint(12, row),
                                          kernels::FillBrush::Solid(kernels::ShadowTint(brush.colour)));
    }
    void DrawSectionLabel(int row)
    {
        // The perspective has section 0, so it gets no label.
        if (section)
            Text(SectionLabel(context.Source().model, section), 5, row + 1, 30, row - 1);
    }
    void DrawTimeLabel(int row)
    {
        // In a section picture the time goes one row up, leaving the row below for the section
        // label.
        if (section)
            ++row;
        Text(FormatTimeDHMS(context.Source().run.calcTime), 5, row, 30, row - 2, kLine | kernels::kTextFitWidth);
    }
};

void MaterialLegend(Legend& l, bool patterns)
{
    const PictureSource& src = l.context.Source();
    const std::vector<LegendMaterial> entries = CollectLegendMaterials(src.model, patterns);
    // With no materials in use, nothing is drawn, not even the time.
    if (entries.empty())
        return;
    const int count = static_cast<int>(entries.size());
    l.Layout(count, 20);
    // Patterns are never tinted.
    const bool tint = l.context.Settings().shadow && !patterns;
    kernels::DrawMaterialLegendRows(l.context.Canvas(), l.layout, entries, [&](int row, int number) {
        l.Swatch(row,
                 patterns ? kernels::PatternFillBrush(src.patterns, number)
                          : kernels::FillBrush::Solid(
                                src.model.colours[static_cast<std::size_t>(number)].displayColour),
                 tint);
    });
    // The section label sits two rows above the last entry and the time three.
    l.DrawSectionLabel(count + 2);
    if (l.timeShown)
        l.DrawTimeLabel(count + 3);
}

void BoundaryLegend(Legend& l)
{
    const ModelStore& model = l.context.Source().model;
    std::vector<kernels::LegendBoundary> entries;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = model.colours[static_cast<std::size_t>(c)];
        // Every colour in use that is not one of the three material types counts as a boundary
        // condition.
        if (r.inUse && r.type != MATERIAL && r.type != EQUIMAT && r.type != TRANSMAT)
            entries.push_back({c, r.displayColour, r.temperature, r.hGlobal, r.flux});
    }
    if (entries.empty())
        return;
    const int count = static_cast<int>(entries.size());
    l.Layout(count, 10);
    const bool tint = l.context.Settings().shadow;
    kernels::DrawBoundaryLegendRows(l.context.Canvas(), l.layout, entries, HasRadiatingColours(model),
                                    l.context.Source().texts.colourTitle, [&](int row, COLORREF colour) {
                                        l.Swatch(row, kernels::FillBrush::Solid(colour), tint);
                                    });
    l.DrawSectionLabel(count + 2);
    if (l.timeShown)
        l.DrawTimeLabel(count + 3);
}

void ValueScaleLegend(Legend& l)
{
    PictureContext& context = l.context;
    const RangeSet& r = context.Settings().temperature;
    const kernels::ValueScale scale = kernels::ComputeValueScale(r.lower, r.upper, r.inc);
    const int n = scale.n;
    l.Layout(n, 20);
    const int decimals = kernels::FormatScaleNumber(scale.bottom, r.inc, n);
    const bool usable = kernels::ValueRange{r.lower, r.upper, r.inc}.Usable();
    const bool tint = context.Settings().shadow;
    for (int b = 0; b < n; ++b) {
        // Esc is polled once every 256 rows.
        if ((b & 255) == 255)
            kernels::PollEsc(context.Esc());
        const double level = scale.bottom + b * static_cast<double>(r.inc);
        // This is the level's place between lower and upper, or -1 when the range is not usable.
        // For example, lower 0, upper 20, inc 5 and bottom 0 give level 10 at b = 2, which is
        // fraction 0.5.
        const double fraction = usable ? (level - r.lower) / (static_cast<double>(r.upper) - r.lower) : -1.0;
        l.Swatch(b,
                 kernels::FillBrush::Solid(
                     ValueToColour(context.Source().colourScale, static_cast<float>(fraction))),
                 tint);
    }
    // n bands have n + 1 edges, so there is one number per edge.
    for (int b = 0; b <= n; ++b) {
        if ((b & 255) == 255)
            kernels::PollEsc(context.Esc());
        l.Text(kernels::FormatFixed(scale.bottom + b * static_cast<double>(r.inc), decimals), 13, b + 1, 30,
               b - 1);
    }
    // The unit follows the pass: inside a flux pass it reads W/m².
    l.Text(context.Isoflux() ? "[W/m²]" : "[°C]", 13, n + 2, 30, n);
    l.DrawSectionLabel(n + 2);
    if (l.timeShown)
        l.DrawTimeLabel(n + 3);
}

void SunLegend(Legend& l)
{
    const PictureSource& src = l.context.Source();
    l.Layout(7, 20);
    l.DrawTimeLabel(9);
    l.Text(PictureDate(src.run.calcTime, src.model.day0), 5, 8, 30, 6);
    if (src.sun.altitude > 0) {
        // The cast truncates the azimuth, and values above 180 are moved down by 360, so 270 reads
        // as -90.
        int azimuth = static_cast<int>(src.sun.azimuth);
        while (azimuth > 180)
            azimuth -= 360;
        l.Text("Sun azimuth = " + std::to_string(azimuth) + "°", 5, 6, 30, 4);
        l.Text("Sun altitude = " + std::to_string(static_cast<int>(src.sun.altitude)) + "°", 5, 5, 30, 3);
    }
}

} // namespace

std::vector<LegendMaterial> CollectLegendMaterials(const ModelStore& model, bool patterns)
{
    std::vector<LegendMaterial> entries;
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = model.colours[static_cast<std::size_t>(c)];
        // With patterns, the pattern number stands in place of the colour number.
        if (r.inUse && (r.type == MATERIAL || r.type == EQUIMAT || r.type == TRANSMAT))
            entries.push_back({patterns ? r.pattern : c, r.lambda});
    }
    kernels::SortLegendMaterials(entries, true);
    return entries;
}

std::string SectionLabel(const ModelStore& model, int section)
{
    kernels::FaceClip clip;
    for (int a = 0; a < 3; ++a) {
        clip.lo[a] = model.clipLo[a];
        clip.hi[a] = model.clipHi[a];
    }
    // The clip box is copied axis by axis, and the third axis's count goes with it.
    return kernels::SectionPlaneLabel(section, clip, model.axes[2].n);
}

std::string PictureDate(long long seconds, int day0)
{
    static constexpr int kStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr const char* kMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The calendar is a fixed 365-day year. The wrap keeps d in 1..365 even when the sum is out of
    // that range.
    long long d = seconds / 86400 + day0;
    d = ((d - 1) % 365 + 365) % 365 + 1;
    int m = 0;
    // Finds the last month whose start is below d. For seconds = 3 · 86400 and day0 = 33, d is 36,
    // which falls in Feb (start 31), giving "5 Feb".
    while (m < 11 && kStart[m + 1] < d)
        ++m;
    return std::to_string(d - kStart[m]) + " " + kMonth[m];
}

void DrawLegend(PictureContext& context, const CRect& pane, int section)
{
    const PictureSettings& s = context.Settings();
    // The time is shown with isotherms, isoflux lines or the shadow display.
    const bool timeShown = s.isothermalLines || s.isofluxLines || s.shadow;
    Legend l{context, pane, section, timeShown, {}};
    // The sun display replaces any fill legend.
    if (s.sunPosition) {
        SunLegend(l);
        return;
    }
    // DrawColourLegend draws the material, pattern and boundary legends and returns true for them,
    // so their cases in the switch below do nothing.
    if (kernels::DrawColourLegend(
            s.fill, [&l](bool patterns) { MaterialLegend(l, patterns); }, [&l] { BoundaryLegend(l); }))
        return;
    switch (s.fill) {
    case FillMode::Materials:
    case FillMode::Patterns:
    case FillMode::BCs:
        break;
    case FillMode::Temperatures:
        ValueScaleLegend(l);
        break;
    case FillMode::Isofluxes:
    case FillMode::AbsorbedSolarFluxes: {
        // The flux pass makes the scale show the flux unit.
        ContextFlux pass(context);
        ValueScaleLegend(l);
        break;
    }
    case FillMode::Off:
        // With no fill, only the section label and the time are drawn, and only when the time is
        // shown.
        if (timeShown) {
            l.Layout(10, 10);
            l.DrawSectionLabel(12);
            l.DrawTimeLabel(13);
        }
        break;
    }
}

} // namespace gelmar
