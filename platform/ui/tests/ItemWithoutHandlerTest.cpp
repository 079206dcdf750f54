// The warning a debug build gives for a menu item or toolbar button that is
// greyed because nothing handles it: its caption, once per command in a run.
#include "platform/ui/CmdTarget.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Ids of this test's own, which no other test of the executable reports.
constexpr UINT ID_UNHANDLED_FIRST = 40981;
constexpr UINT ID_UNHANDLED_SECOND = 40982;

TEST(ItemWithoutHandler, EachCommandIsReportedOnceWithItsCaption)
{
    std::ostringstream out;
    EXPECT_TRUE(platform::ReportItemWithoutHandler(ID_UNHANDLED_FIRST, "Copy Row", out));
    EXPECT_EQ(out.str(), "warning: nothing handles \"Copy Row\" (command 40981): it stays disabled\n");

    // The same command again, from its toolbar button: nothing more.
    EXPECT_FALSE(platform::ReportItemWithoutHandler(ID_UNHANDLED_FIRST, "Copy the row", out));
    // Another command is reported in its turn.
    EXPECT_TRUE(platform::ReportItemWithoutHandler(ID_UNHANDLED_SECOND, "Paste Row", out));
    EXPECT_FALSE(platform::ReportItemWithoutHandler(ID_UNHANDLED_SECOND, "Paste Row", out));
    EXPECT_EQ(out.str(), "warning: nothing handles \"Copy Row\" (command 40981): it stays disabled\n"
                         "warning: nothing handles \"Paste Row\" (command 40982): it stays disabled\n");
}

// A target that handles one command, and the update of another.
class CHalfHandled : public CCmdTarget {
  public:
    void OnRun() {}
    void OnUpdateRule(CCmdUI* ui) { ui->Enable(FALSE); }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandMap map = {
            OnCommand(ID_UNHANDLED_FIRST, &CHalfHandled::OnRun),
            OnUpdate(ID_UNHANDLED_SECOND, &CHalfHandled::OnUpdateRule),
        };
        return map.Dispatch(this, id, code, ui);
    }
};

class CCountingCmdUI : public CCmdUI {
  public:
    using CCmdUI::CCmdUI;
    void OnNoHandler() override { ++withoutHandler; }
    int withoutHandler = 0;
};

TEST(ItemWithoutHandler, OnlyAnItemGreyedForWantOfAHandlerIsTold)
{
    CHalfHandled target;
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        bool enabled;
        int told;
    } cases[] = {
        {ID_UNHANDLED_FIRST, TRUE, true, 0},       // a command handler enables it
        {ID_UNHANDLED_SECOND, TRUE, false, 0},     // its update rule disables it
        {ID_UNHANDLED_SECOND + 1, TRUE, false, 1}, // nothing handles it
        {ID_UNHANDLED_SECOND + 1, FALSE, true, 0}, // left alone
    };
    for (const Case& c : cases) {
        CCountingCmdUI ui(c.id);
        ui.DoUpdate(&target, c.disableIfNoHandler);
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id << " " << c.disableIfNoHandler;
        EXPECT_EQ(ui.withoutHandler, c.told) << c.id << " " << c.disableIfNoHandler;
    }
}

} // namespace
