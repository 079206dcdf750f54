// The frame every block program's output picture is drawn in: the picture
// pane cleared to white, the legend in its own pane when it is shown, then
// the picture itself clipped to its pane with the pane's corner as origin.
// Esc (EscAbort) ends the drawing with what was drawn so far; the texts the
// canvas collected go to the result either way.
#pragma once
#include "common/kernels/picture/PictureCanvas.h"

#include <functional>
#include <vector>

namespace kernels {

struct PictureResult {
    std::vector<PictureText> texts;
    // Esc ended the picture before it was complete (the window sets its stop
    // flag and does not show it).
    bool stopped = false;
    // The profile was to be drawn for a line whose points coincide: the
    // window switches the profile display off.
    bool profileEmpty = false;
};

// drawLegend: the legend into legendPane (called when legendShown and the
// pane is not empty); drawBody: the picture, its origin at the picture
// pane's corner.
PictureResult DrawPictureFrame(RasterView raster, const CRect& picturePane, const CRect& legendPane,
                               bool legendShown, const std::function<void(PictureCanvas&)>& drawLegend,
                               const std::function<void(PictureCanvas&, PictureResult&)>& drawBody);

} // namespace kernels
