// The grid's width lines.
#include "common/kernels/BlockFileLines.h"

namespace kernels {

void WriteGridWidths(common::KeyedLineWriter& out, const GridAxes& axes)
{
    constexpr const char* kCount[3] = {"nxwi=", "nywi=", "nzwi="};
    constexpr const char* kWidth[3] = {"xwid=", "ywid=", "zwid="};
    for (std::size_t k = 0; k < 3; ++k) {
        const GridAxis& a = axes[k];
        if (a.n == 0)
            continue;
        out.Line(kCount[k], a.n);
        for (std::size_t i = 0; i < a.n; ++i)
            out.Line(kWidth[k], a.widths[i]);
    }
}

} // namespace kernels
