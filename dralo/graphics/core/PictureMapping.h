// The mapping of the calculated section onto a picture: from the bitmap
// window's view (centre and half sizes in pixels) and the drawing rectangle
// to a scale in device pixels per mesh unit (1/16 pixel) and two offsets,
// with the visible range of mesh coordinates that culls the triangles.
#pragma once
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/model/results/MeshResults.h"

namespace dralo {

// The part of the bitmap a picture shows, in bitmap pixels (y downwards).
struct PictureView {
    double cx = 0, cy = 0; // centre
    double hw = 0, hh = 0; // half width and half height
    bool total = true;     // the whole bitmap
};

struct PictureMapping {
    double scale = 1.0;       // device pixels per mesh unit
    double ex = 0.0, ey = 0.0; // offsets
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0; // visible mesh range

    // The device point of a mesh point.
    CPoint Map(double x, double y) const
    {
        return {kernels::TruncToPixel(x * scale + ex), kernels::TruncToPixel(y * scale + ey)};
    }
    // The mesh point (1/16 pixel) under a device point.
    double MeshX(int px) const { return (px - ex) / scale; }
    double MeshY(int py) const { return (py - ey) / scale; }
    // The sides of the visible range a point lies beyond, a bit each (left,
    // right, above, below): a triangle whose corners share one is culled.
    std::uint8_t Beyond(const ResultPoint& p) const
    {
        return static_cast<std::uint8_t>((p.x < xmin ? 1 : 0) | (p.x > xmax ? 2 : 0) | (p.y < ymin ? 4 : 0) |
                                         (p.y > ymax ? 8 : 0));
    }
};

// The mapping of the view onto the drawing rectangle of a bitmap of
// width x height pixels. A view asking for the whole bitmap, or for more than
// it, snaps to the whole bitmap with the margin (half sizes margin times the
// bitmap's halves): the view is changed and true returned. An empty
// rectangle or bitmap maps everything onto its corner.
bool ComputeMapping(PictureView& view, int width, int height, double margin, const CRect& drawing,
                    PictureMapping& mapping);

} // namespace dralo
