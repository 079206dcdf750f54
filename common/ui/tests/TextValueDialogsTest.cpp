// The Title dialog on a program's own template and text box: the box is wide
// enough for a line of 72 characters and four lines, and OK hands back what
// was typed.
#include "common/ui/TextValueDialogs.h"

#include "common/ui/DialogTemplates.h"
#include "platform/ui/TestHook.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(TitleDialog, AProgramsTextBoxHoldsFourLinesOf72CharactersAndReturnsTheText)
{
    // A template and text box numbered apart from the default ones.
    constexpr UINT kTemplate = 142, kText = 1029;
    platform::DialogTemplate t{kTemplate, "Title"};
    t.controls = {{platform::Ctl::Edit, kText, "", 0, 0, 3, 2, DWORD(ES_MULTILINE) | DWORD(WS_VSCROLL)}};
    common::AddOkCancel(t, 3, 0);
    platform::Resources::Get().AddDialog(t);
    platform::TestHook::Get().Reset();
    platform::TestHook::Get().Enable();

    common::CDlgTitle dlg(kTemplate, kText);
    dlg.m_title = "Old";
    int width = 0, height = 0, charWidth = 0, lineSpacing = 0;
    std::string shown;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        QWidget* box = d.GetDlgItem(kText)->GetWidget();
        const QFontMetrics metrics(box->font());
        width = box->width();
        height = box->height();
        charWidth = metrics.averageCharWidth();
        lineSpacing = metrics.lineSpacing();
        shown = d.GetDlgItemText(kText);
        d.SetDlgItemText(kText, "Wall with a steel bridge");
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, "Old");
    EXPECT_GE(width, 72 * charWidth);
    EXPECT_GE(height, 4 * lineSpacing);
    EXPECT_EQ(dlg.m_title, "Wall with a steel bridge");
    platform::TestHook::Get().Reset();
}

} // namespace
