// The general settings: reset values, and the writer as the reader's inverse
// for every key, in range and out of it.
#include "gelmar/model/store/SettingKeys.h"

#include "ModelBuilder.h"
#include "common/testing/KeyTableChecks.h"

#include <cmath>

namespace gelmar::test {
namespace {

using SettingKeysTest = EngineTest;
using SettingValue = common::KeyValue<ModelStore, ProgramParameters>;
using common::testing::ChangedValue;
using common::testing::OutOfRange;

std::string KeyText(const SettingKey& s)
{
    return std::string(s.key);
}

double Get(const ModelStore& m, const SettingValue& v)
{
    return v.Get(m);
}

void Set(ModelStore& m, const SettingValue& v, double value)
{
    v.Set(m, value);
}

TEST_F(SettingKeysTest, ResetTakesConstantsAndParameterDefaults)
{
    // Defaults that differ from the built-in ones show which keys follow the
    // parameter file.
    ProgramParameters p;
    p.grun = 0.01f;
    p.hrbl = 4.5f;
    p.rays = 33;
    p.qin2 = 9.0f;
    p.ccen = 0;
    ModelStore m;
    m.timeStep = 1;
    m.latitude = -12;
    m.gridUnit = 7;
    ResetModel(m, p);
    EXPECT_EQ(m.gridUnit, 0.01f);
    EXPECT_EQ(m.hrBlack, 4.5f);
    EXPECT_EQ(m.rays, 33);
    EXPECT_EQ(m.qin2, 9.0f);
    EXPECT_EQ(m.recalcCen, 0);
    EXPECT_EQ(m.timeStep, 600);
    EXPECT_EQ(m.calcDuration, 86400);
    EXPECT_EQ(m.latitude, 50.78f);
    EXPECT_EQ(m.viewAzimuth, 30.0f);
    EXPECT_EQ(m.saveFrequency, 1);

    // A new store holds the values of a reset with the built-in defaults.
    const ModelStore fresh;
    for (const SettingKey& s : SettingKeys())
        for (int i = 0; i < s.ValueCount(); ++i) {
            SCOPED_TRACE(KeyText(s));
            const SettingValue& v = s.values[static_cast<std::size_t>(i)];
            EXPECT_EQ(Get(fresh, v), v.ResetValue(ProgramParameters{}));
        }
}

TEST_F(SettingKeysTest, EveryKeyReadsBackWhatWasWritten)
{
    for (const SettingKey& s : SettingKeys()) {
        SCOPED_TRACE(KeyText(s));
        // A reset model writes only the keys whose defaults come from the
        // parameter file.
        FreeModel(engine);
        ResetModel(engine);
        const std::string reset = FormatDataFile(engine.model);
        EXPECT_EQ(reset.find("\n" + KeyText(s)) != std::string::npos || reset.rfind(KeyText(s), 0) == 0,
                  s.write == common::KeyWrite::Always);

        // A changed value in range is written and read back exactly.
        for (int i = 0; i < s.ValueCount(); ++i) {
            const SettingValue& v = s.values[static_cast<std::size_t>(i)];
            Set(engine.model, v, ChangedValue(v, v.ResetValue(engine.parameters)));
        }
        const std::string changed = FormatDataFile(engine.model);
        ASSERT_NE(changed.find(KeyText(s)), std::string::npos);
        const ModelStore written = engine.model;
        FreeModel(engine);
        ResetModel(engine);
        ASSERT_TRUE(ReadText(changed)) << LastMessage();
        for (const SettingValue& v : s.values) {
            if (v.IsUsed()) {
                EXPECT_EQ(Get(engine.model, v), Get(written, v));
            }
        }
        // The older orientation keys alone are turned into the rotations
        // after reading, so their model writes the rotations too.
        if (s.key != "azno=" && s.key != "alno=") {
            EXPECT_EQ(FormatDataFile(engine.model), changed);
        }
    }
}

TEST_F(SettingKeysTest, ValuesOutOfRangeAreNeitherWrittenNorRead)
{
    for (const SettingKey& s : SettingKeys()) {
        for (int i = 0; i < s.ValueCount(); ++i) {
            const SettingValue& v = s.values[static_cast<std::size_t>(i)];
            double bad = 0;
            if (!OutOfRange(v.range, bad))
                continue;
            SCOPED_TRACE(KeyText(s) + " value " + std::to_string(i));
            FreeModel(engine);
            ResetModel(engine);
            Set(engine.model, v, bad);
            EXPECT_EQ(FormatDataFile(engine.model).find(KeyText(s)), std::string::npos);

            // The same value in a file: a syntax error at its line, or the
            // reset value for a key that takes it in place of a bad value.
            std::string line = KeyText(s);
            for (int j = 0; j < s.ValueCount(); ++j) {
                const SettingValue& w = s.values[static_cast<std::size_t>(j)];
                line +=
                    (j ? " " : "") +
                    std::to_string(j == i ? bad : ChangedValue(w, w.ResetValue(engine.parameters)));
            }
            FreeModel(engine);
            ResetModel(engine);
            const bool read = ReadText("titl=x\n" + line + "\n");
            EXPECT_EQ(read, s.badValueResets);
            if (read) {
                EXPECT_EQ(Get(engine.model, v), v.ResetValue(engine.parameters));
            } else {
                EXPECT_NE(LastMessage().find("Line 2"), std::string::npos);
            }
        }
    }
}

} // namespace
} // namespace gelmar::test
