// File Open with a preview pane that follows the file under the cursor. The
// preview is told which file to draw through the program's data-file path;
// that path is restored when the dialog closes, so that a file that was only
// looked at never becomes the file a later Save writes to. The program makes
// the preview window and names the dialog's resources.
#pragma once
#include "platform/ui/FileDialog.h"

#include <string>

namespace common {

class CPreviewWnd;

// The resources of the dialog: the template of its child area, the
// placeholder the preview takes the place of, and the preview window's id.
struct PreviewFileIds {
    UINT templateId = 0;
    UINT placeholderId = 0;
    UINT previewId = 0;
};

class CPreviewFileDlg : public CFileDialog {
  public:
    CPreviewFileDlg(std::string& dataFilePath, PreviewFileIds ids, BOOL bOpenFileDialog,
                    const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                    DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                    CWnd* pParentWnd = nullptr);
    ~CPreviewFileDlg() override;
    int DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnDestroy() override;

    CPreviewWnd* m_pPreview = nullptr;
    CButton m_placeholder;

  protected:
    // A new preview window of the program, not yet created.
    virtual CPreviewWnd* NewPreview() = 0;

  private:
    void PreviewCurrentFile();

    std::string& m_dataFilePath;
    PreviewFileIds m_ids;
    // The data-file path before the dialog; it comes back when the dialog closes.
    std::string m_savedDataFilePath;
};

} // namespace common
