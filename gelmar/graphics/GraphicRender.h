// Pictures of the graphic output rendered off the screen, at a size that
// does not depend on the window (the Image Size of saved images and AVI
// frames, the bitmap of a printed page), and what is written from them: the
// image files and the frames of an AVI file.
#pragma once
#include "common/ui/GraphicOutputShell.h"
#include "common/ui/PictureImages.h"
#include "common/ui/PictureRender.h"
#include "gelmar/graphics/core/Picture.h"
#include "platform/core/AviWriter.h"
#include "platform/ui/Gdi.h"

#include <string>

class CDC;

namespace common {
class FramePalette;
}

namespace gelmar {

using common::RenderRequest;
using common::RenderResult;

// Makes a bitmap of the requested size and draws the picture into it: the
// legend pane (the right 15 %) filled, then the picture with its legend and
// texts. The picture's section transform and value read-out follow the
// rendered size afterwards. profileEmpty, when given, tells whether the
// profile graph had a line of coinciding ends to draw.
RenderResult RenderPicture(Picture& picture, const PictureSource& source, const RenderRequest& request,
                           const kernels::EscCheck& esc, CBitmap& bitmap, bool* profileEmpty = nullptr);

// Prints the picture on the page of a printer DC: the page is the printable
// area rounded down to multiples of 16 pixels; the picture is rendered at
// the page size halved while a side exceeds 2000 pixels, with 12-point
// texts and a white legend pane, made an 8-bit DIB and stretched over the
// page. A printer of two colours gets the picture in the grey scale when
// one is given. NoBitmap when the bitmap or the DIB cannot be made.
RenderResult PrintPicture(CDC* pDC, Picture& picture, const PictureSource& source, bool legend,
                          const ColourScale* greyScale, const kernels::EscCheck& esc);

using common::DrawPictureTexts;
using common::WriteImageFile;

// Adds a rendered bitmap (of the stream's size) to the AVI file: its colours
// join the file's one colour table, its pixels become indexes into it.
platform::AviWriter::FrameResult WriteAviFrame(platform::AviWriter& avi, common::FramePalette& palette,
                                               const CBitmap& bitmap);

} // namespace gelmar
