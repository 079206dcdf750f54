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
//
// A few changes must never be cut in the middle (a file written over in
// place and cut to its new length, files moved aside until the handler
// knows them, the files of a Save of several taking their places): while
// one runs, the handler only notes a stop, on whichever
// thread it comes, and the stop comes when the change is done (HeldStops).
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

// A line the handler writes to standard error once the stop action has run
// (a driver's word that the stopped run did not save its file); the text
// must live while it is set. nullptr for none.
void SetStopNote(const char* text);
// A writer the handler runs after the note (the lines that name the files
// the stopped run wrote and removed, WrittenFiles.h); it must itself be
// safe inside a signal handler. nullptr for none.
void SetStopLines(void (*lines)());

// Holds the stop signals back for the whole process while a scope of this
// type lives on any thread: the handler notes a stop that comes meanwhile
// and returns (a call it cut short goes on), and the last scope to end
// delivers it, which then ends the process as it would have. Blocking the
// signals in the changing thread alone would not do: a signal sent to the
// process would then go to another thread and end the process there. For
// a few calls only: a stop waits for all of them.
class HeldStops {
  public:
    HeldStops();
    ~HeldStops();
    HeldStops(const HeldStops&) = delete;
    HeldStops& operator=(const HeldStops&) = delete;
};

// For tests: a function run at the named places where a stop would cut a
// change in the middle (the first bytes written over a file in place, a
// folder made to set files aside, the first file moved into it), which may
// stop the process there as a signal at that moment would. nullptr for none.
void SetStopTestPoint(void (*point)(const char* place));
// Runs the test's function for that place, if a test set one.
void StopTestPoint(const char* place);

// Makes the process ignore SIGPIPE: a write to a pipe or socket whose
// reader is gone then fails (EPIPE) instead of ending the process by the
// signal, which would leave no room to put anything back. For the
// drivers, whose output a pipe may take (`... | head -1`).
void IgnoreClosedPipes();

} // namespace platform
