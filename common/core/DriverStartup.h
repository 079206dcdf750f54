// The start of the programs' command-line drivers, which tests and
// benchmarks run:
//     <program>-calc [--no-calc] [--save OUT] FILE
// A driver reads FILE as File Open does, calculates it as Calc System does
// unless --no-calc, and with --save writes the model as Save does. Its
// messages go to standard error; on standard output it names each file it
// wrote ("Written: tmp.sol") and each it removed ("Removed: tmp0003.sol"),
// one a line; its exit status says how it ended.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace common {

enum DriverExit : int {
    kExitSuccess = 0,
    kExitFailure = 1, // the program's message was printed
    kExitUsage = 2,   // the arguments do not fit; the usage line was printed
    // The calculation ended at its iteration or cycle limit without meeting
    // its criteria; it was said on standard error, and its results written.
    kExitNotConverged = 3,
};

struct DriverArguments {
    bool calculate = true; // false with --no-calc
    std::string saveTo;    // OUT of --save, empty without it
    std::string file;
    bool help = false; // --help: the usage line is asked for, nothing else is done
};

// Parses the arguments after the program's name; false, with the usage line
// of the named driver on standard error, when they do not fit. With --help
// anywhere it is true and help is set, whatever else is given.
bool ParseDriverArguments(int argc, char** argv, const char* driver, DriverArguments& out);

// What a driver's body is handed: its arguments and the program folder (the
// folder of the executable, which holds the parameter, colour and start-up
// files).
struct DriverStart {
    DriverArguments args;
    std::string programFolder;
    // Set by a body that has named OUT as not saved, and why, itself
    // ("<driver>: FILE: not saved to OUT: ..."): the run says no more of it.
    mutable bool notSavedNamed = false;
};

// Refuses a model that uses a colour which neither its file nor the start-up
// model defines (it would be calculated with the built-in values, λ 1): says
// so on standard error, naming the file and the colour, and gives
// kExitFailure.
int RefuseUndefinedColour(const char* driver, const std::string& file, int colour, const char* startupModel);

// What the reading of a driver's file gave: the parts of its model (its
// blocks; Dralo's pixels), and whether any of its cells (pixels) has a
// conductive colour (MATERIAL, EQUIMAT or TRANSMAT), which gives the nodes a
// calculation solves for; the messages name both as given here. The readers
// pass over the lines they do not know, so an empty file or another
// program's model reads without an error and gives nothing.
struct ReadContent {
    const char* partsName = "blocks";
    const char* cellName = "cell";
    std::size_t parts = 0;
    bool conductive = false;
};

// Refuses a file whose reading gave no parts, or, when it is to be
// calculated, no conductive cell (no node to calculate): says so on standard
// error, naming the file, and returns true; the driver then ends with
// kExitFailure before it writes anything.
bool RefusesEmptyModel(const char* driver, const std::string& file, const ReadContent& content,
                       bool calculate);

// Whether both paths lead to one existing file (the same device and inode,
// whatever the names and links on the way).
bool IsSameFile(const std::string& a, const std::string& b);

// Why --save cannot write the file at path as the Save of a model does
// (platform::SaveRefusal), empty when it can: its folder does not exist or
// is no folder, the file is one the user may not write, or its folder may
// not be written and no regular file of that name is there to be written in
// place, or that file has another name (a hard link) that would change too.
std::string SaveTargetRefusal(const std::string& path);

// Refuses a model that Calc System is not offered for (the window greys the
// command) with the program's reason `why` (empty: the model is
// calculated): says so on standard error, naming the file, and returns
// true; the driver then ends with kExitFailure before it writes anything.
bool RefusesUncalculableModel(const char* driver, const std::string& file, const std::string& why);

// A driver: its name, as its usage line and messages give it, the
// program's temporary result files in the working folder ("tmp.sol"...),
// and the extensions --save takes (any case): the program's own, then any
// other format its Save As writes (none: any name).
struct DriverName {
    DriverName(const char* driver, std::vector<std::string> files = {}, std::vector<std::string> saves = {})
        : name(driver), tempFiles(std::move(files)), saveExtensions(std::move(saves))
    {
    }
    const char* name;
    std::vector<std::string> tempFiles;
    std::vector<std::string> saveExtensions;
};

// Runs a driver: parses the arguments (kExitUsage when they do not fit;
// --help prints the usage line on standard output and gives kExitSuccess),
// holds the folders of OUT and FILE open from then on to its end, so that
// every file the run saves or writes beside the model goes into the folder
// checked (platform/core/HeldFolder.h): one that another folder or a link
// has replaced at its name meanwhile gets nothing more through that name,
// and the run names it, fails and lists none of the files under that name
// as written; refuses a --save target that names a folder (an existing one, or a name
// ending in a separator), has an extension the driver does not save,
// cannot be saved (SaveTargetRefusal) or is FILE itself (IsSameFile), with
// a message and kExitFailure before anything is read or
// written, then runs
// the body, whose return is the exit status. An engine error that
// leaves the body prints its message with the file it concerns
// (MessageWithFile) and gives kExitFailure,
// and so does an Esc abort
// ("Calculation aborted") and memory that could not be had.
// At its end the run names on standard output each file it wrote itself
// and that stands as it wrote it ("Written: ...", platform/core/
// WrittenFiles.h): a file another process wrote meanwhile, a hidden one a
// Save made on the way, and one whose old file a failed Save put back are
// none of them; then each file it removed ("Removed: ..."), unless a file
// it wrote stands at its name. OUT is named as it was given, every other
// file by its path from the current folder. A stop by a signal names the
// files so far the same way, after its word on OUT. A run given --save
// that ends without OUT written names it
// on standard error, "<driver>: FILE: not saved to OUT: " and why (the
// failure or error said above, an abort, memory, a stop by a signal),
// unless the Save itself failed (EngineError kErrorNotSaved), whose message
// names it, or the body named it (DriverStart::notSavedNamed); a run that
// would otherwise succeed then fails.
// A run that fails without writing any of the program's temporary result
// files (a file refused, unreadable or not calculated), and a run with
// --no-calc, leave those of an earlier run as they were, although reading a
// model removes them: they
// wait in a folder of the run's own, made afresh in the working folder
// (".<driver>-<pid>.kept.XXXXXX", SetAsideResults.h). When there are such
// files and that folder cannot be made, the run stops with kExitFailure and
// a message before it reads or writes any file. Before that, the files that
// stopped runs left set aside there are put back. A stop by a signal
// (SIGINT, SIGQUIT, SIGTERM, SIGHUP and the others of
// platform/core/StopSignals.h) removes the file being written and ends the
// run as a failed one; then the signal ends the process. SIGPIPE is
// ignored: a write to a closed pipe fails and the run goes on.
int RunDriver(int argc, char** argv, const DriverName& name,
              const std::function<int(const DriverStart&)>& body);

} // namespace common
