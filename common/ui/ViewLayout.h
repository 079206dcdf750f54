// The tiling of the child windows: a rectangle as fractions of the MDI client
// area and its place in pixels, and the fixed tiling of the block programs:
// which rectangle each group of windows gets for the groups that are open.
#pragma once
#include <array>
#include <optional>

namespace common {

enum class ViewGroup { Graphics, AxisTables, ListTables, BlockTables, ColourTables, None };

struct FractionRect {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    bool operator==(const FractionRect&) const = default;
};

// A rectangle of the client area in pixels.
struct ClientRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClientRect&) const = default;
};

// The fractions of a client area of width x height pixels: the left and top
// edges and the extents each scaled and cut to whole pixels.
ClientRect PlaceInClient(const FractionRect& f, int width, int height);

inline constexpr float kLowerSplit = 0.75f;
inline constexpr float kGraphWidth = 0.7f;
inline constexpr float kLowerColumnSplit = 0.43f;
inline constexpr float kAxisHeight = 0.5f;

// open[g] says whether a window of group g is open; the result holds a
// rectangle for each open group (indexed as ViewGroup).
std::array<std::optional<FractionRect>, 5> ComputeViewLayout(const std::array<bool, 5>& open);

// Column index of count equal columns of a group's rectangle: the place of a
// window in a group whose windows lie side by side instead of on each other.
FractionRect ColumnOfGroup(const FractionRect& group, int index, int count);

} // namespace common
