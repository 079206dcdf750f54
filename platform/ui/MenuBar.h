// Menu bars built from menu resources, shared by the frames and the dialogs
// that carry a menu: each command item carries its id, a chosen item runs a
// callback with it, and a popup that opens runs the update handlers of its
// items on the owner's command route.
#pragma once
#include "platform/ui/CmdTarget.h"

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

struct MenuTemplate;

namespace detail {

// A menu bar of the template's popups, owned by parent. command runs when an
// item is chosen; aboutToShow when a popup (or a nested popup) opens;
// highlighted, when given, with the id of the item the mouse or the keyboard
// highlights (0 for a popup item) and with 0 when a popup closes.
QMenuBar* BuildMenuBar(QWidget* parent, const MenuTemplate& t, const std::function<void(UINT)>& command,
                       const std::function<void(QMenu*)>& aboutToShow,
                       const std::function<void(UINT)>& highlighted = {});

// A menu left (closed by Esc, by a choice or by a click elsewhere, no other
// menu of the bar open) gives the keys back to the widget that had them, or
// else to the bar's window: Esc out of a menu would otherwise leave the bar
// holding the keyboard, its titles walked by the arrow keys and Esc only
// leaving it, until a click.
void ReturnKeysAfterMenus(QMenuBar* bar);

// Runs the update handlers of every command item of the popup on the route
// starting at target (enable, check and text of each item).
void UpdateMenuItems(QMenu* menu, CCmdTarget* target, BOOL bDisableIfNoHandler);

} // namespace detail
} // namespace platform
