// The graphic output windows' pictures rendered off the screen: a bitmap of
// the requested size, its legend pane (the right 15 %) filled, the program's
// picture written into its pixels, then the picture's texts drawn over them
// in the window's font.
#pragma once
#include "common/kernels/picture/PictureCanvas.h"
#include "common/ui/GraphicOutputShell.h"
#include "platform/ui/Gdi.h"

#include <functional>
#include <vector>

class CDC;

namespace common {

// What a program's picture gave back: its texts, and whether Esc stopped it.
struct DrawnPicture {
    std::vector<kernels::PictureText> texts;
    bool stopped = false;
};
// Draws the picture into the raster: the picture pane and the legend pane
// (empty without a legend) in raster coordinates.
using PictureDrawer =
    std::function<DrawnPicture(kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane)>;

// Makes the bitmap and draws into it; NoBitmap when it cannot be made,
// Stopped when Esc ended the picture.
RenderResult RenderPictureBitmap(const RenderRequest& request, CBitmap& bitmap, const PictureDrawer& draw);

// Prints a picture on the page of a printer DC: the page is the printable
// area lowered to multiples of 16 pixels; the picture is drawn (draw, with
// the request) at the page size halved while a side exceeds 2000 pixels,
// with 12-point texts and a white legend pane, made an 8-bit DIB and
// stretched over the page. NoBitmap without a DC or when the bitmap or the
// DIB cannot be made.
using RequestDrawer = std::function<RenderResult(const RenderRequest& request, CBitmap& bitmap)>;
RenderResult PrintRenderedPicture(CDC* pDC, bool legend, const RequestDrawer& draw);

// The texts of a picture, black on a transparent background, in the DC at
// the given point size.
void DrawPictureTexts(CDC* pDC, const std::vector<kernels::PictureText>& texts, int fontSize);

} // namespace common
