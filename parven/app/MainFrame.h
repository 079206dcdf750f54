// Parven's main window: the shared main frame with Parven's material
// properties, resources and view groups.
#pragma once
#include "common/ui/MainFrame.h"

#include <string>

namespace parven {

using common::CMainFrame;

// A new main window for the program folder's patterns and material
// databases, in the given language.
CMainFrame* NewMainFrame(const std::string& programFolder, int language);

} // namespace parven
