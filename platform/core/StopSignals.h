// What a stopped program leaves behind. A file being written lies under a
// temporary name beside its target (ReplacingFile) until it is whole; when
// the process is stopped on the way by a signal it can catch (Ctrl+C or
// Ctrl+\, a timeout or a session's end, a closed terminal, a limit of CPU
// time or file size, an alarm, a user's signal) or leaves through exit()
// without unwinding its stack (a lost display), that file is removed, and the
// signal then ends the process as it would have.
//
// The handler may run at any instruction of any thread, so it only walks a
// fixed-size table filled before each file is created and calls unlink()
// on the names it holds: it allocates nothing and takes no lock.
#pragma once
#include <string>

namespace platform {

// Enters a file about to be created in the table of unfinished files: the
// folder it lies in (a descriptor, which the table copies) and its name in
// that folder. The folder is held open, so the right file goes whatever the
// current folder becomes or whatever another folder takes its name. Returns
// the slot to forget once the file is renamed or removed, or -1 when the
// table is full or the descriptor cannot be copied (the file is then
// written as before, only not removed at a stop).
int RegisterUnfinishedFile(int folder, const std::string& name);
// Takes the file out of the table (a slot of -1 is nothing).
void ForgetUnfinishedFile(int slot);
// Removes every file in the table that this process is writing now (not
// those of the parent of a forked child); safe inside a signal handler.
void RemoveUnfinishedFiles();

// Makes SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGXCPU, SIGXFSZ, SIGALRM, SIGUSR1
// and SIGUSR2 remove the unfinished files, run the stop action, and then end
// the process by the same signal with its default action; a signal that the
// process ignores at the call stays ignored. The
// files are removed at exit() as well. Called once by each program at its
// start; further calls change nothing.
void CatchStopSignals();
// An action run by the handler after the files are removed (the drivers put
// back the earlier results they had set aside); it must itself be safe
// inside a signal handler. nullptr for none.
void SetStopAction(void (*action)());

// Makes the process ignore SIGPIPE: a write to a pipe or socket whose
// reader is gone then fails (EPIPE) instead of ending the process by the
// signal, which would leave no room to put anything back. For the
// drivers, whose output a pipe may take (`... | head -1`).
void IgnoreClosedPipes();

} // namespace platform
