// The application object's locale (see Application.h).
#include "platform/ui/Application.h"

#include <clocale>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    TakeDesktopLocale();
}

void Application::TakeDesktopLocale()
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace platform
