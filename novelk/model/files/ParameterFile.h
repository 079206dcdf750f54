// The parameter file "Novelk.prm" in the program folder: the program-wide
// defaults, one "key=value" line each, and the eight default graphic-report
// entries as "grep=" lines.
#pragma once
#include "common/core/KeyTable.h"
#include "novelk/model/store/ProgramParameters.h"

#include <span>
#include <string>
#include <vector>

namespace novelk {

inline constexpr const char* kParameterFileName = "Novelk.prm";

using ParameterKey = common::KeyEntry<ProgramParameters>;
// The keys of the file but "grep=", in the order the writer writes them; the
// reader takes them in any order, and a value refused by a key's range keeps
// the default.
std::span<const ParameterKey> ParameterKeys();

// Reads programFolder/"Novelk.prm" into the defaults: the report entries
// start reset; a missing file and unknown keys keep the defaults, and so do a
// value that does not parse and one its key's range refuses (the data file's
// ranges), each of which is returned as a message naming the file, the line
// and the key. Values are read as reals and integer keys truncated toward
// zero. The current output settings take the file's decimals and image
// settings whether or not it was read.
std::vector<std::string> ReadParameterFile(ProgramParameters& parameters, CurrentOutputSettings& output,
                                           const std::string& programFolder);
// Writes every default to programFolder/"Novelk.prm" (written whole, then
// put in place); false when it cannot be written.
bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder);

} // namespace novelk
