// The scalar settings of the data file as key tables (common/core/KeyTable.h):
// each key with the field it fills, the range its value must meet and its
// reset value (a constant, or the program default). The reader checks and
// stores through them, the writer writes every key of them in their order,
// and the model reset takes its values from them, so the three cannot
// disagree. The settings live in four records of the model (the model
// itself, the calculation parameters, the output and the report settings),
// one table each.
#pragma once
#include "common/core/KeyTable.h"
#include "novelk/model/store/ModelStore.h"

#include <span>

namespace novelk {

template <class Record> using SettingKey = common::KeyEntry<Record, ProgramParameters>;

// The tables in the order the writer writes them.
struct SettingTables {
    std::span<const SettingKey<ModelStore>> model; // grun, rcls
    std::span<const SettingKey<CalculationParameters>> calc;
    std::span<const SettingKey<OutputSettings>> output;
    std::span<const SettingKey<ReportSettings>> report;
};
SettingTables SettingKeys();

// f(table, record) for each table and the record of the model it fills, in
// the writer's order (a const model gives const records).
template <class Model, class F> void ForEachSettingTable(Model& m, F&& f)
{
    const SettingTables t = SettingKeys();
    f(t.model, m);
    f(t.calc, m.calc);
    f(t.output, m.output);
    f(t.report, m.report);
}

// Every setting back to its reset value.
void ResetSettings(ModelStore& m, const ProgramParameters& parameters);

} // namespace novelk
