// The close button of an MDI child window whose Close is greyed. Qt's
// sub-window draws its close button whenever it has a system menu, whatever
// its close-button hint says; such a window draws it faded instead, and the
// button takes no hover, press or click.
#pragma once

class QMdiSubWindow;

namespace platform::detail {

// Draws the sub-window's close button faded (disabled) or as usual again.
void ShowCloseButtonDisabled(QMdiSubWindow* sub, bool disabled);

} // namespace platform::detail
