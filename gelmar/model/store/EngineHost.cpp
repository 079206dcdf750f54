// The progress window of a host without windows.
#include "gelmar/model/store/EngineHost.h"

namespace gelmar {

WorkOutcome EngineHost::RunProgressWindow(ProgressWindow, ModelStore&, RunState&, const ProgressWork& work)
{
    return work();
}

} // namespace gelmar
