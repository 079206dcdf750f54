// Gelmar's temperature profile over the shared graph (see
// TemperatureProfile.h).
#include "gelmar/graphics/core/TemperatureProfile.h"

#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/EngineServices.h"

#include <string>

namespace gelmar {

namespace {

bool Conducting(const ModelStore& model, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const int type = model.colours[static_cast<std::size_t>(colour)].type;
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

// The title's numbering: grid indices, or in a cylindrical model the odd
// numbering with L counted from the top.
void TitleIndices(const ModelStore& model, const GridPoint& p, int out[3])
{
    out[0] = p.i, out[1] = p.j, out[2] = p.k;
    if (model.rcl) {
        out[0] = 2 * p.i + 1;
        out[1] = 2 * p.j + 1;
        out[2] = 2 * (model.axes[2].n - p.k) + 1;
    }
}

// The title text with its "%d" fields replaced in order by the numbers; any
// other "%" stays as it is, so a translated text cannot misuse the numbers.
std::string FillIntegers(const std::string& format, const int (&numbers)[6])
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t k = 0; k < format.size(); ++k) {
        if (format[k] == '%' && k + 1 < format.size() && format[k + 1] == 'd' && next < 6) {
            out += std::to_string(numbers[next++]);
            ++k;
        } else {
            out += format[k];
        }
    }
    return out;
}

} // namespace

int PrepareProfileLine(ProfileLine& line, const ModelStore& model)
{
    return kernels::PrepareProfileLine(line, model.axes);
}

bool DrawTemperatureProfile(PictureContext& context, const ProfileLine& line)
{
    const PictureSource& src = context.Source();
    const ModelStore& model = src.model;
    const PictureSettings& settings = context.Settings();
    const RangeSet& range = settings.temperature;
    kernels::ProfileGraph graph(model.axes);
    graph.lower = range.lower;
    graph.upper = range.upper;
    graph.inc = range.inc;
    graph.inc2 = range.inc2;
    graph.gridPen = settings.gridPen;
    graph.decimals = settings.temperatureDecimals;
    int from[3], to[3];
    TitleIndices(model, line.a, from);
    TitleIndices(model, line.b, to);
    const int numbers[6] = {from[0], from[1], from[2], to[0], to[1], to[2]};
    graph.title = FillIntegers(src.texts.profileTitle, numbers);
    graph.time = FormatTimeDHMS(src.run.calcTime);
    graph.cellColour = [&](int i, int j, int k) { return GetCellColour(model, src.work, i, j, k); };
    graph.conductive = [&](int colour) { return Conducting(model, colour); };
    graph.nodeValue = [&](int i, int j, int k) -> std::optional<double> {
        const std::int32_t node = GetNodeIndex(model, src.work, i, j, k);
        if (node == -1)
            return std::nullopt;
        return GetNodeValue(model, src.work, node, 0);
    };
    return kernels::DrawProfileGraph(context.Canvas(), context.Width(), context.Height(), context.Esc(), line,
                                     graph);
}

} // namespace gelmar
