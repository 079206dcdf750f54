// The two file dialogs of Parven's File menu: File Open with the preview of
// the file under the cursor, and the multi-selection dialog of Batch
// Calculation whose OK button reads "Start"; the shared dialogs with
// Parven's data-file path, preview and resources. And the Save dialog that
// asks where a moved STL block is written.
#pragma once
#include "common/blockui/PreviewFileDlg.h"
#include "common/ui/DlgFileBatch.h"
#include "parven/graphics/PreviewWnd.h"

#include <cstddef>
#include <optional>
#include <string>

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

// "STL Files (*.stl)" from the suggested path: the chosen path, or nothing
// on Cancel (an StlFileChooser of the editing commands).
std::optional<std::string> AskStlFile(std::size_t block, const std::string& suggested);

} // namespace parven
