// The grid's arrays, coordinates, extent, unit label and volume text.
#include "common/kernels/GridAxes.h"

#include <charconv>
#include <cmath>
#include <new>

namespace kernels {

namespace {

// "%.*g" without the locale's decimal separator.
std::string FormatG(double value, int precision)
{
    // std::to_chars never uses the locale, so the decimal point is always a dot; r.ptr marks the
    // end of the written text.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    return std::string(buf, r.ptr);
}

} // namespace

bool GrowGridAxes(GridAxes& axes, std::uint16_t& capacity, std::size_t n)
{
    // A count beyond 0xFFFF cannot be held in the 16-bit n or capacity.
    if (n > kMaxAxisCells)
        return false;
    // Arrays never shrink: a request within the present capacity succeeds without any change.
    if (n <= capacity)
        return true;
    try {
        // The work is done on a copy that replaces axes only after all nine arrays have grown, so
        // a bad_alloc from the copy or any resize leaves axes as it was.
        GridAxes grown = axes;
        for (GridAxis& a : grown) {
            a.widths.resize(n);
            a.coords.resize(n);
            // Lines run 0..n, so there is one more flag than there are cells.
            a.flags.resize(n + 1);
        }
        axes.swap(grown);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The cast cannot lose bits, since n is at most kMaxAxisCells here.
    capacity = static_cast<std::uint16_t>(n);
    return true;
}

void FreeGridAxes(GridAxes& axes, std::uint16_t& capacity)
{
    for (GridAxis& a : axes)
        a = GridAxis{};
    capacity = 0;
}

float LineCoordinate(const GridAxis& a, std::size_t line)
{
    if (line == 0 || a.n == 0)
        return 0.0f;
    return a.coords[std::min<std::size_t>(line, a.n) - 1];
}

float SnappedLineCoordinate(const GridAxis& a, std::size_t line)
{
    return static_cast<float>(SnapToLengthQuantum(LineCoordinate(a, line), kLengthQuantum));
}

void ScaleGridWidths(GridAxes& axes, double factor)
{
    for (GridAxis& a : axes)
        for (std::size_t i = 0; i < a.n; ++i)
            a.widths[i] = static_cast<float>(a.widths[i] * factor);
}

bool GridWidthsScalable(const GridAxes& axes, double factor)
{
    for (const GridAxis& a : axes)
        for (std::size_t i = 0; i < a.n; ++i) {
            // The product is tested as the float that ScaleGridWidths would store, so a result
            // that overflows to infinity or underflows to zero refuses the scaling.
            const float w = static_cast<float>(a.widths[i] * factor);
            if (!(w > 0) || !std::isfinite(w))
                return false;
        }
    return true;
}

void ComputeGridCoordinates(GridAxes& axes)
{
    for (GridAxis& a : axes) {
        // The sum is kept in double so rounding does not build up along the axis: widths 0.5, 1.5,
        // 2 give coordinates 0.5, 2, 4.
        double sum = 0;
        for (std::size_t i = 0; i < a.n; ++i) {
            sum += a.widths[i];
            a.coords[i] = static_cast<float>(sum);
        }
    }
}

void OpenAxisMesh(GridAxis& a, std::size_t at)
{
    const std::size_t n = a.n;
    // Each insert is matched by a pop_back, so the array length stays at capacity. The flag goes
    // in at at + 1, so line `at` keeps its flag and the new line starts clear.
    a.widths.insert(a.widths.begin() + static_cast<std::ptrdiff_t>(at), 1.0f);
    a.widths.pop_back();
    a.flags.insert(a.flags.begin() + static_cast<std::ptrdiff_t>(at + 1), std::uint8_t{0});
    a.flags.pop_back();
    a.n = static_cast<std::uint16_t>(n + 1);
}

void ComputeGridExtent(const GridAxes& axes, float (&extent)[3], float (&centre)[3], float& halfDiagonal)
{
    double squares = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const GridAxis& a = axes[k];
        // The extent is read from the last coordinate, so the coordinates must be recomputed
        // before this call.
        extent[k] = a.n > 0 ? a.coords[a.n - 1u] : 0.0f;
        centre[k] = extent[k] / 2;
        squares += static_cast<double>(centre[k]) * centre[k];
    }
    // Extents 6, 8, 0 give a centre of 3, 4, 0 and a half diagonal of 5.
    halfDiagonal = static_cast<float>(std::sqrt(squares));
}

std::string VolumeText(double volume)
{
    // Each threshold is 0.999 of its unit; for example 0.0025 m³ shows as "2.5 dm3". Zero and
    // negative volumes fall through to mm3.
    if (volume >= 0.999)
        return FormatG(volume, 3) + " m3";
    if (volume >= 0.000999)
        return FormatG(volume * 1e3, 3) + " dm3";
    if (volume >= 9.99e-7)
        return FormatG(volume * 1e6, 3) + " cm3";
    return FormatG(volume * 1e9, 3) + " mm3";
}

} // namespace kernels
