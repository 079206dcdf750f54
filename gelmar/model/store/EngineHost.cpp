// The process-wide engine host and the progress window of a host without windows.
#include "gelmar/model/store/EngineHost.h"

namespace gelmar {

namespace {
NullEngineHost g_nullHost;
EngineHost* g_host = &g_nullHost;
} // namespace

WorkOutcome EngineHost::RunProgressWindow(ProgressWindow, ModelStore&, RunState&, const ProgressWork& work)
{
    return work();
}

EngineHost& Host()
{
    return *g_host;
}
void SetHost(EngineHost* host)
{
    g_host = host ? host : &g_nullHost;
}

} // namespace gelmar
