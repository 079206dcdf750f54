// What a report definition file that an earlier build wrote, before there
// was a record of the report's files (common/core/ReportFiles.h), shows of
// the text reports it lists. That build wrote the definition after the text
// reports, listing each of them, so a text report it lists that nobody
// changed after the definition was written is that build's report of the
// model, though most of them (the tables and the derived values) carry no
// heading that names the model.
#pragma once
#include "common/core/ReportFiles.h"

#include <filesystem>
#include <optional>
#include <string>

namespace dralo {

// The time the model's definition file ("<data file>.bri") was written,
// when it is an earlier build's that lists the text report of that key
// ("MAT" for "<name>_MAT.txt"), or that vouches for the direction table
// ("DIR"), which no definition lists though that build wrote it in the same
// Make Report: a file the record of the report's files does not name, of
// the user's own and writable by no one else (common::ReadVouchingFile),
// whose lines name the model's input-data report and that report. None
// otherwise: a definition this build wrote, or kept, lists only what it
// wrote, and the record already says what that was.
std::optional<std::filesystem::file_time_type> EarlierListingTime(const std::string& dataFilePath,
                                                                  const common::ReportFiles& files,
                                                                  const std::string& key);

} // namespace dralo
