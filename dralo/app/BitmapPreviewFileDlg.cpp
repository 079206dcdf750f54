// File Open with the bitmap preview (see BitmapPreviewFileDlg.h).
#include "dralo/app/BitmapPreviewFileDlg.h"

#include "dralo/app/core/BitmapPreview.h"
#include "platform/ui/DC.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

const CDib* CBitmapPreview::PictureOf(const std::string& selected)
{
    // The file is read on the first call and again only when the selection changes, so repaints of
    // the same selection reuse m_dib.
    if (!m_read || selected != m_selected) {
        m_selected = selected;
        m_read = true;
        // Only an 8-bit bitmap is shown.
        if (!m_dib.Load(PreviewBitmapPath(selected)) || m_dib.GetBitCount() != 8)
            m_dib.Free();
    }
    // A failed read or a picture of another bit count has been freed, and a picture without width
    // yields null.
    return m_dib.GetDimensions().cx > 0 ? &m_dib : nullptr;
}

void CBitmapPreview::Paint(CDC* pDC, const CRect& area, const std::string& selected)
{
    // The area is filled white first, so it stays blank when there is nothing to show.
    pDC->FillSolidRect(&area, RGB(255, 255, 255));
    const CDib* dib = PictureOf(selected);
    if (!dib)
        return;
    const CSize size = dib->GetDimensions();
    // FitPreviewArea gives the part of the area the picture is stretched over.
    const PreviewArea fit = FitPreviewArea({area.left, area.top, area.right, area.bottom}, size.cx, size.cy);
    dib->UsePalette(pDC, FALSE);
    dib->Draw(pDC, fit.left, fit.top, fit.right - fit.left, fit.bottom - fit.top);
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
    // The flag and the template name together make the dialog load the child template that holds
    // the preview's placeholder control.
    m_ofn.lpTemplateName = IDD_BITMAP_PREVIEW_AREA;
}

CBitmapPreviewFileDlg::~CBitmapPreviewFileDlg() = default;

BOOL CBitmapPreviewFileDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    auto preview = std::make_unique<CBitmapPreviewWnd>(*this);
    // If creation fails, m_preview stays null; the dialog works without a preview, and the other
    // handlers skip it.
    if (!preview->Create(nullptr, "Preview", WS_CHILD, CRect(0, 0, 100, 100), this, IDC_BITMAP_PREVIEW + 1))
        return TRUE;
    // The preview window is moved into the place of the template's placeholder control, when there
    // is one.
    if (CWnd* place = GetDlgItem(IDC_BITMAP_PREVIEW))
        preview->TakePlaceOf(place);
    preview->ShowWindow(SW_SHOW);
    m_preview = std::move(preview);
    return TRUE;
}

void CBitmapPreviewFileDlg::OnFileNameChange()
{
    CFileDialog::OnFileNameChange();
    // Each change of selection repaints the preview, which reads the new path from the dialog
    // through GetPathName.
    if (m_preview)
        m_preview->Invalidate();
}

void CBitmapPreviewFileDlg::OnDestroy()
{
    CFileDialog::OnDestroy();
    // The preview window holds a reference to this dialog, so it is destroyed and released while
    // the dialog is ending.
    if (m_preview) {
        m_preview->DestroyWindow();
        m_preview.reset();
    }
}

} // namespace dralo
