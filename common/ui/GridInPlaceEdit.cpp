// The in-place editors of the grid and the character filter of the numeric
// editor kinds.
#include "common/ui/GridInPlaceEdit.h"

#include "common/ui/GridCtrl.h"
#include "platform/core/Ascii.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SysColor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace common {

namespace {
// OnChar posts this private message, so ResizeToText runs after the character has reached the
// text.
constexpr UINT kResizeMessage = WM_USER + 0x101;

bool IsE(char c)
{
    return c == 'e' || c == 'E';
}

// Every key goes to the open editor, as its own message pre-translation made
// it: no accelerator of the window (Ins inserting a row, Del deleting one)
// acts on the table while a cell is being edited. A key the editor leaves
// unused (a plain Up, Down or page key in a single-line edit, Left or Right
// in a closed list) would pass on to the grid, which would move its focus
// cell under the open editor: it ends there while the edit is open. Only the
// keys the editor itself gives the grid end an edit.
class KeysToEditor : public QObject {
  public:
    // The filter is a child of the editor and is deleted with it. It watches the editor and also
    // the grid that is the editor's parent.
    KeysToEditor(QWidget* editor, std::function<bool()> open)
        : QObject(editor), m_editor(editor), m_open(std::move(open))
    {
        editor->installEventFilter(this);
        // The grid, the first window a key the editor leaves unused reaches.
        if (QWidget* grid = editor->parentWidget())
            grid->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (watched == m_editor) {
            // Accepting ShortcutOverride makes Qt deliver the key to the editor as a key press
            // instead of firing a shortcut.
            if (type == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            return false;
        }
        // Key presses and releases aimed at the grid are swallowed for as long as the open
        // callback reports the edit still open.
        return (type == QEvent::KeyPress || type == QEvent::KeyRelease) && m_open();
    }

  private:
    QWidget* m_editor;
    std::function<bool()> m_open;
};
// A double click on an item of the list's drop-down. The drop-down closes
// as the first click takes the item, so the second press of the double
// click lands on whatever lies under the pointer then (the list's own box,
// which would open the drop-down again, or another cell of the grid): a
// press at the same place within the double-click time is taken as the
// double click and held back from that window, with its release.
class ListDoubleClickWatch : public QObject {
  public:
    // The filter watches both the drop-down's viewport and the whole application, since the second
    // press can land in any window. Only left-button presses, releases and double clicks are
    // examined.
    ListDoubleClickWatch(CGridInPlaceList* list, QAbstractItemView* view) : m_list(list), m_view(view)
    {
        view->viewport()->installEventFilter(this);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        // The QPointer becomes null once the view is gone, and from then on every event passes.
        if (!m_view)
            return false;
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            return false;
        const QPoint at = me->globalPosition().toPoint();
        if (watched == m_view->viewport()) {
            // On the drop-down, a double click on an item ends the edit at once. A release on an
            // item records where and when, for judging the next press elsewhere.
            const bool onItem = m_view->indexAt(me->position().toPoint()).isValid();
            if (type == QEvent::MouseButtonDblClick && onItem)
                return Take();
            if (type == QEvent::MouseButtonRelease && onItem) {
                m_clickedAt = at;
                m_sinceClick.start();
            }
            return false;
        }
        // Elsewhere, a release is swallowed only when its press was taken as the double click.
        if (type == QEvent::MouseButtonRelease) {
            const bool held = m_holdRelease;
            m_holdRelease = false;
            return held;
        }
        // A press is judged only after a recorded item click and once the drop-down has closed.
        if (!m_sinceClick.isValid() || m_view->isVisible())
            return false;
        // For example, a click released at (100,200) and a press at (102,201) within the
        // double-click time are 3 apart in Manhattan length. If that is within the drag distance,
        // the press counts as the second click.
        const bool second = m_sinceClick.elapsed() <= QApplication::doubleClickInterval() &&
                            (at - m_clickedAt).manhattanLength() <= QApplication::startDragDistance();
        // The record is cleared either way, so only the first press after a click is judged.
        m_sinceClick.invalidate();
        if (!second)
            return false;
        m_holdRelease = true;
        return Take();
    }

  private:
    bool Take()
    {
        m_sinceClick.invalidate();
        m_list->OnListDoubleClick();
        return true;
    }

    CGridInPlaceList* m_list;
    // The drop-down goes with the list's window, before the list.
    QPointer<QAbstractItemView> m_view;
    QPoint m_clickedAt;
    QElapsedTimer m_sinceClick;
    bool m_holdRelease = false;
};

} // namespace

bool NumEditAccepts(int kind, const std::string& text, int caret, bool wholeSelected, UINT ch)
{
    // Backspace, kind 4 and kinds outside 0 to 4 accept every character. Every other kind accepts
    // digits. Kind 3 accepts nothing more, and kind 2 also accepts a minus at any caret position.
    // Kinds 0 and 1 follow the rules below, with p the caret clamped into the text.
    if (ch == VK_BACK || kind == 4 || kind < 0 || kind > 4)
        return true;
    if (ch < 128 && platform::IsAsciiDigit(static_cast<char>(ch)))
        return true;
    if (kind == 3)
        return false;
    if (kind == 2)
        return ch == '-';
    const int p = std::clamp(caret, 0, static_cast<int>(text.size()));
    const bool hasE = text.find_first_of("eE") != std::string::npos;
    switch (ch) {
    // A minus right after an e is the exponent's sign, so "1e" with the caret at 2 accepts it. At
    // the start, only kind 0 takes a minus, and only when none leads already. Kind 0 also takes
    // one anywhere when the whole text is selected.
    case '-':
        if (p > 0)
            return IsE(text[p - 1]) || (kind == 0 && wholeSelected);
        return kind == 0 && (text.empty() || text[0] != '-');
    case 'e':
    case 'E':
        // An e is refused at the start and straight after a leading minus, so "-" refuses it and
        // "-3" accepts it. Only one e is allowed.
        if (p == 0 || (p == 1 && text[0] == '-'))
            return false;
        return !hasE;
    case ',':
        return true; // refused with its message as the entry ends
    case '.':
        // A point replaces a whole selection. Otherwise a second point is refused, as is a point
        // after an e: "1e5" with the caret at 3 refuses it, but with the caret at 1 it gives
        // "1.e5".
        if (wholeSelected)
            return true;
        if (text.find('.') != std::string::npos)
            return false;
        if (text.empty())
            return true;
        return text.substr(0, p).find_first_of("eE") == std::string::npos;
    default:
        return false;
    }
}

// Replays the text as if typed at its end with nothing selected. Any refused character, or a
// backspace character inside the text, fails the whole text. Empty text passes.
bool NumEditAcceptsText(int kind, const std::string& text)
{
    std::string typed;
    for (char c : text) {
        const UINT ch = static_cast<unsigned char>(c);
        if (ch == VK_BACK || !NumEditAccepts(kind, typed, static_cast<int>(typed.size()), false, ch))
            return false;
        typed += c;
    }
    return true;
}

namespace {

// The whole text is a number written with a decimal comma ("12,5", "-0,35",
// "1,5e3"), blanks around it allowed.
bool IsDecimalCommaNumber(const std::string& text)
{
    // When the text is all blanks, p is npos and the function returns false before end is used.
    // For " -12,5e3 ", the steps go sign, 12, comma, 5, e, 3 and end exactly at end, so it is
    // true. "12," fails for lack of digits after the comma, while ",5" passes.
    std::size_t p = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (p == std::string::npos)
        return false;
    if (text[p] == '-' || text[p] == '+')
        ++p;
    const auto digits = [&] {
        const std::size_t from = p;
        while (p < end && platform::IsAsciiDigit(text[p]))
            ++p;
        return p - from;
    };
    digits();
    if (p == end || text[p] != ',')
        return false;
    ++p;
    if (digits() == 0)
        return false;
    if (p < end && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < end && (text[p] == '-' || text[p] == '+'))
            ++p;
        if (digits() == 0)
            return false;
    }
    return p == end;
}

} // namespace

std::string NumEditRefusal(UINT state, const std::string& text)
{
    const int kind = EditorKindOfState(state);
    bool comma = false;
    // Kinds 0 and 1 refuse any comma at all. Kind 4 refuses only when the state carries
    // GVIS_NUMBER_TEXT and the whole text is a number written with a decimal comma, so "a,b"
    // passes there. Any other case returns an empty string.
    if (kind == 0 || kind == 1)
        comma = text.find(',') != std::string::npos;
    else if (kind == 4 && (state & GVIS_NUMBER_TEXT))
        comma = IsDecimalCommaNumber(text);
    return comma ? ParseRealMessage() : std::string();
}

bool CNumEdit::Accepts(UINT nChar) const
{
    const std::string text = GetWindowText();
    int start = 0, end = 0;
    GetSel(start, end);
    // Whole means non-empty text that is selected from its first character to its last.
    const bool whole = !text.empty() && start == 0 && end == static_cast<int>(text.size());
    return NumEditAccepts(m_kind, text, GetCaretIndex(), whole, nChar);
}

void CNumEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A refused character goes to OnInvalidChar and never reaches the edit's text.
    if (!Accepts(nChar)) {
        OnInvalidChar(nChar);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Applies one character as if typed, through the same filter, returning FALSE when it is refused.
// Backspace removes the selection, or else the character before the caret. For example, "123" with
// the caret at 3 becomes "12" with the caret at 2. At position 0 with no selection, nothing is
// removed.
BOOL CNumEdit::ApplyChar(UINT nChar)
{
    if (!Accepts(nChar)) {
        OnInvalidChar(nChar);
        return FALSE;
    }
    if (nChar == VK_BACK) {
        int start = 0, end = 0;
        GetSel(start, end);
        std::string text = GetWindowText();
        if (start == end && start > 0)
            --start;
        text.erase(start, end - start);
        SetWindowText(text);
        SetSel(start, start);
        return TRUE;
    }
    ReplaceSel(std::string(1, static_cast<char>(nChar)));
    return TRUE;
}

// Sends GVN_ENDEDIT to the grid, synchronously, carrying the row, the column, the text and the
// ending key in data. The info lives on the stack, so it is valid only during that SendMessage.
// Without a grid window, nothing is sent.
void SendEndEdit(CWnd* editor, CWnd* grid, int row, int col, const std::string& text, UINT key)
{
    GridDispInfo info;
    info.hdr.hwndFrom = editor;
    info.hdr.idFrom = editor->GetDlgCtrlID();
    info.hdr.code = GVN_ENDEDIT;
    info.item.row = row;
    info.item.col = col;
    info.item.mask = GVIF_TEXT | GVIF_PARAM;
    info.item.text = text;
    info.item.data = key;
    if (grid && grid->GetSafeHwnd())
        grid->SendMessage(WM_NOTIFY, editor->GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
}

CGridInPlaceEdit::CGridInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                                   int nColumn, const std::string& sInitText, UINT nFirstChar, UINT state)
    : m_pGrid(pParent), m_nRow(nRow), m_nColumn(nColumn), m_state(state), m_sInitText(sInitText)
{
    SetMode(EditorKindOfState(state));
    // The edit is one pixel wider and taller than the cell rect it is given.
    const CRect r(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwStyle, r, pParent, nID);
    if (QWidget* w = GetWidget())
        new KeysToEditor(w, [this] { return !m_bEnded; });
    SetFont(pParent->GetFont());
    SetWindowText(sInitText);
    ResizeToText();
    SetFocus();
    const int len = static_cast<int>(sInitText.size());
    // A first value of 1 or Enter keeps the text with the caret at its end. Backspace deletes the
    // last character. A value from VK_SPACE through VK_DOWN selects all the text. Any other value
    // is typed over the whole text, so '5' opens with "5", unless the filter refuses it.
    if (nFirstChar == 1 || nFirstChar == VK_RETURN) {
        SetSel(len, len);
    } else if (nFirstChar == VK_BACK) {
        SetSel(len, len);
        ApplyChar(VK_BACK);
    } else if (nFirstChar >= VK_SPACE && nFirstChar <= VK_DOWN) {
        SetSel(0, -1);
    } else {
        SetSel(0, -1);
        ApplyChar(nFirstChar);
    }
    ResizeToText();
}

// Only widens the edit, never narrows it: to the text width plus 7 pixels, but no further than the
// parent's client right edge. For example, text 150 wide in a 100-wide edit moves the right edge
// to left + 157.
void CGridInPlaceEdit::ResizeToText()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(GetWindowText()).cx;
    if (old)
        dc.SelectObject(old);
    CRect rect, parent;
    GetWindowRect(&rect);
    GetParent()->ScreenToClient(&rect);
    GetParent()->GetClientRect(&parent);
    if (width + 7 > rect.Width()) {
        rect.right = std::min(parent.right, rect.left + width + 7);
        MoveWindow(rect);
    }
}

void CGridInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool navigation = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP ||
                            nChar == VK_RIGHT || nChar == VK_DOWN;
    // Enter, or an arrow or page key pressed with Ctrl or when m_bExitOnArrows is set, ends the
    // edit only once the checks accept the text. A refused text keeps the editor open.
    if (nChar == VK_RETURN || (navigation && (ctrl || m_bExitOnArrows))) {
        if (Refused())
            return;
        m_nLastChar = nChar;
        FocusToGrid();
        return;
    }
    if (nChar == VK_ESCAPE) {
        // Esc puts the initial text back first, so the edit ends with the value it started with.
        SetWindowText(m_sInitText);
        m_nLastChar = nChar;
        FocusToGrid();
        return;
    }
    if (nChar == VK_TAB)
        return; // acted on when the key is released
    CNumEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridInPlaceEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        m_nLastChar = nChar;
        FocusToGrid();
        return;
    }
    if (nChar == VK_TAB) {
        if (Refused())
            return;
        m_nLastChar = nChar;
        // The grid is kept in a local, as the editor may be gone once FocusToGrid returns. The
        // posted Tab then moves the grid on after the edit has ended.
        CWnd* grid = m_pGrid;
        FocusToGrid();
        grid->PostMessage(WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    CNumEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CGridInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Tab, Enter and Esc arrive as characters too. They are dropped here because the key handlers
    // act on them. Any other character posts a resize.
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)
        return;
    CNumEdit::OnChar(nChar, nRepCnt, nFlags);
    PostMessage(kResizeMessage);
}

LRESULT CGridInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kResizeMessage) {
        ResizeToText();
        return 0;
    }
    return CNumEdit::WindowProc(message, wParam, lParam);
}

// Keys go to the edit itself, so that the dialog does not take Enter, Esc
// or Tab; system characters are swallowed.
BOOL CGridInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // Only a system character aimed at the edit is consumed. Every other message goes on to normal
    // dispatch.
    if (pMsg->hwnd == this && pMsg->message == WM_SYSCHAR)
        return TRUE;
    return FALSE;
}

void CGridInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CNumEdit::OnKillFocus(pNewWnd);
    // The focus leaving for a refusal's message, or after Esc, ends nothing.
    if (m_bChecking)
        return;
    // Leaving the edit runs the checks, except after Esc. A refused text has already had its focus
    // taken back by Refused.
    if (m_nLastChar != VK_ESCAPE && Refused())
        return;
    EndEdit();
}

// Giving the grid the focus normally ends the edit through OnKillFocus. The alive flag tells
// whether the editor still exists after SetFocus, and when no focus change ended the edit, EndEdit
// runs here.
void CGridInPlaceEdit::FocusToGrid()
{
    std::shared_ptr<bool> alive = Alive();
    m_pGrid->SetFocus();
    if (*alive && !m_bEnded)
        EndEdit();
}

bool CGridInPlaceEdit::Refused()
{
    // The comma check comes first, then the grid's entry hook, and the first non-empty message
    // wins. While the message box is up, m_bChecking keeps OnKillFocus and nested calls from
    // acting. When the editor is destroyed during the box, the function returns true without
    // touching its members. Otherwise the focus returns with all the text selected.
    auto* grid = dynamic_cast<CGridCtrl*>(m_pGrid);
    if (m_bEnded || m_bChecking)
        return false;
    const std::string text = GetWindowText();
    std::string message = NumEditRefusal(m_state, text);
    if (message.empty() && grid && grid->m_entryCheck)
        message = grid->m_entryCheck(m_nRow, m_nColumn, text);
    if (message.empty())
        return false;
    m_bChecking = true;
    std::shared_ptr<bool> alive = Alive();
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (!*alive)
        return true;
    m_bChecking = false;
    SetFocus();
    SetSel(0, -1);
    return true;
}

// Runs once. m_bEnded is set before the notification, so calls made again from the grid's handling
// return. The window is closed by a posted message, and only when the notification left the editor
// alive.
void CGridInPlaceEdit::EndEdit()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    std::shared_ptr<bool> alive = Alive();
    SendEndEdit(this, GetOwner(), m_nRow, m_nColumn, GetWindowText(), m_nLastChar);
    if (*alive)
        PostMessage(WM_CLOSE);
}

void CGridInPlaceEdit::PostNcDestroy()
{
    CNumEdit::PostNcDestroy();
    // The object is deleted later through DeleteWindowLater, not at once.
    DeleteWindowLater(this);
}

CGridInPlaceList::CGridInPlaceList(CWnd* pParent, CRect rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                                   const std::vector<std::string>& items, const std::string& sInitText,
                                   UINT nFirstChar, int)
    : m_pGrid(pParent), m_sInitText(sInitText), m_nRow(nRow), m_nColumn(nColumn)
{
    const int cellHeight = rect.Height();
    rect.bottom += cellHeight * m_nNumLines + GetSystemMetrics(SM_CYHSCROLL);
    Create(nullptr, "",
           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST | dwStyle,
           CRect(rect.left, rect.top, rect.right + 1, rect.top + cellHeight + 1), pParent, nID);
    CFont* font = pParent->GetFont();
    SetFont(font);
    CClientDC dc(this);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int widest = 0;
    for (const std::string& item : items) {
        AddString(item);
        widest = std::max(widest, dc.GetTextExtent(item).cx);
    }
    // The drop-down is as wide as the widest item plus a vertical scroll bar and two space widths.
    // For example, 120 + 17 + 2 x 4 = 145.
    const int dropWidth = widest + GetSystemMetrics(SM_CXVSCROLL) + 2 * dc.GetTextExtent(" ").cx;
    if (old)
        dc.SelectObject(old);
    // A box narrower than its drop-down is widened to match. The box is then grown by 2 pixels on
    // each side and set to the cell height plus 4.
    if (dropWidth > rect.Width())
        rect.right = rect.left + dropWidth;
    rect.InflateRect(2, 2);
    MoveWindow(rect.left, rect.top, rect.Width(), cellHeight + 4);
    SetDroppedWidth(static_cast<UINT>(dropWidth));
    // An empty initial text, or one that matches no item, leaves nothing selected.
    if (SelectString(-1, sInitText) == CB_ERR || sInitText.empty())
        SetCurSel(-1);
    if (auto* combo = qobject_cast<QComboBox*>(GetWidget())) {
        m_doubleClickWatch = std::make_unique<ListDoubleClickWatch>(this, combo->view());
        new KeysToEditor(combo, [this] { return !m_bEnded; });
    }
    SetFocus();
    // A value above VK_DOWN, or from 2 up to below VK_SPACE, counts as a typed character. The
    // values 1 and VK_SPACE through VK_DOWN only open the list.
    if (nFirstChar > VK_DOWN || (nFirstChar > 1 && nFirstChar < VK_SPACE)) {
        // A typed character selects the next item that begins with it.
        const std::string prefix(1, static_cast<char>(nFirstChar));
        // The search starts after the current selection, so it finds the next item that begins
        // with the character.
        const int found = FindString(GetCurSel(), prefix);
        if (found != CB_ERR)
            SetCurSel(found);
    }
    ShowDropDown(TRUE);
}

void CGridInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool navigation = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP ||
                            nChar == VK_RIGHT || nChar == VK_DOWN;
    // The list ends here with no text check, since its value can only be one of its items.
    if (nChar == VK_RETURN || (navigation && (ctrl || m_bExitOnArrows))) {
        m_nLastChar = nChar;
        FocusToGrid();
        return;
    }
    if (nChar == VK_TAB || nChar == VK_ESCAPE)
        return; // acted on when the key is released
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridInPlaceList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        // Esc puts back the initial selection, or no selection, before ending, so the grid gets
        // the text it started with.
        if (SelectString(-1, m_sInitText) == CB_ERR || m_sInitText.empty())
            SetCurSel(-1);
    }
    if (nChar == VK_TAB || nChar == VK_ESCAPE) {
        m_nLastChar = nChar;
        FocusToGrid();
        return;
    }
    CComboBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

CGridInPlaceList::~CGridInPlaceList() = default;

void CGridInPlaceList::OnListDoubleClick()
{
    // A double click after the edit has ended is ignored. Otherwise the drop-down closes and the
    // selected item ends the edit.
    if (m_bEnded)
        return;
    ShowDropDown(FALSE);
    FocusToGrid();
}

void CGridInPlaceList::FocusToGrid()
{
    std::shared_ptr<bool> alive = Alive();
    m_pGrid->SetFocus();
    // Where the focus does not move (the grid had it already), the edit ends
    // all the same.
    if (*alive && !m_bEnded)
        EndEdit();
}

void CGridInPlaceList::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // The open drop-down (none of our windows) takes the keyboard while the
    // list keeps the edit.
    if (pNewWnd == this || (!pNewWnd && QApplication::activePopupWidget()))
        return;
    EndEdit();
}

void CGridInPlaceList::EndEdit()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    // With no selection, the grid receives empty text.
    const int sel = GetCurSel();
    const std::string text = sel >= 0 ? GetLBText(sel) : std::string();
    std::shared_ptr<bool> alive = Alive();
    // The drop-down closes before the grid is notified.
    ShowDropDown(FALSE);
    SendEndEdit(this, GetOwner(), m_nRow, m_nColumn, text, m_nLastChar);
    if (*alive)
        PostMessage(WM_CLOSE);
}

void CGridInPlaceList::PostNcDestroy()
{
    CComboBox::PostNcDestroy();
    DeleteWindowLater(this);
}

int CHorzExtentListBox::AddString(const std::string& text)
{
    // The horizontal extent follows the widest item added so far plus 3 border widths, so the list
    // can scroll to the end of its longest line. It only ever grows. A negative index from the
    // base call is passed on unchanged.
    const int index = CListBox::AddString(text);
    if (index < 0)
        return index;
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx + 3 * GetSystemMetrics(SM_CXBORDER);
    if (old)
        dc.SelectObject(old);
    if (width > m_nMaxWidth) {
        m_nMaxWidth = width;
        SetHorizontalExtent(width);
    }
    return index;
}

void CHorzExtentListBox::ResetContent()
{
    CListBox::ResetContent();
    // The width record starts again from zero, so the next added string sets the extent afresh.
    m_nMaxWidth = 0;
}

} // namespace common
