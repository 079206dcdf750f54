// A table's commands given while another window is active: the open table
// answers whether it handles them; a closed table's commands are disabled
// and handled by nobody, so that a survey of the menus names them.
#include "common/ui/TableCommandRoute.h"

#include "platform/ui/DocView.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT ID_ROUTE_TABLE_COPY = 41001;  // the table handles it
constexpr UINT ID_ROUTE_TABLE_UNSET = 41002; // the table's, but it has no handler
constexpr UINT ID_ROUTE_OTHER = 41003;       // no table's command

class CRouteTestTable : public CView {
  public:
    int copies = 0;
    void OnCopy() { ++copies; }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandMap map = {::OnCommand(ID_ROUTE_TABLE_COPY, &CRouteTestTable::OnCopy)};
        return map.Dispatch(this, id, code, ui);
    }
};

TEST(TableCommandRoute, TheOpenTableAnswersForItsCommands)
{
    CRouteTestTable table;
    bool open = true;
    const common::TableCommandRoute::TableOf tableOf = [&](UINT id) -> std::optional<CView*> {
        if (id == ID_ROUTE_OTHER)
            return std::nullopt;
        return open ? &table : nullptr;
    };
    common::TableCommandRoute route;
    struct Case {
        UINT id;
        bool tableOpen;
        BOOL query;
        bool enabled;
    } cases[] = {
        {ID_ROUTE_TABLE_COPY, true, TRUE, true},
        {ID_ROUTE_TABLE_UNSET, true, FALSE, false},
        {ID_ROUTE_TABLE_COPY, false, FALSE, false},
    };
    for (const Case& c : cases) {
        open = c.tableOpen;
        EXPECT_EQ(route.Route(c.id, CN_QUERY, nullptr, tableOf), c.query) << c.id << " open " << c.tableOpen;
        CCmdUI ui(c.id);
        EXPECT_TRUE(route.Route(c.id, CN_UPDATE_COMMAND_UI, &ui, tableOf));
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id << " open " << c.tableOpen;
    }
    EXPECT_FALSE(route.Route(ID_ROUTE_OTHER, CN_QUERY, nullptr, tableOf));

    open = true;
    EXPECT_TRUE(route.Route(ID_ROUTE_TABLE_COPY, CN_COMMAND, nullptr, tableOf));
    EXPECT_EQ(table.copies, 1);
    // A query after a command finds the route free again.
    EXPECT_TRUE(route.Route(ID_ROUTE_TABLE_COPY, CN_QUERY, nullptr, tableOf));
}

} // namespace
