// The function graph's reading of the model and of its function files,
// through the engine's function services.
#include "gelmar/graphics/core/FunctionGraphModel.h"

#include "gelmar/model/RunState.h"
#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <cstring>

namespace gelmar {

std::size_t GraphFunctionCount(const ModelStore& model)
{
    return model.functions.count;
}

// Rows are 1-based. Row 1 is record 0, and row 0, negative rows and rows past the count give null.
const FunctionRecord* GraphFunctionAtRow(const ModelStore& model, int row)
{
    if (row < 1 || static_cast<std::size_t>(row) > model.functions.count)
        return nullptr;
    return &model.functions[static_cast<std::size_t>(row - 1)];
}

// Both durations are returned as doubles, startup first.
CalculationSpan GraphCalculationSpan(const ModelStore& model)
{
    return {static_cast<double>(model.startupDuration), static_cast<double>(model.calcDuration)};
}

// Only shape-0 functions whose letter is a table or time-function letter get data. Any other
// function leaves m_record null, so the destructor changes nothing and Data() stays empty.
GraphFunctionData::GraphFunctionData(ModelStore& model, RunState& run, const FunctionRecord& f)
{
    if (f.shape != 0)
        return;
    const char letter = FunctionLetter(f.name.text);
    const bool table = letter != 0 && std::strchr(kTableFunctionLetters, letter);
    if (!table && (letter == 0 || !std::strchr(kTimeFunctionLetters, letter)))
        return;
    // Only this function is loaded: its record carries the one load mark.
    for (std::size_t g = 0; g < model.functions.count; ++g) {
        FunctionRecord& r = model.functions[g];
        // Every record's inUse is cleared except f's, so the loads below see exactly one marked
        // function. f is found by address, so it must be a record of model.functions or m_record
        // stays null.
        r.inUse = &r == &f ? 1 : 0;
        if (&r == &f)
            m_record = &r;
    }
    if (!m_record)
        return;
    try {
        if (table) {
            // A table function points at the arguments and values held in
            // run.functions.propertyTables. The data therefore depends on those tables staying as
            // loaded here.
            LoadPropertyTables(model, run.functions);
            const auto& tables = run.functions.propertyTables;
            const int t = m_record->tableIndex;
            if (t >= 0 && static_cast<std::size_t>(t) < tables.size()) {
                m_data.arguments = &tables[static_cast<std::size_t>(t)].arguments;
                m_data.values = &tables[static_cast<std::size_t>(t)].values;
            }
        } else {
            CollectFunctionFiles(model, run.functions);
            const auto& files = run.functions.files;
            const int t = m_record->tableIndex;
            if (!files.empty() && t >= 0 && static_cast<std::size_t>(t) < files.size()) {
                // A time function reads its file through the record's tableIndex. The curve is
                // stepwise when the file's interpolate flag is 0.
                m_data.step = GetFunctionFileStep(run.functions, t);
                m_data.stepwise = GetFunctionFileInterpolate(run.functions, t) == 0;
                // The lambda captures model and run by reference, so it is only usable while both
                // still exist.
                m_data.seriesValue = [&model, &run, t](double time) {
                    return static_cast<double>(EvaluateFunctionFile(model, run.functions, t, time));
                };
            }
        }
    } catch (const EngineError& e) {
        // A failed load keeps its message and discards any partly filled data. An Esc abort
        // discards the data but leaves no message.
        m_error = e.Message();
        m_data = FunctionSampleData{};
    } catch (const EscAbort&) {
        m_data = FunctionSampleData{};
    }
}

GraphFunctionData::~GraphFunctionData()
{
    // Clears the single load mark that the constructor set.
    if (m_record)
        m_record->inUse = 0;
}

std::vector<SamplePoint> SampleGraphFunction(ModelStore& model, RunState& run, const FunctionRecord& f,
                                             SampleRequest request, std::string* error)
{
    // The letter, shape and parameters always come from f, whatever the caller put in the request.
    request.letter = FunctionLetter(f.name.text);
    request.shape = f.shape;
    std::memcpy(request.p, f.params, sizeof request.p);
    // The data object keeps f's load mark until this function returns.
    GraphFunctionData data(model, run, f);
    *error = data.Error();
    // A load error returns no points. An Esc abort during sampling also returns none, but with the
    // error cleared, so the caller gets an empty result with no message.
    if (!error->empty())
        return {};
    try {
        return SampleFunction(request, data.Data());
    } catch (const EngineError& e) {
        *error = e.Message();
        return {};
    } catch (const EscAbort&) {
        error->clear();
        return {};
    }
}

} // namespace gelmar
