// The Drag Mode dialog: whether a drag in the 3D views moves the object (0)
// or the viewpoint (1).
#pragma once
#include "platform/ui/Dialog.h"

namespace common {

class CDlgDragMode : public CDialog {
  public:
    explicit CDlgDragMode(UINT id);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_mode = 0;
};

} // namespace common
