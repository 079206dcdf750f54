// The temperature profile of the picture pane (see Picture.h).
#include "novelk/graphics/core/Picture.h"
#include "novelk/model/calc/NodeNumbering.h"

#include <algorithm>
#include <string>

namespace novelk {

namespace {

bool ConductiveColour(const ModelStore& m, int colour)
{
    // A colour outside 0..kColourCount-1, such as -1, is never conductive.
    if (colour < 0 || colour >= kColourCount)
        return false;
    const int type = m.colours[static_cast<std::size_t>(colour)].type;
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

// The caption: each "%d" of the format takes the next of the six numbers.
std::string Caption(const std::string& format, const int numbers[6])
{
    std::string out;
    int next = 0;
    for (std::size_t k = 0; k < format.size(); ++k) {
        // A "%d" is replaced only while numbers remain; a seventh "%d" is copied as text. Example:
        // "From (%d,%d,%d)" with 1, 2, 3 gives "From (1,2,3)".
        const bool number = format.compare(k, 2, "%d") == 0 && next < 6;
        out += number ? std::to_string(numbers[next++]) : std::string(1, format[k]);
        // Skips the "d" of a replaced "%d".
        k += number ? 1 : 0;
    }
    return out;
}

} // namespace

int IndexToRcl(const ModelStore& m, int axis, int index)
{
    // R and C number index n as 2n + 1, while L counts from the far end of z. Example: with 10 z
    // cells, z index 3 gives 2·7 + 1 = 15, and x index 3 gives 7.
    return axis == 2 ? 2 * (m.axes[2].n - index) + 1 : 2 * index + 1;
}

int RclToIndex(const ModelStore& m, int axis, int number)
{
    // Inverse of IndexToRcl through integer division: 7 gives x index 3, and 15 gives z index 10 −
    // 7 = 3.
    return axis == 2 ? m.axes[2].n - number / 2 : number / 2;
}

void ProfilePointNumbers(const ModelStore& m, const kernels::GridPoint& p, int out[3])
{
    out[0] = p.i, out[1] = p.j, out[2] = p.k;
    // Without rcl the grid indices are shown as they are.
    if (m.rcl)
        for (int a = 0; a < 3; ++a)
            out[a] = IndexToRcl(m, a, out[a]);
}

// Flattens both ends onto a single-cell axis, checking z first, then y, then x. An all-zero line
// becomes a line across x, or across y when x alone is flat. The ends are then clamped into the
// grid, and the result is the line's axis: 2 when k differs, else 1 when j differs, else 0.
// Example: 20 × 1 × 15 with both ends zero gives b = (20, 0, 0) and axis 0.
int PrepareProfileLineDefinition(kernels::ProfileLine& line, const ModelStore& m)
{
    const int nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    if (nz == 1)
        line.a.k = line.b.k = 0;
    else if (ny == 1)
        line.a.j = line.b.j = 0;
    else if (nx == 1)
        line.a.i = line.b.i = 0;
    const kernels::GridPoint zero{};
    auto same = [](const kernels::GridPoint& p, const kernels::GridPoint& q) {
        return p.i == q.i && p.j == q.j && p.k == q.k;
    };
    if (same(line.a, zero) && same(line.b, zero)) {
        line.b.i = nx;
        if (nx == 1 && ny > 1 && nz > 1)
            line.b.j = ny;
    }
    for (kernels::GridPoint* p : {&line.a, &line.b}) {
        p->i = std::clamp(p->i, 0, nx);
        p->j = std::clamp(p->j, 0, ny);
        p->k = std::clamp(p->k, 0, nz);
    }
    return line.a.k != line.b.k ? 2 : line.a.j != line.b.j ? 1 : 0;
}

bool DrawTemperatureProfile(kernels::PictureCanvas& canvas, int width, int height,
                            const kernels::EscCheck& esc, const PictureSource& source,
                            const PictureSettings& settings, const kernels::ProfileLine& definedLine)
{
    const ModelStore& m = source.model;
    // The caption names the points drawn: a line kept from a larger grid is
    // held within this one.
    const kernels::ProfileLine line = kernels::HeldWithinGrid(definedLine, m.axes);
    const RunState& run = source.run;
    // The graph's levels and label decimals are those of the picture's temperature range.
    kernels::ProfileGraph graph(m.axes);
    graph.lower = settings.temperature.lower;
    graph.upper = settings.temperature.upper;
    graph.inc = settings.temperature.inc;
    graph.inc2 = settings.temperature.inc2;
    // Fixed light grey grid pen of width 1.
    graph.gridPen = kernels::LinePen{0xC0C0C0, 1};
    graph.decimals = settings.temperatureDecimals;
    int numbers[6];
    ProfilePointNumbers(m, line.a, numbers);
    ProfilePointNumbers(m, line.b, numbers + 3);
    graph.title = Caption(source.texts.profileTitle, numbers);
    graph.titleBelow = true;
    graph.markLength = 10;
    // Axis marks show RCL numbers when the model uses them.
    graph.markNumber = [&m](int axis, int index) {
        return std::to_string(m.rcl ? IndexToRcl(m, axis, index) : index);
    };
    graph.cellColour = [&](int i, int j, int k) { return GetCellColour(run.cells, i, j, k); };
    graph.conductive = [&](int colour) { return ConductiveColour(m, colour); };
    graph.nodeValue = [&](int i, int j, int k) -> std::optional<double> {
        const std::int32_t node = GetNodeIndex(run, i, j, k);
        // A cell with no node (index -1) gives no value.
        if (node == -1)
            return std::nullopt;
        return GetNodeValue(m, run, node);
    };
    // Returns the kernel's result.
    return kernels::DrawProfileGraph(canvas, width, height, esc, line, graph);
}

} // namespace novelk
