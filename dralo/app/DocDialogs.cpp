// The document's commands that ask for their values in a dialog: Title and
// Calc Parameters.
#include "dralo/app/AppEngineHost.h"
#include "dralo/app/CalcParamDlg.h"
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

BOOL CDraloDoc::OnDialogCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        OnCommand(ID_TITLE, &CDraloDoc::OnTitle),
        OnCommand(ID_CALC_PARAMETERS, &CDraloDoc::OnCalcParameters),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI);
}

} // namespace dralo
