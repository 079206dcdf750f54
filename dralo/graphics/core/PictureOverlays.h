// The distances on the picture: each placed distance as the pieces the
// bitmap window marks (the segment, or with side 1 the two pieces from its
// ends to the bitmap's border), drawn as lines with arrow heads and the
// distance's number at the middle.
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

} // namespace dralo
