// A virtual X server of one test's own (Xvfb), optionally with a window
// manager (openbox) running on it, and input through the X server's test
// extension as if a user typed and clicked. A loaded machine can delay any
// step of a window test for seconds, so every step here waits for its
// effect (the window focused in the program's view too, the menu open, the
// picture changed, the window gone), within a generous limit, never for a
// fixed time; a program's answer to the window manager's ping tells when it
// has handled the input sent before. Used by the tests that start the real
// programs and by the window tests that need a window manager; never by a
// program. It needs no Qt, so that a test can make its X server before its
// QApplication connects to it.
#pragma once
#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The X types of the interface, as Xlib declares them; Xlib itself stays in
// the source, since its macros (None, Bool, Status...) clash with Qt's names.
typedef struct _XDisplay Display;
typedef unsigned long XID;
typedef XID Window;
typedef XID KeySym;

namespace common::testing {

// Whether pred() becomes true within the time, polled every 50 ms.
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit);

// The time every step of a window test may take under load before it counts
// as failed: a step waits for its effect, never for a fixed time.
inline constexpr std::chrono::milliseconds kStepLimit = std::chrono::seconds(60);

class TestDisplay {
  public:
    TestDisplay() = default;
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;
    ~TestDisplay();

    // Starts the server (and the window manager when asked); false when
    // either is missing or did not come up.
    bool Start(bool withWindowManager, const char* screen = "1024x768x24");
    // ":N", for DISPLAY.
    const std::string& Name() const { return m_name; }
    Display* Connection() const { return m_display; }
    // A test whose own windows are on the display gives the function that
    // runs its event loop for a moment: the display's waits run it, so that
    // the test's windows answer while the test waits for them.
    void SetEventPump(std::function<void()> pump) { m_pump = std::move(pump); }

    // The viewable top-level windows (the window manager's frames unwrapped:
    // the client window inside each, itself viewable, so that a window its
    // program has hidden counts as gone before the manager takes its frame
    // down) and their names.
    std::vector<std::pair<Window, std::string>> Windows() const;
    // The first viewable top-level window whose name starts with the text
    // (or is the text, when exact).
    Window Find(const std::string& text, bool exact = false) const;
    Window WaitForWindow(const std::string& text, bool exact = false,
                         std::chrono::milliseconds limit = kStepLimit) const;
    // Whether no viewable top-level window has the name within the time.
    bool WaitUntilGone(const std::string& text, bool exact = false,
                       std::chrono::milliseconds limit = kStepLimit) const;
    // The menus open on the screen: the viewable top-level windows that the
    // window manager leaves alone (popup menus, tool tips), but for those
    // off the screen (the manager's own).
    int OpenMenus() const;
    // Whether the window manager shows the window maximised.
    bool IsMaximised(Window w) const;
    // The window's outer rectangle on the screen (x, y, width, height).
    std::vector<int> Geometry(Window w) const;

    // Whether the program that owns the window has handled all input sent
    // to it before: two round trips of the window manager's ping through the
    // program's event loop, the second answered in a later pass of the loop
    // than the first, after the input read with the first went to its
    // widgets. False when the window went or the program did not answer
    // within the time.
    bool Handled(Window w, std::chrono::milliseconds limit = kStepLimit) const;
    // The window takes the keyboard, as a click on it would give it: true
    // once the server, the window manager and the program that owns it have
    // all taken the window as the one with the focus.
    bool Focus(Window w, std::chrono::milliseconds limit = kStepLimit) const;
    // Presses and releases a key, with Alt held when asked; the caller waits
    // for what the key does.
    void Key(KeySym key, bool alt = false) const;
    // Presses the key until effect() holds; true once it does. The key is
    // given again only when the program that owns `program` (a window that
    // stays open) has handled everything sent to it and the effect is still
    // missing a moment later: a key the program lost, never one it acted on.
    bool KeyUntil(Window program, KeySym key, bool alt, const std::function<bool()>& effect,
                  std::chrono::milliseconds limit = kStepLimit) const;
    // A key whose only effect shows in the window's picture (an option that
    // it checks): pressed, as KeyUntil does, until the settled picture
    // differs from the one before. Only for a key that does no harm given
    // twice.
    bool KeyChangingPicture(Window program, Window w, KeySym key, bool alt,
                            std::chrono::milliseconds limit = kStepLimit) const;
    // Moves the pointer to a point of the screen.
    void MoveTo(int x, int y) const;
    // Presses and releases the left button where the pointer is, twice for a
    // double click.
    void Click(int times = 1) const;
    // Closes the window as a window manager's close button does.
    void Close(Window w) const;

  private:
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
    bool StartWindowManager();
    // WaitFor that runs the event pump, if any, while it waits, and gives up
    // at `end` too.
    bool Until(const std::function<bool()>& pred, std::chrono::milliseconds limit,
               std::chrono::steady_clock::time_point end = std::chrono::steady_clock::time_point::max()) const;
    bool Exists(Window w) const;
    // Whether the server gives the keyboard to the window (or a window inside
    // it) and the window manager names it the active window.
    bool HasFocus(Window w) const;
    // One ping round trip: answered to a ping sent at or after the start.
    bool Pinged(Window w, std::chrono::steady_clock::time_point end) const;
    // The window's picture once the program has settled: the same on both
    // sides of a stretch of round trips through the program's event loop;
    // 0 when it cannot be read or the program did not answer by `end`.
    std::size_t SettledPicture(Window program, Window w, std::chrono::steady_clock::time_point end) const;
    // A digest of the window's picture; 0 when it cannot be read.
    std::size_t Picture(Window w) const;

    pid_t m_server = 0;
    pid_t m_windowManager = 0;
    std::string m_name;
    Display* m_display = nullptr;
    void* m_xtest = nullptr;
    FakeKey m_fakeKey = nullptr;
    FakeButton m_fakeButton = nullptr;
    FakeMotion m_fakeMotion = nullptr;
    std::function<void()> m_pump;
    // The pings sent and the last answered (numbers this display gives).
    mutable long m_pingsSent = 0;
    mutable long m_pingAnswered = 0;
};

} // namespace common::testing
