// The image object's drawing into a DC (see ImageFile.h): the DIB through
// StretchDIBits, twice with raster operations for a transparent colour.
#include "common/core/ImageFile.h"
#include "platform/ui/DC.h"

#include <vector>

namespace common {

namespace {

// The packed DIB as StretchDIBits takes it: the header with its colour table.
const BITMAPINFO* InfoOf(const platform::PackedDib& dib)
{
    return reinterpret_cast<const BITMAPINFO*>(dib.Data());
}

int DrawDib(CDC* dc, const platform::PackedDib& dib, const CRect& dest, const CRect& source, DWORD rop)
{
    return StretchDIBits(dc, dest.left, dest.top, dest.Width(), dest.Height(), source.left, source.top,
                         source.Width(), source.Height(), dib.Bits(), InfoOf(dib), DIB_RGB_COLORS, rop);
}

} // namespace

BOOL CImageFile::Draw(CDC* dc, int x, int y, int width, int height, int srcX, int srcY) const
{
    const platform::PackedDib* dib = m_impl ? m_impl->GetDib() : nullptr;
    if (!dib)
        return FALSE;
    if (!dc)
        return TRUE;
    if (width == -1)
        width = m_impl->GetWidth();
    if (height == -1)
        height = m_impl->GetHeight();
    DrawDib(dc, *dib, CRect(x, y, x + width, y + height), CRect(srcX, srcY, srcX + width, srcY + height),
            SRCCOPY);
    return TRUE;
}

BOOL CImageFile::StretchDraw(CDC* dc, const CRect& dest, CRect source) const
{
    const platform::PackedDib* dib = m_impl ? m_impl->GetDib() : nullptr;
    if (!dib)
        return FALSE;
    if (!dc)
        return TRUE;
    if (source.Width() == -1)
        source.right = source.left + m_impl->GetWidth();
    if (source.Height() == -1)
        source.bottom = source.top + m_impl->GetHeight();
    const int transparent = m_impl->GetTransparentIndex();
    const platform::CPalette* palette = m_impl->GetPalette();
    if (transparent < 0 || !palette || m_impl->GetBitsPerPixel() != 8) {
        DrawDib(dc, *dib, dest, source, SRCCOPY);
        return TRUE;
    }
    // The picture's pixels are changed for the two passes and put back: the
    // image object is the same afterwards.
    CImageImpl& impl = *m_impl;
    const int w = impl.GetWidth(), h = impl.GetHeight();
    std::vector<int> saved(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            saved[static_cast<std::size_t>(y) * w + x] = impl.GetPixelIndex(x, y);
    const int white = palette->GetNearestPaletteIndex(RGB(255, 255, 255));
    const int black = palette->GetNearestPaletteIndex(RGB(0, 0, 0));
    const auto paint = [&](auto indexOf) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                impl.SetPixelIndex(x, y, indexOf(saved[static_cast<std::size_t>(y) * w + x]));
    };
    paint([&](int i) { return i == transparent ? white : black; });
    DrawDib(dc, *dib, dest, source, SRCAND);
    paint([&](int i) { return i == transparent ? black : i; });
    DrawDib(dc, *dib, dest, source, SRCPAINT);
    paint([](int i) { return i; });
    return TRUE;
}

} // namespace common
