// The Colours table's edits on the model store.
#include "gelmar/model/editing/ColourEdits.h"

#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/store/ViewState.h"

#include "common/core/LoadedMaterial.h"
#include "common/core/NumberText.h"
#include "common/kernels/ColourRows.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/BlockOperations.h"
#include "gelmar/model/store/CellRaster.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

namespace gelmar {

namespace {

using C = ColourRecord;
// Each row maps a table column to its float member, its reference member (null when it takes
// none), the letters a reference may start with, the reference's default and the decimals shown;
// FindColourValueColumn gives null for columns not listed, such as 20.
const ColourValueColumn kValueColumns[] = {
    {6, &C::lambda, &C::lambdaFunc, "LM", "L00", 3},
    {7, &C::epsilon, &C::emissivityFunc, "E", "E00", 2},
    {8, &C::density, nullptr, "", "", 1},
    {9, &C::heatCapacity, &C::heatCapacityFunc, "C", "C00", 1},
    {10, &C::temperature, &C::temperatureFunc, "T", "T00", 1},
    {11, &C::hGlobal, &C::hGlobalFunc, "H", "H00", 2},
    {12, &C::flux, &C::fluxFunc, "I", "I00", -1},
    {13, &C::airTemperature, &C::airTemperatureFunc, "T", "T00", 1},
    {14, &C::hConvective, &C::hConvectiveFunc, "H", "H00", 2},
    {15, &C::qConvective, &C::qConvectiveFunc, "P", "P00", -1},
    {16, &C::radiantTemperature, &C::radiantTemperatureFunc, "T", "T00", 1},
    {17, &C::con1, nullptr, "", "", -1},
    {18, &C::con2, nullptr, "", "", -1},
    {19, &C::con3, nullptr, "", "", -1},
    {21, &C::solarReflection, &C::reflectionFunc, "R", "R00", 2},
    {22, &C::solarTransmission, &C::transmissionFunc, "S", "S00", 2},
};

} // namespace

ColourType NextColourType(ColourType type)
{
    return static_cast<ColourType>(kernels::NextColourType(type));
}

int LastRuleOfType(int type)
{
    return kernels::LastRule(type);
}

void StepColourType(ModelStore& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // Every type but MATERIAL and TRANSMAT has its rule reset to 0 on each step.
    c.type = NextColourType(c.type);
    if (c.type != MATERIAL && c.type != TRANSMAT)
        c.rule = 0;
}

void StepColourRule(ModelStore& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // MATERIAL and TRANSMAT colours have no rule to step.
    if (c.type == MATERIAL || c.type == TRANSMAT)
        return;
    // Wraps at the type's last rule, e.g. with a last rule of 3 the steps run 0, 1, 2, 3, 0.
    c.rule = c.rule >= LastRuleOfType(c.type) ? 0 : c.rule + 1;
    if (c.type == EQUIMAT)
        c.lambdaFunc = FunctionName("L00");
}

const ColourValueColumn* FindColourValueColumn(int column)
{
    // Linear search over the table; the first row with that column wins.
    for (const ColourValueColumn& c : kValueColumns)
        if (c.column == column)
            return &c;
    return nullptr;
}

std::string ColourValueText(const ColourRecord& colour, const ColourValueColumn& column)
{
    // For the conductivity an unset L reference hands over to the M reference, which shows its
    // name when set, else the number.
    if (column.column == 6 && colour.lambdaFunc.IsNone())
        return ValueOrFunctionText(colour.lambda, colour.lambda2Func, column.decimals);
    if (column.reference)
        return ValueOrFunctionText(colour.*column.value, colour.*column.reference, column.decimals);
    return common::FormatDecimals(colour.*column.value, column.decimals);
}

float ColourValue(const ColourRecord& colour, const ColourValueColumn& column)
{
    return colour.*column.value;
}

bool StoreColourValue(ModelStore& m, int colour, int column, std::string_view text)
{
    const ColourValueColumn* col = FindColourValueColumn(column);
    if (!col)
        return false;
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // Columns without a reference accept only a number; an unreadable text stores nothing and
    // returns false.
    if (!col->reference) {
        const std::optional<float> v = ReadCellFloat(text);
        if (!v)
            return false;
        c.*col->value = *v;
        return true;
    }
    const CellEntry entry = ReadValueOrFunction(text, col->letters, m);
    // For the other columns a readable entry counts as stored even when it changed nothing, so
    // only a Neither text that changed nothing returns false.
    if (column != 6)
        return StoreValueOrFunction(entry, c.*col->value, c.*col->reference, col->defaultName) ||
               entry.kind != CellEntry::Neither;
    // The conductivity has two references: a number resets both, one of
    // them resets the other.
    switch (entry.kind) {
    case CellEntry::Number:
        c.lambda = entry.number;
        c.lambdaFunc = FunctionName("L00");
        c.lambda2Func = FunctionName("M00");
        return true;
    case CellEntry::Function:
        // The column's letters are "LM", so a reference not starting with L is an M reference;
        // whichever one is set, the other returns to its default.
        if (entry.function.text[0] == 'L') {
            c.lambdaFunc = entry.function;
            c.lambda2Func = FunctionName("M00");
        } else {
            c.lambda2Func = entry.function;
            c.lambdaFunc = FunctionName("L00");
        }
        return true;
    case CellEntry::Neither:
        break;
    }
    return false;
}

bool NameFitsDataFile(std::string_view name)
{
    return common::TextValueFits(name);
}

std::string LoadMaterialIntoColour(ModelStore& m, int colour, const MaterialProperties& material)
{
    if (colour < 0 || colour >= kColourCount)
        return {};
    const std::pair<const char*, float> values[] = {{"density", material.density},
                                                    {"specific heat", material.heatCapacity},
                                                    {"solar reflection factor", material.solarReflection},
                                                    {"solar transmission factor", material.solarTransmission}};
    // The name, pattern and conductivity are checked first, then each value in turn; once one
    // check refuses, the later ones are skipped and that first reason is returned with the colour
    // untouched.
    std::string refused = common::MaterialRefusal(material.name, material.pattern, material.conductivity);
    for (const auto& [what, value] : values)
        if (refused.empty())
            refused = common::MaterialValueRefusal(what, value);
    if (!refused.empty())
        return refused;
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    c.type = MATERIAL;
    c.rule = 0;
    c.name = material.name;
    c.pattern = material.pattern == 0 ? 1 : material.pattern;
    c.lambda = material.conductivity;
    c.density = material.density;
    c.heatCapacity = material.heatCapacity;
    const float r = material.solarReflection;
    float t = material.solarTransmission;
    // The transmission of what the reflection lets through.
    if (t > 0 && r < 1)
        t = std::min(1.0f, t / (1 - r));
    c.solarReflection = r;
    c.solarTransmission = t;
    c.lambdaFunc = FunctionName("L00");
    c.lambda2Func = FunctionName("M00");
    c.emissivityFunc = FunctionName("E00");
    c.heatCapacityFunc = FunctionName("C00");
    c.reflectionFunc = FunctionName("R00");
    c.transmissionFunc = FunctionName("S00");
    return {};
}

void PasteColourRow(ModelStore& m, int target, int source)
{
    // The properties but the density, the specific heat and the solar flag.
    ColourRecord& t = m.colours[static_cast<std::size_t>(target)];
    // The three fields are saved before the copy and written back after it, so the copy cannot
    // change them.
    const float density = t.density, heatCapacity = t.heatCapacity;
    const std::int32_t solar = t.solar;
    CopyColourProperties(m, target, source);
    t.density = density;
    t.heatCapacity = heatCapacity;
    t.solar = solar;
}

SplitZonesResult SplitColourZones(ModelStore& m, RunState& run, EngineHost& host, int colour, int firstNew)
{
    SplitZonesResult result;
    const int nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    // Scans the colours cyclically from start and returns the first not in use; when all are in
    // use it returns start wrapped, which the in-use test after the call turns into a shortage.
    const auto freeColour = [&m](int start) {
        for (int i = 0; i < kColourCount; ++i) {
            const int c = (start + i) % kColourCount;
            if (!m.colours[static_cast<std::size_t>(c)].inUse)
                return c;
        }
        return start % kColourCount;
    };
    std::vector<int> made;
    bool blocksFailed = false;
    try {
        // Work arrays are freed before the cell array is made and again after the try block, so
        // every exit, an out-of-memory failure included, frees them.
        FreeWorkArrays(run, WorkGroup::AfterEdit);
        EnsureCellArray(m, run);
        const std::size_t cells = static_cast<std::size_t>(nx) * ny * nz;
        std::vector<std::uint8_t> visited(cells, 0);
        std::vector<std::int64_t> stack;
        int candidate = firstNew;
        for (int i = 0; i < nx && !result.shortage; ++i)
            for (int j = 0; j < ny && !result.shortage; ++j)
                for (int k = 0; k < nz; ++k) {
                    // Cell index with x varying fastest; e.g. with nx 4 and ny 3, cell (1, 2, 0)
                    // is 1 + 4 * 2 = 9.
                    const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(nx) *
                                                                            (j + static_cast<std::size_t>(ny) * k);
                    // A cell already reached by an earlier fill, or of another colour, starts no
                    // zone.
                    if (visited[at] || GetCellColour(m, run.work, i, j, k) != colour)
                        continue;
                    const int next = freeColour(candidate);
                    if (m.colours[static_cast<std::size_t>(next)].inUse) {
                        result.shortage = true;
                        // The break leaves only the k loop; the j and i loops test shortage and
                        // stop too, and the zones found so far still get blocks below.
                        break;
                    }
                    FloodFillColourZone(m, run, i, j, k, colour, next, visited, stack);
                    // In use from here, so that the next zone looks further.
                    m.colours[static_cast<std::size_t>(next)].inUse = 1;
                    made.push_back(next);
                    // The next search starts from the colour just used; being in use now, it is
                    // skipped and the scan moves past it.
                    candidate = next;
                }
        // Blocks over each zone's cells, as the fills left them.
        CellRaster raster;
        raster.n[0] = static_cast<std::size_t>(nx);
        raster.n[1] = static_cast<std::size_t>(ny);
        raster.n[2] = static_cast<std::size_t>(nz);
        raster.colour.assign(run.work.cellColours.begin(), run.work.cellColours.end());
        // One cover vector is shared by all zones, so a cell covered by one zone's blocks is never
        // covered again.
        std::vector<std::int32_t> cover(cells, 0);
        for (int c : made) {
            if (!BuildBlocksFromColourCells(m, host, c, raster, cover)) {
                blocksFailed = true;
                break;
            }
            // A zone takes the split colour's properties only after its blocks were built; a
            // failure stops before the remaining zones get them.
            CopyColourProperties(m, c, colour);
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(host);
        blocksFailed = true;
    }
    FreeWorkArrays(run, WorkGroup::AfterEdit);
    result.zones = static_cast<int>(made.size());
    result.firstNewColour = made.empty() ? -1 : made.front();
    // On a shortage the message is shown and the split colour keeps its blocks and its in-use
    // flag, beside the zones made.
    if (result.shortage) {
        host.MessageBox(kNotEnoughFreeColours, MessageStyle::Ok);
        return result;
    }
    // A colour whose zones could not all be covered keeps its own blocks.
    if (made.empty() || blocksFailed)
        return result;
    BlockRecord* first = m.blocks.data.data();
    // stable_partition moves the blocks of other colours to the front in their order; cutting the
    // count to their number drops every block of the split colour.
    BlockRecord* end = std::stable_partition(first, first + m.blocks.count,
                                             [colour](const BlockRecord& b) { return b.colour != colour; });
    m.blocks.count = static_cast<std::uint16_t>(end - first);
    m.colours[static_cast<std::size_t>(colour)].inUse = 0;
    return result;
}

} // namespace gelmar
