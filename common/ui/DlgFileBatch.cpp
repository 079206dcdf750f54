// The Batch Calculation selection (see DlgFileBatch.h).
#include "common/ui/DlgFileBatch.h"

#include "platform/core/StringTable.h"

namespace common {

CDlgFileBatch::CDlgFileBatch(FileBatchTexts texts, BOOL bOpenFileDialog, const char* lpszDefExt,
                             const char* lpszFileName, DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_startId(texts.startId)
{
    // The title goes into m_ofn before the dialog is shown.
    m_ofn.lpstrTitle = platform::LoadString(texts.titleId);
}

BOOL CDlgFileBatch::OnInitDialog()
{
    // The base sets the dialog up first; only then does the OK button exist to take the program's
    // Start text.
    CFileDialog::OnInitDialog();
    SetControlText(IDOK, platform::LoadString(m_startId));
    return TRUE;
}

} // namespace common
