// The Esc check and what a host without windows does with a message.
#include "common/core/EngineHost.h"

#include "common/core/ReportFiles.h"

#include <cstdio>

namespace common {

bool EngineHostBase::ReplaceOtherReportFile(const std::string& path)
{
    Tell(NotWrittenText(path));
    return false;
}

void CheckEscAbort(EngineHostBase& host)
{
    if (host.EscPressed())
        throw EscAbort{};
    host.StepProgress();
}

MessageAnswer KeepMessage(std::vector<std::string>& messages, bool echo, std::string_view text, MessageStyle style,
                          std::string_view file)
{
    messages.emplace_back(text);
    const bool question = style == MessageStyle::YesNo || style == MessageStyle::YesNoCancel;
    // A question is echoed with the answer taken, so a log shows what was decided.
    if (echo && !question && !file.empty() && text.find(file) == std::string_view::npos)
        std::fprintf(stderr, "%.*s:\n", static_cast<int>(file.size()), file.data());
    if (echo)
        std::fprintf(stderr, "%.*s%s\n", static_cast<int>(text.size()), text.data(), question ? " Yes" : "");
    return question ? MessageAnswer::Yes : MessageAnswer::Ok;
}

} // namespace common
