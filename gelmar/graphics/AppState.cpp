// The process-wide application settings.
#include "gelmar/graphics/AppState.h"

namespace gelmar {

AppState g_app;

} // namespace gelmar
