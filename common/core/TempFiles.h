// The temporary result files of a calculation ("tmp.sol", "tmp.flx",
// "tmp.vwf", "tmp.tri"...): they lie in the run's folder (RunFolder.h),
// never in a current folder that a file dialog moved; they are removed only
// through a folder the program holds (common::RemoveTempFiles of
// WorkFolder.h). Paths of the data file and its companions.
#pragma once
#include "common/core/RunFolder.h"

#include <string>
#include <string_view>

namespace common {

// True when a regular file exists at the path.
bool FileExists(const std::string& path);
// The path without the extension of its file name (the whole path when the
// name has none; a point in a folder name is no extension).
std::string PathWithoutExtension(const std::string& path);
// The extension of the path's file name with its point, in lower case
// (".nvk"); empty when the name has none (a name that starts with its only
// point has none).
std::string LowerCaseExtension(const std::string& path);
// The data file's path with its extension replaced by ext ("sol"; added when
// the name has none); empty without a data file.
std::string CompanionFilePath(const std::string& dataFilePath, std::string_view ext);
// Whether the file at path lies in the folder of the data file or a folder
// below it, links in its folders resolved (a link that is the file itself
// is not followed: a write replaces it). Save writes a file that the model
// names (its bitmap, its STL files) there only when it does, so that no
// linked folder leads a write outside the folder the user chose.
bool LiesInDataFolder(const std::string& path, const std::string& dataFilePath);
// The temporary file of the run's folder when it exists, else the data
// file's companion with the extension (empty when there is neither; without
// a folder, the companion).
std::string SelectResultFile(const RunFolder& workFolder, const std::string& dataFilePath,
                             std::string_view name, std::string_view ext);

} // namespace common
