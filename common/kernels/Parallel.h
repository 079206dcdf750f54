// Running the kernels' row loops on several threads while keeping every
// result independent of how many there are. Rows are cut into fixed blocks of
// kBlockRows; a reduction keeps one partial result per block and adds the
// partials in block order, so a sum is the same for one thread or sixty-four.
// Threads take the next block (or task) as they become free, so a thread that
// the system holds back delays only the block it holds. Systems below
// kParallelRows rows stay on the calling thread: waking threads would cost
// more than it saves.
#pragma once

#include "common/kernels/LevelSchedule.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace kernels {

inline constexpr Index kBlockRows = 4096;
inline constexpr Index kParallelRows = 20000;

// The number of threads the machine offers this process: SUITE_THREADS when
// it is set to a positive number, else the cores the process may run on.
int MachineThreads();

// A set of worker threads that the caller's loops share out their work
// among, the calling thread taking part. Its threads start with the first
// loop that uses them and end with the team. Between loops they wait a few
// microseconds for the next one, then sleep. One caller at a time.
class ThreadTeam {
  public:
    // MachineThreads() threads, or `threads` when that is positive.
    ThreadTeam() : ThreadTeam(0) {}
    explicit ThreadTeam(int threads);
    ~ThreadTeam();
    ThreadTeam(ThreadTeam&&) noexcept;
    ThreadTeam& operator=(ThreadTeam&&) noexcept;

    int Size() const { return size_; }
    // The most threads the loops take from now on (1 to Size()): a solver
    // that timed its passes faster on fewer threads, on a machine where
    // other processes hold some of the cores, runs them on that many.
    // Results never depend on it.
    void LimitThreads(int threads) { limit_ = std::max(1, threads); }
    int ThreadLimit() const { return std::min(limit_, size_); }
    // Runs worker() on the calling thread and on the workers (up to
    // `threads` threads in all, at most ThreadLimit()) that join before the
    // caller's own call returns; returns when every one that joined has
    // returned. So worker must hand out its work as it goes (the caller
    // alone may do all of it), and a worker the system holds back joins no
    // loop that is over. worker must not throw.
    void Run(int threads, const std::function<void()>& worker);

  private:
    struct Workers;
    int size_ = 1;
    int limit_ = 1 << 30;
    std::unique_ptr<Workers> workers_;
};

// Whether a loop over `rows` rows runs on the calling thread alone.
inline bool OnOneThread(const ThreadTeam* team, Index rows)
{
    return !team || team->Size() == 1 || rows < kParallelRows;
}

inline Index BlockCount(Index rows)
{
    return (rows + kBlockRows - 1) / kBlockRows;
}

// body(first, end, block) for every block [first, end) of [0, rows), on the
// team's threads (none: on the calling thread alone).
void ForEachBlock(Index rows, ThreadTeam* team, const std::function<void(Index, Index, Index)>& body);

// The first exception thrown on any thread of a loop, kept for the calling
// thread to leave by once the loop is over; later ones are dropped.
class LoopFailure {
  public:
    // From a catch (...) block on any thread: keeps the exception being
    // handled when it is the first, and sets stop for the loop's threads.
    void Keep(std::atomic<bool>& stop);
    // Leaves by the kept exception, if there is one.
    void Rethrow() const;

  private:
    std::mutex m_lock;
    std::exception_ptr m_failure;
};

// body(first, end) for the pieces [first, end) of [0, count), each `size`
// long (the last one shorter), on the team's threads; on the calling thread
// alone without a team, on a team of one, or for one piece. The calling
// thread polls esc after each piece it runs and once at the end (its host
// may not be polled from another thread). An Esc press, or an exception from
// body on any thread, starts no further piece, lets the running ones finish
// and leaves by that exception on the calling thread.
void ForEachPiece(Index count, Index size, ThreadTeam* team, const EscCheck& esc,
                  const std::function<void(Index, Index)>& body);

// An allocator that leaves the new elements of a vector unset (a number
// default-initialised has no value), so that the loop that first writes
// them also maps their memory: block by block on the team's threads, rather
// than all on the thread that sizes the vector.
template <class T> class UnsetAllocator : public std::allocator<T> {
  public:
    template <class U> struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() noexcept = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
template <class T> using UnsetVector = std::vector<T, UnsetAllocator<T>>;

// v sized to n elements, each set to `value` block by block on the team's
// threads (on the calling thread alone below kParallelRows elements).
template <class T> void AssignInBlocks(UnsetVector<T>& v, Index n, const T& value, ThreadTeam* team)
{
    v.resize(static_cast<std::size_t>(n));
    T* const data = v.data();
    ForEachBlock(n, team, [data, &value](Index first, Index end, Index) { std::fill(data + first, data + end, value); });
}

// v sized to n elements copied from `from` block by block on the team's
// threads.
template <class T> void CopyInBlocks(UnsetVector<T>& v, const T* from, Index n, ThreadTeam* team)
{
    v.resize(static_cast<std::size_t>(n));
    T* const data = v.data();
    ForEachBlock(n, team, [data, from](Index first, Index end, Index) { std::copy(from + first, from + end, data + first); });
}

// Sum of the per-block partials in block order.
double SumInOrder(const std::vector<double>& partials);

// body(task) for the tasks of the levels [firstLevel, endLevel) of the
// schedule, in level order (or the reverse). A task runs once the tasks it
// waits for in that direction have run; tasks outside the levels count as
// done. On one thread the tasks run one after another in that order.
void ForEachTask(const LevelSchedule& schedule, Index firstLevel, Index endLevel, bool reverse, ThreadTeam* team,
                 const std::function<void(Index task)>& body);

} // namespace kernels
