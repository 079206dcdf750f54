// What a table command of the editing functions tells its window: whether
// the model changed, the message to show when it was refused or went only
// part of the way, and whether the user cancelled the save of a moved STL
// block (that block was left as it was). The window records the undo
// snapshot only after a change, as every edit does.
#pragma once
#include "common/kernels/ArrangeBlocks.h"

#include <string>
#include <utility>

namespace parven {

struct EditResult {
    bool changed = true;
    std::string message;      // to show; empty when there is nothing to say
    bool stlCancelled = false;

    static EditResult Refused(std::string text) { return {false, std::move(text), false}; }
    static EditResult Unchanged() { return {false, std::string(), false}; }
    explicit operator bool() const { return changed; }
};

// The messages the commands refuse with.
inline constexpr char kWidthNotPositive[] = "The width must be greater than 0.";
inline constexpr char kTooManyMeshes[] = "Too many meshes: an axis holds at most 65534 meshes.";
inline constexpr const char* kTooManyBlocksText = kernels::kArrangeTooManyBlocksText;

// True for a width or mesh size the data file takes back: finite and above 0.
inline bool IsValidWidth(double w)
{
    return w > 0 && w <= 3.4028234663852886e38;
}

} // namespace parven
