// Pictures rendered off the screen and the files written from them (see
// GraphicRender.h).
#include "gelmar/graphics/GraphicRender.h"

#include "common/core/FramePalette.h"
#include "common/core/ImageFile.h"
#include "common/ui/PictureImages.h"
#include "platform/ui/DC.h"

namespace gelmar {

// The picture is drawn inside the callback of the shared bitmap renderer. profileEmpty is written
// only when a pointer is given.
RenderResult RenderPicture(Picture& picture, const PictureSource& source, const RenderRequest& request,
                           const kernels::EscCheck& esc, CBitmap& bitmap, bool* profileEmpty)
{
    return common::RenderPictureBitmap(
        request, bitmap, [&](kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane) {
            PictureResult result = picture.DrawPicture(source, raster, picturePane, legendPane, esc);
            if (profileEmpty)
                *profileEmpty = result.profileEmpty;
            // The drawn texts are moved out. stopped tells the renderer whether the Esc check
            // broke the drawing.
            return common::DrawnPicture{std::move(result.texts), result.stopped};
        });
}

RenderResult PrintPicture(CDC* pDC, Picture& picture, const PictureSource& source, bool legend,
                          const ColourScale* greyScale, const kernels::EscCheck& esc)
{
    // A null DC returns NoBitmap before any source is built.
    if (!pDC)
        return RenderResult::NoBitmap;
    // A copy of the source with only the colour scale replaced: the given grey scale, or the
    // source's own when none is given.
    PictureSource grey(source.model, source.run, source.faces, greyScale ? *greyScale : source.colourScale);
    grey.patterns = source.patterns;
    grey.sun = source.sun;
    grey.sunVisible = source.sunVisible;
    grey.ensureFluxTable = source.ensureFluxTable;
    grey.rayBlocked = source.rayBlocked;
    grey.texts = source.texts;
    // The grey copy is drawn only when a grey scale is given and the printer reports two colours;
    // otherwise the original source is used.
    const bool twoColours = greyScale && pDC->GetDeviceCaps(NUMCOLORS) == 2;
    return common::PrintRenderedPicture(pDC, legend, [&](const RenderRequest& request, CBitmap& bitmap) {
        return RenderPicture(picture, twoColours ? grey : source, request, esc, bitmap);
    });
}

platform::AviWriter::FrameResult WriteAviFrame(platform::AviWriter& avi, common::FramePalette& palette,
                                               const CBitmap& bitmap)
{
    const common::BitmapPixels pixels = common::PixelsOfBitmap(bitmap);
    std::vector<BYTE> indexes;
    palette.MapFrame(pixels.pixels, pixels.width, pixels.height, pixels.stride, indexes);
    // An empty index buffer means the frame could not be mapped; WriteFailed is returned without
    // touching the file.
    if (indexes.empty())
        return platform::AviWriter::FrameResult::WriteFailed;
    // The palette is set before each frame, since mapping may have added colours to the file's one
    // table.
    avi.SetPalette(palette.Entries());
    return avi.WriteFrame(indexes.data());
}

} // namespace gelmar
