// Guards of the engines against numbers that their single-precision models
// and result files cannot hold: a grid interval must have a finite positive
// length, and the equations, solutions and results of a run must be finite
// within the float range. The programs turn a failing guard into their own
// error, naming the interval or the step of the run.
#pragma once
#include "common/kernels/GridAxes.h"

#include <optional>
#include <span>
#include <string>

namespace kernels {

// The messages of a run stopped by a value that is not finite (%d: the cycle),
// the same in every engine's message table.
inline constexpr const char* kMsgNotFiniteAssembly =
    "The calculation stopped in cycle %d:\nthe equations of the cycle hold a value that is not a finite number.";
inline constexpr const char* kMsgNotFiniteSolve =
    "The calculation stopped in cycle %d:\nthe solver gave a temperature that is not a finite number.";
inline constexpr const char* kMsgNotFiniteResults =
    "The calculation stopped after cycle %d:\nits heat flows or heat-flux densities are not finite numbers.";

class SymmetricMatrix;

// Whether every value is finite within the float range (common::FiniteAsFloat).
bool AllFiniteAsFloat(std::span<const double> values);
// Whether the matrix (when there is one) and the right-hand side are.
bool EquationsFiniteAsFloat(const SymmetricMatrix* matrix, std::span<const double> rhs);

// The first cell, axis by axis, whose width or length (width times grid
// unit, in single precision) is zero, negative or not finite.
struct GridLengthFault {
    int axis = 0;     // 0 x, 1 y, 2 z
    int interval = 0; // 1-based
    float width = 0;  // in grid units
    float unit = 0;   // metres per grid unit
};
std::optional<GridLengthFault> FindGridLengthFault(const GridAxes& axes, float unit);
// The message of such a cell, named as the model shows its axes: "X interval
// 3" or, with rows, columns and layers, "R interval 5 to 7" (interval r runs
// from node 2r-1 to node 2r+1).
std::string GridLengthText(const GridLengthFault& fault, bool rcl);

} // namespace kernels
