// The short names Dralo's key tables (the parameter file's and the data
// file's settings) are written with.
#pragma once
#include "common/core/KeyTable.h"

namespace dralo::key_shorthands {

inline constexpr common::KeyWrite kAlways = common::KeyWrite::Always;
inline constexpr common::ValueRange kAny = common::ValueRange::Any, kPositive = common::ValueRange::Positive,
                                    kNonNegative = common::ValueRange::NonNegative,
                                    kAtLeastOne = common::ValueRange::AtLeastOne;

} // namespace dralo::key_shorthands
