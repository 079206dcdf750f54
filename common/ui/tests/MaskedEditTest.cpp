// The masked edit takes and refuses characters as its mask says, keeps the
// caret on input positions and reads outside text through the mask.
#include "common/ui/MaskedEdit.h"

#include "common/testing/DesktopLocale.h"
#include "platform/ui/App.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using namespace common;

namespace {

// Records the edit notifications it receives.
class EditParent : public CWnd {
  public:
    std::vector<UINT> codes;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        codes.push_back(HIWORD(wParam));
        return TRUE;
    }
};

struct MaskedFixture {
    EditParent parent;
    COXMaskedEdit edit;
    explicit MaskedFixture(const std::string& mask) : edit(mask)
    {
        parent.CreateEx(0, nullptr, "P", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0);
        edit.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 20), &parent, 50);
        QWidget* top = parent.GetWidget()->window();
        top->show();
        QApplication::setActiveWindow(top);
        edit.SetFocus();
        edit.SetSel(0, 0);
    }
    void Type(const std::string& text) { QTest::keyClicks(edit.GetWidget(), QString::fromStdString(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers m = {}) { QTest::keyClick(edit.GetWidget(), key, m); }
    int Caret()
    {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return s;
    }
};

} // namespace

TEST(MaskedEdit, AcceptsAndRefusesAsTheMaskSays)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;  // window text after typing
        const char* input; // GetInputData
    };
    const Case cases[] = {
        {"##", "1a2", "12", "12"},          {"AA", "a!1", "a1", "a1"},
        {"??", "1ab", "ab", "ab"},          {">>", "ab", "AB", "AB"},
        {"<<", "AB", "ab", "ab"},           {"&&", "~!", "~!", "~!"},
        {"\\##", "x5", "#5", "5"}, // a key on a literal only moves the caret
        {"##-##", "1234", "12-34", "1234"}, {"##-##", "12-34", "12-34", "1234"},
        {"##", "123", "12", "12"},          {"(###)", "x9", "(9  )", "9  "},
    };
    for (const Case& c : cases) {
        MaskedFixture f(c.mask);
        f.Type(c.typed);
        EXPECT_EQ(f.edit.GetWindowText(), c.text) << c.mask << " " << c.typed;
        EXPECT_EQ(f.edit.GetInputData(), c.input) << c.mask << " " << c.typed;
    }
}

TEST(MaskedEdit, UntouchedMaskHoldsPromptsAndCaretOnFirstInput)
{
    MaskedFixture f("(###)");
    EXPECT_EQ(f.edit.GetInputData(), "   ");
    EXPECT_TRUE(f.edit.IsEmpty());
    EXPECT_TRUE(f.edit.SetPromptSymbol('_'));
    EXPECT_EQ(f.edit.GetWindowText(), "(___)");
    for (char bad : {'\0', '\r', '\n', '\x7f'})
        EXPECT_FALSE(f.edit.SetPromptSymbol(bad));
    EXPECT_EQ(f.edit.GetPromptSymbol(), '_');
    f.edit.SetSel(0, 0);
    f.Key(Qt::Key_Home);
    EXPECT_EQ(f.Caret(), 1);
}

TEST(MaskedEdit, InsertShiftsAndOverwriteReplaces)
{
    MaskedFixture f("###");
    f.Type("12");
    f.edit.SetSel(0, 0);
    f.Type("9");
    EXPECT_EQ(f.edit.GetInputData(), "912");
    f.edit.SetInsertMode(FALSE);
    f.edit.SetSel(0, 0);
    f.Type("5");
    EXPECT_EQ(f.edit.GetInputData(), "512");
    f.edit.SetSel(1, 1);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.edit.GetInputData(), "52 ");
    f.edit.SetSel(2, 2);
    f.Key(Qt::Key_Backspace);
    EXPECT_EQ(f.edit.GetInputData(), "5  ");
    EXPECT_EQ(f.Caret(), 1);
}

TEST(MaskedEdit, DeletingAcrossLiteralsClosesTheGap)
{
    MaskedFixture f("##:##");
    f.Type("1234");
    f.edit.SetSel(0, 2);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.edit.GetWindowText(), "34:  ");
}

TEST(MaskedEdit, OutsideTextDropsTheLiteralsAndFillsInputs)
{
    MaskedFixture f("####:##:##:##");
    EXPECT_EQ(f.edit.GetWindowText(), "    :  :  :  ");
    f.parent.codes.clear();
    f.edit.SetWindowText("0012:30:00:05");
    EXPECT_EQ(f.edit.GetInputData(), "0012300005");
    EXPECT_TRUE(f.parent.codes.empty()); // no change notice for a text from outside
    f.edit.SetSel(0, 0);
    f.Type("9");
    EXPECT_EQ(f.parent.codes, (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(f.edit.SetInputData("99", 8, TRUE));
    EXPECT_EQ(f.edit.GetWindowText(), "9001:23:00:99"); // insert mode pushed the digits on
    EXPECT_FALSE(f.edit.SetInputData("1x2", 0, TRUE));
    EXPECT_EQ(f.edit.GetInputData().substr(0, 2), "12");
}

// The durations' field ("####:##:##:##", prompt "0", as the dialogs have
// it): keys typed in insert and overwrite mode, letters typed with Alt held,
// and texts pasted with Ctrl+V over a caret or a selection. Insert moves
// every following digit one place on (the last drops off); a key with Alt
// is no input; a text laid out as the mask is the whole value wherever the
// caret stands, any other goes in as its keys typed would, or not at all
// when a key would be refused: no paste moves a digit to another place.
TEST(MaskedEdit, TypedAltAndPastedKeysOfADuration)
{
    enum How { kType, kAlt, kPaste };
    struct Case {
        const char* name;
        bool insert;
        const char* before;
        int start, end; // the caret or selection
        How how;
        const char* keys;
        const char* after;
    };
    const Case cases[] = {
        {"insert at the start", true, "0000:00:10:00", 0, 0, kType, "5", "5000:00:01:00"},
        {"insert before minutes", true, "0001:02:03:04", 8, 8, kType, "9", "0001:02:90:30"},
        {"overwrite at the start", false, "0000:00:10:00", 0, 0, kType, "5", "5000:00:10:00"},
        {"insert over a selection", false, "0000:00:10:00", 8, 10, kType, "3", "0000:00:30:00"},
        {"Alt and a letter", true, "0000:00:10:00", 13, 13, kAlt, "x", "0000:00:10:00"},
        {"Alt and letters in overwrite", false, "0000:00:10:00", 0, 0, kAlt, "cq", "0000:00:10:00"},
        {"a duration at the caret", true, "0000:00:00:00", 0, 0, kPaste, "0001:00:00:00", "0001:00:00:00"},
        {"a duration at the minutes", false, "0000:00:10:00", 8, 8, kPaste, "0001:00:00:00", "0001:00:00:00"},
        {"a duration over all", true, "0002:03:04:05", 0, 13, kPaste, "0001:00:00:00", "0001:00:00:00"},
        {"digits at the minutes", false, "0000:00:10:00", 8, 8, kPaste, "30", "0000:00:30:00"},
        {"digits over the minutes", false, "0000:00:10:00", 8, 10, kPaste, "45", "0000:00:45:00"},
        {"minutes and seconds", false, "0000:00:10:00", 8, 8, kPaste, "00:30", "0000:00:00:30"},
        {"a letter", false, "0000:00:10:00", 8, 8, kPaste, "3x", "0000:00:10:00"},
        {"more than the field holds", false, "0000:00:10:00", 11, 11, kPaste, "123", "0000:00:10:00"},
        {"a separator out of place", false, "0000:00:10:00", 0, 0, kPaste, "1:30", "0000:00:10:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskedFixture f("####:##:##:##");
        f.edit.SetPromptSymbol('0');
        f.edit.SetInsertMode(c.insert ? TRUE : FALSE);
        f.edit.SetWindowText(c.before);
        ASSERT_EQ(f.edit.GetWindowText(), c.before);
        f.edit.SetSel(c.start, c.end);
        switch (c.how) {
        case kType:
            f.Type(c.keys);
            break;
        case kAlt:
            for (const char* k = c.keys; *k; ++k)
                QTest::keyClick(f.edit.GetWidget(), *k, Qt::AltModifier);
            break;
        case kPaste:
            platform::SetClipboardText(c.keys);
            f.Key(Qt::Key_V, Qt::ControlModifier);
            break;
        }
        EXPECT_EQ(f.edit.GetWindowText(), c.after);
        std::string digits = c.after;
        std::erase(digits, ':');
        EXPECT_EQ(f.edit.GetInputData(), digits);
    }
}

// The line edit's own Paste (its context menu) passes the mask as Ctrl+V
// does for a text laid out as the mask, and leaves any other text out.
TEST(MaskedEdit, TheLineEditsOwnPastePassesTheMask)
{
    MaskedFixture f("####:##:##:##");
    f.edit.SetPromptSymbol('0');
    f.edit.SetWindowText("0000:00:10:00");
    auto* line = qobject_cast<QLineEdit*>(f.edit.GetWidget());
    ASSERT_NE(line, nullptr);
    platform::SetClipboardText("0001:00:00:00");
    line->selectAll();
    line->paste();
    EXPECT_EQ(f.edit.GetWindowText(), "0001:00:00:00");
    EXPECT_EQ(f.edit.GetInputData(), "0001000000");
    platform::SetClipboardText("x2");
    line->setCursorPosition(13);
    line->paste();
    EXPECT_EQ(f.edit.GetWindowText(), "0001:00:00:00");
    EXPECT_EQ(f.edit.GetInputData(), "0001000000");
}

TEST(MaskedEdit, TimeSeparatorFollowsTheLocale)
{
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    const char sep = QLocale().timeFormat(QLocale::ShortFormat).contains('.') ? '.' : ':';
    {
        MaskedFixture f("##:##");
        f.Type("1234");
        EXPECT_EQ(f.edit.GetWindowText(), std::string("12") + sep + "34");
    }
    QLocale::setDefault(keep);
}

// On a desktop of a decimal comma and Turkish letter cases the mask's "." and
// "," stay a point and a comma, as numbers have them in every dialog, and ">"
// and "<" take the letters' ASCII case ("i" and "I" are not each other's
// case in Turkish).
TEST(MaskedEdit, NumberSeparatorsAndLetterCasesAreTheSameOnEveryDesktop)
{
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        MaskedFixture f("#,###.##");
        f.Type("123456");
        EXPECT_EQ(f.edit.GetWindowText(), "1,234.56");
    }
    QLocale::setDefault(keep);
    common::testing::DesktopLocale turkish("tr_TR.UTF-8");
    if (!turkish.Available())
        GTEST_SKIP() << turkish.Missing();
    MaskedFixture f(">><<");
    f.Type("iIiI");
    EXPECT_EQ(f.edit.GetWindowText(), "IIii");
}
