// The legend pane (see PictureLegend.h).
#include "dralo/graphics/core/PictureLegend.h"

#include "common/kernels/picture/LegendLayout.h"
#include "dralo/graphics/core/Contours.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

using kernels::FillBrush;

// Labels are single lines, vertically centred in their rectangles and drawn with the no-clip flag,
// so a label may spill past its rectangle.
constexpr unsigned kLabelFormat = kernels::kTextSingleLine | kernels::kTextVCenter | kernels::kTextNoClip;

// One box of a legend and the text drawn with it. DrawBoxes puts the label on the box's lower edge
// or beside the box, as the caller chooses.
struct LegendBox {
    FillBrush brush;
    std::string label; // the value at the box's lower boundary
};

// Boxes stacked upwards from near the bottom, labels on their boundaries
// (or beside them), the unit one row above the last label.
void DrawBoxes(kernels::PictureCanvas& canvas, const CRect& pane, const std::vector<LegendBox>& boxes,
               const std::string& lastLabel, const std::string& unit, bool onBoundaries)
{
    const int n = static_cast<int>(boxes.size());
    // The last argument, n + 2, matches the highest row used below: the top of the unit's
    // rectangle.
    const kernels::LegendLayout l = kernels::ComputeLegendLayout(pane, n, 20, n + 2);
    for (int k = 0; k < n; ++k) {
        // Box k spans columns 5 to 12 and row k to row k + 1, so neighbouring boxes share one row
        // line as their edge.
        const CRect box = l.Rect(5, k, 12, k + 1);
        canvas.FillRectangleNoOutline({box.left, box.top}, {box.right, box.bottom}, boxes[std::size_t(k)].brush);
        const CPoint outline[5] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                   {box.left, box.bottom}, {box.left, box.top}};
        canvas.DrawPolyline(outline, kernels::LineStyle{});
        // A value on the box's lower boundary, a conductivity beside the box.
        const CRect label = onBoundaries ? l.Rect(13, k - 1, 30, k + 1) : l.Rect(13, k, 30, k + 1);
        canvas.AddText(boxes[std::size_t(k)].label, label, kLabelFormat);
    }
    // An empty last label, as the material legend passes, leaves the top edge of the top box
    // unlabelled.
    if (!lastLabel.empty())
        canvas.AddText(lastLabel, l.Rect(13, n - 1, 30, n + 1), kLabelFormat);
    // Rows n to n + 2 centre the unit on row line n + 1, one row above the top edge at line n.
    canvas.AddText(unit, l.Rect(13, n, 30, n + 2), kLabelFormat);
}

void DrawValueLegend(kernels::PictureCanvas& canvas, const CRect& pane, const ValueLegend& v, const std::string& unit)
{
    const int n = static_cast<int>(v.colours.size());
    // One decimal count, derived from the first level, the step and the box count, is shared by
    // every label.
    const int decimals = kernels::FormatScaleNumber(v.first, v.inc, n);
    std::vector<LegendBox> boxes;
    for (int k = 0; k < n; ++k)
        boxes.push_back({FillBrush::Solid(v.colours[std::size_t(k)]), kernels::FormatFixed(v.first + k * v.inc, decimals)});
    // The top label is first + n * inc, the upper end of the last box.
    DrawBoxes(canvas, pane, boxes, kernels::FormatFixed(v.first + n * v.inc, decimals), unit, true);
}

void DrawMaterialLegend(kernels::PictureCanvas& canvas, const CRect& pane, const PictureSources& src)
{
    std::vector<std::pair<float, int>> materials; // conductivity, pattern
    for (const ColourRecord& c : src.model.colours)
        if (c.present && (c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT))
            materials.emplace_back(c.lamb, c.patt);
    // Sorting orders by conductivity, then by pattern, so the boxes rise with conductivity. unique
    // drops only identical pairs, so one conductivity with two patterns still gives two boxes.
    std::sort(materials.begin(), materials.end());
    materials.erase(std::unique(materials.begin(), materials.end()), materials.end());
    std::vector<LegendBox> boxes;
    for (const auto& [lambda, patt] : materials) {
        const common::CPattern& p = src.patterns.Get(patt);
        boxes.push_back({FillBrush::Pattern(p.rows, p.firstColour, p.secondColour), kernels::FormatFixed(lambda, 3)});
    }
    // There is no top label, and the labels sit beside the boxes, since a conductivity belongs to
    // a whole box rather than to an edge.
    DrawBoxes(canvas, pane, boxes, {}, "[W/mK]", false);
}

} // namespace

ValueLegend RangeLegend(const common::ColourScale& scale, double lower, double upper, double inc)
{
    ValueLegend v;
    v.inc = inc;
    // A step that is not positive (or is NaN), or an infinite bound, yields no colours, with first
    // 0 and inc as given.
    if (!(inc > 0) || !std::isfinite(lower) || !std::isfinite(upper))
        return v;
    // lo becomes the smallest multiple of inc not below lower: lower 3 and inc 5 give floor(0.6) *
    // 5 = 0, and since 0 < 3 it moves up to 5.
    double lo = std::floor(lower / inc) * inc;
    if (lo < lower)
        lo += inc;
    // top is half a step above the highest multiple of inc not above upper, less one step if that
    // passes upper. For lower 3, upper 27, inc 5: top is 27.5, which exceeds 27 and becomes 22.5;
    // bands is 3.5 + 0.999, giving four boxes from 5 up to 25.
    double top = (std::floor(upper / inc) + 0.5) * inc;
    if (top > upper)
        top -= inc;
    const double bands = (top - lo) / inc + 0.999;
    // The box count is capped at kMaxTriangleLevels.
    long n = bands >= 1 ? static_cast<long>(std::min(bands, double(kMaxTriangleLevels))) : 0;
    // When no band fits, a single box one step below lo covers the range: lower 3, upper 4, inc 5
    // give lo 5 and bands 0.499, so one box from 0 to 5.
    if (n == 0) {
        n = 1;
        lo -= inc;
    }
    v.first = lo;
    for (long k = 0; k < n; ++k)
        v.colours.push_back(RangeBandColour(scale, lo + k * inc, lower, upper));
    return v;
}

ValueLegend FlowLegend(double first, double second)
{
    ValueLegend v;
    // Flow levels start at zero and step by the first increment.
    v.first = 0;
    v.inc = first;
    if (!(first > 0) || !(second > 0))
        return v;
    // The boxes reach twice the second increment, and the added 0.1 keeps the division from
    // rounding down: first 10 and second 50 give 10.1, so ten boxes from 0 to 100.
    const long n = static_cast<long>(std::min(2 * second / first + 0.1, double(kMaxTriangleLevels)));
    for (long k = 0; k < n; ++k)
        v.colours.push_back(FlowBandColour(k * first, first, second));
    return v;
}

void DrawPictureLegend(kernels::PictureCanvas& canvas, const PictureSources& src, int fill, const CRect& pane)
{
    const DisplaySettings& d = src.model.display;
    // Each fill takes its bounds and step from the display settings. Fills other than these four
    // draw no legend.
    if (fill == kFillTemp)
        DrawValueLegend(canvas, pane, RangeLegend(src.scale, d.tmin, d.tmax, d.tin1), "[°C]");
    else if (fill == kFillFlux)
        DrawValueLegend(canvas, pane, RangeLegend(src.scale, d.qmin, d.qmax, d.qic1), "[W/m²]");
    else if (fill == kFillFlow)
        DrawValueLegend(canvas, pane, FlowLegend(d.qin1, d.qin2), "[W/m]");
    else if (fill == kFillMaterial)
        DrawMaterialLegend(canvas, pane, src);
}

} // namespace dralo
