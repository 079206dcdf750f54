// Printing through the bitmap window: one landscape page with the picture of
// the Graphic Output window that asked (PrintFor) or, printed for the
// bitmap window itself, the part of the bitmap it shows.
#include "common/ui/GraphicOutputShell.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/BitmapView.h"
#include "platform/core/PackedDib.h"
#include "platform/ui/PrintDialog.h"

#include <algorithm>

namespace dralo {

void CBitmapView::PrintFor(common::CGraphicOutputShell* window)
{
    m_printingWindow = window;
    OnFilePrint();
    m_printingWindow = nullptr;
}

BOOL CBitmapView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

void CBitmapView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo)
        SetPrinterOrientation(pDC, pInfo, DMORIENT_LANDSCAPE);
    CView::OnPrepareDC(pDC, pInfo);
}

void CBitmapView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printingWindow)
        m_printingWindow->PrintPicture(pDC, pInfo);
    else
        PrintVisiblePart(pDC, pInfo);
}

void CBitmapView::PrintVisiblePart(CDC* pDC, CPrintInfo* pInfo) const
{
    const BitmapModel& m = TheEngine().model;
    if (m.pixels.empty() || !pInfo)
        return;
    const int x0 = std::clamp(m_view.FirstColumn(), 0, m.width - 1);
    const int x1 = std::clamp(m_view.LastColumn(), x0, m.width - 1);
    const int y0 = std::clamp(m_view.FirstRow(), 0, m.height - 1);
    const int y1 = std::clamp(m_view.LastRow(), y0, m.height - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    auto dib = platform::PackedDib::Allocate(w, h, 8, kColourCount);
    if (!dib)
        return;
    for (int k = 0; k < kColourCount; ++k) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
        dib->ColorTable()[k] = {c.blue, c.green, c.red, 0};
    }
    // Bottom-up rows.
    for (int y = 0; y < h; ++y) {
        BYTE* row = dib->Bits() + static_cast<std::ptrdiff_t>(h - 1 - y) * dib->RowBytes();
        const std::uint8_t* from = m.pixels.data() + static_cast<std::ptrdiff_t>(y0 + y) * m.width + x0;
        std::copy(from, from + w, row);
    }
    // Square pixels, as large as the page allows.
    const CRect page = pInfo->m_rectDraw;
    const double scale = std::min(double(page.Width()) / w, double(page.Height()) / h);
    const int dw = std::max(1, int(w * scale)), dh = std::max(1, int(h * scale));
    // Each pixel in its exact colour: repeated, never blended or compressed
    // with loss.
    if (QPainter* painter = pDC->GetQtPainter()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setRenderHint(QPainter::LosslessImageRendering, true);
    }
    StretchDIBits(pDC, page.left, page.top, dw, dh, 0, 0, w, h, dib->Bits(),
                  reinterpret_cast<const BITMAPINFO*>(dib->Header()), DIB_RGB_COLORS, SRCCOPY);
}

} // namespace dralo
