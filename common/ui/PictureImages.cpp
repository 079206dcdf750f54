// The bitmaps of the pictures (see PictureImages.h).
#include "common/ui/PictureImages.h"

#include "common/core/ColourQuantizer.h"
#include "platform/ui/DC.h"

#include <QImage>
#include <cerrno>

namespace common {

// The stride is counted in 32-bit pixels: 1600 bytes per line gives 400. The view points into the
// bitmap's own image, so it stays valid only while that image keeps its pixels.
kernels::RasterView RasterOfBitmap(CBitmap& bitmap)
{
    QImage& image = bitmap.Image();
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

BitmapPixels PixelsOfBitmap(const CBitmap& bitmap)
{
    const QImage& image = bitmap.Image();
    return {image.width(), image.height(), reinterpret_cast<const std::uint32_t*>(image.constBits()),
            static_cast<std::size_t>(image.bytesPerLine() / 4)};
}

platform::FileSave WriteImageFile(const std::string& path, const CBitmap& bitmap, int bmpColours)
{
    const int kind = GetPathImageKind(path);
    // A path of neither kind is refused with EINVAL before the bitmap is looked at.
    if (kind == kImageKindNone)
        return {.error = EINVAL};
    const QImage& image = bitmap.Image();
    if (image.isNull())
        return {.error = ENOMEM};
    CImageFile file(PixelsOfBitmap(bitmap));
    if (!file.HasImage())
        return {.error = ENOMEM};
    // A BMP name goes through the quantizing writer with the file's row bytes; other kinds are
    // saved by CImageFile, and its outcome is read afterwards.
    if (kind == kImageKindBmp)
        return WriteQuantizedBmp(path, file.GetBits(), file.GetWidth(), file.GetHeight(), bmpColours, 1,
                                 static_cast<std::size_t>(file.GetRowBytes()));
    file.SaveAs(path, kind);
    return file.SaveOutcome();
}

} // namespace common
