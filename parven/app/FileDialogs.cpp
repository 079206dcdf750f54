// Parven's file dialogs (see FileDialogs.h).
#include "parven/app/FileDialogs.h"

#include "parven/app/AppEngineHost.h"
#include "platform/core/Folders.h"
#include "platform/ui/App.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

// The shared preview dialog gets the model's data-file path and Parven's dialog, placeholder and
// preview window ids. Its preview window comes from NewPreview.
CPreviewFileDlg::CPreviewFileDlg(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                 const char* lpszFilter, CWnd* pParentWnd)
    : common::CPreviewFileDlg(TheEngine().model.dataFilePath,
                              {IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_WINDOW}, TRUE, lpszDefExt,
                              lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

CDlgFileBatch::CDlgFileBatch(const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                             const char* lpszFilter, CWnd* pParentWnd)
    : common::CDlgFileBatch({IDS_BATCH_TITLE, IDS_BATCH_START}, TRUE, lpszDefExt, lpszFileName, dwFlags,
                            lpszFilter, pParentWnd)
{
}

std::optional<std::string> AskStlFile(std::size_t, const std::string& suggested)
{
    // A Save dialog (FALSE) with "stl" as the default extension, which asks before overwriting an
    // existing file.
    CFileDialog dlg(FALSE, "stl", suggested.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "STL Files (*.stl)|*.stl||", AfxGetMainWnd());
    // The folder chosen for the STL file does not become the working folder:
    // the model's results stay beside the model.
    int answer = IDCANCEL;
    {
        // The guard lives only in this block, so the current folder is restored as soon as DoModal
        // returns.
        const platform::ReturnToCurrentFolder back;
        answer = dlg.DoModal();
    }
    // Anything but OK counts as Cancel and gives no path.
    if (answer != IDOK)
        return std::nullopt;
    return dlg.GetPathName();
}

} // namespace parven
