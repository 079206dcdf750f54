// The working folder's temporary result files of an earlier run, set aside
// by a driver's run while it reads its model (which removes them) and
// calculates, and put back when the run fails without writing its own.
//
// They wait in a folder of the run's own, made afresh in the working folder
// (".<driver>-<pid>.kept.XXXXXX", a name no one can know in advance, so that
// nothing planted there leads them elsewhere). The run holds that folder and
// the working folder open and moves and removes the files relative to the
// two: whoever may write the working folder and puts another folder, or a
// link to one, at the name during the run leads nothing there, and a run's
// end leaves what has the name then alone and names it on standard error.
// The run holds that folder locked
// from its making for its whole life (and a file in it, ".lock", which
// earlier builds look for): the kernel drops the lock however the process
// ends, even by SIGKILL, which no handler sees, while a process id may be
// reused. A later run of any driver in that folder that gets the lock knows
// the run is over and puts its files back, and removes the folder, an empty
// one too. A stop that the run catches waits from the folder's making until
// the handler knows the folder and every name it moves there, and then puts
// them back; a stop while the run's end puts them back (or removes them)
// waits until that is done.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace common {

struct SetAsideFolder; // the run's folder, its files and its lock

class SetAsideResults {
  public:
    // Sets aside those of the named files that exist in the working folder.
    SetAsideResults(const char* driver, const std::vector<std::string>& names);
    SetAsideResults(const SetAsideResults&) = delete;
    SetAsideResults& operator=(const SetAsideResults&) = delete;
    ~SetAsideResults(); // as Finish(true)

    // Why the files that needed setting aside could not be, or "" when
    // they were (or none needed it).
    const std::string& Error() const { return m_error; }

    // The end of the run: a failed run that wrote none of the named files
    // gets the earlier ones back; otherwise they go. A signal that stops the
    // run (platform::CatchStopSignals) ends it as a failed run.
    void Finish(bool failed);

  private:
    std::unique_ptr<SetAsideFolder> m_set;
    std::string m_error;
};

// Puts back into the working folder the files that runs of a driver set aside
// there and left when they were stopped (their folder unlocked): unless files
// of their names have been written since, which are newer, and then the
// folder holding them stays and standard error names it; the folders go.
// The folders of runs still going (locked) are left alone, and so are those
// on a file system that takes no lock, which standard error names.
void PutBackStoppedRunsResults(const char* driver);

} // namespace common
