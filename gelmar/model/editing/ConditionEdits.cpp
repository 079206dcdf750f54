// Cell entries of the boundary-condition, flow, control and sun-obstacle
// tables.
#include "gelmar/model/editing/ConditionEdits.h"

#include "common/core/NumberText.h"
#include "common/kernels/TableEntries.h"
#include "gelmar/model/editing/CellEntry.h"

namespace gelmar {

// Passes what the model store holds to the shared table kernels and cell readers: the axis
// interval counts, whether the R/C/L naming is on (rcl non-zero) and which colours are in use, so
// the kernels never see the store itself. The BC and flow cells share one path:
// ReadValueOrFunction reads the text against the column's letters and the store, then
// StoreValueOrFunction writes the value or the reference and reports whether anything changed. The
// two differ only in the default name and in the OnNeither choice. Control function cells are read
// the same way but decide on a change themselves. No function keeps state between calls.
int SingleIntervalAxis(const ModelStore& m)
{
    return kernels::SingleIntervalAxis(m.axes[0].n, m.axes[1].n, m.axes[2].n);
}

int ShownLineIndex(const ModelStore& m, int axis, int value)
{
    // axis must be 0, 1 or 2: it indexes axes without a check.
    return kernels::ShownLineIndex(value, axis, m.axes[static_cast<std::size_t>(axis)].n, m.rcl != 0);
}

std::optional<int> LineIndexEntry(const ModelStore& m, int axis, std::string_view text)
{
    return kernels::LineIndexEntry(text, axis, m.axes[static_cast<std::size_t>(axis)].n, m.rcl != 0);
}

int ColourNumberEntry(const ModelStore& m, std::string_view text, int other)
{
    // Which colours are in use is handed over as a test on colours[c].inUse, so the kernel decides
    // which numbers it asks about.
    return kernels::ColourNumberEntry(text, other,
                                      [&m](int c) { return m.colours[static_cast<std::size_t>(c)].inUse != 0; });
}

bool StoreBcValue(const ModelStore& m, std::string_view text, char letter, float& value, FunctionName& reference,
                  const char* defaultName)
{
    // The single letter is viewed in place as a one-character string; the view lives only for this
    // call.
    const CellEntry entry = ReadValueOrFunction(text, std::string_view(&letter, 1), m);
    return StoreValueOrFunction(entry, value, reference, defaultName, OnNeither::ResetReference);
}

std::string BcValueText(float value, const FunctionName& reference)
{
    // Precision -1 selects the plain form, against 6 decimals for a flow cell.
    return ValueOrFunctionText(value, reference, -1);
}

bool StoreFlowValue(const ModelStore& m, std::string_view text, VentilationFlowRecord& flow)
{
    const CellEntry entry = ReadValueOrFunction(text, "V", m);
    return StoreValueOrFunction(entry, flow.flow, flow.flowFunc, "V00", OnNeither::Keep);
}

std::string FlowValueText(const VentilationFlowRecord& flow)
{
    return ValueOrFunctionText(flow.flow, flow.flowFunc, 6);
}

bool StoreControlFunction(const ModelStore& m, std::string_view text, std::string_view letters,
                          FunctionName& field)
{
    if (text.size() != 3)
        return false;
    // The old name is kept so that a text naming the function already stored, or emptying an
    // already empty field, reports no change.
    const FunctionName before = field;
    const CellEntry entry = ReadValueOrFunction(text, letters, m);
    field = entry.kind == CellEntry::Function ? entry.function : FunctionName{};
    return !(field == before);
}

bool ControlUsesZones(const ControlRecord& c)
{
    // Only the first letter is tested, so any V function turns on the zone columns.
    return c.offFunc.text[0] == 'V';
}

bool StoreControlSensor(const ModelStore& m, std::string_view text, ControlRecord& c)
{
    const std::optional<int> v = ReadCellInt(text);
    // With 4 output nodes, "4" is stored while "0" or "5" leaves the sensor as it was.
    if (!v || *v < 1 || *v > m.outputNodes.count)
        return false;
    c.sensor = *v;
    return true;
}

float SunObstacleEntry(std::string_view text)
{
    // A text that does not read as a number gives 0.
    return ReadCellFloat(text).value_or(0.0f);
}

} // namespace gelmar
