// The general settings of a model as one key table (common/core/KeyTable.h):
// each data-file key with the store members it fills, the range a value must
// meet, and its reset value (a constant, or the parameter-file default). The
// data-file reader checks and stores through it, the writer writes through it
// in its order, and the model reset takes its values from it, so the three
// cannot disagree.
//
// A key whose reset value comes from the parameter file is always written,
// so that a file does not depend on the machine's defaults; the others only
// where a value differs from its reset value (their reset values are
// constants).
#pragma once
#include "common/core/KeyTable.h"
#include "gelmar/model/store/ProgramParameters.h"

#include <span>

namespace gelmar {

struct ModelStore;

using SettingKey = common::KeyEntry<ModelStore, ProgramParameters>;

// The general settings, in the order the writer writes them.
std::span<const SettingKey> SettingKeys();

// Every setting of the table back to its reset value.
void ResetSettings(ModelStore& m, const ProgramParameters& parameters);

} // namespace gelmar
