// Small shared services of the Gelmar engine: the messages of failures that
// a command reports itself, the Esc check of long loops, temporary-file
// removal and the text form of durations.
#pragma once
#include "common/core/TempFiles.h"
#include "common/core/WorkFolder.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"

#include <string>

namespace gelmar {

// Shows the error's message in a message box (OK).
void ShowError(EngineHost& host, const EngineError& error);
// "Not enough memory", "Failed to open file\n%s" and "Syntax error in file
// %s\nLine %d" with the file and line given.
void ReportOutOfMemory(EngineHost& host);
void ReportOpenFailure(EngineHost& host, const std::string& path);
void ReportSyntaxError(EngineHost& host, const std::string& path, int line);

// True when a regular file exists at the path.
using common::FileExists;

// Deletes "tmp.sol", "tmp.flx" and "tmp.vwf" of a model's folder the
// program looked at, through the name it looked at it under (a read, Insert
// File, Close and Exit of the windows): none where another folder has taken
// that name, and none at all where no model's folder was looked at (no run
// of the program wrote them); a driver's in its current folder
// (common::RemoveTempFiles).
void RemoveTempFiles(const common::WorkFolder& folder);
// A step file's name: "tmp", four or more digits, and ".sol", ".flx",
// ".sfx" or ".sfd", in any case.
bool IsStepFileName(const std::string& name);
// Deletes every step file of the run's working folder (links too, never
// their targets), so that results of an earlier run are never read as the
// present ones; none without a folder.
void RemoveStepFiles(const common::RunFolder& workFolder);
// RemoveStepFiles while pending is set, which it then clears: called before
// a run writes each of its step files, so that the earlier run's go just
// before the first is written.
void RemoveEarlierStepFiles(const common::RunFolder& workFolder, bool& pending);

// "dddd:hh:mm:ss" of a duration in seconds (all fields 0 for seconds <= 0,
// days capped at 9999).
std::string FormatTimeDHMS(long long seconds);
// Seconds given by the digits of a masked duration field ("%4d%2d%2d%2d");
// 0 when fewer than four numbers are found.
long long ParseTimeDHMS(const std::string& text);

} // namespace gelmar
