// The output windows' message for a file they cannot open (see
// OpenFailedMessage.h).
#include "common/ui/OpenFailedMessage.h"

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

} // namespace common
