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

// Writes a bitmap: an RLE8 BMP of at most bmpColours colours when the path
// ends in "bmp" (any case), otherwise in the kind given (kImageKindPng...)
// or, with none, by its extension. How the write ended: false and not
// opened where no image could be made of the bitmap, else as the file's
// write.
platform::FileSave WriteImageFile(const std::string& path, const CBitmap& bitmap, int bmpColours = 256,
                                  int otherKind = kImageKindNone);

} // namespace common
