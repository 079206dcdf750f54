// Dialogs from templates: controls by id, data exchange both ways, range
// validation that keeps the dialog open, and the test hook's answers.
#include "platform/ui/Dialog.h"

#include "common/testing/DesktopLocale.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>

namespace {

using platform::Ctl;

constexpr UINT kUnitDialog = 9133;

void RegisterTemplate()
{
    platform::DialogTemplate t;
    t.id = kUnitDialog;
    t.caption = "Grid Unit";
    t.controls = {
        {Ctl::Static, 0xFFFF, "Grid &unit", 0, 0},
        {Ctl::Edit, 1003, "", 0, 1},
        {Ctl::Static, 0xFFFF, "Title", 1, 0},
        {Ctl::Edit, 1018, "", 1, 1},
        {Ctl::CheckBox, 1143, "&X", 2, 0},
        {Ctl::GroupBox, 1200, "Drag", 3, 0, 1, 2},
        {Ctl::RadioButton, 1146, "Drag &Object", 0, 0, 1, 1, WS_GROUP, 1200},
        {Ctl::RadioButton, 1147, "Drag &Viewpoint", 1, 0, 1, 1, 0, 1200},
        {Ctl::ComboBox, 1210, "", 4, 0},
        {Ctl::Progress, 1034, "", 5, 0, 1, 2},
        {Ctl::DefPushButton, IDOK, "OK", 6, 0},
        {Ctl::PushButton, IDCANCEL, "Cancel", 6, 1},
    };
    platform::Resources::Get().AddDialog(t);
}

class CDlgUnit : public CDialog {
  public:
    CDlgUnit() : CDialog(kUnitDialog) {}
    double m_unit = 0.5;
    std::string m_title = "abc";
    int m_x = 1;
    int m_drag = 1;
    int m_kind = 2;
    CProgressCtrl m_progress;
    int initCalls = 0;

    BOOL OnInitDialog() override
    {
        ++initCalls;
        CDialog::OnInitDialog();
        auto* combo = static_cast<CComboBox*>(GetDlgItem(1210));
        for (const char* s : {"m", "dm", "cm", "mm"})
            combo->AddString(s);
        combo->SetCurSel(m_kind);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1034, m_progress);
        DDX_Text(pDX, 1003, m_unit);
        DDV_MinMaxDouble(pDX, m_unit, 1e-9, 1e9);
        DDX_Text(pDX, 1018, m_title);
        DDV_MaxChars(pDX, m_title, 5);
        DDX_Check(pDX, 1143, m_x);
        DDX_Radio(pDX, 1146, m_drag);
    }
};

struct DialogFixture : ::testing::Test {
    void SetUp() override
    {
        RegisterTemplate();
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }
};

TEST_F(DialogFixture, TemplateBuildsAndDataExchangeRoundTrips)
{
    CDlgUnit dlg;
    bool ran = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        ran = true;
        EXPECT_EQ(d.GetWindowText(), "Grid Unit");
        EXPECT_EQ(d.GetDlgItemText(1003), "0.5");
        EXPECT_EQ(d.GetDlgItemText(1018), "abc");
        EXPECT_EQ(d.IsDlgButtonChecked(1143), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(1146), 0u);
        EXPECT_EQ(d.IsDlgButtonChecked(1147), 1u);
        EXPECT_EQ(d.GetDlgItemText(1147), "Drag &Viewpoint");
        // Group boxes do not own their controls: the dialog does.
        EXPECT_EQ(d.GetDlgItem(1146)->GetParent(), &d);
        EXPECT_TRUE(d.GetDlgItem(1146)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(1003)->IsWindowVisible());
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(1210))->GetLBText(2), "cm");
        // The bound progress bar is the template's control.
        auto& dlgUnit = static_cast<CDlgUnit&>(d);
        EXPECT_EQ(d.GetDlgItem(1034), &dlgUnit.m_progress);
        dlgUnit.m_progress.SetRange32(0, 3);
        dlgUnit.m_progress.SetStep(1);
        for (int i = 0; i < 4; ++i)
            dlgUnit.m_progress.StepIt();
        EXPECT_EQ(dlgUnit.m_progress.GetPos(), 0); // wrapped at the end

        d.SetDlgItemText(1003, " 2.5e-3 ");
        d.SetDlgItemText(1018, "xy");
        d.CheckDlgButton(1143, 0);
        d.ClickButton(1146);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.initCalls, 1);
    EXPECT_DOUBLE_EQ(dlg.m_unit, 2.5e-3);
    EXPECT_EQ(dlg.m_title, "xy");
    EXPECT_EQ(dlg.m_x, 0);
    EXPECT_EQ(dlg.m_drag, 0);
    EXPECT_TRUE(platform::TestHook::Get().Messages().empty());
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.m_progress.GetSafeHwnd(), nullptr);
}

TEST_F(DialogFixture, OutOfRangeValueShowsTheMessageAndKeepsTheDialogOpen)
{
    CDlgUnit dlg;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        struct Case {
            const char* unit;
            const char* title;
            const char* message;
        };
        const Case cases[] = {
            {"0", "ok", "Please enter a number between 1e-09 and 1000000000."},
            {"abc", "ok", "Please enter a number."},
            {"1,5", "ok", "Please enter a number."},
            {"1e10", "ok", "Please enter a number between 1e-09 and 1000000000."},
        };
        for (const auto& c : cases) {
            platform::TestHook::Get().ClearMessages();
            d.SetDlgItemText(1003, c.unit);
            d.SetDlgItemText(1018, c.title);
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded()) << c.unit;
            ASSERT_EQ(platform::TestHook::Get().Messages().size(), 1u) << c.unit;
            EXPECT_EQ(platform::TestHook::Get().Messages()[0].text, c.message);
            EXPECT_EQ(platform::TestHook::Get().Messages()[0].style, UINT(MB_ICONEXCLAMATION));
        }
        d.SetDlgItemText(1003, "7");
        d.SetDlgItemText(1018, "fine");
        d.ClickButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_unit, 7.0);
}

// On a desktop of a decimal comma the number field shows and reads a point,
// as the program's start leaves the process and with the desktop's numbers
// in force as well; a comma is refused, never read as the number before it.
TEST_F(DialogFixture, NumbersHaveAPointOnADesktopOfADecimalComma)
{
    // Whatever desktop the tests run on, the application object of this
    // executable left numbers in the C locale.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    for (const bool germanNumbers : {false, true}) {
        SCOPED_TRACE(germanNumbers ? "the desktop's numbers" : "as the program's start leaves them");
        if (germanNumbers)
            ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
        CDlgUnit dlg;
        dlg.m_unit = 1e-4;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(1003), "0.0001");
            d.SetDlgItemText(1003, "0,5");
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded());
            d.SetDlgItemText(1003, "5e-10");
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded());
            d.SetDlgItemText(1003, "0.0001");
            d.ClickButton(IDOK);
        });
        platform::TestHook::Get().ClearMessages();
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_unit, 1e-4);
        std::vector<std::string> said;
        for (const auto& m : platform::TestHook::Get().Messages())
            said.push_back(m.text);
        EXPECT_EQ(said, (std::vector<std::string>{"Please enter a number.",
                                                  "Please enter a number between 1e-09 and 1000000000."}));
    }
}

TEST_F(DialogFixture, CancelKeepsTheMembersAndTypingIsLimited)
{
    CDlgUnit dlg;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        auto* title = qobject_cast<QLineEdit*>(d.GetDlgItem(1018)->GetWidget());
        ASSERT_NE(title, nullptr);
        title->clear();
        QTest::keyClicks(title, "abcdefgh");
        EXPECT_EQ(title->text().toStdString(), "abcde");
        d.SetDlgItemText(1003, "-1");
        d.SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(dlg.m_unit, 0.5);
    EXPECT_EQ(dlg.m_title, "abc");
}

TEST_F(DialogFixture, ScriptThatLeavesTheDialogOpenCancelsIt)
{
    CDlgUnit dlg;
    platform::TestHook::Get().PushDialogScript([](CDialog&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogFixture, MessageBoxesTakeQueuedAnswersThenTheirDefaultButton)
{
    platform::Strings().LoadEnglish("368 \"Delete selected block(s) ?\"\n");
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox(368, MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(368, MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("Recalculate view factors ?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Print failure!"), IDOK);
    const auto& shown = platform::TestHook::Get().Messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Delete selected block(s) ?");
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_EQ(shown[2].text, "Recalculate view factors ?");
    EXPECT_EQ(shown[3].style, UINT(MB_OK));
}

TEST_F(DialogFixture, FileDialogAnswersMakeTheFolderCurrent)
{
    std::string here = platform::WorkingFolder();
    CFileDialog open(TRUE, "glm", "*.glm", OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                     "GELMAR Data Files (*.glm)|*.glm|NOVELK Data Files (*.nvk)|*.nvk||");
    platform::TestHook::Get().PushFileDialogAnswer({"/tmp/a.glm", "/tmp/b.glm"});
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/tmp/a.glm");
    EXPECT_EQ(open.GetFileTitle(), "a");
    EXPECT_EQ(open.GetFileExt(), "glm");
    EXPECT_EQ(open.GetPathNames().size(), 2u);
    EXPECT_EQ(platform::WorkingFolder(), "/tmp");
    platform::SetWorkingFolder(here);
    EXPECT_EQ(open.DoModal(), IDCANCEL); // nothing queued: Cancel
}

// A save dialog confirmed at once on its proposal: the proposed name in its
// folder (the working folder when it names none), with the default
// extension unless it has one; what the dialog offered is kept.
TEST_F(DialogFixture, FileDialogConfirmedOnItsProposal)
{
    const std::string here = platform::WorkingFolder();
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {{"/data/Fig002", "/data/Fig002.bmp"},
                 {"/data/pic.png", "/data/pic.png"},
                 {"Fig003", here + "/Fig003.bmp"}};
    for (const Case& c : cases) {
        CFileDialog save(FALSE, "bmp", c.name, OFN_OVERWRITEPROMPT, "Bitmap File (*.bmp)|*.bmp||");
        platform::TestHook::Get().PushFileDialogAcceptingProposal();
        ASSERT_EQ(save.DoModal(), IDOK) << c.name;
        EXPECT_EQ(save.GetPathName(), c.path);
        platform::SetWorkingFolder(here);
        const platform::ShownFileDialog& shown = platform::TestHook::Get().FileDialogs().back();
        EXPECT_EQ(shown.defaultExtension, "bmp");
        EXPECT_EQ(shown.fileName, c.name);
        EXPECT_EQ(shown.filter, "Bitmap File (*.bmp)|*.bmp||");
    }
    EXPECT_EQ(platform::TestHook::Get().FileDialogs().size(), 3u);
}

// A name typed without an extension in a save dialog takes the extension of
// the file type chosen, whatever the dialog's default extension.
TEST_F(DialogFixture, SaveDialogGivesATypedNameTheChosenTypesExtension)
{
    platform::TestHook::Get().Enable(false);
    const std::string folder = platform::WorkingFolder();
    struct Case {
        int filter;
        const char* name;
        const char* path;
    } cases[] = {
        {0, "Fig001", "/Fig001.png"},
        {1, "Fig001", "/Fig001.bmp"},
        {1, "pic.png", "/pic.png"}, // an extension typed stays
        {2, "notes", "/notes.png"}, // "All files" gives none: the default
    };
    for (const Case& c : cases) {
        CFileDialog save(FALSE, "png", (folder + "/Fig001").c_str(), OFN_OVERWRITEPROMPT,
                         "PNG File (*.png)|*.png|Bitmap File (*.bmp)|*.bmp|All Files (*.*)|*.*||");
        QTimer::singleShot(0, [&c] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->selectNameFilter(d->nameFilters().at(c.filter));
            emit d->filterSelected(d->nameFilters().at(c.filter));
            d->selectFile(c.name);
            QMetaObject::invokeMethod(d, "accept");
        });
        ASSERT_EQ(save.DoModal(), IDOK) << c.name;
        EXPECT_EQ(save.GetPathName(), folder + c.path) << c.filter << " " << c.name;
    }
}

// A file dialog is gone once DoModal returns, however it ended: its folder
// view watches the folder it showed, and the work of the command that asked
// (a Batch Calculation writing its step files there) comes before the event
// loop runs again.
TEST_F(DialogFixture, AFileDialogIsGoneWhenItsModalLoopReturns)
{
    platform::TestHook::Get().Enable(false);
    const auto fileDialogs = [] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<QFileDialog*>(w) != nullptr;
        return n;
    };
    ASSERT_EQ(fileDialogs(), 0);
    for (const bool accept : {true, false}) {
        CFileDialog open(TRUE, "glm", "*.glm", OFN_ALLOWMULTISELECT, "GELMAR Data Files (*.glm)|*.glm||");
        int shown = 0;
        QTimer::singleShot(0, [&shown, &fileDialogs, accept] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            shown = fileDialogs();
            static_cast<QDialog*>(d)->done(accept ? QDialog::Accepted : QDialog::Rejected);
        });
        open.DoModal();
        EXPECT_EQ(shown, 1) << accept;
        EXPECT_EQ(fileDialogs(), 0) << accept;
    }
}

// A file dialog's child area whose place is sized in dialog units, taken by
// a window of no size of its own, as a preview takes its place.
class CPlaceTakingDlg : public CFileDialog {
  public:
    static constexpr UINT kArea = 9134, kPlace = 1130;
    CPlaceTakingDlg() : CFileDialog(TRUE, "glm", "*.glm", OFN_ENABLETEMPLATE, "GELMAR Data Files (*.glm)|*.glm||")
    {
        m_ofn.lpTemplateName = kArea;
    }
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        m_taker.Create(nullptr, "Taker", WS_CHILD, CRect(0, 0, 1, 1), this, kPlace + 1);
        m_taker.TakePlaceOf(GetDlgItem(kPlace));
        m_taker.ShowWindow(SW_SHOW);
        return TRUE;
    }
    CWnd m_taker;
};

// 100 x 60 dialog units hold 25 average characters of the dialog's font
// across and 7.5 of its lines down; the window that takes the place keeps
// that room.
TEST_F(DialogFixture, AWindowTakingAPlaceSizedInDialogUnitsKeepsItsRoom)
{
    platform::ControlTemplate place{Ctl::Static, CPlaceTakingDlg::kPlace, "", 0, 0};
    place.width = 100;
    place.height = 60;
    platform::Resources::Get().AddDialog({CPlaceTakingDlg::kArea, "", {place}});
    platform::TestHook::Get().Enable(false);
    CPlaceTakingDlg dlg;
    QSize room, character;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QCoreApplication::processEvents();
        room = dlg.m_taker.GetWidget()->size();
        const QFontMetrics metrics(d->font());
        character = {metrics.averageCharWidth(), metrics.height()};
        d->reject();
    });
    dlg.DoModal();
    ASSERT_GT(character.width(), 0);
    EXPECT_GE(room.width(), 25 * character.width() * 9 / 10) << room.width() << " for " << character.width();
    EXPECT_GE(room.height(), 7 * character.height()) << room.height() << " for " << character.height();
}

} // namespace

namespace {

// A calculation window: the run starts from the first paint, pumps events
// while it works, and the window closes itself by a posted WM_CLOSE.
class CRunDlg : public CDialog {
  public:
    CRunDlg() : CDialog(kUnitDialog) {}
    CProgressCtrl m_progress;
    int runs = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1034, m_progress); }
    void OnPaint() override
    {
        CPaintDC dc(this);
        if (runs++)
            return;
        m_progress.SetRange32(0, 2400);
        m_progress.SetStep(1);
        for (int i = 0; i < 5; ++i) {
            m_progress.StepIt();
            m_progress.UpdateWindow();
            QCoreApplication::processEvents();
        }
        PostMessage(WM_CLOSE);
    }
};

TEST_F(DialogFixture, ModalRunStartsAtFirstPaintAndClosesItself)
{
    CRunDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.runs, 1);
    EXPECT_EQ(dlg.m_progress.GetSafeHwnd(), nullptr);
}

} // namespace
