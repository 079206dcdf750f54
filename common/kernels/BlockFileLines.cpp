// The opening title line and the grid's width lines.
#include "common/kernels/BlockFileLines.h"

namespace kernels {

void StartBlockDataFile(common::KeyedLineWriter& out, const GridAxes& axes, std::size_t blockCount,
                        std::string_view title)
{
    // Reserves about 16 bytes per width line, 40 per block line and 64 KiB for everything else,
    // e.g. 30 cells and 100 blocks give 480 + 4000 + 65536 = 70016; widening the first count to
    // std::size_t makes the whole sum use that type.
    out.Reserve(16 * (std::size_t{axes[0].n} + axes[1].n + axes[2].n) + 40 * blockCount + 65536);
    out.LongText("titl=", title);
}

void WriteGridWidths(common::KeyedLineWriter& out, const GridAxes& axes)
{
    constexpr const char* kCount[3] = {"nxwi=", "nywi=", "nzwi="};
    constexpr const char* kWidth[3] = {"xwid=", "ywid=", "zwid="};
    for (std::size_t k = 0; k < 3; ++k) {
        const GridAxis& a = axes[k];
        // An axis without cells writes no count line and no width lines.
        if (a.n == 0)
            continue;
        out.Line(kCount[k], a.n);
        for (std::size_t i = 0; i < a.n; ++i)
            out.Line(kWidth[k], a.widths[i]);
    }
}

} // namespace kernels
