// The output commands of the document (see OutputCommands.h).
#include "dralo/graphics/OutputCommands.h"

#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

BOOL DispatchOutputCommand(CCmdTarget* document, UINT nID, int nCode, CCmdUI* pCmdUI)
{
    static const CommandMap map = {
        {ID_GRAPHIC_OUTPUT, ID_GRAPHIC_OUTPUT, CN_COMMAND, [](CCmdTarget*, UINT) { RunGraphicOutput(); }, nullptr},
        {ID_TEXT_OUTPUT, ID_TEXT_OUTPUT, CN_COMMAND, [](CCmdTarget*, UINT) { RunTextOutput(); }, nullptr},
        {ID_MAKE_REPORT, ID_MAKE_REPORT, CN_COMMAND, [](CCmdTarget*, UINT) { RunMakeReport(); }, nullptr},
    };
    return map.Dispatch(document, nID, nCode, pCmdUI);
}

void RunGraphicOutput()
{
    CGraphicOutputDlg dlg(AfxGetMainWnd());
    // Results that cannot be read were named by the reader's message.
    if (!dlg.ResultsFailed())
        dlg.DoModal();
}

ReportOutcome WriteReport()
{
    Engine& e = TheEngine();
    CWaitCursor wait;
    ReportOutcome outcome;
    {
        CGraphicOutputDlg pictures(AfxGetMainWnd());
        if (pictures.ResultsFailed())
            return outcome;
        outcome.resultsRead = true;
        outcome.failedPictures = pictures.WriteReportPictures();
    }
    outcome.failedTexts = WriteReportFiles(e.model, e.run.workFolder, platform::Strings(), e.session.dect,
                                           e.session.decq, !e.session.PicturesAsBmp());
    return outcome;
}

void RunMakeReport()
{
    for (const std::string& path : WriteReport().failedTexts)
        TheEngine().host.Tell(FileOpenText(path));
}

void RunTextOutput()
{
    CTextOutputDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}

} // namespace dralo
