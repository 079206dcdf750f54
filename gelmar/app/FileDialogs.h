// The two file dialogs of Gelmar's File menu: File Open with the preview of
// the file under the cursor, and the multi-selection dialog of Batch
// Calculation whose OK button reads "Start"; the shared dialogs with
// Gelmar's data-file path, preview and resources.
#pragma once
#include "common/blockui/PreviewFileDlg.h"
#include "common/ui/DlgFileBatch.h"

namespace gelmar {

class CPreviewFileDlg : public common::CPreviewFileDlg {
  public:
    CPreviewFileDlg(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);

    // The preview draws nothing until a file is selected: the data-file path
    // it reads is emptied as the dialog opens (it comes back when the dialog
    // closes), so that the model open before, maybe of another format, is
    // never read as a data file.
    BOOL OnInitDialog() override;

  protected:
    common::CPreviewWnd* NewPreview() override;
};

class CDlgFileBatch : public common::CDlgFileBatch {
  public:
    CDlgFileBatch(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);
};

} // namespace gelmar
