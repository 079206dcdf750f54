// Name resolution, analytic shapes, property tables and per-step evaluation
// of the model's functions.
#include "gelmar/model/functions/Functions.h"

#include "common/core/Fingerprint.h"
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/core/ResultOwner.h"
#include "common/kernels/SurfaceEdges.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>
#include <filesystem>
#include <numbers>
#include <string_view>

namespace gelmar {

namespace {

// Index of the first function of that name, marked in use; -1 when none.
int Resolve(ModelStore& model, const FunctionName& name)
{
    // A none name resolves to -1 without a search. The first record of the name wins, so a later
    // duplicate is never marked. The in-use mark decides which files the loaders read.
    if (name.IsNone())
        return -1;
    for (std::size_t f = 0; f < model.functions.count; ++f)
        if (model.functions[f].name == name) {
            model.functions[f].inUse = 1;
            return static_cast<int>(f);
        }
    return -1;
}

// Only these three material types conduct heat; every other colour type is a boundary condition.
bool IsConductive(int type)
{
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

// The colour's L and M names are searched together: the first function that
// carries either name ends the search.
void ResolveConductivity(ModelStore& model, ColourRecord& c)
{
    // Only one slot gets filled: the first match goes to kFnLambda when it carries the L name,
    // even when the M name is the same, and otherwise to kFnLambdaTime; the other slot stays -1.
    for (std::size_t f = 0; f < model.functions.count; ++f) {
        const FunctionName& name = model.functions[f].name;
        const bool l = !c.lambdaFunc.IsNone() && name == c.lambdaFunc;
        const bool m = !c.lambda2Func.IsNone() && name == c.lambda2Func;
        if (l || m) {
            c.working.function[l ? kFnLambda : kFnLambdaTime] = static_cast<int>(f);
            model.functions[f].inUse = 1;
            return;
        }
    }
}

void ResolveColour(ModelStore& model, ColourRecord& c, bool radiating)
{
    auto& fn = c.working.function;
    // Every slot is cleared first, so a slot that this type does not use holds -1, meaning no
    // function.
    fn.fill(-1);
    const int t = c.type;
    if (t == MATERIAL || t == TRANSMAT || (t == EQUIMAT && c.rule == 0))
        ResolveConductivity(model, c);
    if (IsConductive(t) || t == BC_FRE_S || t == BC_FREE)
        fn[kFnHeatCapacity] = Resolve(model, c.heatCapacityFunc);
    if (t == BC_SIMPL)
        fn[kFnTemperature] = Resolve(model, c.temperatureFunc);
    if ((t == BC_SIMPL || t == BC_FRE_S) && c.rule == 0)
        fn[kFnHGlobal] = Resolve(model, c.hGlobalFunc);
    // Every boundary type, that is each non-conductive type, can have a flux function.
    if (!IsConductive(t))
        fn[kFnFlux] = Resolve(model, c.fluxFunc);
    if (t == BC_SKY || t == BC_NOSKY)
        fn[kFnAirTemperature] = Resolve(model, c.airTemperatureFunc);
    if ((t == BC_FREE || t == BC_SKY || t == BC_NOSKY) && c.rule == 0)
        fn[kFnHConvective] = Resolve(model, c.hConvectiveFunc);
    if (t == BC_FREE || t == BC_FRE_S)
        fn[kFnQConvective] = Resolve(model, c.qConvectiveFunc);
    if (t == BC_SKY)
        fn[kFnRadiantTemperature] = Resolve(model, c.radiantTemperatureFunc);
    if (t == MATERIAL) {
        fn[kFnReflection] = Resolve(model, c.reflectionFunc);
        fn[kFnTransmission] = Resolve(model, c.transmissionFunc);
    }
    // Emissivity is resolved only when the model has radiating colours at all.
    if ((t == MATERIAL || t == EQUIMAT) && radiating)
        fn[kFnEmissivity] = Resolve(model, c.emissivityFunc);
}

int FindByName(ModelStore& model, const char* name)
{
    return Resolve(model, FunctionName(name));
}

char Letter(const FunctionRecord& f)
{
    return f.name.text[0] >= 'a' && f.name.text[0] <= 'z' ? static_cast<char>(f.name.text[0] - 32)
                                                          : f.name.text[0];
}

// A bare file name lies beside the data file.
std::string FunctionFilePath(const ModelStore& model, const std::string& path)
{
    // A data file "/work/m.dat" and a path "a.fte" give "/work/a.fte". A path with any folder
    // part, or a model with no data file path, is returned unchanged.
    const std::filesystem::path p(path);
    if (p.has_parent_path() || model.dataFilePath.empty())
        return path;
    return (std::filesystem::path(model.dataFilePath).parent_path() / p).string();
}

// Moves the current value into its previous slot (0 at the first step),
// then evaluates the function when there is one.
void Drive(ModelStore& model, FunctionTables& tables, float& value, float* previous, int function, bool keepPrevious,
           const FunctionClock& clock)
{
    // When keepPrevious is false, the previous slot is left untouched. With function -1, value
    // keeps what the record holds.
    if (keepPrevious && previous)
        *previous = clock.beforeFirstStep ? 0.0f : value;
    if (function >= 0)
        value = EvaluateFunction(model, tables, function, clock.time);
}

} // namespace

// Sets the in-use marks from scratch, then marks each function a record refers to. It must run
// before CollectFunctionFiles and LoadPropertyTables, since those load only marked functions.
void ResolveFunctionReferences(ModelStore& model, FunctionTables& tables)
{
    for (std::size_t f = 0; f < model.functions.count; ++f)
        model.functions[f].inUse = 0;
    const bool radiating = HasRadiatingColours(model);
    for (ColourRecord& c : model.colours)
        ResolveColour(model, c, radiating);
    for (std::int32_t n = 0; n < model.nodeBcs.count; ++n) {
        NodeBcRecord& r = model.nodeBcs[n];
        // Type 0 drives a temperature, and every other type drives a power, or a flux for the
        // border faces below.
        r.working.function = Resolve(model, r.type == 0 ? r.temperatureFunc : r.powerFunc);
    }
    for (std::int32_t n = 0; n < model.borderBcs.count; ++n) {
        BorderFaceBcRecord& r = model.borderBcs[n];
        r.working.function = Resolve(model, r.type == 0 ? r.temperatureFunc : r.fluxFunc);
    }
    for (std::int32_t n = 0; n < model.materialBcs.count; ++n) {
        MaterialBcRecord& r = model.materialBcs[n];
        r.working.function = Resolve(model, r.type == 0 ? r.temperatureFunc : r.powerFunc);
    }
    ResolveVentilationFlowReferences(model);
    ResolveControlReferences(model);
    // The solar series are found by their fixed names, and being marked they load even when no
    // record refers to them.
    tables.globalSolar = FindByName(model, "G01");
    tables.diffuseSolar = FindByName(model, "D01");
}

void ResolveVentilationFlowReferences(ModelStore& model)
{
    for (int n = 0; n < model.ventFlowCount; ++n) {
        VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        flow.working.function = Resolve(model, flow.flowFunc);
    }
}

void ResolveControlReferences(ModelStore& model)
{
    for (std::size_t n = 0; n < model.controls.count; ++n) {
        ControlRecord& c = model.controls[n];
        c.working.target = Resolve(model, c.targetFunc);
        c.working.off = Resolve(model, c.offFunc);
        c.working.on = Resolve(model, c.onFunc);
    }
}

int GlobalSolarFunction(FunctionTables& tables)
{
    return tables.globalSolar;
}
int DiffuseSolarFunction(FunctionTables& tables)
{
    return tables.diffuseSolar;
}

// Calling this resets and rebuilds all in-use marks as a side effect. Only colours in use are
// checked, and a function of shape 0 counts as coming from a file.
bool HasTemperatureDependentMaterials(ModelStore& model, FunctionTables& tables)
{
    ResolveFunctionReferences(model, tables);
    auto fromFile = [&model](int f) { return f >= 0 && model.functions[f].shape == 0; };
    for (const ColourRecord& c : model.colours) {
        if (!c.inUse)
            continue;
        if (c.type == MATERIAL || c.type == TRANSMAT || (c.type == EQUIMAT && c.rule == 0))
            if (fromFile(c.working.function[kFnLambda]) || fromFile(c.working.function[kFnHeatCapacity]))
                return true;
    }
    return false;
}

float EvaluateFunction(ModelStore& model, FunctionTables& tables, int n, double seconds)
{
    if (n < 0 || n >= model.functions.count)
        return 0.0f;
    const FunctionRecord& f = model.functions[n];
    const float* p = f.params;
    const double t = seconds * 0.016666668; // minutes
    // Raises x by whole periods until it is not negative; the phase in the period.
    auto phase = [](double x, double period) {
        // Shifts x up by whole periods: x = -25 with period 60 adds 60, giving phase 35.
        if (x < 0)
            x += std::ceil(-x / period) * period;
        return std::fmod(x, period);
    };
    switch (f.shape) {
    case 1:
        return p[0];
    case 2:
        // STEP0 holds p[0] until p[2], then ramps to p[1] over p[3]. With p = 10, 20, 5, 10, t =
        // 10 gives 15; a transition of 0 or less jumps at p[2].
        if (t <= p[2] || p[3] <= 0)
            return t <= p[2] ? p[0] : p[1];
        if (t >= p[2] + p[3])
            return p[1];
        return static_cast<float>(p[0] + (p[1] - p[0]) * (t - p[2]) / p[3]);
    case 3: {
        if (p[3] <= 0) // no transition: a plain pulse of level 2
            return t > p[2] && t <= p[2] + p[4] ? p[1] : p[0];
        // STEP1 ramps up over p[3] from p[2], holds p[1] for p[4], then ramps down over p[3]. With
        // p[2] = 10, p[3] = 5 and p[4] = 20, p[1] holds from 15 to 35, and p[0] returns at 40.
        if (t <= p[2] || t >= p[2] + 2 * p[3] + p[4])
            return p[0];
        if (t < p[2] + p[3])
            return static_cast<float>(p[0] + (p[1] - p[0]) * (t - p[2]) / p[3]);
        if (t <= p[2] + p[3] + p[4])
            return p[1];
        return static_cast<float>(p[1] + (p[0] - p[1]) * (t - (p[2] + p[3] + p[4])) / p[3]);
    }
    case 4: {
        // A period or transition of 0 has no shape: the first level holds.
        if (p[2] <= 0 || p[4] <= 0)
            return p[0];
        // STEP2 repeats every p[2] minutes, shifted by p[5]. With period 60, p[3] = 20 and p[4] =
        // 5, the phase gives p[0] up to 20, a ramp up to 25, p[1] up to 55, and a ramp back down
        // to 60.
        const double ph = phase(t - p[5], p[2]);
        if (ph <= p[3])
            return p[0];
        if (ph < p[3] + p[4])
            return static_cast<float>(p[0] + (p[1] - p[0]) * (ph - p[3]) / p[4]);
        if (ph <= p[2] - p[4])
            return p[1];
        return static_cast<float>(p[0] + (p[1] - p[0]) * (p[2] - ph) / p[4]);
    }
    case 5:
        if (p[2] == 0)
            return p[0];
        // Mean p[0], amplitude p[1], period p[2] and shift p[3]; a zero period leaves only the
        // mean.
        return static_cast<float>(p[0] + p[1] * std::sin(2 * std::numbers::pi * (t - p[3]) / p[2]));
    case 6: {
        if (p[1] <= 0 || p[2] == 0)
            return 0.0f;
        // SINPOS gives one positive half sine of height p[0] over the first p[2] minutes of each
        // p[1]-minute period, and 0 for the rest. With p[1] = 1440 and p[2] = 720, the peak falls
        // at phase 360.
        const double ph = phase(t - p[3], p[1]);
        return ph < p[2] ? static_cast<float>(p[0] * std::sin(std::numbers::pi * ph / p[2])) : 0.0f;
    }
    default: {
        // Shape 0 of the time kinds: the loaded series, when this function's
        // file is loaded.
        const int table = f.tableIndex;
        // Evaluates only when the stored table index is in range and that table belongs to this
        // function; the time is passed on in seconds.
        if (table < 0 || table >= static_cast<int>(tables.files.size()) ||
            tables.files[static_cast<std::size_t>(table)].function != n)
            return 0.0f;
        return EvaluateFunctionFile(model, tables, table, seconds);
    }
    }
}

void ReadPropertyTableFile(const std::string& path, PropertyTable& table)
{
    // Reset first, so rows of an earlier read never remain; a throw further down leaves only the
    // rows read so far.
    table = PropertyTable{};
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        throw EngineError::FileOpen(path);
    int key = -1;
    for (;;) {
        const common::LineStatus status = reader.ReadKeywordLine({}, 0, key);
        if (status == common::LineStatus::End)
            break;
        if (status == common::LineStatus::Refused)
            throw EngineError::Syntax(path, reader.LineCounter());
        // A line of less than two characters (its line end counted) ends the table.
        if (reader.ValueView().empty())
            break;
        const char* p = reader.Value();
        float x = 0, y = 0;
        // Each row needs two numbers. A negative value or a decreasing argument is a syntax error
        // at that line, while equal arguments are accepted and make a step.
        if (!common::ScanFloat(p, x) || !common::ScanFloat(p, y) || y < 0 ||
            (!table.arguments.empty() && x < table.arguments.back()))
            throw EngineError::Syntax(path, reader.LineCounter());
        table.arguments.push_back(x);
        table.values.push_back(y);
    }
    if (table.arguments.empty())
        throw EngineError::Syntax(path, reader.LineCounter());
}

void NoteFileRead(FunctionTables& tables, const std::string& path)
{
    // Files are noted only while a list is attached, which RunInputFiles does.
    if (!tables.filesRead)
        return;
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    // Absolute paths let two spellings of one file be noted once; when absolute fails, or the path
    // is empty, the raw path is used. The list keeps the order of first reads.
    const std::string noted = ec || path.empty() ? path : whole.string();
    std::vector<std::string>& read = *tables.filesRead;
    if (std::find(read.begin(), read.end(), noted) == read.end())
        read.push_back(noted);
}

// Uses its own tables with the list attached. The series load as a run would, then each moves to
// the first and last times so that the chain files covering the run are noted. Errors are
// swallowed, so the list holds every file read up to a fault.
std::vector<std::string> RunInputFiles(ModelStore& model, double first, double last)
{
    std::vector<std::string> read;
    FunctionTables tables;
    tables.filesRead = &read;
    // The series as the run loads them, then moved to the run's first and
    // last step as its evaluations move them; what a file fault stops
    // stays noted.
    try {
        CollectFunctionFiles(model, tables);
    } catch (const EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    // The site data the loading took from a solar file stay; those of a
    // later file of its series are that file's contents.
    const float latitude = model.latitude, longitude = model.longitude, timeZone = model.timeZone;
    for (FunctionFileTable& t : tables.files) {
        try {
            SyncFunctionFileToTime(model, tables, t, first);
            SyncFunctionFileToTime(model, tables, t, last);
        } catch (const EngineError&) {
        } catch (const std::bad_alloc&) {
        }
    }
    model.latitude = latitude;
    model.longitude = longitude;
    model.timeZone = timeZone;
    try {
        LoadPropertyTables(model, tables);
    } catch (const EngineError&) {
    } catch (const std::bad_alloc&) {
    }
    return read;
}

void AddInputFileContents(common::Fingerprint& print, const std::vector<std::string>& files)
{
    // The count goes in before the contents, so lists of different length add a different prefix.
    print.Add(files.size());
    for (const std::string& path : files)
        common::AddFileContents(print, path);
}

void LoadPropertyTables(ModelStore& model, FunctionTables& tables)
{
    // Tables are rebuilt in function order, and each loaded function's tableIndex is its position.
    // A read error throws with the earlier tables already stored.
    FreePropertyTables(tables);
    for (std::size_t f = 0; f < model.functions.count; ++f) {
        FunctionRecord& r = model.functions[f];
        const char letter = Letter(r);
        if (!r.inUse || r.shape != 0 || (letter != 'L' && letter != 'C' && letter != 'R'))
            continue;
        PropertyTable table;
        const std::string path = FunctionFilePath(model, r.filePath);
        NoteFileRead(tables, path);
        ReadPropertyTableFile(path, table);
        r.tableIndex = static_cast<std::int32_t>(tables.propertyTables.size());
        tables.propertyTables.push_back(std::move(table));
    }
}

void FreePropertyTables(FunctionTables& tables)
{
    std::vector<PropertyTable>().swap(tables.propertyTables);
}

// Outside its arguments a table holds its end values. Between them it interpolates: arguments 0,
// 20 with values 1, 3 give 2 at x = 10. Equal neighbouring arguments return the later value, and a
// non-file shape is evaluated at time 0.
float EvaluatePropertyTable(ModelStore& model, FunctionTables& tables, int n, float x)
{
    if (n < 0 || n >= model.functions.count)
        return 0.0f;
    const FunctionRecord& f = model.functions[n];
    if (f.shape != 0)
        return EvaluateFunction(model, tables, n, 0.0);
    if (f.tableIndex < 0 || f.tableIndex >= static_cast<int>(tables.propertyTables.size()))
        return 0.0f;
    const PropertyTable& t = tables.propertyTables[f.tableIndex];
    const std::vector<float>& a = t.arguments;
    if (x <= a.front())
        return t.values.front();
    if (x > a.back())
        return t.values.back();
    std::size_t i = 1;
    // This always stops, since x is at most the last argument here and i starts past the first.
    while (a[i] < x)
        ++i;
    const float span = a[i] - a[i - 1];
    if (span <= 0)
        return t.values[i];
    return t.values[i - 1] + (t.values[i] - t.values[i - 1]) * (x - a[i - 1]) / span;
}

namespace {

// Whether the colour's conductivity follows its table of temperature rather
// than its value (an equivalent material's rule sets the value).
bool ConductivityFromTable(const ColourRecord& c)
{
    return !(c.type == EQUIMAT && c.rule != 0) && !c.lambdaFunc.IsNone() &&
           c.working.function[kFnLambda] >= 0;
}

} // namespace

float GetConductivityAt(ModelStore& model, FunctionTables& tables, const ColourRecord& c, float temperature, bool previous)
{
    // With previous set, the value kept from the last step is returned instead of the current one.
    if (!ConductivityFromTable(c))
        return previous ? c.working.previousLambda : c.lambda;
    return EvaluatePropertyTable(model, tables, c.working.function[kFnLambda], temperature);
}

bool ConductsAtCurrentLevel(ModelStore& model, FunctionTables& tables, const ColourRecord& c)
{
    if (!IsConductive(c.type))
        return false;
    if (!ConductivityFromTable(c))
        return c.lambda > 0;
    const int n = c.working.function[kFnLambda];
    // A non-negative index beyond the functions counts as not conducting.
    if (n >= model.functions.count)
        return false;
    const FunctionRecord& f = model.functions[n];
    // A function of one value gives it at every temperature.
    if (f.shape != 0)
        return EvaluatePropertyTable(model, tables, n, 0.0f) > 0;
    // A table gives each of its values over some range of temperatures
    // (EvaluatePropertyTable); one that is not loaded gives 0.
    if (f.tableIndex < 0 || f.tableIndex >= static_cast<int>(tables.propertyTables.size()))
        return false;
    const std::vector<float>& values = tables.propertyTables[static_cast<std::size_t>(f.tableIndex)].values;
    return std::any_of(values.begin(), values.end(), [](float v) { return v > 0; });
}

void JudgeConductingColours(ModelStore& model, FunctionTables& tables, WorkArrays& work)
{
    // The flags are rebuilt on each call, from the current conductivities and tables.
    for (int c = 0; c < kColourCount; ++c)
        work.conductingColours[static_cast<std::size_t>(c)] = ConductsAtCurrentLevel(model, tables, model.colours[c]);
}

// True for a valid node when no cell around (i, j, k) has a colour that JudgeConductingColours
// marked conducting. Colours at or beyond kColourCount never count, and the flags must be up to
// date before this call.
bool IsSurfaceOnlyNode(const ModelStore& model, const WorkArrays& work, std::int32_t n, int i, int j, int k)
{
    if (n < 0)
        return false;
    return !kernels::ConductingCellAtPoint(
        i, j, k, [&](int ci, int cj, int ck) { return GetCellColour(model, work, ci, cj, ck); },
        [&](int c) { return c < kColourCount && work.conductingColours[static_cast<std::size_t>(c)]; });
}

float GetSolarReflectionAt(ModelStore& model, FunctionTables& tables, const ColourRecord& c, float angle)
{
    if (c.reflectionFunc.IsNone() || c.working.function[kFnReflection] < 0)
        return c.solarReflection;
    return EvaluatePropertyTable(model, tables, c.working.function[kFnReflection], angle);
}

// Falls back to the colour's fixed value when it names no function or the name did not resolve;
// GetSolarReflectionAt above does the same.
float GetSpecificHeatAt(ModelStore& model, FunctionTables& tables, const ColourRecord& c, float temperature)
{
    if (c.heatCapacityFunc.IsNone() || c.working.function[kFnHeatCapacity] < 0)
        return c.heatCapacity;
    return EvaluatePropertyTable(model, tables, c.working.function[kFnHeatCapacity], temperature);
}

// Runs once per step. With keep set, each value first moves into its previous slot, 0 before the
// first step. Radiant temperature and solar transmission have no previous slot. Colours come
// first, then node, border-face and material conditions, ventilation flows and control targets.
void EvaluateColourFunctions(ModelStore& model, FunctionTables& tables, const FunctionClock& t, bool keep)
{
    for (ColourRecord& c : model.colours) {
        ColourWorkingValues& w = c.working;
        const auto& fn = w.function;
        const int type = c.type;
        if (IsConductive(type))
            Drive(model, tables, c.lambda, &w.previousLambda, fn[kFnLambdaTime], keep, t);
        // A free surface with solar gain drives its temperature only when solar is set.
        if (type == BC_SIMPL || (type == BC_FRE_S && c.solar))
            Drive(model, tables, c.temperature, &w.previousTemperature, fn[kFnTemperature], keep, t);
        if (type == BC_SIMPL || type == BC_FRE_S)
            Drive(model, tables, c.hGlobal, &w.previousHGlobal, fn[kFnHGlobal], keep, t);
        Drive(model, tables, c.flux, &w.previousFlux, fn[kFnFlux], keep, t);
        if (type == BC_SKY || type == BC_NOSKY || (type == BC_FREE && c.solar))
            Drive(model, tables, c.airTemperature, &w.previousAirTemperature, fn[kFnAirTemperature], keep, t);
        if (type == BC_FREE || type == BC_SKY || type == BC_NOSKY)
            Drive(model, tables, c.hConvective, &w.previousHConvective, fn[kFnHConvective], keep, t);
        if (type == BC_FREE || type == BC_FRE_S)
            Drive(model, tables, c.qConvective, &w.previousQConvective, fn[kFnQConvective], keep, t);
        if (type == BC_SKY)
            Drive(model, tables, c.radiantTemperature, nullptr, fn[kFnRadiantTemperature], keep, t);
        if (type == MATERIAL)
            Drive(model, tables, c.solarTransmission, nullptr, fn[kFnTransmission], keep, t);
        if (type == MATERIAL || type == EQUIMAT)
            Drive(model, tables, c.epsilon, &w.previousEpsilon, fn[kFnEmissivity], keep, t);
    }
    for (std::int32_t n = 0; n < model.nodeBcs.count; ++n) {
        NodeBcRecord& r = model.nodeBcs[n];
        // A conditional expression of two lvalues gives a reference, so the chosen field itself is
        // driven: temperature for type 0 and power for any other type.
        Drive(model, tables, r.type == 0 ? r.temperature : r.power, &r.working.previous, r.working.function, keep, t);
    }
    for (std::int32_t n = 0; n < model.borderBcs.count; ++n) {
        BorderFaceBcRecord& r = model.borderBcs[n];
        Drive(model, tables, r.type == 0 ? r.temperature : r.flux, &r.working.previous, r.working.function, keep, t);
    }
    for (std::int32_t n = 0; n < model.materialBcs.count; ++n) {
        MaterialBcRecord& r = model.materialBcs[n];
        Drive(model, tables, r.type == 0 ? r.temperature : r.power, &r.working.previous, r.working.function, keep, t);
    }
    EvaluateVentilationFlows(model, tables, t, keep);
    // Control targets keep no previous value and change only when a target function resolved.
    EvaluateControlTargets(model, tables, t.time);
}

void EvaluateVentilationFlows(ModelStore& model, FunctionTables& tables, const FunctionClock& clock, bool keepPrevious)
{
    for (int n = 0; n < model.ventFlowCount; ++n) {
        VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        Drive(model, tables, flow.flow, &flow.working.previous, flow.working.function, keepPrevious, clock);
    }
}

void EvaluateControlTargets(ModelStore& model, FunctionTables& tables, double t)
{
    for (std::size_t n = 0; n < model.controls.count; ++n) {
        ControlWorkingValues& w = model.controls[n].working;
        if (w.target >= 0)
            w.targetValue = EvaluateFunction(model, tables, w.target, t);
    }
}

} // namespace gelmar
