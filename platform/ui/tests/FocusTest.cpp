// The focus messages whatever Qt holds of the window, and the active window
// after a modal dialog.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every focus message a window gets, in one log shared by the windows: the
// window's name, "+" for WM_SETFOCUS and "-" for WM_KILLFOCUS, and the other
// window the message names.
using Log = std::vector<std::string>;

std::string NameOf(CWnd* w)
{
    return w ? w->GetWindowText() : std::string("none");
}

class Logged : public CWnd {
  public:
    explicit Logged(Log& log) : m_log(log) {}
    void OnSetFocus(CWnd* old) override { m_log.push_back(GetWindowText() + "+ from " + NameOf(old)); }
    void OnKillFocus(CWnd* next) override { m_log.push_back(GetWindowText() + "- to " + NameOf(next)); }

  private:
    Log& m_log;
};

class LoggedEdit : public CEdit {
  public:
    explicit LoggedEdit(Log& log) : m_log(log) {}
    void OnSetFocus(CWnd* old) override
    {
        m_log.push_back("edit+ from " + NameOf(old));
        CEdit::OnSetFocus(old);
    }
    void OnKillFocus(CWnd* next) override
    {
        m_log.push_back("edit- to " + NameOf(next));
        CEdit::OnKillFocus(next);
    }

  private:
    Log& m_log;
};

// A shown top-level window with two custom child windows and an edit.
struct Windows {
    Log log;
    CWnd top;
    Logged a{log}, b{log};
    LoggedEdit edit{log};
    Windows()
    {
        top.CreateEx(0, nullptr, "Top", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
        a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1);
        b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 100), &top, 2);
        edit.Create(nullptr, "edit", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 120, 200, 140), &top, 3);
        edit.SetWindowText("edit");
        Window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    QWidget* Window() { return top.GetWidget()->window(); }
};

// Qt moves the focus within a window it does not hold active without telling
// the windows; the messages go out all the same, each loss before its gain,
// and none twice when Qt activates the window again.
TEST(Focus, MessagesFollowTheFocusInAWindowQtHoldsInactive)
{
    Windows w;
    w.a.SetFocus();
    QApplication::processEvents();
    // What the window system did to Qt's record after a file dialog.
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(w.Window()->isActiveWindow());
    w.log.clear();

    w.b.SetFocus();
    w.a.SetFocus();
    EXPECT_EQ(w.log, (Log{"b+ from a", "b- to a", "a+ from b"}));
    EXPECT_EQ(CWnd::GetFocus(), &w.a);

    // A click gives the edit the focus by Qt's rule.
    w.log.clear();
    QTest::mouseClick(w.edit.GetWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.log, (Log{"a- to edit", "edit+ from a"}));

    // Qt activates the window again: the edit it holds focused hears so
    // again, no other window loses anything twice.
    w.log.clear();
    QApplication::setActiveWindow(w.Window());
    QApplication::processEvents();
    EXPECT_EQ(w.log, (Log{"edit+ from a"}));
    EXPECT_EQ(CWnd::GetFocus(), &w.edit);
}

// The window the messages gave the focus to loses it when Qt gives the focus
// to a window of another top-level window.
TEST(Focus, AWindowGivenTheFocusByMessagesLosesItToAnotherWindow)
{
    CWnd otherTop;
    otherTop.CreateEx(0, nullptr, "Other", WS_OVERLAPPED | WS_VISIBLE, CRect(320, 0, 420, 100), nullptr, 0);
    QApplication::processEvents();
    Windows w;
    Logged c{w.log};
    c.Create(nullptr, "c", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &otherTop, 1);
    QApplication::setActiveWindow(nullptr);
    w.a.SetFocus();
    c.GetWidget()->setFocus();
    w.log.clear();
    QApplication::setActiveWindow(otherTop.GetWidget()->window());
    EXPECT_EQ(w.log, (Log{"a- to c", "c+ from a"}));
}

// A change of the window system's focus window that comes while a popup is
// open (a file dialog's name completion) is lost to Qt's widgets, which hold
// no window active once the dialog is gone; the popup and its dialog gone,
// the window the window system gave the focus back to is Qt's active window
// again, and the windows in it have their focus messages from Qt.
TEST(Focus, TheWindowIsActiveAgainAfterAFileDialogWhosePopupWasOpen)
{
    platform::TestHook::Get().Reset();
    Windows w;
    w.a.SetFocus();
    QApplication::processEvents();
    QWindow* main = w.Window()->windowHandle();
    CFileDialog open(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST, "Text (*.txt)|*.txt||", &w.top);
    QTimer::singleShot(0, [main] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* popup = new QWidget(dialog, Qt::Popup);
        popup->setGeometry(10, 10, 40, 40);
        popup->show();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), popup);
        QApplication::setActiveWindow(nullptr);
        main->requestActivate();
        QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusWindow(), main);
        QMetaObject::invokeMethod(dialog, "reject");
    });
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.Window(); }, 3000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    w.log.clear();
    w.b.SetFocus();
    EXPECT_EQ(w.log, (Log{"a- to b", "b+ from a"}));
}

// After a modal dialog, the window that was active before it is active
// again.
TEST(Focus, TheWindowActiveBeforeAModalDialogIsActiveAfterIt)
{
    platform::TestHook::Get().Reset();
    Windows w;
    platform::DialogTemplate t;
    t.id = 9171;
    t.caption = "Question";
    t.controls = {{platform::Ctl::DefPushButton, IDOK, "OK", 0, 0}};
    platform::Resources::Get().AddDialog(t);
    CDialog dlg(9171, &w.top);
    QTimer::singleShot(0, [&dlg] {
        QWidget* d = dlg.GetWidget()->window();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.Window(); }, 3000));
}

} // namespace
