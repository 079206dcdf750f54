// The toolkit's application object of every program, test and benchmark
// with windows. The toolkit takes the process's locale from the desktop when
// the object is made; numbers then go back to the C locale's, so that every
// number read, written, shown or typed has a point ("0.5") whatever the
// desktop's language. The rest of the desktop's locale stays (the masked
// edits take their date and time separators from it).
#pragma once
#include <QApplication>

namespace platform {

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    // What making the object does to the process's locale: every category
    // from the environment, as the toolkit sets it, and then numbers in the
    // C locale.
    static void TakeDesktopLocale();
};

} // namespace platform
