// The question before a report writes over a file not its own.
#include "common/ui/ReportFileQuestion.h"

#include "platform/ui/MessageBox.h"

namespace common {

// Asked before a report overwrites a file that its model's last report did not write. The path
// heads the message, No is the default button, and any answer but Yes gives false.
bool AskReplaceOtherReportFile(const std::string& path)
{
    return AfxMessageBox(path +
                             " already exists, and it is not a file that this model's last report wrote "
                             "(a file of another model, or changed since this program wrote it).\n"
                             "Do you want to replace it?",
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The same Yes/No question, asked at the Save for a result file that is not this model's. No is
// the default button, and only IDYES gives true.
bool AskReplaceOtherResultFile(const std::string& path)
{
    return AfxMessageBox(
               path + " already exists, and it is not a result file of this model (your own file, or "
                      "another model's results).\n"
                      "Do you want the Save to replace or remove it? No keeps it, and the model's results "
                      "are not kept beside it.",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace common
