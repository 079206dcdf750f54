// File Open with the bitmap preview (Open, New Bitmap and Import Bitmap):
// below the standard controls (child template 152) the preview (control
// 1130) shows the selected bitmap, or the one a selected data file names,
// when it is an 8-bit bitmap, with its proportions kept and centred; any
// other file leaves it white. The preview keeps the path and the picture of
// its own, read once per file; the model's paths are never touched.
#pragma once
#include "dralo/app/Dib.h"
#include "platform/ui/FileDialog.h"

#include <memory>
#include <string>

namespace dralo {

// The picture of a selected file, read again only when the file changes.
class CBitmapPreview {
  public:
    // Paints the area white and, for an 8-bit bitmap, the picture over the
    // part that keeps its proportions.
    void Paint(CDC* pDC, const CRect& area, const std::string& selected);

  private:
    // The picture of the selected file when it is an 8-bit bitmap, else null.
    const CDib* PictureOf(const std::string& selected);
    std::string m_selected;
    bool m_read = false;
    CDib m_dib;
};

class CBitmapPreviewWnd : public CWnd {
  public:
    explicit CBitmapPreviewWnd(const CFileDialog& dialog) : m_dialog(dialog) {}
    void OnPaint() override;

  private:
    const CFileDialog& m_dialog;
    CBitmapPreview m_preview;
};

class CBitmapPreviewFileDlg : public CFileDialog {
  public:
    CBitmapPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                          CWnd* pParentWnd = nullptr);
    ~CBitmapPreviewFileDlg() override;
    BOOL OnInitDialog() override;
    void OnFileNameChange() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<CBitmapPreviewWnd> m_preview;
};

} // namespace dralo
