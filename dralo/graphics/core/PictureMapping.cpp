// The picture's mapping (see PictureMapping.h).
#include "dralo/graphics/core/PictureMapping.h"

#include <cmath>

namespace dralo {

bool ComputeMapping(PictureView& view, int width, int height, double margin, const CRect& drawing,
                    PictureMapping& mapping)
{
    bool snapped = false;
    // The view snaps when it asks for the whole bitmap, when a half size exceeds half the bitmap
    // (integer halves), or when a half size is not positive or is NaN.
    if (view.total || view.hw > width / 2 || view.hh > height / 2 || !(view.hw > 0) || !(view.hh > 0)) {
        view.cx = width / 2.0;
        view.cy = height / 2.0;
        view.hw = margin * width / 2.0;
        view.hh = margin * height / 2.0;
        view.total = true;
        snapped = true;
    } else {
        view.total = false;
    }
    const double w = drawing.right, top = drawing.top, bottom = drawing.bottom, h = bottom - top;
    double fw = view.hw, fh = view.hh;
    if (w > 0 && h > 0 && fw > 0 && fh > 0) {
        // u compares the view's height-to-width ratio with the drawing's. The view grows along one
        // axis to match, so all of it stays visible: u >= 1 widens fw, otherwise fh grows.
        const double u = fh * w / (h * fw);
        if (u >= 1)
            fw *= u;
        else
            fh /= u;
        // The scale is device pixels over the view's full width in mesh units: hw 50 with w 800
        // gives 800 / (100 * 16) = 0.5.
        mapping.scale = w / (fw * 16 * 2);
    } else {
        mapping.scale = 1.0 / 16;
    }
    const double d = mapping.scale;
    mapping.ex = 0.5 - (view.cx - fw) * 16 * d;
    mapping.ey = top - (view.cy - fh) * 16 * d + 0.5;
    // The range inverts Map at the drawing's edges, one unit wider each way.
    mapping.xmin = kernels::TruncToPixel(-(mapping.ex / d)) - 1;
    mapping.xmax = kernels::TruncToPixel((w - mapping.ex) / d) + 1;
    mapping.ymin = kernels::TruncToPixel((top - mapping.ey) / d) - 1;
    mapping.ymax = kernels::TruncToPixel((bottom - mapping.ey) / d) + 1;
    return snapped;
}

} // namespace dralo
