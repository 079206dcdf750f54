// The two file dialogs of Novelk's File menu: File Open with the preview of
// the file under the cursor, and the multi-selection dialog of Batch
// Calculation whose OK button reads "Start"; the shared dialogs with
// Novelk's data-file path, preview and resources.
#pragma once
#include "common/blockui/PreviewFileDlg.h"
#include "common/ui/DlgFileBatch.h"

namespace novelk {

class CPreviewFileDlg : public common::CPreviewFileDlg {
  public:
    CPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                    CWnd* pParentWnd);

  protected:
    common::CPreviewWnd* NewPreview() override;
};

class CDlgFileBatch : public common::CDlgFileBatch {
  public:
    CDlgFileBatch(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                  CWnd* pParentWnd);
};

} // namespace novelk
