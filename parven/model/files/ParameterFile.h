// The parameter file "Parven.prm" in the program folder: the program
// defaults (ProgramParameters), read at start-up and written at exit when a
// setting changed, through one key table in the file's write order.
#pragma once
#include "common/core/KeyTable.h"
#include "parven/model/store/ProgramParameters.h"

#include <span>
#include <string>

namespace parven {

// The keys of the file in the order the writer writes them.
std::span<const common::KeyEntry<ProgramParameters>> ParameterKeys();

// Reads "Parven.prm" of the folder into the defaults, then takes the output
// settings from them. A missing file keeps the built-in defaults; a line
// without a number is skipped, and a value the program cannot use keeps its
// default, as does a range of the pictures they cannot draw; whole-number
// keys take the integer part of their value. Never an error, never a word.
void ReadParameterFile(ProgramParameters& defaults, CurrentOutputSettings& output,
                       const std::string& programFolder);
// Writes every default, one "key=value" line each; false when the file
// cannot be written (the old file stays).
bool WriteParameterFile(const ProgramParameters& defaults, const std::string& programFolder);

} // namespace parven
