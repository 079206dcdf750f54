// The finite-number guards of the engines and the grid-length message.
#include "common/kernels/FiniteValues.h"

#include "common/core/NumberText.h"
#include "common/kernels/SymmetricMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kernels {

bool AllFiniteAsFloat(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return common::FiniteAsFloat(v); });
}

bool EquationsFiniteAsFloat(const SymmetricMatrix* matrix, std::span<const double> rhs)
{
    // The right-hand side is checked first; with no matrix only the right-hand side decides.
    return AllFiniteAsFloat(rhs) &&
           (!matrix || (AllFiniteAsFloat(matrix->Diagonal()) && AllFiniteAsFloat(matrix->Lower())));
}

std::optional<GridLengthFault> FindGridLengthFault(const GridAxes& axes, float unit)
{
    for (int a = 0; a < 3; ++a) {
        const GridAxis& axis = axes[static_cast<std::size_t>(a)];
        for (int i = 0; i < axis.n; ++i) {
            const float w = axis.widths[static_cast<std::size_t>(i)];
            const float length = w * unit;
            // The negated comparisons also fail on NaN. The length is checked on its own because a
            // valid width times a valid unit can still leave the float range, for example a width
            // of 1e-30 and a unit of 1e-20 give 0.
            if (!(w > 0) || !std::isfinite(w) || !(length > 0) || !std::isfinite(length))
                return GridLengthFault{a, i + 1, w, unit};
        }
    }
    return std::nullopt;
}

std::string GridLengthText(const GridLengthFault& f, bool rcl)
{
    const auto number = [](double v) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    // The axis index picks the letter from the string. With rows, columns and layers a fault on
    // axis 2, interval 1, reads "L interval 1 to 3"; otherwise it reads "Z interval 1".
    const std::string where = rcl ? std::string(1, "RCL"[f.axis]) + " interval " +
                                        std::to_string(2 * f.interval - 1) + " to " +
                                        std::to_string(2 * f.interval + 1)
                                  : std::string(1, "XYZ"[f.axis]) + " interval " + std::to_string(f.interval);
    return "The " + where + " has width " + number(f.width) + " (grid unit " + number(f.unit) +
           " m):\na grid interval needs a finite positive length.\nThe calculation is not started.";
}

} // namespace kernels
