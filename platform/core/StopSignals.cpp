// The table of unfinished files and the handler of the stop signals.
#include "platform/core/StopSignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

// A slot is free, being filled or emptied by its writer (the handler passes
// it by), or holds a file: its folder, open, its name there, and the process
// writing it (a child forked since, which inherits the table, must leave its
// parent's files alone when it ends).
enum SlotState : int { kFree, kChanging, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    pid_t owner = 0;
    char name[64] = {};
};

// More than the files a program writes at once (a result file, a picture,
// a video).
Slot g_slots[64];
std::atomic<void (*)()> g_stopAction{nullptr};
std::atomic<const char*> g_stopNote{nullptr};
std::atomic<void (*)()> g_stopLines{nullptr};
// Every signal whose default action ends the process and that a program
// may be sent in ordinary use: Ctrl+C and Ctrl+\ in a terminal, a timeout
// or the session's end, a closed terminal, the limits of CPU time and file
// size, a timer's alarm, and the signals left to users. SIGPIPE is not
// among them: a program that writes to a pipe ignores it (IgnoreClosedPipes),
// so that the write fails instead.
const int kStopSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGXCPU, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2};

// The scopes of HeldStops alive, and the stop that came during one (0 for
// none).
std::atomic<int> g_holds{0};
std::atomic<int> g_heldStop{0};
std::atomic<void (*)(const char*)> g_testPoint{nullptr};

void OnStopSignal(int signal)
{
    if (g_holds.load() > 0) {
        g_heldStop.store(signal);
        // The last scope may have ended between the two looks: then either
        // it took the stop and delivers it, or the stop is this handler's.
        if (g_holds.load() > 0 || g_heldStop.exchange(0) == 0)
            return;
    }
    RemoveUnfinishedFiles();
    if (void (*action)() = g_stopAction.load())
        action();
    if (const char* note = g_stopNote.load())
        (void)!::write(STDERR_FILENO, note, std::strlen(note));
    if (void (*lines)() = g_stopLines.load())
        lines();
    // Blocked while the handler runs, the signal raised again ends the
    // process by its default action as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

int RegisterUnfinishedFile(int folder, const std::string& name)
{
    if (name.empty() || name.size() >= sizeof(Slot::name))
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(g_slots)); ++i) {
        Slot& slot = g_slots[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kChanging))
            continue;
        slot.folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
        if (slot.folder < 0) {
            slot.state.store(kFree);
            return -1;
        }
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        slot.owner = ::getpid();
        slot.state.store(kHeld);
        return i;
    }
    return -1;
}

void ForgetUnfinishedFile(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(std::size(g_slots)))
        return;
    Slot& s = g_slots[slot];
    s.state.store(kChanging);
    ::close(s.folder);
    s.folder = -1;
    s.state.store(kFree);
}

void RemoveUnfinishedFiles()
{
    const pid_t self = ::getpid();
    for (Slot& slot : g_slots)
        if (slot.state.load() == kHeld && slot.owner == self)
            ::unlinkat(slot.folder, slot.name, 0);
}

void CatchStopSignals()
{
    static std::atomic<bool> caught{false};
    if (caught.exchange(true))
        return;
    std::atexit(RemoveUnfinishedFiles);
    struct sigaction handler {};
    handler.sa_handler = OnStopSignal;
    // A call that a held stop cut short goes on.
    handler.sa_flags = SA_RESTART;
    // One stop at a time: a second signal waits until the first has
    // cleaned up, and then finds the process gone.
    sigemptyset(&handler.sa_mask);
    for (int signal : kStopSignals)
        sigaddset(&handler.sa_mask, signal);
    for (int signal : kStopSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(signal, &handler, nullptr);
    }
}

void SetStopAction(void (*action)())
{
    g_stopAction.store(action);
}

void SetStopNote(const char* text)
{
    g_stopNote.store(text);
}

void SetStopLines(void (*lines)())
{
    g_stopLines.store(lines);
}

HeldStops::HeldStops()
{
    g_holds.fetch_add(1);
}

HeldStops::~HeldStops()
{
    if (g_holds.fetch_sub(1) != 1)
        return;
    const int signal = g_heldStop.exchange(0);
    if (signal == 0)
        return;
    // On this thread at once, unless it blocks the signal: then to the
    // process, whose other threads may take it.
    sigset_t blocked;
    if (::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) == 0 && sigismember(&blocked, signal) == 0)
        ::raise(signal);
    else
        ::kill(::getpid(), signal);
}

void SetStopTestPoint(void (*point)(const char* place))
{
    g_testPoint.store(point);
}

void StopTestPoint(const char* place)
{
    if (void (*point)(const char*) = g_testPoint.load())
        point(place);
}

void IgnoreClosedPipes()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

} // namespace platform
