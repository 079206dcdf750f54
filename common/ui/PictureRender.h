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

// A picture on a printed page: drawn (by draw) at the page size rounded
// down to multiples of 16 pixels and halved while either side exceeds 2000,
// texts at 12 points, then stretched over the page as an 8-bit DIB. NoBitmap
// without a DC or when a bitmap cannot be made.
using RequestDrawer = std::function<RenderResult(const RenderRequest& request, CBitmap& bitmap)>;
RenderResult PrintPictureOnPage(CDC* pDC, bool legend, const RequestDrawer& draw);

// The texts of a picture, black on a transparent background, in the DC at
// the given point size.
void DrawPictureTexts(CDC* pDC, const std::vector<kernels::PictureText>& texts, int fontSize);

} // namespace common
