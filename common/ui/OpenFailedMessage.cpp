// The output windows' messages for a file they cannot open or write (see
// OpenFailedMessage.h).
#include "common/ui/OpenFailedMessage.h"

#include "common/core/EngineError.h"
#include "common/core/FileRefusal.h"
#include "platform/core/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace common {

namespace {

// Only the first "%s" is replaced: "Cannot open %s" with "a.txt" gives "Cannot open a.txt". A text
// without "%s" is returned unchanged, without the path.
std::string OpenFailedText(unsigned textId, const std::string& path)
{
    std::string text = platform::LoadString(textId);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

} // namespace

void ShowOpenFailed(unsigned textId, const std::string& path)
{
    AfxMessageBox(OpenFailedText(textId, path), MB_ICONEXCLAMATION);
}

void ShowWriteFailed(unsigned openTextId, const std::string& path, const platform::FileSave& outcome)
{
    // A file that was never opened gets the open text and its refusal cause on a second line. One
    // that opened but failed later gets the write text and reason.
    if (!outcome.opened)
        AfxMessageBox(OpenFailedText(openTextId, path) + "\n" + FileRefusalSentence(path, outcome),
                      MB_ICONEXCLAMATION);
    else
        AfxMessageBox(FileWriteText(path, WriteFailureReason(path, outcome)), MB_ICONEXCLAMATION);
}

} // namespace common
