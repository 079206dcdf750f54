// The shared pieces of the output windows: the text window's limit,
// selection and copy; the rich edit fitted under the output toolbar, whose
// buttons follow the dialog's update handlers; the Decimals dialog.
#include "common/core/ListingWriter.h"
#include "common/ui/DlgDecimals.h"
#include "common/ui/OutputToolBar.h"
#include "common/ui/PrintTextWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

using namespace common;

namespace {

using platform::Ctl;

// kDialog and kToolBar are the same number, one handed to AddDialog and the other to AddToolBar in
// SetUp, so the text dialog's bar is made from the toolbar of its own number.
constexpr UINT kDialog = 9150;
constexpr UINT kToolBar = 9150;
constexpr UINT kRichEdit = 1122;
// These are the toolbar's two buttons, with a separator between them; only ID_COPY_TEXT has an
// update handler, so only its button follows the selection.
constexpr UINT ID_COPY_TEXT = 42001;
constexpr UINT ID_OTHER = 42002;

// Builds a bold title line in Courier New and then `lines` plain rows. With lines = 5 the plain
// text is "Title\n" (6) plus five 7-character rows "line i\n", which is 41 characters. That holds
// only while i stays a single digit.
CRtfDocument Listing(int lines)
{
    CRtfDocument doc;
    RtfApply(doc, RtfFontName("Courier New"));
    RtfApply(doc, RtfStyleFlagA(true));
    doc.AppendText("Title\n");
    RtfApply(doc, RtfStyleFlagA(false));
    for (int i = 0; i < lines; ++i)
        doc.AppendText("line " + std::to_string(i) + "\n");
    return doc;
}

// A dialog of one rich edit under an output toolbar, whose Copy button is
// enabled while the text has a selection.
class CTextDlg : public CDialog {
  public:
    // withBar is read by OnInitDialog while Create or DoModal runs, so a test sets it before
    // either call.
    CTextDlg() : CDialog(kDialog) {}
    CPrintTextWnd text;
    COutputToolBar bar;
    bool withBar = true;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EXPECT_TRUE(FitRichEdit(*this, text, kRichEdit));
        if (withBar) {
            EXPECT_TRUE(CreateOutputToolBar(*this, bar, kToolBar));
        }
        return TRUE;
    }
    // The map is static, so it is built once and shared by every CTextDlg. Dispatch takes the
    // dialog's own handlers first, and only a command it does not take falls through to CDialog's
    // routing.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui) override
    {
        static const CommandMap map = {
            ::OnCommand(ID_COPY_TEXT, &CTextDlg::OnCopyText),
            OnUpdate(ID_COPY_TEXT, &CTextDlg::OnUpdateCopyText),
            ::OnCommand(ID_OTHER, &CTextDlg::OnOther),
        };
        return map.Dispatch(this, id, code, ui) || CDialog::OnCmdMsg(id, code, ui);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The dialog's idle message becomes WM_IDLEUPDATECMDUI sent to every descendant, which
        // makes the toolbar ask OnCmdMsg for each button's state. This is why the tests run
        // processEvents before reading copy->isEnabled().
        if (message == WM_KICKIDLE) {
            SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, TRUE);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    // The copy goes through the control's own WM_COPY handling, which the Copy-button test shows
    // also puts HTML on the clipboard.
    void OnCopyText() { text.SendMessage(WM_COPY); }
    // Copy is enabled only for a non-empty selection: SetSel(0, 0) gives start == end and disables
    // it, and SetSel(6, 12) enables it.
    void OnUpdateCopyText(CCmdUI* ui)
    {
        long start = 0, end = 0;
        text.GetSel(start, end);
        ui->Enable(start != end);
    }
    void OnOther() {}
};

struct TextOutputParts : ::testing::Test {
    void SetUp() override
    {
        // The hook is reset before the resources are registered, so scripts or messages left by an
        // earlier test do not reach this one.
        platform::TestHook::Get().Reset();
        platform::Resources::Get().AddDialog(
            {kDialog, "Text", {{Ctl::RichEdit, kRichEdit, "", 0, 0, 1, 1, ES_READONLY}}});
        platform::Resources::Get().AddToolBar({kToolBar, 16, 15, {ID_COPY_TEXT, ID_SEPARATOR, ID_OTHER}});
        platform::Resources::Get().AddDialog(DecimalsDialogTemplate());
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }
};

TEST_F(TextOutputParts, TextBeyondTheLimitIsNotShown)
{
    CTextDlg dlg;
    dlg.withBar = false;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.text.LimitText(20);
    CRtfDocument doc = Listing(5);
    dlg.text << doc;
    // "Title\n" and "line 0\n" are 13 characters; 7 of "line 1\n" fit.
    EXPECT_EQ(dlg.text.GetPlainText(), "Title\nline 0\nline 1\n");
    EXPECT_EQ(dlg.text.GetTextLength(), 20);
    dlg.text << doc; // what follows is dropped as well
    EXPECT_EQ(dlg.text.GetTextLength(), 20);
    dlg.text.Clear();
    // A limit of 0 leaves the text unlimited: the whole five-row listing shows, 6 + 5 * 7 = 41
    // characters.
    dlg.text.LimitText(0);
    doc = Listing(5);
    dlg.text << doc;
    EXPECT_EQ(dlg.text.GetTextLength(), 6 + 5 * 7);
}

TEST_F(TextOutputParts, TextBeyondAsciiShowsWholeAndTheLimitNeverSplitsAPair)
{
    CTextDlg dlg;
    dlg.withBar = false;
    ASSERT_TRUE(dlg.Create(kDialog));
    // "t = 20 °C\n" is 10 characters; the emoji after "ab" takes two.
    const std::string first = "t = 20 \xC2\xB0" "C\n", second = "ab\xF0\x9F\x98\x80" "cd\n";
    // The limit counts characters, with the emoji counting two, while `shown` is the expected
    // UTF-8. At 14 there are 4 characters after the first line's 10: "ab" and both halves of the
    // emoji, which are the first 6 bytes of `second`. At 13 only half the pair would fit, so the
    // emoji is dropped whole.
    const struct {
        long limit;
        std::string shown;
    } cases[] = {
        {0, first + second},
        {14, first + second.substr(0, 6)},
        {13, first + "ab"}, // the limit falls inside the pair
        {12, first + "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        dlg.text.Clear();
        dlg.text.LimitText(c.limit);
        CRtfDocument doc;
        doc.AppendText(first);
        doc.AppendText(second);
        dlg.text << doc;
        EXPECT_EQ(dlg.text.GetPlainText(), c.shown);
    }
    dlg.text.LimitText(0);
}

TEST_F(TextOutputParts, AListingHandedOverInPartsShowsAsItsLines)
{
    // A title, units and 45 rows handed over every 20 rows, one row with
    // its own CR: the window shows the text line for line, and looks as a
    // window whose every line is a paragraph of its own, down to the
    // underline of the units' trailing blanks.
    const auto write = [](ListingWriter& out) {
        out.Title("Corner Nodes");
        out.Underlined("    X     Y     Z  Temp. [C]   ");
        out.StartRows(3);
        for (int i = 0; i < 45; ++i)
            out.Row("row " + std::to_string(i) + (i == 7 ? "\r" : ""));
        out.Finish();
    };
    std::string expected = "\nCorner Nodes\n\n    X     Y     Z  Temp. [C]   \n";
    for (int i = 0; i < 45; ++i)
        expected += "row " + std::to_string(i) + "\n";

    CTextDlg dlg;
    dlg.withBar = false;
    ASSERT_TRUE(dlg.Create(kDialog));
    dlg.MoveWindow(0, 0, 400, 900);
    // The second pass shows that Clear leaves nothing of the first listing behind, so both passes
    // end with the same text.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The second listing replaces the first, as the window's commands do.
        dlg.text.Clear();
        int handOvers = 0;
        ListingWriter out([&](CRtfDocument& doc) {
            ++handOvers;
            dlg.text << doc;
        });
        write(out);
        // With 45 rows handed over every 20, the window receives the document at least three
        // times.
        EXPECT_GE(handOvers, 3);
        EXPECT_EQ(dlg.text.GetPlainText(), expected);
        // The length equals the byte count of the ASCII text, so every line ends in a single
        // character, row 7 included.
        EXPECT_EQ(dlg.text.GetTextLength(), static_cast<long>(expected.size()));
    }
    // A selection across two hand-overs.
    const long from = static_cast<long>(expected.find("row 18")), to = static_cast<long>(expected.find("row 22"));
    dlg.text.SetSel(from, to);
    dlg.text.Copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "row 18\nrow 19\nrow 20\nrow 21\n");
    // The selection is cleared so that no highlight appears in the grab that is compared with the
    // reference.
    dlg.text.SetSel(0, 0);

    // The reference: the same runs, each line a paragraph.
    auto* shown = qobject_cast<QTextEdit*>(dlg.text.GetWidget());
    ASSERT_TRUE(shown);
    // The reference copies the shown widget's font, wrap mode, read-only state and geometry, so
    // only the layout of the text can differ between the two pictures.
    QTextEdit reference(dlg.GetWidget());
    reference.setFont(shown->font());
    reference.setLineWrapMode(shown->lineWrapMode());
    reference.setReadOnly(true);
    reference.setGeometry(shown->geometry());
    std::vector<CRtfTextRun> runs;
    std::vector<std::string> fonts;
    // The same writer feeds a second sink that gathers every run and keeps the font table of the
    // last hand-over. The runs' fontIndex values are looked up in that table.
    ListingWriter collect([&](CRtfDocument& doc) {
        fonts = doc.Fonts();
        for (CRtfTextRun& run : doc.TakeRuns())
            runs.push_back(std::move(run));
    });
    write(collect);
    QTextCursor cursor(reference.document());
    for (const CRtfTextRun& run : runs) {
        QTextCharFormat f;
        f.setFontFamilies({QString::fromStdString(fonts[static_cast<std::size_t>(run.format.fontIndex)])});
        // The size is halved to points, as RTF sizes are given in half-points.
        f.setFontPointSize(run.format.fontSize / 2.0);
        f.setFontWeight(run.format.switches[CRtfRun::kBold].on ? QFont::Bold : QFont::Normal);
        f.setFontUnderline(run.format.switches[CRtfRun::kUnderline].on);
        cursor.insertText(QString::fromStdString(run.text), f);
    }
    reference.show();
    QApplication::processEvents();
    const QImage a = shown->grab().toImage(), b = reference.grab().toImage();
    // Sizes are checked before pixels, so a size mismatch fails clearly instead of as an unequal
    // image.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
}

TEST_F(TextOutputParts, SelectionCopyAndTheCopyButton)
{
    platform::TestHook::Get().Enable();
    CTextDlg dlg;
    // The script runs while DoModal has the dialog up.
    platform::TestHook::Get().PushDialogScript([&](CDialog&) {
        CRtfDocument doc = Listing(3);
        dlg.text << doc;
        QAction* copy = dlg.bar.FindButton(ID_COPY_TEXT);
        ASSERT_TRUE(copy);

        dlg.text.SetSel(0, 0);
        long start = -1, end = -1;
        dlg.text.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
        // Letting the idle update run is what sets the button's state; without this step the check
        // would read a stale state.
        QApplication::processEvents();
        EXPECT_FALSE(copy->isEnabled());

        // A selection change enables Copy once the dialog is idle.
        dlg.text.SetSel(6, 12);
        QApplication::processEvents();
        EXPECT_TRUE(copy->isEnabled());
        // The clipboard is cleared first, so the text read back can only come from this copy.
        QApplication::clipboard()->clear();
        copy->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "line 0");
        EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasHtml());

        dlg.text.SelectAll();
        dlg.text.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, dlg.text.GetTextLength());
        dlg.text.Copy();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), dlg.text.GetPlainText());
        dlg.text.SetSel(0, 0);
        QApplication::processEvents();
        EXPECT_FALSE(copy->isEnabled());
    });
    dlg.DoModal();
}

TEST_F(TextOutputParts, TheRichEditFillsTheDialogUnderTheToolbar)
{
    for (bool withBar : {true, false}) {
        SCOPED_TRACE(withBar);
        CTextDlg dlg;
        dlg.withBar = withBar;
        ASSERT_TRUE(dlg.Create(kDialog));
        dlg.MoveWindow(0, 0, 500, 400);
        QApplication::processEvents();
        const QRect edit = dlg.text.GetWidget()->geometry();
        const int top = withBar ? dlg.bar.GetWidget()->geometry().bottom() + 1 : 0;
        // With the bar, the edit starts one pixel below the bar's bottom and fills the rest of the
        // area, 500 by 400 - top. Without the bar it covers the whole 500 by 400.
        EXPECT_EQ(edit, QRect(0, top, 500, 400 - top));
    }
    // A toolbar resource that does not exist: no bar.
    CTextDlg dlg;
    dlg.withBar = false;
    ASSERT_TRUE(dlg.Create(kDialog));
    COutputToolBar missing;
    // The toolbar id 9999 was never registered, so no bar is created and the call returns false.
    EXPECT_FALSE(CreateOutputToolBar(dlg, missing, 9999));
}

TEST_F(TextOutputParts, DecimalsLieBetweenZeroAndNine)
{
    platform::TestHook::Get().Enable();
    struct Case {
        const char* temperature;
        UINT button;
        int result;
        bool setAsDefault;
        int expected; // temperature decimals after the dialog
    } cases[] = {
        {"5", IDOK, IDOK, false, 5},      {"0", IDC_DECIMALS_SET_AS_DEFAULT, IDOK, true, 0},
        {"10", IDOK, IDCANCEL, false, 2}, {"-1", IDC_DECIMALS_SET_AS_DEFAULT, IDCANCEL, false, 2},
        {"x", IDOK, IDCANCEL, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        // Messages are cleared for each case, so each case counts only the messages it caused
        // itself.
        platform::TestHook::Get().ClearMessages();
        CDlgDecimals dlg;
        // The view factor set here must show as "6" in its box.
        dlg.m_viewFactor = 6;
        std::string shown;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            shown = d.GetDlgItemText(IDC_DECIMALS_VIEW_FACTOR);
            d.SetDlgItemText(IDC_DECIMALS_TEMPERATURE, c.temperature);
            d.ClickButton(c.button);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(shown, "6");
        // A refused value leaves m_setAsDefault false even when it came through the Set-as-default
        // button, as in the "-1" case.
        EXPECT_EQ(dlg.m_setAsDefault, c.setAsDefault);
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.m_temperature, c.expected);
        }
        // A refused value gives a message and leaves the dialog open.
        EXPECT_EQ(platform::TestHook::Get().Messages().size(), c.result == IDOK ? 0u : 1u);
    }
}

} // namespace
