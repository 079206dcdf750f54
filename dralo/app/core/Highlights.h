// What the bitmap window marks on the picture for the focused row of a
// table, as segments in bitmap units (pixel corners at whole numbers, y
// downwards): a colour's outline, the line where a borderline BC's two
// colours meet, or a distance with the pieces the graphic output draws.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <vector>

namespace dralo {

enum HighlightKind : int {
    kHighlightNone = 0,
    kHighlightMeasures = 1,   // the focused Measures row
    kHighlightColours = 2,    // the colour of the focused Colours row
    kHighlightBorderline = 3, // the focused borderline BC
    kHighlightDistance = 4,   // the focused distance
};

struct HighlightSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const HighlightSegment&) const = default;
};

struct HighlightMarks {
    std::vector<HighlightSegment> segments;
    // The segments' ends are drawn as points too (they fill the joints of
    // an outline); a distance has lines only.
    bool withPoints = true;
};

// The marks of a highlight kind. target is, by kind: the focused Measures
// row (2 the whole bitmap, 3 and on the present colours in order), the
// colour of the focused Colours row, the borderline BC's index or the
// distance's index (both from 0). Anything out of range marks nothing.
HighlightMarks HighlightMarksOf(const BitmapModel& m, int kind, int target);

} // namespace dralo
