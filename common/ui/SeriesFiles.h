// What a command that writes a series of files (an animation's frames, one
// file per saved time) does before the first of them: it looks once at what
// stands at the series' names, so that no file of the user's is replaced
// unasked, and none is replaced halfway through a series it then refuses.
#pragma once
#include "platform/core/FileAccess.h"

#include <functional>
#include <string>
#include <vector>

namespace common {

// Whether the series may be written at these paths: true when nothing
// stands at any of them, or when the user answers Yes to the one question
// that names the files there (links too), No the default. A folder at a
// name refuses the series, said by `refuse` with that path and the outcome a
// write there gets (a folder has its name), as the writer would say it.
bool MayWriteSeries(const std::vector<std::string>& paths,
                    const std::function<void(const std::string&, const platform::FileSave&)>& refuse);

} // namespace common
