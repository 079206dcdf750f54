// File Open with the bitmap preview (see BitmapPreviewFileDlg.h).
#include "dralo/app/BitmapPreviewFileDlg.h"

#include "dralo/app/core/BitmapPreview.h"
#include "platform/core/Dib.h"
#include "platform/ui/DC.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

// An 8-bit bitmap as uncompressed rows (model bitmaps are stored as RLE8);
// null for any other depth or a damaged file.
std::unique_ptr<platform::PackedDib> ReadPicture(const std::string& path)
{
    auto dib = path.empty() ? nullptr : platform::DibOpenFile(path);
    if (!dib || dib->Header()->biBitCount != 8)
        return nullptr;
    const auto* h = dib->Header();
    if (h->biCompression == 0)
        return dib;
    const int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    auto rows = platform::DibCreate(8, h->biWidth, height);
    if (!rows || h->biCompression != 1)
        return nullptr;
    const int colours = std::min(dib->ColorEntries() > 0 ? dib->ColorEntries() : 256, rows->ColorEntries());
    std::copy(dib->ColorTable(), dib->ColorTable() + colours, rows->ColorTable());
    if (!platform::DecodeRle8(dib->Bits(), dib->ImageSize(), h->biWidth, height, rows->RowBytes(), rows->Bits(),
                              nullptr))
        return nullptr;
    return rows;
}

} // namespace

const platform::PackedDib* CBitmapPreview::PictureOf(const std::string& selected)
{
    if (!m_read || selected != m_selected) {
        m_selected = selected;
        m_read = true;
        m_dib = ReadPicture(PreviewBitmapPath(selected));
    }
    return m_dib.get();
}

void CBitmapPreview::Paint(CDC* pDC, const CRect& area, const std::string& selected)
{
    pDC->FillSolidRect(&area, RGB(255, 255, 255));
    const platform::PackedDib* dib = PictureOf(selected);
    if (!dib)
        return;
    const auto* h = dib->Header();
    const int w = h->biWidth, ht = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    const PreviewArea fit = FitPreviewArea({area.left, area.top, area.right, area.bottom}, w, ht);
    StretchDIBits(pDC, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top, 0, 0, w, ht, dib->Bits(),
                  reinterpret_cast<const BITMAPINFO*>(h), DIB_RGB_COLORS, SRCCOPY);
}

void CBitmapPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect area;
    GetClientRect(&area);
    m_preview.Paint(&dc, area, m_dialog.GetPathName());
}

CBitmapPreviewFileDlg::CBitmapPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                             const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags | OFN_ENABLETEMPLATE, lpszFilter, pParentWnd)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = IDD_BITMAP_PREVIEW_AREA;
}

CBitmapPreviewFileDlg::~CBitmapPreviewFileDlg() = default;

BOOL CBitmapPreviewFileDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    auto preview = std::make_unique<CBitmapPreviewWnd>(*this);
    if (!preview->Create(nullptr, "Preview", WS_CHILD, CRect(0, 0, 100, 100), this, IDC_BITMAP_PREVIEW + 1))
        return TRUE;
    if (CWnd* place = GetDlgItem(IDC_BITMAP_PREVIEW))
        preview->TakePlaceOf(place);
    preview->ShowWindow(SW_SHOW);
    m_preview = std::move(preview);
    return TRUE;
}

void CBitmapPreviewFileDlg::OnFileNameChange()
{
    CFileDialog::OnFileNameChange();
    if (m_preview)
        m_preview->Invalidate();
}

void CBitmapPreviewFileDlg::OnDestroy()
{
    CFileDialog::OnDestroy();
    if (m_preview) {
        m_preview->DestroyWindow();
        m_preview.reset();
    }
}

} // namespace dralo
