// Pictures rendered off the screen (see PictureRender.h).
#include "common/ui/PictureRender.h"

#include "common/kernels/picture/PictureOutputRules.h"
#include "common/ui/PictureImages.h"
#include "platform/core/PackedDib.h"
#include "platform/ui/DC.h"

#include <QImage>

#include <algorithm>

namespace common {
namespace {

// When the text is wider than `width` in the DC's font of fontSize points,
// selects a font as much smaller as needed for it to fit (never below one
// point), kept in `font`; false when the text fits as it is.
bool SelectFittingFont(CDC* pDC, const std::string& text, int width, int fontSize, CFont& font)
{
    const int wide = pDC->GetTextExtent(text).cx;
    if (wide <= width || width <= 0)
        return false;
    int tenths = std::max(10, fontSize * 10 * width / wide);
    for (;;) {
        font.CreatePointFont(tenths, "Arial", pDC);
        pDC->SelectObject(&font);
        if (tenths == 10 || pDC->GetTextExtent(text).cx <= width)
            return true;
        tenths = std::max(10, tenths - 5);
    }
}

// A text turned a quarter to the left in its rectangle (kTextUpwards): the
// font's copy with an escapement of 90 degrees, written from the start of
// the text, which lies at the rectangle's bottom or, without kTextBottom,
// the text's length below its top.
void DrawUpwardText(CDC* pDC, const kernels::PictureText& t, const CFont& font)
{
    const CSize extent = pDC->GetTextExtent(t.text);
    LOGFONT lf = font.GetLogFontRef();
    lf.lfEscapement = lf.lfOrientation = 900;
    CFont turned;
    turned.CreateFontIndirect(&lf);
    CFont* kept = pDC->SelectObject(&turned);
    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const int x = (t.rect.left + t.rect.right - extent.cy) / 2;
    const int y = (t.format & kernels::kTextBottom) ? t.rect.bottom : t.rect.top + extent.cx;
    pDC->TextOut(x, y, t.text);
    pDC->SetTextAlign(align);
    pDC->SelectObject(kept);
}

} // namespace

RenderResult RenderPictureBitmap(const RenderRequest& request, CBitmap& bitmap, const PictureDrawer& draw)
{
    if (!bitmap.CreateCompatibleBitmap(nullptr, request.width, request.height))
        return RenderResult::NoBitmap;
    const kernels::PicturePanes panes = kernels::LayoutPicturePanes(request.width, request.height, request.legend);
    QImage& image = bitmap.Image();
    CDC dc;
    dc.AttachDevice(&image, false);
    if (request.legend)
        dc.FillSolidRect(&panes.legend, request.legendFill);
    // The picture writes the pixels itself: no painter may hold the image meanwhile.
    ReleasePaintersOf(&image);
    const DrawnPicture result = draw(RasterOfBitmap(bitmap), panes.picture, panes.legend);
    if (result.stopped)
        return RenderResult::Stopped;
    DrawPictureTexts(&dc, result.texts, request.fontSize);
    return RenderResult::Drawn;
}

void DrawPictureTexts(CDC* pDC, const std::vector<kernels::PictureText>& texts, int fontSize)
{
    if (!pDC || texts.empty())
        return;
    CFont font;
    font.CreatePointFont(fontSize * 10, "Arial", pDC);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    for (const kernels::PictureText& t : texts) {
        CRect rect = t.rect;
        const bool clipped = !t.clip.IsRectEmpty();
        if (clipped) {
            pDC->SaveDC();
            pDC->IntersectClipRect(&t.clip);
        }
        if (t.format & kernels::kTextUpwards) {
            DrawUpwardText(pDC, t, font);
        } else {
            CFont smaller;
            const bool shrunk = (t.format & kernels::kTextFitWidth) &&
                                SelectFittingFont(pDC, t.text, rect.Width(), fontSize, smaller);
            pDC->DrawText(t.text, &rect, t.format & ~kernels::kTextFitWidth);
            if (shrunk)
                pDC->SelectObject(&font);
        }
        if (clipped)
            pDC->RestoreDC(-1);
    }
    pDC->SelectObject(old);
}

RenderResult PrintRenderedPicture(CDC* pDC, bool legend, const RequestDrawer& draw)
{
    if (!pDC)
        return RenderResult::NoBitmap;
    const CSize page = kernels::PrintPageSize(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    const CSize size = kernels::PrintBitmapSize(page);
    RenderRequest request;
    request.width = size.cx;
    request.height = size.cy;
    request.fontSize = 12;
    request.legend = legend;
    request.legendFill = RGB(255, 255, 255);
    CBitmap bitmap;
    const RenderResult result = draw(request, bitmap);
    if (result != RenderResult::Drawn)
        return result;
    const auto dib = MakeDib(PixelsOfBitmap(bitmap), 8);
    if (!dib)
        return RenderResult::NoBitmap;
    StretchDIBits(pDC, 0, 0, page.cx, page.cy, 0, 0, size.cx, size.cy, dib->Bits(),
                  reinterpret_cast<const BITMAPINFO*>(dib->Header()), DIB_RGB_COLORS, SRCCOPY);
    return RenderResult::Drawn;
}

} // namespace common
