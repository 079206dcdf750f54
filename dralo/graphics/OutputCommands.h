// The document's output commands: Graphic Output and Text Output open their
// windows over the main window; Make Report writes the pictures of the
// graphic report definition, then the text reports and their definition
// file. The document hands these commands here.
#pragma once
#include "dralo/model/store/Errors.h"
#include "platform/ui/CmdTarget.h"

#include <string>
#include <vector>

namespace dralo {

// TRUE when the command was one of the output commands (run or updated).
BOOL DispatchOutputCommand(CCmdTarget* document, UINT nID, int nCode, CCmdUI* pCmdUI);

// The windows, modal over the main window.
void RunGraphicOutput();
void RunTextOutput();
void RunMakeReport();

// What Make Report wrote: whether the results could be read (else nothing
// was written and the reader's message was shown), whether a picture's
// bitmap could not be made (the error is reset), the pictures that could not
// be written and the text files that could not be written (not yet named),
// the derived values switched on that the reports leave out, each with its
// reason (not yet told), and the files of another model left as they were.
struct ReportOutcome {
    bool resultsRead = false;
    bool bitmapFailed = false;
    std::vector<EngineError> failedPictures, failedTexts;
    std::vector<std::string> notComputed;
    std::vector<std::string> kept;
    bool Complete() const { return resultsRead && failedPictures.empty() && failedTexts.empty(); }
};
// Make Report's files without the messages of the text part: the batch
// runs gather them into their list.
ReportOutcome WriteReport();

} // namespace dralo
