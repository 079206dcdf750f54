// File Open with a preview (see PreviewFileDlg.h).
#include "common/blockui/PreviewFileDlg.h"

#include "common/blockui/PreviewWnd.h"

namespace common {

// m_dataFilePath refers to the caller's string for the dialog's whole life. OFN_ENABLETEMPLATE is
// added to the caller's flags.
CPreviewFileDlg::CPreviewFileDlg(std::string& dataFilePath, PreviewFileIds ids, BOOL bOpenFileDialog,
                                 const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                                 const char* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags | OFN_ENABLETEMPLATE, lpszFilter,
                  pParentWnd),
      m_dataFilePath(dataFilePath), m_ids(ids)
{
    // The flag is set on m_ofn as well, alongside the template name taken from ids.templateId.
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = ids.templateId;
}

CPreviewFileDlg::~CPreviewFileDlg()
{
    // OnDestroy deletes the preview and nulls the pointer, so here only a preview still held is
    // deleted; deleting null does nothing.
    delete m_pPreview;
}

int CPreviewFileDlg::DoModal()
{
    // Browsing overwrites the caller's string with each selection. It is put back to its value
    // from before the dialog, whatever the result.
    m_savedDataFilePath = m_dataFilePath;
    const int result = CFileDialog::DoModal();
    m_dataFilePath = m_savedDataFilePath;
    return result;
}

void CPreviewFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_ids.placeholderId, m_placeholder);
}

BOOL CPreviewFileDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    CPreviewWnd* preview = NewPreview();
    // The preview is created hidden at a 1x1 rectangle. If creation fails, the dialog runs without
    // one and m_pPreview stays null.
    if (!preview->Create("Preview", WS_CHILD, CRect(0, 0, 1, 1), this, m_ids.previewId)) {
        delete preview;
        return TRUE;
    }
    m_pPreview = preview;
    // The preview takes the placeholder's place (this dialog lays itself
    // out, so the place is known only once it is shown).
    if (m_placeholder.GetSafeHwnd())
        m_pPreview->TakePlaceOf(&m_placeholder);
    m_pPreview->ShowWindow(SW_SHOW);
    return TRUE;
}

void CPreviewFileDlg::PreviewCurrentFile()
{
    // Both file and folder changes land here. The current path is written into the caller's
    // string, then the preview is invalidated so it repaints.
    m_dataFilePath = GetPathName();
    if (m_pPreview)
        m_pPreview->Invalidate();
}

void CPreviewFileDlg::OnFileNameChange()
{
    CFileDialog::OnFileNameChange();
    PreviewCurrentFile();
}

void CPreviewFileDlg::OnFolderChange()
{
    CFileDialog::OnFolderChange();
    PreviewCurrentFile();
}

void CPreviewFileDlg::OnDestroy()
{
    CFileDialog::OnDestroy();
    // The preview goes with the dialog's window. The pointer is nulled so the destructor does not
    // delete it again.
    if (m_pPreview) {
        m_pPreview->DestroyWindow();
        delete m_pPreview;
        m_pPreview = nullptr;
    }
}

} // namespace common
