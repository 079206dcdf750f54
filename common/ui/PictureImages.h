// The bitmaps of the graphic output pictures: the raster view the picture
// kernels draw into, the pixels the image files are made from, and the
// image files written from a bitmap (the pictures' texts: PictureRender.h).
#pragma once
#include "common/core/ImageFile.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "platform/ui/Gdi.h"

#include <string>
#include <vector>


namespace common {

kernels::RasterView RasterOfBitmap(CBitmap& bitmap);
BitmapPixels PixelsOfBitmap(const CBitmap& bitmap);

// Writes a bitmap in the kind of the path's file name: an RLE8 BMP of at
// most bmpColours colours for a ".bmp" name, a PNG for a ".png" one (any
// case). How the write ended: nothing written (EINVAL, not opened) for a
// name of neither kind, ENOMEM where no image could be made of the bitmap,
// else as the file's write.
platform::FileSave WriteImageFile(const std::string& path, const CBitmap& bitmap, int bmpColours = 256);

} // namespace common
