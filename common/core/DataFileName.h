// The name by which a report's heading (and the record of its files) knows
// the file a model was read from. A folder holds the models of several
// programs under one name (wall.glm, wall.nvk, wall.drl), and a program reads
// some of the others' files; a model read from such a file is reported as
// that file's, so that its reports are never taken for those of the
// program's own model of the same name.
#pragma once
#include <string>
#include <string_view>

namespace common {

// "<name><ownExtension>" for a file of the program's own extension (in any
// case; an earlier build's headings name it so) and without a file; else
// the file's own name ("wall.drl" read by a block program).
std::string ReportedDataFileName(const std::string& path, std::string_view ownExtension);

} // namespace common
