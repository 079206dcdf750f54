// The output commands of the document (see OutputCommands.h).
#include "dralo/graphics/OutputCommands.h"

#include "common/core/ErrorCode.h"
#include "dralo/app/AppEngineHost.h"
#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/graphics/TextOutputDlg.h"
#include "dralo/model/reports/TextReports.h"
#include "dralo/model/store/Errors.h"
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

namespace {

// The message of the error that closed an output window (or stopped its
// pictures); the error is reset, so the next window starts clean.
void TellOutputError()
{
    const int code = common::ErrorCode();
    common::ResetErrorCode();
    if (code == static_cast<int>(ErrorCode::Bitmap))
        TheEngine().host.Tell(kMsgBitmapTooLarge);
    else if (code == static_cast<int>(ErrorCode::Memory))
        TheEngine().host.Tell(kMsgNoMemory);
    else if (code == static_cast<int>(ErrorCode::ResultFile))
        TheEngine().host.Tell(EngineError::ResultFile().Message());
}

} // namespace

void RunGraphicOutput()
{
    {
        CGraphicOutputDlg dlg(AfxGetMainWnd());
        // Results that cannot be read were named by the reader's message.
        if (!dlg.ResultsFailed())
            dlg.DoModal();
    }
    TellOutputError();
}

ReportOutcome WriteReport()
{
    Engine& e = TheEngine();
    CWaitCursor wait;
    ReportOutcome outcome;
    std::vector<ReportFigure> figures;
    // A file of another model at a report's name is replaced only when the
    // host says so (the window asks; a batch keeps it).
    common::ReportFiles files(e.model.dataFilePath, kReportProgram, e.host);
    {
        CGraphicOutputDlg pictures(AfxGetMainWnd());
        if (pictures.ResultsFailed())
            return outcome;
        outcome.resultsRead = true;
        const ReportPictures written = pictures.WriteReportPictures(files);
        outcome.failedPictures = written.failed;
        figures = written.written;
    }
    outcome.bitmapFailed = common::ErrorCode() == static_cast<int>(ErrorCode::Bitmap);
    common::ResetErrorCode();
    outcome.failedTexts = WriteReportFiles(e.model, e.run.workFolder, platform::Strings(), e.session.dect,
                                           e.session.decq, figures, files, &outcome.notComputed);
    outcome.kept = files.Kept();
    return outcome;
}

void RunMakeReport()
{
    const ReportOutcome outcome = WriteReport();
    // A picture whose bitmap could not be made says so once; one that could
    // not be written is named.
    if (outcome.bitmapFailed)
        TheEngine().host.Tell(kMsgBitmapTooLarge);
    else
        for (const EngineError& failure : outcome.failedPictures)
            TheEngine().host.Tell(failure.Message());
    for (const EngineError& failure : outcome.failedTexts)
        TheEngine().host.Tell(failure.Message());
    for (const std::string& text : outcome.notComputed)
        TheEngine().host.Tell(text);
}

void RunTextOutput()
{
    CTextOutputDlg dlg(AfxGetMainWnd());
    dlg.DoModal();
}

} // namespace dralo
