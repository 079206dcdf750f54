// Standard controls over Qt widgets.
#include "platform/ui/Controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s)
{
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(s);
}

// A static text shows '&' marks as the underline of the next letter; a label
// without a buddy would show them, so they are taken out ("&&" is one '&').
QString WithoutMnemonic(const std::string& s)
{
    // Traced: "&File" gives "File", "A&&B" gives "A&B", and a trailing lone '&' is dropped.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return Q(out);
}

bool StartsWithNoCase(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

QWidget* CStatic::CreateControlWidget(QWidget* parent, DWORD style)
{
    auto* l = new QLabel(parent);
    Qt::Alignment a = Qt::AlignVCenter;
    // The low two style bits choose the alignment; any value other than the centre and right ones
    // aligns left.
    if ((style & 0x3) == SS_CENTER)
        a |= Qt::AlignHCenter;
    else if ((style & 0x3) == SS_RIGHT)
        a |= Qt::AlignRight;
    else
        a |= Qt::AlignLeft;
    l->setAlignment(a);
    return l;
}

void CStatic::SetNativeText(const std::string& text)
{
    if (auto* l = qobject_cast<QLabel*>(m_widget))
        l->setText(WithoutMnemonic(text));
}

std::string CStatic::GetNativeText() const
{
    // The label holds the text without its '&' marks, so the member text is returned instead of
    // reading the label back.
    return m_text;
}

QWidget* CButton::CreateControlWidget(QWidget* parent, DWORD style)
{
    // The low four style bits choose the kind; every kind not listed, the default push button
    // included, becomes a push button.
    switch (style & 0xF) {
    case BS_AUTOCHECKBOX:
        return new QCheckBox(parent);
    case BS_AUTORADIOBUTTON: {
        auto* r = new QRadioButton(parent);
        // Qt would otherwise make radio buttons under one parent uncheck each other on their own.
        r->setAutoExclusive(false);
        return r;
    }
    case BS_GROUPBOX: {
        auto* g = new QGroupBox(parent);
        // Controls inside a group box still belong to the dialog.
        g->setProperty("platform_transparent_parent", true);
        return g;
    }
    default: {
        auto* b = new QPushButton(parent);
        b->setDefault((style & 0xF) == BS_DEFPUSHBUTTON);
        // Without this, a push button that takes the focus would become the Enter key's default;
        // only the default-push style makes one.
        b->setAutoDefault(false);
        return b;
    }
    }
}

void CButton::ConnectControl()
{
    // clicked comes from the user or a click call but not from setChecked, so ApplyCheck sends no
    // BN_CLICKED.
    if (auto* b = qobject_cast<QAbstractButton*>(m_widget))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { NotifyParent(BN_CLICKED); });
}

void CButton::SetNativeText(const std::string& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_widget))
        b->setText(Q(text));
    else if (auto* g = qobject_cast<QGroupBox*>(m_widget))
        // A group box's title is one line: the lines of a longer title
        // follow each other on it, so that none is cut off.
        g->setTitle(WithoutMnemonic(text).replace('\n', ' '));
}

std::string CButton::GetNativeText() const
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_widget))
        return b->text().toStdString();
    // A group box is not a QAbstractButton, so its member text is returned.
    return m_text;
}

void CButton::ApplyCheck(int check)
{
    auto* b = qobject_cast<QAbstractButton*>(m_widget);
    if (!b || !b->isCheckable())
        return;
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted around
    // setChecked and put back after.
    QButtonGroup* group = b->group();
    bool exclusive = group && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    b->setChecked(check != 0);
    if (exclusive)
        group->setExclusive(true);
}

int CButton::QueryCheck() const
{
    auto* b = qobject_cast<QAbstractButton*>(m_widget);
    // Push buttons and group boxes are not checkable and read as 0.
    return b && b->isCheckable() && b->isChecked() ? 1 : 0;
}

QWidget* CEdit::CreateControlWidget(QWidget* parent, DWORD style)
{
    if (style & ES_MULTILINE) {
        // In a dialog Tab moves the focus on, as it does from every other
        // control; the text never receives a tab character from it.
        auto* p = new QPlainTextEdit(parent);
        p->setTabChangesFocus(true);
        return p;
    }
    auto* e = new QLineEdit(parent);
    // Same two low bits as a static; left is the line edit's default.
    if ((style & 0x3) == ES_CENTER)
        e->setAlignment(Qt::AlignHCenter);
    else if ((style & 0x3) == ES_RIGHT)
        e->setAlignment(Qt::AlignRight);
    e->setReadOnly(style & ES_READONLY);
    return e;
}

QWidget* CRichEditCtrl::CreateControlWidget(QWidget* parent, DWORD style)
{
    auto* edit = new QTextEdit(parent);
    // No wrapping: long lines scroll sideways instead of breaking.
    edit->setReadOnly(style & ES_READONLY);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    return edit;
}

void CEdit::ConnectControl()
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget)) {
        // textChanged also fires for text set by code, so SetNativeText sends EN_CHANGE too.
        QObject::connect(e, &QLineEdit::textChanged, e, [this] { NotifyParent(EN_CHANGE); });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QObject::connect(p, &QPlainTextEdit::textChanged, p, [this, p] {
            // A multi-line edit has no length limit of its own.
            if (m_limit > 0 && p->toPlainText().size() > m_limit) {
                // The blocker keeps setPlainText from re-entering this handler; EN_CHANGE is still
                // sent once below. With limit 5, pasting "abcdefg" leaves "abcde" with the caret
                // at its end.
                QSignalBlocker block(p);
                QString t = p->toPlainText().left(m_limit);
                p->setPlainText(t);
                QTextCursor c = p->textCursor();
                c.movePosition(QTextCursor::End);
                p->setTextCursor(c);
            }
            NotifyParent(EN_CHANGE);
        });
    }
}

void CEdit::SetNativeText(const std::string& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        e->setText(Q(text));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget))
        p->setPlainText(Q(text));
}

std::string CEdit::GetNativeText() const
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        return e->text().toStdString();
    if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget))
        return p->toPlainText().toStdString();
    return {};
}

void CEdit::SetSel(int nStart, int nEnd, BOOL)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget)) {
        // Length in UTF-16 units, the units Qt's positions use.
        int len = static_cast<int>(e->text().size());
        // A negative start only removes the selection; the caret stays where it is.
        if (nStart < 0) {
            e->deselect();
            return;
        }
        // An end of -1 or past the text means the end: on "hello", SetSel(1, -1) selects "ello".
        if (nEnd < 0 || nEnd > len)
            nEnd = len;
        if (nEnd == nStart) {
            // An empty selection is a caret position.
            e->deselect();
            e->setCursorPosition(nStart);
            return;
        }
        // setSelection takes a start and a length: SetSel(1, 3) on "hello" selects "el".
        e->setSelection(nStart, nEnd - nStart);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor c = p->textCursor();
        // The anchor goes to the start (negatives become 0) and the caret to the end, an end of -1
        // meaning the text's end.
        c.setPosition(std::max(0, nStart));
        c.setPosition(nEnd < 0 ? static_cast<int>(p->toPlainText().size()) : nEnd, QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

void CEdit::GetSel(int& nStart, int& nEnd) const
{
    // Zero for both when the widget is neither kind of edit.
    nStart = nEnd = 0;
    if (auto* e = qobject_cast<QLineEdit*>(m_widget)) {
        if (e->hasSelectedText()) {
            nStart = e->selectionStart();
            nEnd = e->selectionEnd();
        } else {
            // With no selection both ends are the caret, the same form SetSel gives equal ends.
            nStart = nEnd = e->cursorPosition();
        }
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget)) {
        nStart = p->textCursor().selectionStart();
        nEnd = p->textCursor().selectionEnd();
    }
}

void CEdit::ReplaceSel(const std::string& text, BOOL)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        e->insert(Q(text));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget))
        p->insertPlainText(Q(text));
}

void CEdit::LimitText(int nChars)
{
    // A negative limit is 0, meaning none; the line edit then gets 32767, Qt's default maximum,
    // and the multi-line edit is cut by its textChanged handler.
    m_limit = std::max(0, nChars);
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        e->setMaxLength(m_limit > 0 ? m_limit : 32767);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        e->setReadOnly(bReadOnly);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget))
        p->setReadOnly(bReadOnly);
    // Reports success whatever the widget is.
    return TRUE;
}

int CEdit::GetCaretIndex() const
{
    if (auto* e = qobject_cast<QLineEdit*>(m_widget))
        return e->cursorPosition();
    if (auto* p = qobject_cast<QPlainTextEdit*>(m_widget))
        return p->textCursor().position();
    return 0;
}

void CEdit::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The base handling runs first, then the parent hears EN_SETFOCUS.
    NotifyParent(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    NotifyParent(EN_KILLFOCUS);
}

QWidget* CComboBox::CreateControlWidget(QWidget* parent, DWORD style)
{
    auto* c = new QComboBox(parent);
    // Only the drop-down style gets an editable text; the other styles choose from the list.
    c->setEditable((style & 0x3) == CBS_DROPDOWN);
    // Enter in the editable text does not add the text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void CComboBox::ConnectControl()
{
    if (auto* c = qobject_cast<QComboBox*>(m_widget))
        QObject::connect(c, &QComboBox::activated, c, [this] { NotifyParent(CBN_SELCHANGE); });
}

void CComboBox::SetNativeText(const std::string& text)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c)
        return;
    if (c->isEditable())
        c->setEditText(Q(text));
    else
        c->setCurrentIndex(c->findText(Q(text), Qt::MatchFixedString));
}

std::string CComboBox::GetNativeText() const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    return c ? c->currentText().toStdString() : std::string();
}

int CComboBox::AddString(const std::string& text)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c)
        return CB_ERR;
    // Adding to an empty combo box makes Qt select the new item; restoring keep leaves an empty
    // selection at -1.
    int keep = c->currentIndex();
    c->addItem(Q(text));
    c->setCurrentIndex(keep);
    return c->count() - 1;
}

int CComboBox::InsertString(int index, const std::string& text)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c || index > c->count())
        return CB_ERR;
    // A negative index appends.
    if (index < 0)
        index = c->count();
    int keep = c->currentIndex();
    c->insertItem(index, Q(text));
    // A selection at or after the insert moves down with its item: keep 2, insert at 1, gives 3;
    // keep 0, insert at 2, stays 0; -1 stays -1.
    c->setCurrentIndex(keep >= index && keep >= 0 ? keep + 1 : keep);
    return index;
}

int CComboBox::DeleteString(UINT index)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c || static_cast<int>(index) >= c->count())
        return CB_ERR;
    c->removeItem(static_cast<int>(index));
    // Returns how many items remain.
    return c->count();
}

void CComboBox::ResetContent()
{
    if (auto* c = qobject_cast<QComboBox*>(m_widget))
        c->clear();
}

int CComboBox::GetCount() const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    return c ? c->count() : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    return c ? c->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c)
        return CB_ERR;
    if (index < 0 || index >= c->count()) {
        // Any index outside the list, -1 included, clears the selection and reports CB_ERR.
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::GetLBText(int index, std::string& text) const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    text = c->itemText(index).toStdString();
    // The length is in bytes of the UTF-8 text.
    return static_cast<int>(text.size());
}

std::string CComboBox::GetLBText(int index) const
{
    std::string s;
    // A bad index leaves the string empty.
    GetLBText(index, s);
    return s;
}

int CComboBox::FindString(int nStartAfter, const std::string& prefix) const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c)
        return CB_ERR;
    int n = c->count();
    for (int k = 1; k <= n; ++k) {
        // The search wraps: with 4 items and nStartAfter 2 it checks 3, 0, 1, 2; -1 checks 0 to 3.
        // With no items the loop never runs, so there is no modulo by zero.
        int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        // An empty prefix matches the first item checked.
        if (StartsWithNoCase(c->itemText(i), Q(prefix)))
            return i;
    }
    return CB_ERR;
}

int CComboBox::FindStringExact(int nStartAfter, const std::string& text) const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c)
        return CB_ERR;
    int n = c->count();
    for (int k = 1; k <= n; ++k) {
        int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        // The whole text must match, ignoring case.
        if (c->itemText(i).compare(Q(text), Qt::CaseInsensitive) == 0)
            return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, const std::string& prefix)
{
    int i = FindString(nStartAfter, prefix);
    // Without a match the selection is left as it was.
    if (i != CB_ERR)
        SetCurSel(i);
    return i;
}

void CComboBox::ShowDropDown(BOOL bShow)
{
    if (auto* c = qobject_cast<QComboBox*>(m_widget)) {
        if (bShow)
            c->showPopup();
        else
            c->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    // Dropped means the popup list is visible.
    return c && c->view() && c->view()->isVisible();
}

int CComboBox::SetDroppedWidth(UINT width)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c || !c->view())
        return CB_ERR;
    // Only a minimum: the popup is never narrower than the combo box itself.
    c->view()->setMinimumWidth(static_cast<int>(width));
    return static_cast<int>(width);
}

int CComboBox::GetDroppedWidth() const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    // Reports the larger of the combo box's width and that minimum.
    return c && c->view() ? std::max(c->width(), c->view()->minimumWidth()) : CB_ERR;
}

int CComboBox::SetItemData(int index, DWORD data)
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    if (!c || index < 0 || index >= c->count())
        return CB_ERR;
    c->setItemData(index, data);
    return 0;
}

DWORD CComboBox::GetItemData(int index) const
{
    auto* c = qobject_cast<QComboBox*>(m_widget);
    // An index with no data gives an invalid QVariant, read as 0.
    return c ? c->itemData(index).toUInt() : 0;
}

QWidget* CListBox::CreateControlWidget(QWidget* parent, DWORD style)
{
    auto* l = new QListWidget(parent);
    // Several items can be chosen only with the extended-selection style.
    l->setSelectionMode((style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
    return l;
}

void CListBox::ConnectControl()
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l)
        return;
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        // m_programmatic is set around this class's own selection changes, so only the user's
        // changes send LBN_SELCHANGE.
        if (!m_programmatic)
            NotifyParent(LBN_SELCHANGE);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this] { NotifyParent(LBN_DBLCLK); });
}

int CListBox::AddString(const std::string& text)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l)
        return LB_ERR;
    l->addItem(Q(text));
    return l->count() - 1;
}

int CListBox::InsertString(int index, const std::string& text)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l || index > l->count())
        return LB_ERR;
    if (index < 0)
        index = l->count();
    l->insertItem(index, Q(text));
    return index;
}

int CListBox::DeleteString(UINT index)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l || static_cast<int>(index) >= l->count())
        return LB_ERR;
    // Removing a selected item changes the selection, so the flag is set first.
    m_programmatic = true;
    delete l->takeItem(static_cast<int>(index));
    m_programmatic = false;
    return l->count();
}

void CListBox::ResetContent()
{
    if (auto* l = qobject_cast<QListWidget*>(m_widget)) {
        m_programmatic = true;
        l->clear();
        m_programmatic = false;
    }
}

int CListBox::GetCount() const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    return l ? l->count() : LB_ERR;
}

int CListBox::GetCurSel() const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l || l->selectedItems().isEmpty())
        return LB_ERR;
    // A current row can exist with nothing selected, hence the check; with several selected, this
    // is the row last made current.
    return l->currentRow();
}

int CListBox::SetCurSel(int index)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l)
        return LB_ERR;
    m_programmatic = true;
    if (index < 0 || index >= l->count()) {
        l->clearSelection();
        m_programmatic = false;
        return LB_ERR;
    }
    // ClearAndSelect leaves index as the only selected item.
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_programmatic = false;
    return index;
}

int CListBox::GetText(int index, std::string& text) const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    text = l->item(index)->text().toStdString();
    return static_cast<int>(text.size());
}

std::string CListBox::GetText(int index) const
{
    std::string s;
    GetText(index, s);
    return s;
}

int CListBox::FindString(int nStartAfter, const std::string& prefix) const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l)
        return LB_ERR;
    int n = l->count();
    for (int k = 1; k <= n; ++k) {
        int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        if (StartsWithNoCase(l->item(i)->text(), Q(prefix)))
            return i;
    }
    return LB_ERR;
}

int CListBox::GetSel(int index) const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    return l && index >= 0 && index < l->count() && l->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL bSelect)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l)
        return LB_ERR;
    m_programmatic = true;
    // -1 means every item; any other index outside the list changes nothing yet still returns 0.
    for (int i = 0; i < l->count(); ++i)
        if (index == -1 || i == index)
            l->item(i)->setSelected(bSelect);
    m_programmatic = false;
    return 0;
}

int CListBox::GetSelCount() const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    return l ? static_cast<int>(l->selectedItems().size()) : LB_ERR;
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> out;
    if (auto* l = qobject_cast<QListWidget*>(m_widget))
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected())
                out.push_back(i);
    return out;
}

int CListBox::SetItemData(int index, DWORD data)
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    if (!l || index < 0 || index >= l->count())
        return LB_ERR;
    l->item(index)->setData(Qt::UserRole, data);
    return 0;
}

DWORD CListBox::GetItemData(int index) const
{
    auto* l = qobject_cast<QListWidget*>(m_widget);
    // Out-of-range indexes read as 0.
    return l && index >= 0 && index < l->count() ? l->item(index)->data(Qt::UserRole).toUInt() : 0;
}

QWidget* CSpinButtonCtrl::CreateControlWidget(QWidget* parent, DWORD)
{
    // Two stacked arrow buttons, named "up" and "down" so ConnectControl can find them.
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(w);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName("up");
    auto* down = new QToolButton(w);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName("down");
    layout->addWidget(up);
    layout->addWidget(down);
    return w;
}

void CSpinButtonCtrl::ConnectControl()
{
    if (auto* up = m_widget->findChild<QToolButton*>("up"))
        QObject::connect(up, &QToolButton::clicked, up, [this] { Step(1); });
    if (auto* down = m_widget->findChild<QToolButton*>("down"))
        QObject::connect(down, &QToolButton::clicked, down, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    m_lower = nLower;
    m_upper = nUpper;
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    nLower = m_lower;
    nUpper = m_upper;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    int old = m_pos;
    // Clamped between the smaller and larger bound, so a reversed range works: range (10, 0) and
    // SetPos(15) gives 10.
    m_pos = std::clamp(nPos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    if (m_buddy)
        m_buddy->SetWindowText(std::to_string(m_pos));
    return old;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* old = m_buddy;
    m_buddy = pWndBuddy;
    return old;
}

void CSpinButtonCtrl::Step(int delta)
{
    // The buddy's text is the position the user may have typed.
    if (m_buddy) {
        char* end = nullptr;
        std::string t = m_buddy->GetWindowText();
        // strtol reads a leading decimal number: "12abc" gives 12, and text with no number keeps
        // the old position.
        long v = std::strtol(t.c_str(), &end, 10);
        if (end && end != t.c_str())
            m_pos = static_cast<int>(v);
    }
    // A reversed range flips the arrows: range 10 to 0, position 5, up gives 4.
    SetPos(m_pos + (m_upper >= m_lower ? delta : -delta));
    // The low word carries SB_THUMBPOSITION and the high word the position cut to 16 bits (-1
    // becomes 0xFFFF); lParam is this control.
    if (CWnd* p = GetParent())
        p->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, m_pos & 0xFFFF),
                       reinterpret_cast<LPARAM>(this));
}

QWidget* CProgressCtrl::CreateControlWidget(QWidget* parent, DWORD)
{
    auto* p = new QProgressBar(parent);
    // The bar shows no percentage text.
    p->setTextVisible(false);
    return p;
}

void CProgressCtrl::ConnectControl()
{
    // Shows the range and position set before the widget existed.
    Show();
}

void CProgressCtrl::SetPaintWithEvents(bool on)
{
    m_paintWithEvents = on;
    // Switching events off shows the current values at once.
    if (!on)
        ShowNow();
}

void CProgressCtrl::Show()
{
    // Without events every change reaches the bar immediately.
    if (!m_paintWithEvents) {
        ShowNow();
        return;
    }
    // Once a show is queued, further changes before the event loop runs share it, and it shows the
    // latest values.
    if (m_showPosted || !m_widget)
        return;
    m_showPosted = true;
    QMetaObject::invokeMethod(
        m_widget,
        [this, alive = std::weak_ptr<char>(m_alive)] {
            if (alive.expired())
                return;
            m_showPosted = false;
            ShowNow();
        },
        Qt::QueuedConnection);
}

void CProgressCtrl::ShowNow()
{
    if (auto* p = qobject_cast<QProgressBar*>(m_widget)) {
        // An upper bound below the lower one gives an empty range at the lower bound.
        p->setRange(m_lower, std::max(m_lower, m_upper));
        p->setValue(m_pos);
    }
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    m_lower = nLower;
    m_upper = nUpper;
    // The current position is pulled into the new range.
    m_pos = std::clamp(m_pos, m_lower, std::max(m_lower, m_upper));
    Show();
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_lower;
    nUpper = m_upper;
}

int CProgressCtrl::SetPos(int nPos)
{
    int old = m_pos;
    // Range 0 to 100, SetPos(150) stores 100 and returns the old position.
    m_pos = std::clamp(nPos, m_lower, std::max(m_lower, m_upper));
    Show();
    return old;
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(m_pos + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    // swap leaves the previous step in nStep, which is returned.
    std::swap(m_step, nStep);
    return nStep;
}

int CProgressCtrl::StepIt()
{
    int old = m_pos;
    int next = m_pos + m_step;
    // Passing the top wraps round: range 0 to 100, step 30, position 90 gives 120, then 0 + 20 - 1
    // = 19.
    if (next > m_upper)
        next = m_lower + (next - m_upper) - 1;
    // Clamping covers a wrap still outside the range: range 0 to 10, step 30, position 0 gives 30,
    // then 19, then 10.
    m_pos = std::clamp(next, m_lower, std::max(m_lower, m_upper));
    Show();
    return old;
}
