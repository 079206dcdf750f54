// The picture of File Open's bitmap preview: a device-independent bitmap
// read quietly from a file, with the palette of its colour table, drawn
// stretched into a rectangle of a device context.
#pragma once
#include "platform/core/PackedDib.h"
#include "platform/core/Palette.h"
#include "platform/ui/DC.h"

#include <memory>
#include <string>

namespace dralo {

class CDib {
  public:
    // Reads a BMP file (uncompressed or RLE8) into bottom-up rows; FALSE,
    // the bitmap empty, when the file does not open or is no bitmap. It says
    // nothing: a preview shows a white area for such a file.
    BOOL Load(const std::string& path);
    void Free();

    // Width and height of the loaded bitmap; (0, 0) when none is loaded.
    CSize GetDimensions() const;
    int GetBitCount() const { return m_dib ? m_dib->BitCount() : 0; }
    const platform::CPalette* GetPalette() const { return m_palette.get(); }

    // With a palette (a bitmap of 8 bits or fewer, or one with a colour
    // table) the number of its entries that drawing maps to the display:
    // all of them, since the display takes the colours as they stand. 0 with
    // no palette or no device context. The background flag changes nothing
    // here: there is no system palette whose foreground could be taken.
    int UsePalette(CDC* pDC, BOOL background) const;
    // Draws the whole bitmap stretched into (x, y, width, height), the
    // colours those of its table, every pixel one of the bitmap's (pixels
    // are dropped or repeated, never blended); the aspect ratio is the
    // caller's. FALSE, nothing drawn, with no bitmap, no device context or
    // a depth the device context cannot draw (8 and 24 bits it can).
    BOOL Draw(CDC* pDC, int x, int y, int width, int height) const;

  private:
    std::unique_ptr<platform::PackedDib> m_dib;
    std::unique_ptr<platform::CPalette> m_palette;
};

} // namespace dralo
