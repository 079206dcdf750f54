// Why a file could not be written, replaced or removed, as the user is to
// be told it. Where the system's answer says only that the change is not
// permitted (EACCES, EPERM), it is decided from what the file and its
// folder are now: a file the system keeps from any change (immutable) or
// lets only grow (append-only), another user's file in a folder that lets
// only a file's owner replace or remove it (the sticky bit, as /tmp), a
// file the user may not write, a folder that is immutable or append-only,
// or one the user may not write. Any other failure keeps the system's
// reason.
#pragma once
#include "platform/core/FileAccess.h"

#include <string>

namespace common {

enum class FileRefusal {
    None,             // nothing the file or its folder shows: the system's reason stands
    Immutable,        // the file: no one may change, replace or remove it
    AppendOnly,       // the file may only grow
    OtherUsersFile,   // another user's, in a folder that lets only a file's owner replace or remove it
    ReadOnly,         // a file the user may not write
    FolderImmutable,  // its folder takes no change at all
    FolderAppendOnly, // its folder takes new files, and lets none go
    FolderClosed,     // a folder the user may not write
};

// What keeps the file at path from being written (replaced) as `outcome`
// tells, or from being removed (`goes`): None unless the failure is one of
// permission (EACCES, EPERM) and the file or its folder shows why.
FileRefusal DecideFileRefusal(const std::string& path, const platform::FileSave& outcome, bool goes = false);

// The cause as a clause that follows a colon ("the file is immutable: ..."),
// without a full stop: the decided refusal's, else the system's reason.
std::string FileRefusalClause(const std::string& path, const platform::FileSave& outcome, bool goes = false);
// The same of a refusal already decided (DecideFileRefusal), so that one
// look at the file gives both the decision and its words.
std::string FileRefusalClause(FileRefusal decided, const platform::FileSave& outcome, bool goes = false);

// The flags the system holds the file at path or its folder to (immutable,
// append-only), which keep it from being replaced or removed (`goes`) by
// anyone: their clause, looked at before a change is tried; empty where
// none does.
std::string FlagRefusalClause(const std::string& path, bool goes = false);

// The clause as a sentence of its own, with its capital and full stop.
std::string FileRefusalSentence(const std::string& path, const platform::FileSave& outcome, bool goes = false);
std::string FileRefusalSentence(FileRefusal decided, const platform::FileSave& outcome, bool goes = false);

} // namespace common
