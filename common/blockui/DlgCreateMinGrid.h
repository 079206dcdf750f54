// The Grid tables' "Create Minimum Grid" dialog of the block programs: three
// checks choosing the axes whose grid is reduced to the lines the items lie
// on, named X, Y, Z or, in R/C/L naming, R, C, L. A program gives its dialog
// number; the template is made from it.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace common {

// The checks' control numbers.
enum : UINT { kMinGridCheckX = 1143, kMinGridCheckY = 1144, kMinGridCheckZ = 1145 };

platform::DialogTemplate CreateMinGridDialogTemplate(UINT dialog);

class CDlgCreateMinGrid : public CDialog {
  public:
    CDlgCreateMinGrid(UINT dialog, bool rcl, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int m_x = 1, m_y = 1, m_z = 1;

  private:
    bool m_rcl;
};

} // namespace common
