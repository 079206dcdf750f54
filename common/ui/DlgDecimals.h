// CDlgDecimals (dialog 157 "Decimals"): the numbers of decimals with which
// the text listings show temperatures, heat flows and view factors, each
// 0..9; a program without view factors has the first two fields alone, under
// a dialog number of its own, and a program may number the fields its own way. "Set As Default" also asks the caller to keep the values as the
// program's defaults; the dialog then ends as OK.
#pragma once
#include "common/ui/SetAsDefaultDialog.h"
#include "platform/ui/Resources.h"

namespace common {

enum : UINT {
    IDD_DECIMALS = 157,
    IDC_DECIMALS_TEMPERATURE = 1098,
    IDC_DECIMALS_FLOW = 1099,
    IDC_DECIMALS_VIEW_FACTOR = 1184,
    IDC_DECIMALS_SET_AS_DEFAULT = IDC_SET_AS_DEFAULT_BUTTON,
};

// The control ids of the three fields and of Set As Default.
struct DecimalsFields {
    UINT temperature = IDC_DECIMALS_TEMPERATURE;
    UINT flow = IDC_DECIMALS_FLOW;
    UINT viewFactor = IDC_DECIMALS_VIEW_FACTOR;
    UINT setAsDefault = IDC_DECIMALS_SET_AS_DEFAULT;
};

platform::DialogTemplate DecimalsDialogTemplate(UINT id = IDD_DECIMALS, bool viewFactors = true,
                                                DecimalsFields fields = {});

class CDlgDecimals : public CSetAsDefaultDialog {
  public:
    explicit CDlgDecimals(CWnd* pParent = nullptr, UINT id = IDD_DECIMALS, bool viewFactors = true,
                          DecimalsFields fields = {})
        : CSetAsDefaultDialog(id, pParent, fields.setAsDefault), m_viewFactors(viewFactors), m_fields(fields)
    {
    }

    int m_temperature = 2;
    int m_flow = 2;
    int m_viewFactor = 4;

    void DoDataExchange(CDataExchange* pDX) override;

  private:
    bool m_viewFactors;
    DecimalsFields m_fields;
};

} // namespace common
