// Whether a file was opened: inotify's IN_OPEN on the file itself, which
// every open for reading or writing raises and an open of the place alone
// (O_PATH) does not. A test of a reader that must never open a pipe or a
// device sees the open itself, not only what the reader made of it.
// Header-only; used by the tests, never by a program.
#pragma once
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace common::testing {

// The opens of one file (a link at the path is not followed) seen since
// the watch began.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(m_fd < 0 ? -1 : ::inotify_add_watch(m_fd, path.c_str(), IN_OPEN | IN_DONT_FOLLOW))
    {
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // False when the file cannot be watched here.
    bool Watching() const { return m_watch >= 0; }
    // The opens seen since the last call.
    int Opens() const
    {
        alignas(inotify_event) char buffer[4096];
        int opens = 0;
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (const char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                opens += (e->mask & IN_OPEN) != 0;
                at += sizeof(inotify_event) + e->len;
            }
        return opens;
    }

  private:
    int m_fd;
    int m_watch;
};

} // namespace common::testing
