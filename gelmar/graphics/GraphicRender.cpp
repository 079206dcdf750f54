// Pictures rendered off the screen and the files written from them (see
// GraphicRender.h).
#include "gelmar/graphics/GraphicRender.h"

#include "common/core/FramePalette.h"
#include "common/core/ImageFile.h"
#include "common/ui/PictureImages.h"
#include "gelmar/graphics/core/GraphicOutputRules.h"
#include "platform/core/PackedDib.h"
#include "platform/ui/DC.h"

#include <QImage>

namespace gelmar {

RenderResult RenderPicture(Picture& picture, const PictureSource& source, const RenderRequest& request,
                           const kernels::EscCheck& esc, CBitmap& bitmap)
{
    return common::RenderPictureBitmap(
        request, bitmap, [&](kernels::RasterView raster, const CRect& picturePane, const CRect& legendPane) {
            PictureResult result = picture.DrawPicture(source, raster, picturePane, legendPane, esc);
            return common::DrawnPicture{std::move(result.texts), result.stopped};
        });
}

RenderResult PrintPicture(CDC* pDC, Picture& picture, const PictureSource& source, bool legend,
                          const ColourScale* greyScale, const kernels::EscCheck& esc)
{
    if (!pDC)
        return RenderResult::NoBitmap;
    const CSize page = PrintPageSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    const CSize size = PrintBitmapSize(page);
    RenderRequest request;
    request.width = size.cx;
    request.height = size.cy;
    request.fontSize = 12;
    request.legend = legend;
    request.legendFill = RGB(255, 255, 255);
    PictureSource grey(source.model, source.run, source.faces, greyScale ? *greyScale : source.colourScale);
    grey.patterns = source.patterns;
    grey.sun = source.sun;
    grey.sunVisible = source.sunVisible;
    grey.ensureFluxTable = source.ensureFluxTable;
    grey.rayBlocked = source.rayBlocked;
    grey.texts = source.texts;
    const bool twoColours = greyScale && pDC->GetDeviceCaps(NUMCOLORS) == 2;
    CBitmap bitmap;
    const RenderResult result = RenderPicture(picture, twoColours ? grey : source, request, esc, bitmap);
    if (result != RenderResult::Drawn)
        return result;
    const auto dib = common::MakeDib(common::PixelsOfBitmap(bitmap), 8);
    if (!dib)
        return RenderResult::NoBitmap;
    StretchDIBits(pDC, 0, 0, page.cx, page.cy, 0, 0, size.cx, size.cy, dib->Bits(),
                  reinterpret_cast<const BITMAPINFO*>(dib->Header()), DIB_RGB_COLORS, SRCCOPY);
    return RenderResult::Drawn;
}

platform::AviWriter::FrameResult WriteAviFrame(platform::AviWriter& avi, common::FramePalette& palette,
                                               const CBitmap& bitmap)
{
    const QImage& image = bitmap.Image();
    const common::BitmapPixels pixels = common::PixelsOfBitmap(bitmap);
    std::vector<BYTE> indexes;
    palette.MapFrame(pixels.pixels, pixels.width, pixels.height, pixels.stride, indexes);
    if (indexes.empty())
        return platform::AviWriter::FrameResult::WriteFailed;
    avi.SetPalette(palette.Entries());
    return avi.WriteFrame(indexes.data());
}

} // namespace gelmar
