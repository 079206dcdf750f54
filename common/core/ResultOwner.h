// The owner record of a result file that a program reads back (a solution,
// its heat flows, a mesh, step files): which program wrote it, in which
// layout, and the fingerprint of everything the run read. The working folder
// is shared by the four programs and by every run in it, so a file there is
// taken as a model's results only when its record names the reader's
// program, the layout it reads and the fingerprint of the model as it stands.
// A file without a record (an earlier build's, another program's, a file put
// there by hand) is no model's.
//
//   <letter> <program> <format> <fingerprint> <model file name>
//
// The letter is one the format's reader skips; the name is for a person who
// opens the file and is never compared. The line keeps within 255 bytes
// whatever the name, so that the programs' own line readers take it.
#pragma once
#include "common/core/Fingerprint.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

struct ResultOwner {
    std::string program;     // "gelmar", "novelk", "parven", "dralo"
    std::string format;      // the file's kind and layout ("sol", "flx", ...)
    std::string fingerprint; // Fingerprint::Hex() of what the run read
};

inline constexpr std::size_t kOwnerRecordLimit = 255;

// The record line (without its line end). The model's name is cut at a whole
// UTF-8 character so that the line has at most kOwnerRecordLimit bytes.
std::string OwnerRecordLine(char letter, const ResultOwner& owner, std::string_view modelName);

// Whether the line is the record of this very owner: letter, program, format
// and fingerprint each equal (a line end after them is allowed).
bool IsOwnerRecord(std::string_view line, char letter, const ResultOwner& owner);

// Whether the file's first line is the record of this owner. False for a
// file that cannot be opened as a regular file, an empty one, or one whose
// first line is anything else. Reads at most one record's length.
bool FileRecordsOwner(const std::string& path, char letter, const ResultOwner& owner);

// Adds the contents of an input file that a run reads (a function file, an
// STL file, a bitmap) to a fingerprint: its bytes, read as a regular file no
// further than its size at the open. A file that cannot be read adds a mark
// of its own, so that it differs from every readable file (an empty one too).
void AddFileContents(Fingerprint& print, const std::string& path);

} // namespace common
