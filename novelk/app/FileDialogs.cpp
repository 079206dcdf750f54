// Novelk's file dialogs (see FileDialogs.h).
#include "novelk/app/FileDialogs.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/PreviewWnd.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

CPreviewFileDlg::CPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                 const char* lpszFilter, CWnd* pParentWnd)
    : common::CPreviewFileDlg(TheEngine().model.dataFilePath,
                              {IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_WINDOW}, TRUE, lpszDefExt,
                              lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

common::CPreviewWnd* CPreviewFileDlg::NewPreview()
{
    // The shared dialog receives Novelk's own preview window type.
    return new CPreviewWnd;
}

CDlgFileBatch::CDlgFileBatch(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                             const char* lpszFilter, CWnd* pParentWnd)
    : common::CDlgFileBatch({IDS_BATCH_TITLE, IDS_BATCH_START}, TRUE, lpszDefExt, lpszFileName, dwFlags,
                            lpszFilter, pParentWnd)
{
}

} // namespace novelk
