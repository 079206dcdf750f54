// The document's output commands: Graphic Output and Text Output open their
// windows over the main window; Make Report writes the pictures of the
// graphic report definition, then the text reports and their definition
// file. The document hands these commands here.
#pragma once
#include "platform/ui/CmdTarget.h"

namespace dralo {

// TRUE when the command was one of the output commands (run or updated).
BOOL DispatchOutputCommand(CCmdTarget* document, UINT nID, int nCode, CCmdUI* pCmdUI);

// The windows, modal over the main window.
void RunGraphicOutput();
void RunTextOutput();
void RunMakeReport();

} // namespace dralo
