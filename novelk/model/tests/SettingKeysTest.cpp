// The settings tables of the data file: every key written, read back and
// reset, and values out of range neither written nor read.
#include "novelk/model/store/SettingKeys.h"

#include "ModelFixture.h"
#include "common/testing/KeyTableChecks.h"

namespace novelk::test {
namespace {

using SettingKeysTest = ModelTest;
using common::testing::ChangedValue;
using common::testing::OutOfRange;

TEST_F(SettingKeysTest, EveryKeyIsWrittenReadBackAndReset)
{
    // Defaults other than the built-in ones show which keys follow them.
    parameters.grun = 0.01f;
    parameters.rays = 33;
    parameters.qin2 = 9;
    ResetModel(model, parameters);
    ForEachSettingTable(model, [this](auto table, auto& record) {
        common::testing::ExpectResetValues(table, record, parameters);
    });

    SetUnitGrid(1, 1, 1);
    ForEachSettingTable(model, [this](auto table, auto& record) {
        common::testing::ChangeEveryValue(table, record, parameters);
    });
    const ModelStore written = model;
    const std::string bytes = FormatDataFile(model);
    ForEachSettingTable(model, [&bytes](auto table, auto&) { common::testing::ExpectEveryKeyWritten(table, bytes); });
    WriteBytes("settings.nvk", bytes);
    ASSERT_EQ(ReadFile("settings.nvk"), "");
    EXPECT_EQ(model.calc, written.calc);
    EXPECT_EQ(model.output, written.output);
    EXPECT_EQ(model.report, written.report);
    EXPECT_EQ(model.gridUnit, written.gridUnit);
    EXPECT_EQ(model.rcl, written.rcl);
    EXPECT_EQ(FormatDataFile(model), bytes);

    ResetSettings(model, parameters);
    ForEachSettingTable(model, [this](auto table, auto& record) {
        common::testing::ExpectResetValues(table, record, parameters);
    });
}

TEST_F(SettingKeysTest, ValuesOutOfRangeAreNeitherWrittenNorRead)
{
    ForEachSettingTable(model, [this](auto table, auto& record) {
        for (const auto& e : table) {
            const auto& v = e.values[0];
            double bad = 0;
            if (!OutOfRange(v.range, bad))
                continue;
            SCOPED_TRACE(std::string(e.key));
            ResetModel(model, parameters);
            v.Set(record, bad);
            EXPECT_FALSE(common::testing::HasKeyLine(FormatDataFile(model), e.key));
            // The same value in a file: a syntax error at its line.
            const std::string key(e.key);
            EXPECT_EQ(Read("titl=x\n" + key + std::to_string(bad) + "\n"), SyntaxMessage("model.nvk", 2));
            EXPECT_EQ(
                Read("titl=x\n" + key + std::to_string(ChangedValue(v, v.ResetValue(parameters))) + "\n"),
                "");
        }
    });
}

} // namespace
} // namespace novelk::test
