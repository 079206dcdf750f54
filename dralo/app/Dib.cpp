// The preview's bitmap (see Dib.h).
#include "dralo/app/Dib.h"

#include "platform/core/Dib.h"

#include <QPainter>

namespace dralo {

// Free comes first, so a failed load leaves the object empty rather than holding the previous
// bitmap; GetDimensions then gives (0, 0) and Draw gives FALSE.
BOOL CDib::Load(const std::string& path)
{
    Free();
    if (path.empty())
        return FALSE;
    m_dib = platform::DibOpenFile(path);
    if (!m_dib)
        return FALSE;
    m_palette = platform::MakePalette(m_dib.get());
    return TRUE;
}

void CDib::Free()
{
    m_dib.reset();
    m_palette.reset();
}

CSize CDib::GetDimensions() const
{
    return m_dib ? CSize(m_dib->Width(), m_dib->Height()) : CSize(0, 0);
}

int CDib::UsePalette(CDC* pDC, BOOL /*background*/) const
{
    if (!m_palette || !pDC)
        return 0;
    return m_palette->GetEntryCount();
}

BOOL CDib::Draw(CDC* pDC, int x, int y, int width, int height) const
{
    if (!m_dib || !pDC)
        return FALSE;
    // Colour on colour: a stretched pixel is repeated or dropped, not
    // blended with its neighbours.
    if (QPainter* painter = pDC->GetQtPainter())
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The header also serves as the BITMAPINFO, and the source rectangle is the whole bitmap, so a
    // 100 by 50 bitmap drawn into 200 by 200 is scaled 2 across and 4 down; a zero result from
    // StretchDIBits becomes FALSE.
    const platform::BITMAPINFOHEADER* h = m_dib->Header();
    return StretchDIBits(pDC, x, y, width, height, 0, 0, h->biWidth, h->biHeight, m_dib->Bits(),
                         reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS, SRCCOPY) != 0;
}

} // namespace dralo
