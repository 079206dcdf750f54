// The parameter file "Gelmar.prm" in the program folder: the program-wide
// defaults, one "key=value" line each, read at start-up and written at exit.
#pragma once
#include "common/core/KeyTable.h"
#include "gelmar/model/store/ProgramParameters.h"

#include <span>
#include <string>

namespace gelmar {

inline constexpr const char* kParameterFileName = "Gelmar.prm";

using ParameterKey = common::KeyEntry<ProgramParameters>;
// The keys of the file in the order the writer writes them; the reader takes
// them in any order, and a value the program cannot use (its key's range)
// keeps the default.
std::span<const ParameterKey> ParameterKeys();

// Reads programFolder/"Gelmar.prm" when it exists, without a word: lines
// without a key, without a number or with a key of another program version
// are skipped, and a value the program cannot use keeps its default, as
// does a range of the pictures they cannot draw; then copies the current
// output settings.
void ReadParameterFile(ProgramParameters& parameters, CurrentOutputSettings& output, const std::string& programFolder);
// Writes programFolder/"Gelmar.prm" (written whole, then put in place);
// false when it cannot be written.
bool WriteParameterFile(const ProgramParameters& parameters, const std::string& programFolder);

} // namespace gelmar
