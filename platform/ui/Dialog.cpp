// Dialogs from templates, the modal loop, data exchange and validation.
#include "platform/ui/Dialog.h"

#include "platform/core/StringTable.h"
#include "platform/ui/DialogLayout.h"
#include "platform/ui/FocusMessages.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"
#include "platform/ui/WndWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cfloat>
#include <cstdlib>
#include <limits>
#include <locale>
#include <map>
#include <sstream>

namespace {

using platform::detail::HostWidget;

// A dialog's window: Enter and Esc come back as IDOK and IDCANCEL.
class DialogWidget : public HostWidget<QDialog> {
  public:
    using HostWidget<QDialog>::HostWidget;

    // Enter, the default button and the dialog's accept all arrive here. They are sent on as a
    // BN_CLICKED command for IDOK instead of closing the QDialog, so OnOK or a derived handler
    // decides whether the dialog really ends.
    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

  protected:
    // Each event first gets the menu-bar focus check and the caption fitting. It is then offered
    // to the CWnd attached to this widget, and QDialog's own handling runs only when
    // TranslateEvent reports it unhandled.
    bool event(QEvent* e) override
    {
        // A dialog with a menu bar and no control that takes the focus holds
        // the focus itself once active, as such a window did. The menu bar
        // gives the keys back to the widget that had the focus when the user
        // leaves it (Esc from a menu, then Esc again); with none it kept
        // them itself, so Esc, the accelerators and the arrow keys never
        // reached the window again. Queued, so that a dialog's own first
        // control takes the focus first where it has one.
        if (e->type() == QEvent::WindowActivate && layout() && layout()->menuBar())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // This is checked again when the queued call runs, because the window may have
                    // lost activation, or a control may have taken the focus, after the event was
                    // posted.
                    if (isActiveWindow() && !focusWidget())
                        setFocus(Qt::ActiveWindowFocusReason);
                },
                Qt::QueuedConnection);
        // A title change resizes a spacer in the outer layout so the dialog stays as wide as its
        // caption needs. Until CreateDialogWindow has made the outer layout, the cast fails and
        // the change is skipped.
        if (e->type() == QEvent::WindowTitleChange)
            if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
                platform::detail::FitCaption(*outer, m_captionSpacer, windowTitle(), font());
        if (CWnd* w = CWnd::FromWidget(this))
            if (platform::detail::TranslateEvent(w, this, e, false, true))
                return true;
        return QDialog::event(e);
    }

  private:
    // This stays null until the first title change reaches FitCaption, which makes the spacer once
    // and only resizes it afterwards.
    QSpacerItem* m_captionSpacer = nullptr; // owned by the outer layout
    // Without an attached CWnd, the key's command is dropped rather than sent.
    void Command(int id)
    {
        if (CWnd* w = CWnd::FromWidget(this))
            w->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
};

// Returns the string table's text for id, or the English text when the table has none; an empty
// entry counts as none.
std::string Message(UINT id, const char* english)
{
    std::string s = platform::LoadString(id);
    return s.empty() ? english : s;
}

// printf's "%.*g" of the C locale ("0.0001"), whatever the process's locale.
std::string FormatReal(double v, int digits)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Precision with the default float format behaves as %g. With 15 digits, 0.1 gives "0.1" and
    // 0.00001 gives "1e-05".
    out.precision(digits);
    out << v;
    return out.str();
}

// Only spaces and tabs are stripped, so "  12\t" becomes "12" and an all-blank string becomes
// empty.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// After trimming, only an optional sign followed by decimal digits is accepted, so "12a", "1.0",
// "-" and "" fail. With allowSign false, a leading '-' fails but '+' is still taken: "+5" gives 5.
bool ParseLong(const std::string& text, long long& out, bool allowSign)
{
    std::string t = Trim(text);
    if (t.empty())
        return false;
    size_t i = 0;
    if (t[0] == '-' || t[0] == '+') {
        if (!allowSign && t[0] == '-')
            return false;
        i = 1;
    }
    if (i == t.size())
        return false;
    for (size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9')
            return false;
    // errno is cleared first because strtoll sets it only on overflow. "99999999999999999999"
    // therefore fails here instead of being clamped to the largest value.
    errno = 0;
    out = std::strtoll(t.c_str(), nullptr, 10);
    return errno == 0;
}

// Numbers are read independently of the locale ("0.5").
bool ParseReal(const std::string& text, double& out)
{
    std::string t = Trim(text);
    if (t.empty())
        return false;
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    in >> out;
    // The eof test requires the whole trimmed text to be read. "0.5x" reads 0.5 but stops at 'x'
    // and fails, and "1,5" stops at the comma and fails.
    return !in.fail() && in.eof();
}

// The message is shown first; Fail then focuses the control last exchanged and throws
// CUserException, so this never returns.
void FailWith(CDataExchange* pDX, const std::string& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class T> void ExchangeInteger(CDataExchange* pDX, UINT nIDC, T& value, bool isSigned)
{
    // This records the control for a later Fail. A missing control leaves the value and the
    // control untouched in both directions.
    CWnd* edit = pDX->PrepareEditCtrl(nIDC);
    if (!edit)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // The text is parsed as long long and only then checked against T's range. For a 32-bit
        // UINT, "4294967296" fails the max test while "-1" already fails in ParseLong.
        if (!ParseLong(edit->GetWindowText(), v, isSigned) ||
            v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            FailWith(pDX, isSigned ? Message(AFX_IDP_PARSE_INT, "Please enter an integer.")
                                   : Message(AFX_IDP_PARSE_UINT, "Please enter a positive integer."));
        // This is reached only on success, since FailWith throws.
        value = static_cast<T>(v);
    } else {
        edit->SetWindowText(std::to_string(value));
    }
}

// digits is DBL_DIG or FLT_DIG from the callers, so loading shows at most that many significant
// digits. Saving narrows the parsed double to T.
template <class T> void ExchangeReal(CDataExchange* pDX, UINT nIDC, T& value, int digits)
{
    CWnd* edit = pDX->PrepareEditCtrl(nIDC);
    if (!edit)
        return;
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(edit->GetWindowText(), v))
            FailWith(pDX, ParseRealMessage());
        value = static_cast<T>(v);
    } else {
        edit->SetWindowText(FormatReal(value, digits));
    }
}

} // namespace

// Each DDX_ function except DDX_Control starts here, so m_idLastControl names the control just
// exchanged when a following DDV_ check fails.
CWnd* CDataExchange::PrepareCtrl(UINT nIDC)
{
    m_idLastControl = nIDC;
    // This is reset so that Fail never selects text in a control that is not an edit.
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(UINT nIDC)
{
    CWnd* w = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return w;
}

// The focus moves back only while saving and only when the control exists. The throw happens in
// every case, and UpdateData catches it to return FALSE.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_pDlgWnd) {
        if (CWnd* w = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            w->SetFocus();
            // The whole text is selected so that the user can retype the rejected entry at once.
            if (m_bEditLastControl)
                if (auto* e = dynamic_cast<CEdit*>(w))
                    e->SetSel(0, -1);
        }
    }
    throw CUserException{};
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    CWnd* edit = pDX->PrepareEditCtrl(nIDC);
    if (!edit)
        return;
    // Strings pass verbatim both ways, with no trimming.
    if (pDX->m_bSaveAndValidate)
        value = edit->GetWindowText();
    else
        edit->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, true);
}
void DDX_Text(CDataExchange* pDX, UINT nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, false);
}
void DDX_Text(CDataExchange* pDX, UINT nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, true);
}
void DDX_Text(CDataExchange* pDX, UINT nIDC, double& value)
{
    // With IEEE doubles DBL_DIG is 15, and with IEEE floats FLT_DIG below is 6.
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}
void DDX_Text(CDataExchange* pDX, UINT nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}

// Once PrepareCtrl has found the control, m_pDlgWnd is known to be non-null for the calls below.
void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value)
{
    if (!pDX->PrepareCtrl(nIDC))
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC));
    else
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, static_cast<UINT>(value));
}

// nIDC must be the first radio of its group, and value is the zero-based index of the checked
// radio within that group.
void DDX_Radio(CDataExchange* pDX, UINT nIDC, int& value)
{
    auto* dlg = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (!pDX->PrepareCtrl(nIDC) || !dlg)
        return;
    // The group: this radio and the radios after it up to the next group.
    std::vector<CWnd*> group;
    const auto& controls = dlg->TemplateControls();
    bool started = false;
    // Take template controls Static, Radio 101, Radio 102, Radio 103, Edit with nIDC 101: the
    // group is {101, 102, 103}, and the loop stops at the Edit. The first control is added without
    // checks, so its own WS_GROUP does not end the group.
    for (const auto& c : controls) {
        CWnd* live = dlg->GetDlgItem(c->GetDlgCtrlID());
        bool radio = live && live->GetWidget() && qobject_cast<QRadioButton*>(live->GetWidget());
        if (!started) {
            started = c->GetDlgCtrlID() == nIDC;
            if (!started)
                continue;
        } else if (!radio || (c->GetStyle() & WS_GROUP)) {
            break;
        }
        group.push_back(live);
    }
    if (pDX->m_bSaveAndValidate) {
        // value stays -1 when no radio is checked. If several are checked, the last one wins.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (pDX->m_pDlgWnd->IsDlgButtonChecked(group[i]->GetDlgCtrlID()))
                value = static_cast<int>(i);
    } else {
        // An index outside the group, such as -1, unchecks every radio in it.
        for (size_t i = 0; i < group.size(); ++i)
            pDX->m_pDlgWnd->CheckDlgButton(group[i]->GetDlgCtrlID(), static_cast<int>(i) == value ? 1 : 0);
    }
}

void DDX_CBIndex(CDataExchange* pDX, UINT nIDC, int& index)
{
    auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        index = c->GetCurSel();
    else
        c->SetCurSel(index);
}

// Loading searches the whole list for an exact match (start -1). Without a match, the text goes
// into the edit field instead.
void DDX_CBString(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = c->GetWindowText();
    } else {
        int i = c->FindStringExact(-1, value);
        if (i != CB_ERR)
            c->SetCurSel(i);
        else
            c->SetWindowText(value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, UINT nIDC, int& index)
{
    auto* l = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!l)
        return;
    if (pDX->m_bSaveAndValidate)
        index = l->GetCurSel();
    else
        l->SetCurSel(index);
}

// The control is attached only on the first exchange. Later calls find it attached and do nothing,
// whether saving or loading.
void DDX_Control(CDataExchange* pDX, UINT nIDC, CWnd& rControl)
{
    if (!rControl.GetSafeHwnd())
        rControl.SubclassDlgItem(nIDC, pDX->m_pDlgWnd);
}

// The range is inclusive, and the call must follow the DDX_ call of the same control so that Fail
// focuses the right one.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, platform::FormatString2(
                          Message(AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."),
                          std::to_string(minVal), std::to_string(maxVal)));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, platform::FormatString2(
                          Message(AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."),
                          std::to_string(minVal), std::to_string(maxVal)));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, platform::FormatString2(
                          Message(AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."),
                          std::to_string(minVal), std::to_string(maxVal)));
}

std::string ParseRealMessage()
{
    return Message(AFX_IDP_PARSE_REAL, "Please enter a number.");
}

std::string RealRangeMessage(double minVal, double maxVal, int digits)
{
    return platform::FormatString2(Message(AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %1 and %2."),
                                   FormatReal(minVal, digits), FormatReal(maxVal, digits));
}

// The bounds are inclusive, and the message shows them with DBL_DIG digits, as FormatReal writes
// them.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, RealRangeMessage(minVal, maxVal, DBL_DIG));
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWith(pDX, RealRangeMessage(minVal, maxVal, FLT_DIG));
}

// While loading, the limit is applied to the edit last exchanged, so this must come after its
// DDX_Text. While saving, the length is counted in QString units, where a character outside the
// Basic Multilingual Plane counts as two.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (auto* e = dynamic_cast<CEdit*>(pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)))
            e->LimitText(nChars);
        return;
    }
    if (QString::fromStdString(value).size() > nChars)
        FailWith(pDX, platform::FormatString2(
                          Message(AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."),
                          std::to_string(nChars)));
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// A dialog destroyed while its window still exists takes the window with it.
CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

// One CWnd is made per template control, in template order. A control whose group names a group
// box already built goes into that box's inner grid. Any other control goes into the given grid.
void CDialog::BuildControls(const platform::DialogTemplate& t, QWidget* host, QGridLayout* grid)
{
    std::map<UINT, std::pair<CWnd*, QGridLayout*>> groups;
    QButtonGroup* radios = nullptr;
    for (const auto& c : t.controls) {
        std::unique_ptr<CWnd> w;
        DWORD style = c.style;
        switch (c.kind) {
        case platform::Ctl::Static:
            w = std::make_unique<CStatic>();
            break;
        case platform::Ctl::Edit:
            w = std::make_unique<CEdit>();
            break;
        case platform::Ctl::PushButton:
            w = std::make_unique<CButton>();
            style |= BS_PUSHBUTTON;
            break;
        case platform::Ctl::DefPushButton:
            w = std::make_unique<CButton>();
            style |= BS_DEFPUSHBUTTON;
            break;
        case platform::Ctl::CheckBox:
            w = std::make_unique<CButton>();
            style |= BS_AUTOCHECKBOX;
            break;
        case platform::Ctl::RadioButton:
            w = std::make_unique<CButton>();
            style |= BS_AUTORADIOBUTTON;
            break;
        case platform::Ctl::GroupBox:
            w = std::make_unique<CButton>();
            style |= BS_GROUPBOX;
            break;
        case platform::Ctl::ComboBox:
            w = std::make_unique<CComboBox>();
            // When both of the style's two lowest bits are clear, the combo box becomes a
            // drop-down list.
            if (!(style & 0x3))
                style |= CBS_DROPDOWNLIST;
            break;
        case platform::Ctl::ListBox:
            w = std::make_unique<CListBox>();
            break;
        case platform::Ctl::Spin:
            w = std::make_unique<CSpinButtonCtrl>();
            break;
        case platform::Ctl::Progress:
            w = std::make_unique<CProgressCtrl>();
            break;
        case platform::Ctl::Custom:
            w = std::make_unique<CWnd>();
            break;
        case platform::Ctl::RichEdit:
            w = std::make_unique<CRichEditCtrl>();
            break;
        }
        // A group id not yet seen falls back to the dialog's grid; this includes a group box that
        // comes later in the template.
        auto g = groups.find(c.group);
        QGridLayout* layout = g != groups.end() ? g->second.second : grid;
        w->Create(nullptr, c.text.c_str(), WS_CHILD | WS_VISIBLE | style, CRect(), this, c.id);
        QWidget* qw = w->GetWidget();
        // The layout shows the control again after the change of parent.
        if (qw->parentWidget() != layout->parentWidget())
            qw->setParent(g != groups.end() ? g->second.first->GetWidget() : host);
        layout->addWidget(qw, c.row, c.col, c.rowSpan, c.colSpan);
        // Sizes are in dialog units of the host's font and set only a minimum, so the layout can
        // still grow the control.
        if (c.width > 0 || c.height > 0)
            qw->setMinimumSize(platform::detail::DialogUnitsToPixels({c.width, c.height}, host->font()));
        if (c.kind == platform::Ctl::GroupBox) {
            auto* inner = new QGridLayout(qw);
            platform::detail::SetControlSpacing(*inner, *qw->style());
            groups[c.id] = {w.get(), inner};
        }
        if (c.kind == platform::Ctl::RadioButton) {
            // A new exclusive group starts at the first radio after any other control, or at a
            // radio with WS_GROUP. For Radio, Radio(WS_GROUP), Radio, that gives groups of one and
            // two.
            if (!radios || (style & WS_GROUP)) {
                radios = new QButtonGroup(host);
                radios->setExclusive(true);
            }
            radios->addButton(static_cast<QAbstractButton*>(qw));
        } else {
            radios = nullptr;
        }
        // m_templateControls owns the controls in template order, the order DDX_Radio walks.
        m_templateControls.push_back(std::move(w));
    }
}

// An unknown template returns FALSE before anything is made. Otherwise the widget is attached
// first, then the layouts, caption, menu and controls are added in that order.
BOOL CDialog::CreateDialogWindow(CWnd* pParent)
{
    const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(m_nIDTemplate);
    if (!t)
        return FALSE;
    // Controls from an earlier window of this dialog are destroyed before new ones are built.
    m_templateControls.clear();
    QWidget* parentWidget = pParent && pParent->GetWidget() ? pParent->GetWidget()->window() : nullptr;
    auto* w = new DialogWidget(parentWidget);
    w->setWindowFlags(Qt::Dialog);
    m_background = COLOR_BTNFACE + 1;
    m_style = WS_POPUP | WS_CAPTION;
    AttachWidget(w, false, 0);
    // Bars above and below the controls; the controls keep the margins a
    // dialog's own layout has.
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_topBars = new QVBoxLayout;
    m_bottomBars = new QVBoxLayout;
    m_controlLayout = new QGridLayout;
    QStyle* style = w->style();
    m_controlLayout->setContentsMargins(
        style->pixelMetric(QStyle::PM_LayoutLeftMargin), style->pixelMetric(QStyle::PM_LayoutTopMargin),
        style->pixelMetric(QStyle::PM_LayoutRightMargin), style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    platform::detail::SetControlSpacing(*m_controlLayout, *style);
    outer->addLayout(m_topBars);
    outer->addLayout(m_controlLayout, 1);
    outer->addLayout(m_bottomBars);
    // The caption is set once the layout is there, which it keeps wide
    // enough to show the caption whole.
    SetWindowText(t->caption);
    // This is cleared so that SetMenu does not delete a bar that belonged to an earlier window of
    // this dialog.
    m_menuBar = nullptr;
    if (t->menu)
        SetMenu(t->menu);
    BuildControls(*t, w, m_controlLayout);
    // The result stays -1 unless EndDialog runs, which is what DoModal then returns.
    m_nModalResult = -1;
    m_ended = false;
    return TRUE;
}

// This fails for an unknown menu, or before CreateDialogWindow has given the widget its outer
// layout. Menu commands pass through ExecuteCommand, and each popup has its items' states updated
// as it opens.
BOOL CDialog::SetMenu(UINT nIDResource)
{
    const platform::MenuTemplate* menu = platform::Resources::Get().FindMenu(nIDResource);
    auto* outer = m_widget ? qobject_cast<QVBoxLayout*>(m_widget->layout()) : nullptr;
    if (!menu || !outer)
        return FALSE;
    QMenuBar* bar = platform::detail::BuildMenuBar(
        m_widget, *menu, [this](UINT id) { ExecuteCommand(id); },
        [this](QMenu* popup) { platform::detail::UpdateMenuItems(popup, this, TRUE); });
    // The window's keys (arrows, Esc, accelerators) are its own again as
    // soon as a menu is left.
    platform::detail::ReturnKeysAfterMenus(bar);
    outer->setMenuBar(bar);
    // The old bar is deleted only after the new one has taken its place in the layout.
    delete m_menuBar;
    m_menuBar = bar;
    return TRUE;
}

void CDialog::AddBar(QWidget* bar, bool bottom)
{
    // A bar is added only when the chosen bar layout pointer is non-null.
    if (QVBoxLayout* bars = bottom ? m_bottomBars : m_topBars)
        bars->addWidget(bar);
}

// The command's update handler runs first, so a command it disables is not sent and the call
// returns FALSE.
BOOL CDialog::ExecuteCommand(UINT nID)
{
    if (!m_hWnd)
        return FALSE;
    CCmdUI state(nID);
    state.DoUpdate(this, TRUE);
    if (!state.m_bEnabled)
        return FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}

// This makes a modeless dialog. OnInitDialog fills the controls before the window is shown, and no
// loop runs here.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    if (!CreateDialogWindow(pParentWnd))
        return FALSE;
    OnInitDialog();
    UpdateDialogControls(this, FALSE);
    if (m_widget)
        m_widget->show();
    return TRUE;
}

// Returns -1 when the template is missing, otherwise the value passed to EndDialog.
int CDialog::DoModal()
{
    if (!CreateDialogWindow(m_pParentWnd))
        return -1;
    OnInitDialog();
    // OnInitDialog may already have destroyed the window, so the control update depends on it
    // still existing.
    if (m_hWnd)
        UpdateDialogControls(this, FALSE);
    return RunModalLoop();
}

int CDialog::RunModalLoop()
{
    platform::detail::ModalActivation activation(m_widget ? m_widget->parentWidget() : nullptr);
    if (!m_ended && m_widget) {
        m_widget->setWindowModality(Qt::ApplicationModal);
        m_widget->show();
        // Idle moments of the loop reach the dialog as WM_KICKIDLE, after
        // those of the windows below it.
        auto& idle = platform::detail::IdleHookRef();
        // The previous idle hook is kept and restored after the loop. With nested modal dialogs,
        // the inner dialog's hook calls the outer ones first.
        const std::function<void()> below = idle;
        // alive keeps the hook from messaging this dialog after the dialog object is gone.
        idle = [below, this, alive = Alive()] {
            if (below)
                below();
            if (*alive && m_hWnd && !m_ended)
                SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
        };
        RequestIdleUpdate();
        QEventLoop loop;
        m_loop = &loop;
        // A test script runs once the loop has started. If it does not end the dialog itself, the
        // dialog is cancelled.
        if (auto script = platform::TestHook::Get().NextDialogScript()) {
            QTimer::singleShot(0, &loop, [this, script] {
                script(*this);
                if (!m_ended)
                    EndDialog(IDCANCEL);
            });
        }
        // EndDialog called from OnInitDialog ran before any loop existed to quit. Its m_ended flag
        // is what skips exec here.
        if (!m_ended)
            loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
        platform::detail::IdleHookRef() = below;
    }
    // The result is read before DestroyWindow, which the loop's end always leads to.
    int result = m_nModalResult;
    if (m_hWnd)
        DestroyWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A validation failure keeps the dialog open, with the focus on the rejected control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// A modal dialog's loop is quit, and RunModalLoop then destroys the window. A modeless dialog is
// only hidden.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_ended = true;
    if (m_loop)
        m_loop->quit();
    else if (m_widget)
        m_widget->hide();
}

// Each call uses a fresh exchange. Only CUserException from Fail is caught, and values saved
// before the failing control keep their new values.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// The search follows the focus chain from the focused control, or from the dialog when the focus
// lies outside it. It wraps around and skips controls that do not take Tab focus or are disabled
// or hidden, leaving the focus alone if none qualifies.
static void MoveFocus(QWidget* dialog, bool forward)
{
    if (!dialog)
        return;
    QWidget* start = QApplication::focusWidget();
    if (!start || !dialog->isAncestorOf(start))
        start = dialog;
    for (QWidget* w = forward ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(dialog)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void CDialog::NextDlgCtrl()
{
    MoveFocus(m_widget, true);
}

void CDialog::PrevDlgCtrl()
{
    MoveFocus(m_widget, false);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl)
        pWndCtrl->SetFocus();
}

// A Qt button is clicked so that its auto-check and signals run; other controls get the BN_CLICKED
// command sent directly.
void CDialog::ClickButton(UINT nID)
{
    if (CWnd* b = GetDlgItem(nID)) {
        if (auto* ab = qobject_cast<QAbstractButton*>(b->GetWidget())) {
            ab->click();
            return;
        }
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // A handler may destroy the dialog, so alive is checked before the controls are refreshed and
    // idle work is sent after each command.
    std::shared_ptr<bool> alive = Alive();
    BOOL handled = OnCmdMsg(id, code, nullptr);
    if (*alive && m_hWnd && !m_ended) {
        UpdateDialogControls(this, FALSE);
        SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    }
    (void)lParam;
    return handled;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The static map is shared by every CDialog. Entries not found here fall through to CWnd's
    // command routing.
    static const CommandMap map = {
        OnControl(IDOK, BN_CLICKED, &CDialog::OnOK),
        OnControl(IDCANCEL, BN_CLICKED, &CDialog::OnCancel),
    };
    return map.Dispatch(this, nID, nCode, pCmdUI) || CWnd::OnCmdMsg(nID, nCode, pCmdUI);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing from the title bar becomes IDCANCEL's click, so OnCancel or a derived handler
    // decides whether the dialog ends.
    if (message == WM_CLOSE) {
        m_defaultReached = true;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
