// Entries of the boundary-condition and flow tables (see TableEntries.h).
#include "common/kernels/TableEntries.h"

#include "common/core/NumberPrefix.h"
#include "common/core/NumberText.h"
#include "common/kernels/TableAxes.h"

#include <string>

namespace kernels {

namespace {

// Colour numbers run over [0, kColours).
constexpr int kColours = 256;

} // namespace

// The text is copied so that ScanInt gets a null-terminated buffer. Returns nullopt when ScanInt
// reads no integer.
std::optional<int> ReadCellInt(std::string_view text)
{
    const std::string copy(text);
    const char* p = copy.c_str();
    int v = 0;
    if (!common::ScanInt(p, v))
        return std::nullopt;
    return v;
}

// Checks z, then y, then x, and returns the first axis with exactly one interval, or -1 if there
// is none.
int SingleIntervalAxis(int nx, int ny, int nz)
{
    const int n[3] = {nx, ny, nz};
    for (int axis = 2; axis >= 0; --axis)
        if (n[axis] == 1)
            return axis;
    return -1;
}

// Under rcl the z axis is counted from its far end before NodeNumber is applied.
int ShownLineIndex(int value, int axis, int n, bool rcl)
{
    if (!rcl)
        return value;
    return NodeNumber(axis == 2 ? n - value : value);
}

// For example, with rcl, axis 2, n = 10 and the text "6", the line is 3, which is within [0, 10],
// so 7 is returned.
std::optional<int> LineIndexEntry(std::string_view text, int axis, int n, bool rcl)
{
    const int v = common::AtoiText(text);
    // A node number is halved, its remainder dropped (a negative one stays negative).
    int line = rcl ? (v >> 1) : v;
    if (line < 0 || line > n)
        return std::nullopt;
    if (rcl && axis == 2)
        line = n - line;
    return line;
}

// Returns -1 when the number is out of range, not in use, or equal to `other`.
int ColourNumberEntry(std::string_view text, int other, const std::function<bool(int)>& inUse)
{
    const int v = common::AtoiText(text);
    if (v < 0 || v >= kColours || !inUse(v) || v == other)
        return -1;
    return v;
}

} // namespace kernels
