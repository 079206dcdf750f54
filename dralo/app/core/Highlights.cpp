// The bitmap window's highlight segments (see Highlights.h).
#include "dralo/app/core/Highlights.h"

#include "dralo/graphics/core/PictureOverlays.h"
#include "dralo/model/store/ColourQueries.h"

namespace dralo {

namespace {

// Every boundary edge that passes the test of its two colours.
template <typename Test> std::vector<HighlightSegment> EdgesWhere(const BitmapModel& m, Test test)
{
    // Edges are kept in the model's order, their coordinates widened to double.
    std::vector<HighlightSegment> segments;
    for (const BoundaryEdge& e : m.edges)
        if (test(int(e.left), int(e.right)))
            segments.push_back({double(e.x1), double(e.y1), double(e.x2), double(e.y2)});
    return segments;
}

bool IsPresent(const BitmapModel& m, int colour)
{
    // The range check comes before indexing, so any colour outside 0..kColourCount-1 counts as
    // absent.
    return colour >= 0 && colour < kColourCount && m.colours[static_cast<std::size_t>(colour)].present != 0;
}

std::vector<HighlightSegment> OutlineOf(const BitmapModel& m, int colour)
{
    // A colour's outline is every boundary edge with that colour on either side.
    return EdgesWhere(m, [colour](int l, int r) { return l == colour || r == colour; });
}

} // namespace

HighlightMarks HighlightMarksOf(const BitmapModel& m, int kind, int target)
{
    HighlightMarks marks;
    // An empty bitmap marks nothing, whatever the kind.
    if (m.width <= 0 || m.height <= 0)
        return marks;
    switch (kind) {
    case kHighlightMeasures:
        if (target == 2) {
            const double w = m.width, h = m.height;
            // The bitmap's four sides, clockwise from the top left: a 100 x 50 bitmap gives
            // corners (0,0), (100,0), (100,50), (0,50).
            marks.segments = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0}};
        } else if (target >= 3 && target - 3 < CountPresentColours(m)) {
            // Row 3 is the first present colour, so target 5 outlines the third (index 2).
            marks.segments = OutlineOf(m, GetNthPresentColour(m, target - 3));
        }
        break;
    case kHighlightColours:
        if (IsPresent(m, target))
            marks.segments = OutlineOf(m, target);
        break;
    case kHighlightBorderline:
        // Bounded both by the model's count and by the array's capacity.
        if (target >= 0 && target < m.nbor && target < kBorderlineBcCapacity) {
            const BorderlineBcRecord& b = m.borderlineBcs[static_cast<std::size_t>(target)];
            const int c1 = b.bor1, c2 = b.bor2;
            // A negative colour on either side leaves the BC without marks.
            if (c1 >= 0 && c2 >= 0)
                marks.segments = EdgesWhere(
                    m, [c1, c2](int l, int r) { return (l == c1 && r == c2) || (l == c2 && r == c1); });
        }
        break;
    case kHighlightDistance:
        // Set before the range check, so even an out-of-range distance returns lines only.
        marks.withPoints = false;
        if (target >= 0 && target < m.ndis && target < kDistanceCapacity)
            for (const DistancePiece& p : DistancePieces(m, target))
                marks.segments.push_back({p.x1, p.y1, p.x2, p.y2});
        break;
    // kHighlightNone and unknown kinds give no segments, with points left on.
    default:
        break;
    }
    return marks;
}

} // namespace dralo
