// The document's commands that ask for their values in a dialog: Title,
// Calc Parameters and Derived Thermal Properties.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/CalcParamDlg.h"
#include "dralo/app/DerivedPropsDlg.h"
#include "dralo/app/DraloDoc.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

void CDraloDoc::OnTitle()
{
    EditTitle(TheEngine(), AfxGetMainWnd());
}

void CDraloDoc::OnCalcParameters()
{
    EditCalcParameters(TheEngine(), AfxGetMainWnd());
}

void CDraloDoc::OnDerivedProperties()
{
    EditDerivedProperties(TheEngine().model, AfxGetMainWnd());
}

BOOL CDraloDoc::OnDialogCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_TITLE, &CDraloDoc::OnTitle),
        OnCommand(ID_CALC_PARAMETERS, &CDraloDoc::OnCalcParameters),
        OnCommand(ID_DERIVED_PROPERTIES, &CDraloDoc::OnDerivedProperties),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

} // namespace dralo
