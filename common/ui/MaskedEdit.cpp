// COXMaskedEdit: mask positions, typing, deleting and pasting under the
// mask, and text set from outside.
#include "common/ui/MaskedEdit.h"

#include "platform/core/Ascii.h"
#include "platform/ui/App.h"
#include "platform/ui/Dialog.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace common {

namespace {

// The first separator character of a locale format, if it is plain ASCII.
char SeparatorOf(const QString& format, char fallback)
{
    // Skips letters, digits, quotes and spaces, and takes the first other character. For example,
    // "HH:mm" gives ':' and "dd.MM.yyyy" gives '.'. A non-ASCII separator, or none, gives the
    // fallback.
    for (QChar c : format)
        if (!c.isLetterOrNumber() && c != QLatin1Char('\'') && !c.isSpace())
            return c.unicode() < 128 ? static_cast<char>(c.unicode()) : fallback;
    return fallback;
}

// Keeps the edit at least as wide as its whole mask text: a layout short of
// room would otherwise cut the field's last positions off.
void KeepRoomFor(QWidget* widget, const std::string& text)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // Only a QLineEdit is sized; any other widget, or none, is left alone.
    if (!edit)
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The frame width counts only when the edit draws a frame.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The edit keeps two pixels a side between its contents and the text.
    const QSize contents(QFontMetrics(edit->font()).horizontalAdvance(QString::fromStdString(text)) + 4 +
                             margins.left() + margins.right(),
                         edit->sizeHint().height());
    // The style adds its frame and padding to the text's width. The minimum width only ever grows
    // here, so a shorter mask set later keeps the wider minimum.
    const int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
    if (edit->minimumWidth() < width)
        edit->setMinimumWidth(width);
}

} // namespace

bool CMaskData::Accepts(char c) const
{
    // Going through unsigned char keeps characters above 127 at 128 to 255 rather than negative,
    // so the printable range test below refuses them.
    const int u = static_cast<unsigned char>(c);
    switch (kind) {
    case kDigit:
        return platform::IsAsciiDigit(c);
    case kAlphaNumeric:
        return platform::IsAsciiAlnum(c);
    case kAlpha:
    // Any letter passes for kUpper and kLower; Stored gives it its case. Every non-input kind
    // falls to default and refuses all.
    case kUpper:
    case kLower:
        return platform::IsAsciiAlpha(c);
    case kCharacter:
        return u >= 32 && u <= 126;
    default:
        return false;
    }
}

char CMaskData::Stored(char c) const
{
    if (kind == kUpper)
        return platform::AsciiUpper(c);
    if (kind == kLower)
        return platform::AsciiLower(c);
    return c;
}

COXMaskedEdit::COXMaskedEdit(const std::string& mask)
{
    // Numbers keep their point and comma whatever the desktop's language;
    // times and dates take its separators.
    const QLocale locale;
    // The separators are read once here, so masks set later with SetMask use these same
    // characters.
    m_chTime = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), ':');
    m_chDate = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), '/');
    SetMask(mask);
}

void COXMaskedEdit::SetMask(const std::string& mask)
{
    // Only when a window exists and there are no positions yet is its free text cleared, before
    // the positions are built.
    if (m_listData.empty() && m_hWnd)
        ApplyWindowText("");
    m_listData.clear();
    // Each mask character makes one position, except "\", which takes the next one with it. For
    // example, "##/##" gives digit, digit, date separator, digit, digit, and "\#" gives one
    // kQuoted position showing '#'.
    for (std::size_t i = 0; i < mask.size(); ++i) {
        CMaskData d;
        switch (mask[i]) {
        case '.':
            d = {CMaskData::kDecimal, '.'};
            break;
        case ',':
            d = {CMaskData::kThousands, ','};
            break;
        case ':':
            d = {CMaskData::kTime, m_chTime};
            break;
        case '/':
            d = {CMaskData::kDate, m_chDate};
            break;
        case '#':
            d = {CMaskData::kDigit, m_chPromptSymbol};
            break;
        case 'A':
            d = {CMaskData::kAlphaNumeric, m_chPromptSymbol};
            break;
        case '?':
            d = {CMaskData::kAlpha, m_chPromptSymbol};
            break;
        case '>':
            d = {CMaskData::kUpper, m_chPromptSymbol};
            break;
        case '<':
            d = {CMaskData::kLower, m_chPromptSymbol};
            break;
        case '&':
            d = {CMaskData::kCharacter, m_chPromptSymbol};
            break;
        case '\\':
            // A trailing "\" gives a kQuoted position with ch 0; it shows nothing and
            // LaidOutAsMask skips it.
            d = {CMaskData::kQuoted, i + 1 < mask.size() ? mask[++i] : '\0'};
            break;
        default:
            d = {CMaskData::kLiteral, mask[i]};
            break;
        }
        m_listData.push_back(d);
    }
    // The caret goes to the first input position; without a window Update does nothing.
    Update(NextInput(0));
}

std::string COXMaskedEdit::MaskText() const
{
    std::string text;
    for (const CMaskData& d : m_listData)
        if (d.ch)
            text += d.ch;
    return text;
}

// Shows the positions' characters as the window text and puts the caret.
void COXMaskedEdit::Update(int caret)
{
    // The positions still change without a window; there is only nothing to show.
    if (!m_hWnd)
        return;
    const std::string text = MaskText();
    // Only a changed text is written, so the parent hears EN_UPDATE only on a real change.
    if (text != GetWindowText()) {
        CWnd* parent = GetParent();
        if (m_bNotifyParent && parent)
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_UPDATE),
                                reinterpret_cast<LPARAM>(this));
        // Stored directly: a nested WM_SETTEXT would count as the default
        // handling of the key being handled, and the edit would apply it
        // again. The edit tells the parent EN_CHANGE unless blocked.
        ++m_nSetTextSemaphore;
        // With nullptr nothing is blocked. With m_widget, its signals stay silent while a text
        // from WM_SETTEXT is applied (m_bNotifyParent false).
        QSignalBlocker block(m_bNotifyParent ? nullptr : m_widget);
        ApplyWindowText(text);
        --m_nSetTextSemaphore;
        KeepRoomFor(m_widget, text);
    }
    // The default caret of -1 leaves the selection where it is.
    if (caret >= 0) {
        SetSel(caret, caret);
    }
}

BOOL COXMaskedEdit::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                           const CRect& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CEdit::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    // A mask set before the window existed is shown now, since Update did nothing without one.
    if (!m_listData.empty())
        Update(NextInput(0));
    return TRUE;
}

void COXMaskedEdit::PreSubclassWindow()
{
    // The same for a window attached by subclassing.
    if (!m_listData.empty())
        Update(NextInput(0));
}

void COXMaskedEdit::ConnectControl()
{
    CEdit::ConnectControl();
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& text) { TakeOwnEdit(text.toStdString()); });
}

void COXMaskedEdit::TakeOwnEdit(const std::string& text)
{
    // Ignored without a mask, and while Update itself is writing the text.
    if (m_listData.empty() || m_nSetTextSemaphore != 0)
        return;
    int start = 0, end = 0;
    // The selection is read before the positions change. The caret returns to its start, capped at
    // the shown text's length.
    GetSel(start, end);
    if (LaidOutAsMask(text))
        TakeLaidOut(text);
    else
        OnValidateFailed();
    // The line edit holds the text it made: the positions' text replaces it.
    Update(std::min(start, static_cast<int>(MaskText().size())));
}

int COXMaskedEdit::NextInput(int pos) const
{
    const int n = static_cast<int>(m_listData.size());
    // A negative pos starts at 0, and the size is returned when no input position follows. For
    // example, on "##/##", NextInput(2) is 3 and NextInput(5) is 5.
    for (int i = std::max(pos, 0); i < n; ++i)
        if (m_listData[i].IsInput())
            return i;
    return n;
}

int COXMaskedEdit::PrevInput(int pos) const
{
    // A pos beyond the size starts from the last position. With no input position before pos, the
    // first one is returned: on "##/##", PrevInput(0) is 0, so Left at the start stays put.
    for (int i = std::min(pos, static_cast<int>(m_listData.size())) - 1; i >= 0; --i)
        if (m_listData[i].IsInput())
            return i;
    return NextInput(0);
}

void COXMaskedEdit::MoveCaret(int pos, bool forward)
{
    // Moving forward past the last position with auto-tab on gives the focus to a dialog parent's
    // next control. Any other parent just sees the caret at the end.
    if (forward && m_bAutoTab && pos >= static_cast<int>(m_listData.size()) && GetParent()) {
        if (auto* dlg = dynamic_cast<CDialog*>(GetParent())) {
            dlg->NextDlgCtrl();
            return;
        }
    }
    SetSel(pos, pos);
}

std::string COXMaskedEdit::GetInputData() const
{
    // Without a mask the whole window text is the data.
    if (m_listData.empty())
        return GetWindowText();
    std::string data;
    for (const CMaskData& d : m_listData)
        if (d.IsInput())
            data += d.ch;
    return data;
}

BOOL COXMaskedEdit::SetInputData(const std::string& text, int nBeginPos, BOOL bAllowPrompt)
{
    // Keeps the first nBeginPos input characters and appends text after them. A negative nBeginPos
    // counts as 0; one beyond the data keeps all of it.
    std::string work = GetInputData().substr(0, static_cast<std::size_t>(std::max(nBeginPos, 0)));
    for (char c : text)
        if (bAllowPrompt || c != m_chPromptSymbol)
            work += c;
    BOOL ok = TRUE;
    std::size_t next = 0;
    // Each input position is first set to the prompt, then takes the next character it accepts.
    // Refused characters are skipped and make the result FALSE, and a prompt leaves the position
    // empty. For example, "##" given "a1b" skips 'a' (FALSE) and takes '1'; the second position
    // refuses 'b' and stays a prompt. Characters left over after the last position are ignored.
    for (CMaskData& d : m_listData) {
        if (!d.IsInput())
            continue;
        d.ch = m_chPromptSymbol;
        while (next < work.size()) {
            const char c = work[next++];
            if (c == m_chPromptSymbol)
                break;
            if (d.Accepts(c)) {
                d.ch = d.Stored(c);
                break;
            }
            ok = FALSE;
        }
    }
    // Without a caret, Update leaves the selection as it was.
    Update();
    return ok;
}

BOOL COXMaskedEdit::SetPromptSymbol(char symbol)
{
    // NUL, CR, LF and DEL are refused, and nothing changes.
    if (symbol == 0 || symbol == '\r' || symbol == '\n' || symbol == 127)
        return FALSE;
    // Only positions showing the old prompt change; filled ones keep their characters.
    for (CMaskData& d : m_listData)
        if (d.IsInput() && d.ch == m_chPromptSymbol)
            d.ch = symbol;
    m_chPromptSymbol = symbol;
    Update();
    return TRUE;
}

BOOL COXMaskedEdit::IsEmpty() const
{
    if (m_listData.empty())
        return GetWindowText().empty();
    // Empty when every input position shows the prompt; a mask with no input positions counts as
    // empty.
    return std::all_of(m_listData.begin(), m_listData.end(),
                       [this](const CMaskData& d) { return !d.IsInput() || d.ch == m_chPromptSymbol; });
}

void COXMaskedEdit::DeleteRange(int start, int end)
{
    std::vector<int> inputs;
    for (int i = 0; i < static_cast<int>(m_listData.size()); ++i)
        if (m_listData[i].IsInput())
            inputs.push_back(i);
    // The characters after the range move back into the freed positions.
    std::vector<char> kept;
    // kept holds, in order, the characters of input positions outside [start, end), which includes
    // those before start.
    for (int i : inputs)
        if (i < start || i >= end)
            kept.push_back(m_listData[i].ch);
    std::size_t k = 0;
    for (int i : inputs) {
        // Positions before start keep their characters, and k passes over their copies at the
        // front of kept.
        if (i < start) {
            ++k;
            continue;
        }
        // A character that the new position does not take leaves a prompt.
        while (k < kept.size() && !m_listData[i].Accepts(kept[k]) && kept[k] != m_chPromptSymbol)
            ++k;
        // Once kept runs out, the remaining positions get the prompt.
        m_listData[i].ch = k < kept.size() ? m_listData[i].Stored(kept[k++]) : m_chPromptSymbol;
    }
}

bool COXMaskedEdit::InsertAt(int pos, char c)
{
    // saved lets a refusal further on undo the shifted characters.
    const std::vector<CMaskData> saved = m_listData;
    if (!m_listData[pos].Accepts(c))
        return false;
    // In overwrite mode only pos changes.
    if (!m_bInsertMode) {
        m_listData[pos].ch = m_listData[pos].Stored(c);
        return true;
    }
    // Every following input character moves one input position on, empty
    // ones too, and the last one drops off: a character never lands in
    // another place than the one after its own.
    char carry = m_listData[pos].Stored(c);
    for (int i = pos; i < static_cast<int>(m_listData.size()); ++i) {
        CMaskData& d = m_listData[i];
        if (!d.IsInput())
            continue;
        // A carried prompt fits anywhere; any refusal restores every position.
        if (carry != m_chPromptSymbol && !d.Accepts(carry)) {
            m_listData = saved;
            return false;
        }
        std::swap(carry, d.ch);
    }
    return true;
}

bool COXMaskedEdit::LaidOutAsMask(const std::string& text) const
{
    std::size_t at = 0;
    // Walks the shown positions in step with the text. Time and date separators also match ':' and
    // '/', whatever locale character they show. The text must end exactly where the positions do:
    // on "##/##" with prompt ' ', "12/3 " fits but "12/3" does not.
    for (const CMaskData& d : m_listData) {
        if (!d.ch)
            continue; // shows nothing
        if (at >= text.size())
            return false;
        const char c = text[at++];
        if (d.IsInput()) {
            if (c != m_chPromptSymbol && !d.Accepts(c))
                return false;
        } else if (c != d.ch && !(d.kind == CMaskData::kTime && c == ':') &&
                   !(d.kind == CMaskData::kDate && c == '/')) {
            return false;
        }
    }
    return at == text.size();
}

void COXMaskedEdit::TakeLaidOut(const std::string& text)
{
    // Each input position takes the character at its place.
    std::size_t at = 0;
    // The text has passed LaidOutAsMask, so each shown position has its character; literal
    // positions keep theirs.
    for (CMaskData& d : m_listData) {
        if (!d.ch)
            continue;
        const char c = text[at++];
        if (d.IsInput())
            d.ch = c == m_chPromptSymbol ? m_chPromptSymbol : d.Stored(c);
    }
}

bool COXMaskedEdit::IsLiteralBefore(int pos, char c) const
{
    // pos is where a key would go; the test is on the position just before it.
    if (pos <= 0 || pos > static_cast<int>(m_listData.size()))
        return false;
    const CMaskData& d = m_listData[static_cast<std::size_t>(pos - 1)];
    // A position showing nothing never matches.
    return !d.IsInput() && d.ch != 0 &&
           (c == d.ch || (d.kind == CMaskData::kTime && c == ':') || (d.kind == CMaskData::kDate && c == '/'));
}

bool COXMaskedEdit::TypeText(const std::string& text, int start, int end)
{
    int caret = start;
    bool selection = start != end;
    bool literalTaken = false;
    for (char c : text) {
        // While a selection stands, a key goes to the first input position from its start; after
        // that, to the caret.
        const int pos = NextInput(selection ? start : caret);
        const bool fits = pos < static_cast<int>(m_listData.size()) && m_listData[pos].Accepts(c);
        if (!fits) {
            // A separator of the mask standing before the next position is
            // the separator itself, taken once.
            if (!literalTaken && IsLiteralBefore(pos, c)) {
                literalTaken = true;
                caret = pos;
                continue;
            }
            // Positions may already have changed on false; Paste restores its copy.
            return false;
        }
        if (selection) {
            // As a key over a selection: the selection goes, and the key is
            // inserted at its start.
            DeleteRange(start, end);
            const BOOL keepMode = m_bInsertMode;
            // Insert mode is forced for this key so that characters after the selection move on
            // rather than being overwritten. The user's mode comes back at once.
            m_bInsertMode = TRUE;
            const bool ok = InsertAt(pos, c);
            m_bInsertMode = keepMode;
            if (!ok)
                return false;
            selection = false;
        } else if (!InsertAt(pos, c)) {
            return false;
        }
        literalTaken = false;
        caret = NextInput(pos + 1);
    }
    // A text with no key that fits, or only a taken separator, still removes the selection.
    if (selection)
        DeleteRange(start, end);
    return true;
}

void COXMaskedEdit::Paste(int start, int end)
{
    const std::string text = platform::GetClipboardText();
    const std::vector<CMaskData> saved = m_listData;
    // The clipboard text is tested as a whole value first.
    if (LaidOutAsMask(text)) {
        // The whole value, as the mask shows it, wherever the caret stood.
        TakeLaidOut(text);
    } else if (!TypeText(text, start, end)) {
        // Any other text goes in as its keys typed would; a key the
        // positions refuse refuses the whole text.
        m_listData = saved;
        OnValidateFailed();
        Update(start);
        return;
    }
    Update();
    // The caret goes to the first empty input position at or after start, or to the end when none
    // is empty.
    int caret = start;
    while (caret < static_cast<int>(m_listData.size()) &&
           !(m_listData[caret].IsInput() && m_listData[caret].ch == m_chPromptSymbol))
        ++caret;
    SetSel(caret, caret);
}

void COXMaskedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Without a mask the base edit handles the key.
    if (m_listData.empty()) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    int start = 0, end = 0;
    GetSel(start, end);
    // With a selection, Backspace clears it. Without one, it clears the input position before the
    // caret and closes the gap. At the first input position PrevInput is not below start, so
    // nothing is deleted.
    if (nChar == VK_BACK) {
        int caret = start;
        if (start != end) {
            DeleteRange(start, end);
        } else {
            caret = PrevInput(start);
            if (caret < start)
                DeleteRange(caret, caret + 1);
        }
        Update(caret);
        return;
    }
    // Control characters and codes above 255 go to the base edit.
    if (nChar < 32 || nChar > 255) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    const char c = static_cast<char>(nChar);
    if (start != end) {
        const std::vector<CMaskData> saved = m_listData;
        DeleteRange(start, end);
        const int pos = NextInput(start);
        const BOOL keepMode = m_bInsertMode;
        m_bInsertMode = TRUE;
        // A selection with no input position after it leaves ok false, and the key is refused.
        const bool ok = pos < static_cast<int>(m_listData.size()) && InsertAt(pos, c);
        m_bInsertMode = keepMode;
        if (!ok) {
            m_listData = saved;
            OnValidateFailed();
            Update(start);
            return;
        }
        Update();
        MoveCaret(NextInput(pos + 1), true);
        return;
    }
    // With the caret on a literal or past the end, the key is refused and the caret moves on. For
    // example, '5' with the caret at 2 on "##/##" beeps and puts the caret at 3, without storing
    // the 5.
    if (start >= static_cast<int>(m_listData.size()) || !m_listData[start].IsInput()) {
        OnValidateFailed();
        MoveCaret(NextInput(start), true);
        return;
    }
    // A refused insert leaves the positions as they were.
    if (!InsertAt(start, c)) {
        OnValidateFailed();
        return;
    }
    Update();
    MoveCaret(NextInput(start + 1), true);
}

void COXMaskedEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_listData.empty()) {
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // A negative key state means the key is held down.
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    int start = 0, end = 0;
    GetSel(start, end);
    switch (nChar) {
    case VK_DELETE:
        // Shift+Delete over a selection copies the shown text first, as a cut. Without a
        // selection, Delete clears the one position at the caret; on a literal nothing changes.
        if (shift && start != end) { // cut
            platform::SetClipboardText(GetWindowText().substr(start, end - start));
        }
        DeleteRange(start, start != end ? end : start + 1);
        Update(start);
        return;
    case VK_INSERT:
        // Shift+Insert pastes, Ctrl+Insert goes to the base edit, and Insert alone switches
        // between insert and overwrite.
        if (shift)
            break; // paste, below
        if (ctrl) {
            CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
        }
        m_bInsertMode = !m_bInsertMode;
        return;
    case VK_HOME:
        // Shift+Home extends the selection through the base edit.
        if (!shift) {
            SetSel(NextInput(0), NextInput(0));
            return;
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (!shift) {
            // Without a selection the caret moves past the caret's position; with one it goes to
            // the selection's end. For example, a caret at 1 on "##/##" moves to 3.
            MoveCaret(NextInput(end + (start == end ? 1 : 0)), true);
            return;
        }
        break;
    case VK_LEFT:
    case VK_UP:
        if (!shift) {
            SetSel(PrevInput(start), PrevInput(start));
            return;
        }
        break;
    case 'X':
        if (ctrl) {
            // Ctrl+X with no selection copies an empty text and deletes nothing.
            platform::SetClipboardText(GetWindowText().substr(start, end - start));
            DeleteRange(start, end);
            Update(start);
            return;
        }
        break;
    case 'V':
        if (ctrl)
            break; // paste, below
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // Only Ctrl+V and Shift+Insert reach here to paste; the shifted movement keys go to the base
    // edit.
    if ((nChar == 'V' && ctrl) || (nChar == VK_INSERT && shift)) {
        Paste(start, end);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT COXMaskedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only texts from outside are taken apart here, never the writes of Update, and only under a
    // mask.
    if (message == WM_SETTEXT && m_nSetTextSemaphore == 0 && !m_listData.empty()) {
        // A text from outside: the mask's literals at their places are taken
        // out, the rest fills the input positions.
        const std::string in = lParam ? reinterpret_cast<const char*>(lParam) : "";
        std::string rest;
        // Characters are compared index by index with the positions. One equal to the literal at
        // its index is dropped. "12/34" on "##/##" gives "1234", and "1234" stays "1234".
        for (std::size_t i = 0; i < in.size(); ++i) {
            const bool literal =
                i < m_listData.size() && !m_listData[i].IsInput() && m_listData[i].ch == in[i];
            if (!literal)
                rest += in[i];
        }
        // While false, Update neither sends EN_UPDATE nor lets the widget signal the change.
        m_bNotifyParent = false;
        SetInputData(rest, 0, TRUE);
        m_bNotifyParent = true;
        // Handled here, so the base edit never stores this text itself.
        return TRUE;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void COXMaskedEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    if (m_listData.empty())
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    // Focus arriving with the whole text selected puts the caret on the first input position
    // instead.
    if (start == 0 && end == static_cast<int>(MaskText().size()))
        SetSel(NextInput(0), NextInput(0));
}

void COXMaskedEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on an unfocused, empty field gives it the focus with the caret on the first input
    // position. Other clicks go to the base edit.
    if (!m_listData.empty() && GetFocus() != this && IsEmpty()) {
        SetFocus();
        SetSel(NextInput(0), NextInput(0));
        return;
    }
    CEdit::OnLButtonDown(nFlags, point);
}

void COXMaskedEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The parent may set bDefaultValidation to FALSE and supply bValid and nPosition; by default
    // OnValidate decides. When the result is invalid, the focus comes back and the caret goes to
    // nPosition, 0 unless the parent set it.
    MaskEditValidate v;
    v.hdr.hwndFrom = this;
    v.hdr.idFrom = GetDlgCtrlID();
    v.hdr.code = OXMEN_VALIDATE;
    parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&v));
    const BOOL valid = v.bDefaultValidation ? OnValidate() : v.bValid;
    if (!valid) {
        SetFocus();
        OnValidateFailed();
        SetSel(v.nPosition, v.nPosition);
    }
}

} // namespace common
