// The two file dialogs of Parven's File menu: File Open with the preview of
// the file under the cursor, and the multi-selection dialog of Batch
// Calculation whose OK button reads "Start"; the shared dialogs with
// Parven's data-file path, preview and resources.
#pragma once
#include "common/blockui/PreviewFileDlg.h"
#include "common/ui/DlgFileBatch.h"
#include "parven/graphics/PreviewWnd.h"

namespace parven {

class CPreviewFileDlg : public common::CPreviewFileDlg {
  public:
    CPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                    CWnd* pParentWnd);

  protected:
    common::CPreviewWnd* NewPreview() override { return new CPreviewWnd; }
};

class CDlgFileBatch : public common::CDlgFileBatch {
  public:
    CDlgFileBatch(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                  CWnd* pParentWnd);
};

} // namespace parven
