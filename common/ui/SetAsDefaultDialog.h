// A dialog with a "Set As Default" button (control 1019 unless the program
// numbers it otherwise): the button checks
// and reads the fields as OK does and ends the dialog as OK, with
// m_setAsDefault set so that the caller also keeps the values as the
// program's defaults. A field that does not pass leaves the dialog open.
#pragma once
#include "platform/ui/Dialog.h"

namespace common {

enum : UINT { IDC_SET_AS_DEFAULT_BUTTON = 1019 };

class CSetAsDefaultDialog : public CDialog {
  public:
    // setAsDefault: the control id of the button.
    explicit CSetAsDefaultDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr,
                                 UINT setAsDefault = IDC_SET_AS_DEFAULT_BUTTON);

    // Set when the dialog ended through "Set As Default".
    bool m_setAsDefault = false;
    UINT SetAsDefaultId() const { return m_setAsDefaultId; }

    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void OnSetAsDefault();

  private:
    UINT m_setAsDefaultId;
    CommandMap m_commands;
};

} // namespace common
