// The commands of a table window (the Blocks table's Copy, the Grid table's
// Split, ...) given while another window of the model is active, such as
// the 3D view: the document passes them to its open table, which runs them
// or says whether they are enabled; while that table is closed they are
// disabled. The document owns one route and sends the commands it does not
// handle itself through it.
#pragma once
#include "platform/ui/Defs.h"

#include <functional>
#include <optional>

class CCmdUI;
class CView;

namespace common {

class TableCommandRoute {
  public:
    // The table of a command: the open table view, null when that table is
    // closed, nothing when the command is no table's.
    using TableOf = std::function<std::optional<CView*>(UINT id)>;

    // TRUE for a table's command: an update goes to the table's own update
    // rule or enables the command when the table handles it, a command is
    // run by the table, after which the focus goes back to the active view;
    // a query is answered by the open table (FALSE while it is closed).
    // FALSE for any other command, and for every command the table hands
    // back to the document while it runs one.
    BOOL Route(UINT nID, int nCode, CCmdUI* pCmdUI, const TableOf& tableOf);

  private:
    // Set while a table has the command: what it leaves comes back to the
    // document, which must not send it to the table again.
    bool m_forwarding = false;
};

} // namespace common
