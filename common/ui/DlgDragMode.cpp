// The Drag Mode dialog (see DlgDragMode.h).
#include "common/ui/DlgDragMode.h"

namespace common {

CDlgDragMode::CDlgDragMode(UINT id) : CDialog(id) {}

void CDlgDragMode::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, 1146, m_mode);
}

} // namespace common
