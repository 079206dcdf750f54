// The document's Graphic Output command: the window over the document's
// picture state, and the failure that closed it reported afterwards.
#include "common/core/ErrorCode.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/ParvenDoc.h"
#include "parven/graphics/output/GraphicOutputDlg.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

void CParvenDoc::OnGraphicOutput()
{
    {
        CGraphicOutputDlg dlg(m_picture, AfxGetMainWnd());
        dlg.DoModal();
    }
    // Its Save Image dialog may have shown another folder.
    EnterModelFolder();
    const int code = common::ErrorCode();
    common::ResetErrorCode();
    if (code == static_cast<int>(ErrorCode::Memory))
        AfxMessageBox(platform::LoadString(IDS_NOT_ENOUGH_MEMORY), MB_OK | MB_ICONEXCLAMATION);
    else if (code == kBitmapErrorCode)
        AfxMessageBox(platform::LoadString(IDS_BITMAP_TOO_LARGE), MB_OK | MB_ICONEXCLAMATION);
}

void CParvenDoc::OnUpdateGraphicOutput(CCmdUI* ui)
{
    const Engine& e = TheEngine();
    ui->Enable(ResultsOfMesh(e.run, e.mesh) && !e.mesh.surface.triangles.empty());
}

} // namespace parven
