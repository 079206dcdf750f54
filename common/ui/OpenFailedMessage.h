// The message the output windows show for a file they cannot open, read or
// write: the program's text of it (a string id whose "%s" stands for the
// path) with the path put in.
#pragma once
#include <string>

namespace common {

void ShowOpenFailed(unsigned textId, const std::string& path);

} // namespace common
