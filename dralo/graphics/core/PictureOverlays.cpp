// Distances on the picture (see PictureOverlays.h).
#include "dralo/graphics/core/PictureOverlays.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

// The segment of a placed distance, ends in any order.
DistancePiece Segment(const DistanceRecord& d)
{
    // A negative coordinate marks an unset end. With one end unset, the segment collapses onto the
    // other end.
    int x1 = d.x1, y1 = d.y1, x2 = d.x2, y2 = d.y2;
    if (x1 < 0 || y1 < 0) {
        x1 = x2;
        y1 = y2;
    } else if (x2 < 0 || y2 < 0) {
        x2 = x1;
        y2 = y1;
    }
    // An x distance runs from the left edge of its leftmost pixel to the right edge of its
    // rightmost one, through the pixel centres: x values 7 and 3 on row 2 give (3, 2.5) to (8,
    // 2.5).
    if (d.disd == kDistanceX)
        return {double(std::min(x1, x2)), y1 + 0.5, double(std::max(x1, x2) + 1), y1 + 0.5};
    if (d.disd == kDistanceY)
        return {x1 + 0.5, double(std::min(y1, y2)), x1 + 0.5, double(std::max(y1, y2) + 1)};
    // A slanted distance spans whole pixels along its longer axis, with the larger end moved one
    // pixel further. The other axis runs through pixel centres.
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        DistancePiece p{x1 + 0.5, double(y1), x2 + 0.5, double(y2)};
        (p.y1 > p.y2 ? p.y1 : p.y2) += 1;
        return p;
    }
    DistancePiece p{double(x1), y1 + 0.5, double(x2), y2 + 0.5};
    (p.x1 > p.x2 ? p.x1 : p.x2) += 1;
    return p;
}

void Arrow(kernels::PictureCanvas& canvas, CPoint tip, double angle, const kernels::LineStyle& pen)
{
    // Radians per degree, used to turn the 17-degree strokes into radians.
    constexpr double kDegree = 0.01745327843560113;
    // Each head is two strokes, 10 device pixels long, 17 degrees either side of the direction.
    for (double turn : {17.0, -17.0}) {
        const double a = angle + turn * kDegree;
        canvas.DrawLine(tip, {tip.x + kernels::TruncToPixel(10 * std::cos(a)), tip.y + kernels::TruncToPixel(10 * std::sin(a))},
                        pen);
    }
}

} // namespace

std::vector<DistancePiece> DistancePieces(const BitmapModel& m, int k)
{
    const DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
    // All four coordinates negative means the distance is not placed.
    if (d.x1 < 0 && d.y1 < 0 && d.x2 < 0 && d.y2 < 0)
        return {};
    const DistancePiece s = Segment(d);
    // Side 1 draws the complement instead: the parts from the segment's ends out to the bitmap's
    // border.
    if (d.diss != 1)
        return {s};
    std::vector<DistancePiece> pieces;
    if (d.disd == kDistanceX) {
        const double left = std::min(s.x1, s.x2), right = std::max(s.x1, s.x2);
        // A piece is left out when the segment already reaches that border, so a segment touching
        // both borders yields no pieces.
        if (left > 0)
            pieces.push_back({0, s.y1, left, s.y1});
        if (right < m.width)
            pieces.push_back({right, s.y1, double(m.width), s.y1});
    } else {
        // Otherwise the pieces run vertically at the segment's x.
        const double up = std::min(s.y1, s.y2), down = std::max(s.y1, s.y2);
        if (up > 0)
            pieces.push_back({s.x1, 0, s.x1, up});
        if (down < m.height)
            pieces.push_back({s.x1, down, s.x1, double(m.height)});
    }
    return pieces;
}

void DrawDistances(kernels::PictureCanvas& canvas, const BitmapModel& m, const PictureMapping& map, int fontSize)
{
    const kernels::LineStyle pen{COLORREF(m.display.crob), m.display.wiob};
    // Records beyond kDistanceCapacity are not drawn, even when ndis counts them.
    for (int k = 0; k < m.ndis && k < kDistanceCapacity; ++k) {
        for (const DistancePiece& p : DistancePieces(m, k)) {
            // Pixel coordinates times 16 give mesh units, the units of Map and of the visible
            // range.
            const double ax = 16 * p.x1, ay = 16 * p.y1, bx = 16 * p.x2, by = 16 * p.y2;
            // A piece is skipped when both ends lie beyond the same side of the visible range, or
            // when it has no length.
            const bool outside = (ax < map.xmin && bx < map.xmin) || (ax > map.xmax && bx > map.xmax) ||
                                 (ay < map.ymin && by < map.ymin) || (ay > map.ymax && by > map.ymax);
            if ((p.x1 == p.x2 && p.y1 == p.y2) || outside)
                continue;
            const CPoint a = map.Map(ax, ay), b = map.Map(bx, by);
            canvas.DrawLine(a, b, pen);
            canvas.DrawLine(b, a, pen);
            const double angle = std::atan2(double(b.y - a.y), double(b.x - a.x));
            Arrow(canvas, a, angle, pen);
            // The head at b is turned back towards a, so both heads point outwards along the
            // piece.
            Arrow(canvas, b, angle + 3.14159265358979323846, pen);
            // Distances are numbered from 1 in their labels.
            const CPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            // Centred on the middle with its baseline there.
            canvas.AddText(std::to_string(k + 1), CRect(mid.x - 10 * fontSize, mid.y - 2 * fontSize, mid.x + 10 * fontSize, mid.y),
                           kernels::kTextCenter | kernels::kTextSingleLine | kernels::kTextNoClip | kernels::kTextBottom);
        }
    }
}

namespace {

// The order matches sides[] in DrawColourCallouts: left and right occupy the rectangle's rows, top
// and bottom its columns.
enum CalloutSide { kCalloutLeft, kCalloutRight, kCalloutTop, kCalloutBottom };

// Device pixels along one side of the drawing rectangle taken by labels.
class SideOccupancy {
  public:
    // One flag per device pixel from first up to end. If end is not above first there are no
    // flags, and Place always returns false.
    SideOccupancy(int first, int end)
        : m_first(first), m_taken(static_cast<std::size_t>(std::max(0, end - first)))
    {
    }
    // The free place nearest the ideal one for a label of the extent (its
    // centre), trying ideal, +1, -1, +2, -2 ...; none within 60 pixels of
    // the ends gives false. The place found is taken.
    bool Place(int ideal, int extent, int& at)
    {
        const int n = static_cast<int>(m_taken.size());
        for (int step = 0; step <= 2 * n + 2; ++step) {
            // Offsets run 0, +1, -1, +2, -2 ...: step 3 gives (3 + 1) / 2 = 2, and step 4 gives
            // -2. The 2n + 3 steps reach n + 1 either way.
            const int offset = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
            // lo and hi index m_taken for a label centred on the tried place. A place within 60
            // pixels of either end is refused, and the next offset is tried.
            const int lo = ideal + offset - m_first - extent / 2, hi = lo + extent;
            if (lo < kCalloutEndMargin || hi > n - kCalloutEndMargin)
                continue;
            if (std::any_of(m_taken.begin() + lo, m_taken.begin() + hi, [](bool b) { return b; }))
                continue;
            // Taking the place keeps later labels on this side from overlapping it. Colours are
            // placed in order, so lower colours get the nearer places.
            std::fill(m_taken.begin() + lo, m_taken.begin() + hi, true);
            at = ideal + offset;
            return true;
        }
        return false;
    }

  private:
    static constexpr int kCalloutEndMargin = 60;
    int m_first;
    std::vector<bool> m_taken;
};

} // namespace

void DrawColourCallouts(kernels::PictureCanvas& canvas, const BitmapModel& m, const PictureMapping& map,
                        const CRect& drawing, int fontSize)
{
    constexpr int kBeyond = 10; // device pixels of leader line beyond the side
    // The labels' extent along a side: a line of text at the font size (96
    // pixels an inch) with a pixel of air either side.
    const int extent = (fontSize * 4 + 2) / 3 + 2;
    const int wide = 10 * fontSize; // room for a colour number across the side
    // These are the bitmap's device corners. Leader lines end beyond them, not beyond the drawing
    // rectangle.
    const CPoint topLeft = map.Map(0, 0), bottomRight = map.Map(16.0 * m.width, 16.0 * m.height);
    SideOccupancy sides[4] = {{drawing.top, drawing.bottom},
                              {drawing.top, drawing.bottom},
                              {drawing.left, drawing.right},
                              {drawing.left, drawing.right}};
    const kernels::LineStyle pen{kernels::kBlack, 1};
    for (int k = 0; k < kColourCount; ++k) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
        if (!c.present || c.labelSize <= 0)
            continue;
        // The label square's centre in pixels. Its distances to the bitmap's four sides pick the
        // nearest side; on a tie, the first in left, right, top, bottom order wins.
        const double x = c.labelX + 0.5, y = c.labelY + 0.5;
        const double distance[4] = {x, m.width - x, y, m.height - y};
        const int side = static_cast<int>(std::min_element(distance, distance + 4) - distance);
        const CPoint point = map.Map(16 * x, 16 * y);
        const bool across = side == kCalloutLeft || side == kCalloutRight;
        int at = 0;
        // A label is placed along its side: by its y on the left and right, by its x above and
        // below. A side with no room drops the colour.
        if (!sides[side].Place(across ? point.y : point.x, extent, at))
            continue;
        // Colour numbers start at 0, unlike distance numbers.
        const std::string text = std::to_string(k);
        const unsigned format = kernels::kTextSingleLine | kernels::kTextNoClip;
        CPoint end;
        switch (side) {
        case kCalloutLeft:
            // Left-side text is right-aligned and ends 2 pixels short of the leader's end.
            end = {topLeft.x - kBeyond, at};
            canvas.AddText(text, CRect(end.x - wide, at - extent, end.x - 2, at + extent),
                           format | kernels::kTextRight | kernels::kTextVCenter);
            break;
        case kCalloutRight:
            end = {bottomRight.x + kBeyond, at};
            canvas.AddText(text, CRect(end.x + 2, at - extent, end.x + wide, at + extent),
                           format | kernels::kTextVCenter);
            break;
        case kCalloutTop:
            end = {at, topLeft.y - kBeyond};
            // Above and below the bitmap, the text runs upwards in a rectangle up to wide pixels
            // long and 2 * extent across.
            canvas.AddText(text, CRect(at - extent, end.y - wide, at + extent, end.y - 2),
                           format | kernels::kTextUpwards | kernels::kTextBottom);
            break;
        default:
            end = {at, bottomRight.y + kBeyond};
            canvas.AddText(text, CRect(at - extent, end.y + 2, at + extent, end.y + wide),
                           format | kernels::kTextUpwards);
            break;
        }
        canvas.DrawLine(point, end, pen);
        canvas.DrawLine(end, point, pen);
    }
}

} // namespace dralo
