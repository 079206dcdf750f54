// The multi-selection dialog of Batch Calculation: an open dialog whose title
// and OK button read the program's texts ("Batch Calculation", "Start").
#pragma once
#include "platform/ui/FileDialog.h"

namespace common {

// The string ids of the dialog's title and of its OK button.
struct FileBatchTexts {
    UINT titleId = 0;
    UINT startId = 0;
};

class CDlgFileBatch : public CFileDialog {
  public:
    CDlgFileBatch(FileBatchTexts texts, BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                  const char* lpszFileName = nullptr, DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  const char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

  private:
    UINT m_startId;
};

} // namespace common
