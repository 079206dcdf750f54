// The frame of an output picture (see PictureFrame.h).
#include "common/kernels/picture/PictureFrame.h"

#include "common/core/EngineError.h"

namespace kernels {

PictureResult DrawPictureFrame(RasterView raster, const CRect& picturePane, const CRect& legendPane,
                               bool legendShown, const std::function<void(PictureCanvas&)>& drawLegend,
                               const std::function<void(PictureCanvas&, PictureResult&)>& drawBody)
{
    PictureResult result;
    PictureCanvas canvas(raster);
    // Cleared before the try, so a stopped picture still starts from a white pane.
    canvas.FillRect(picturePane, FillBrush::Solid(kWhite));
    try {
        if (legendShown && !legendPane.IsRectEmpty())
            drawLegend(canvas);
        canvas.SetClip(picturePane);
        canvas.SetOrigin(picturePane.left, picturePane.top);
        drawBody(canvas, result);
    } catch (const common::EscAbort&) {
        result.stopped = true;
    }
    // Taken after the catch, so texts placed before an Esc stop are kept; other exceptions leave
    // without a result.
    result.texts = canvas.TakeTexts();
    return result;
}

} // namespace kernels
