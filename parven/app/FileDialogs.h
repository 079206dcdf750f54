// The two file dialogs of Parven's File menu: File Open with the preview of
// the file under the cursor, and the multi-selection dialog of Batch
// Calculation whose OK button reads "Start"; the shared dialogs with
// Parven's data-file path, preview and resources.
#pragma once
#include "common/blockui/PreviewFileDlg.h"
#include "common/blockui/PreviewWnd.h"
#include "common/ui/DlgFileBatch.h"

namespace parven {

// The preview pane of File Open. Until the picture of a model's shapes is
// built for the 3D view, it shows a white frame for every file.
class CPreviewWnd : public common::CPreviewWnd {
  protected:
    bool ReadPreviewModel() override { return false; }
    kernels::ViewExtent PreviewExtent() const override { return {}; }
    kernels::ViewAngles PreviewAngles() override { return {m_azimuth, m_altitude}; }
    void EmitPreviewFaces(kernels::TriangleMesh& /*mesh*/) const override {}

  private:
    float m_azimuth = 30.0f, m_altitude = 30.0f;
};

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
