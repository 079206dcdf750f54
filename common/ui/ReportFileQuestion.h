// The question the windows ask before a report writes over a file that is
// not its own: a report of another program's model of the same name, or a
// file the user wrote or changed (common/core/ReportFiles.h).
#pragma once
#include <string>

namespace common {

// "<path> already exists ... Do you want to replace it?", No the default;
// true for Yes.
bool AskReplaceOtherReportFile(const std::string& path);

// "<path> already exists, and it is not a result file of this model ... Do
// you want to replace or remove it?", No the default; true for Yes
// (common::OtherResultFileQuestion).
bool AskReplaceOtherResultFile(const std::string& path);

} // namespace common
