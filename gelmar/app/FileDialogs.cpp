// Gelmar's File Open with a preview and its Batch Calculation selection.
#include "gelmar/app/FileDialogs.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/graphics/PreviewWnd.h"
#include "gelmar/model/store/ModelStore.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

// The shared dialog gets the model's data-file path, the dialog template and the placeholder and
// preview control IDs from Gelmar's resources.
CPreviewFileDlg::CPreviewFileDlg(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                                 DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : common::CPreviewFileDlg(TheEngine().model.dataFilePath,
                              {IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_WINDOW}, bOpenFileDialog,
                              lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

BOOL CPreviewFileDlg::OnInitDialog()
{
    // Cleared before the base class sets up its preview, so the first drawing already finds no
    // data file.
    TheEngine().model.dataFilePath.clear();
    return common::CPreviewFileDlg::OnInitDialog();
}

common::CPreviewWnd* CPreviewFileDlg::NewPreview()
{
    // The base dialog asks for its preview window here, so the preview draws with Gelmar's own
    // window class.
    return new CPreviewWnd;
}

// Only the title and Start-button string IDs are Gelmar's; the rest passes through unchanged.
CDlgFileBatch::CDlgFileBatch(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                             DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd)
    : common::CDlgFileBatch({IDS_BATCH_TITLE, IDS_BATCH_START}, bOpenFileDialog, lpszDefExt, lpszFileName,
                            dwFlags, lpszFilter, pParentWnd)
{
}

} // namespace gelmar
