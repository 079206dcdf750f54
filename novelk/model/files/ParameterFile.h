// The parameter file "Novelk.prm" in the program folder: the program-wide
// defaults, one "key=value" line each, and the eight default graphic-report
// entries as "grep=" lines.
#pragma once
#include "common/core/KeyTable.h"
#include "novelk/model/store/ProgramParameters.h"

#include <span>
#include <string>

namespace novelk {

inline constexpr const char* kParameterFileName = "Novelk.prm";

using ParameterKey = common::KeyEntry<ProgramParameters>;
// The keys of the file but "grep=", in the order the writer writes them; the
// reader takes them in any order, and a value the program cannot use (its
// key's range) keeps the default.
std::span<const ParameterKey> ParameterKeys();

// Reads programFolder/"Novelk.prm" into the defaults, without a word: the
// report entries start reset; a missing file, unknown keys and a value that
// does not parse keep the defaults, and so does a value the program cannot
// use (its key's range) and a range of the pictures they cannot draw.
// Values are read as reals and integer keys truncated toward zero. The
// current output settings take the file's decimals and image settings
// whether or not it was read.
void ReadParameterFile(ProgramParameters& parameters, CurrentOutputSettings& output, const std::string& programFolder);
// Writes every default to programFolder/"Novelk.prm" (written whole, then
// put in place); false when it cannot be written.
bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder);

} // namespace novelk
