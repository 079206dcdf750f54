// The dialog of Settings > Flanking Elements: whether the areas of the
// flanking elements are taken on external (0) or internal (1) dimensions.
#pragma once
#include "platform/ui/Dialog.h"

namespace novelk {

class CDlgFlankingElements : public CDialog {
  public:
    CDlgFlankingElements();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_choice = 0;
};

} // namespace novelk
