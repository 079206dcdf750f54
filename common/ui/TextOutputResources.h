// The resources of a text output window in the layout the programs share:
// the dialog (one rich-text control that fills it) with its menu (File: Save
// As, Print, Exit; Edit: Copy; View: the program's listings; Settings:
// Decimals), the accelerators Ctrl+C, Ctrl+P and Ctrl+S, the toolbar (Save
// As, Print, Copy and a button a listing, up to five, with the shared button
// images, which a program may replace by its own) and the Decimals dialog.
#pragma once
#include "common/ui/TextOutputShell.h"
#include "platform/ui/Resources.h"

#include <vector>

namespace common {

// `menu`: the id of the window's menu; `listings`: the items of its View
// menu, whose commands are also the toolbar's last buttons; `buttonHeight`:
// the height of the toolbar's button images.
void RegisterTextOutputWindow(platform::Resources& r, const TextOutputIds& ids, UINT menu,
                              const std::vector<platform::MenuItem>& listings, int buttonHeight = 16);

} // namespace common
