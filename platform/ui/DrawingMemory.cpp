// The memory the windows need to draw (see DrawingMemory.h).
#include "platform/ui/DrawingMemory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <pthread.h>

namespace platform {

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// Pictures of a screen's size a window may be drawn through at once.
constexpr std::uint64_t kScreenPictures = 8;
// The renderer's working memory beside its pictures.
constexpr std::uint64_t kRendererWork = 64 * kMiB;
// The heap the C library's allocator reserves for a thread's own
// allocations: twice its largest mapping threshold (64 MiB with 64-bit
// words).
constexpr std::uint64_t kThreadHeap = 2 * 4 * kMiB * sizeof(long);
// A thread's stack when the default cannot be read.
constexpr std::uint64_t kStackWhenUnknown = 8 * kMiB;

std::uint64_t DefaultThreadStack()
{
    pthread_attr_t attr;
    if (pthread_getattr_default_np(&attr) != 0)
        return kStackWhenUnknown;
    std::size_t size = 0;
    const bool read = pthread_attr_getstacksize(&attr, &size) == 0 && size > 0;
    pthread_attr_destroy(&attr);
    return read ? size : kStackWhenUnknown;
}

// The largest screen's pixels at 4 bytes (a window lies on one screen).
std::uint64_t ScreenBytes()
{
    std::uint64_t largest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        largest = std::max(largest, std::uint64_t(std::max(0, size.width())) *
                                        std::uint64_t(std::max(0, size.height())) * 4);
    }
    return largest;
}

} // namespace

KeptMemory WindowDrawingMemory()
{
    const std::uint64_t threads = std::uint64_t(std::max(1, QThread::idealThreadCount()));
    return {kScreenPictures * ScreenBytes() + kRendererWork, threads * (DefaultThreadStack() + kThreadHeap)};
}

} // namespace platform
