// The Grid tables' "Grid Unit" dialog of the block programs: the length of
// one grid unit in metres (1e-9 to 1e9) and "Set As Default", which checks
// the value, hands it to the program's defaults and ends the dialog as OK.
// A program gives its dialog and control numbers as a layout; the template
// is made from the same layout. A value out of range keeps the dialog open.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <functional>

namespace common {

struct GridUnitLayout {
    UINT dialog = 133;
    UINT unit = 1003;
    UINT setAsDefault = 1019;
};

platform::DialogTemplate GridUnitDialogTemplate(const GridUnitLayout& layout);

class CDlgGridUnit : public CDialog {
  public:
    // storeDefault: what "Set As Default" does with the checked unit.
    CDlgGridUnit(GridUnitLayout layout, std::function<void(float)> storeDefault, CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void OnSetAsDefault();

    float m_unit = 1; // metres per grid unit

  private:
    GridUnitLayout m_layout;
    std::function<void(float)> m_storeDefault;
};

} // namespace common
