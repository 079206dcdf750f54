// Novelk's main window: the shared main frame with Novelk's material
// properties, resources and view groups.
#pragma once
#include "common/ui/MainFrame.h"

#include <string>

namespace novelk {

using common::CMainFrame;

// The main window over the databases of the program folder, in the language.
CMainFrame* NewMainFrame(const std::string& programFolder, int language);

} // namespace novelk
