// The message the output windows show for a file they cannot open or read:
// the program's text of it (a string id whose "%s" stands for the path)
// with the path put in; and for a file they could not write.
#pragma once
#include "platform/core/FileAccess.h"

#include <string>

namespace common {

void ShowOpenFailed(unsigned textId, const std::string& path);
// A write that failed as `outcome` tells: where the file could not be made,
// the text of ShowOpenFailed and its cause on a line of its own; else
// "Failed to write file", the path and the reason (common::FileWriteText,
// common::WriteFailureReason). A refusal names its cause as decided from
// what the file and its folder are (common/core/FileRefusal.h).
void ShowWriteFailed(unsigned openTextId, const std::string& path, const platform::FileSave& outcome);

} // namespace common
