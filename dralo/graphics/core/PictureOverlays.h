// What the picture draws over the fills: each placed distance as the pieces
// the bitmap window marks (the segment, or with side 1 the two pieces from
// its ends to the bitmap's border), drawn as lines with arrow heads and the
// distance's number at the middle; the colour call-outs round the bitmap.
#pragma once
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/PictureMapping.h"
#include "dralo/model/store/BitmapModel.h"

#include <vector>

namespace dralo {

// A piece in pixel coordinates (pixel centres at half pixels).
struct DistancePiece {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The pieces of distance k (0-based); none when its ends are unset.
std::vector<DistancePiece> DistancePieces(const BitmapModel& m, int k);

// Draws every distance with the object-line pen.
void DrawDistances(kernels::PictureCanvas& canvas, const BitmapModel& m, const PictureMapping& map, int fontSize);

// The colour call-outs of the bitmap fill with the legend on: for each
// present colour with a label square (FindColourLabelPositions), a leader
// line from the square's centre to 10 device pixels beyond the nearest
// side of the bitmap, and the colour number there (upwards above and below
// the bitmap). Along each side of the drawing rectangle the labels keep
// clear of each other and 60 pixels from its ends, moving off their ideal
// place one pixel after and before in turn; a colour without room gets none.
void DrawColourCallouts(kernels::PictureCanvas& canvas, const BitmapModel& m, const PictureMapping& map,
                        const CRect& drawing, int fontSize);

} // namespace dralo
