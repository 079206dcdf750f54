// The output windows' messages for a file they cannot open or write (see
// OpenFailedMessage.h).
#include "common/ui/OpenFailedMessage.h"

#include "common/core/EngineError.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace common {

void ShowOpenFailed(unsigned textId, const std::string& path)
{
    std::string text = platform::LoadString(textId);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

void ShowWriteFailed(unsigned openTextId, const std::string& path, const platform::FileSave& outcome)
{
    if (!outcome.opened)
        ShowOpenFailed(openTextId, path);
    else
        AfxMessageBox(FileWriteText(path, SystemReason(outcome.error)), MB_ICONEXCLAMATION);
}

} // namespace common
