// The Line Styles dialog (see DlgLineStyles.h).
#include "common/ui/DlgLineStyles.h"

#include "platform/ui/ColorDialog.h"

#include <QWidget>

namespace common {

// Copies each line's colour-button and width-field ids in the dialog's order; the line names and
// Set As Default keep their defaults.
LineStylesLayout LineStylesWithFields(UINT dialog, const UINT (&colours)[kLineStyleCount],
                                      const UINT (&widths)[kLineStyleCount])
{
    LineStylesLayout l;
    l.dialog = dialog;
    for (int k = 0; k < kLineStyleCount; ++k) {
        l.colour[k] = colours[k];
        l.width[k] = widths[k];
    }
    return l;
}

platform::DialogTemplate LineStylesDialogTemplate(const LineStylesLayout& layout)
{
    using platform::Ctl;
    platform::DialogTemplate t{layout.dialog, "Line Styles"};
    // Row 0 holds the column heads, so object and grid lines take dialog rows 1 and 2. The
    // isotherm lines take rows 0 to 2 of group box 2111, and the isoflux lines take rows 0 and 1
    // of group box 2112.
    constexpr UINT kIsotherms = 2111, kIsofluxes = 2112;
    const struct {
        const char* label;
        int row;
        UINT group;
    } lines[kLineStyleCount] = {{"Object lines", 1, 0},        {layout.gridLines, 2, 0},
                                {"First increments", 0, kIsotherms}, {"Second increments", 1, kIsotherms},
                                {"Single value", 2, kIsotherms},     {"First increments", 0, kIsofluxes},
                                {"Second increments", 1, kIsofluxes}};
    t.controls.push_back({Ctl::Static, 0xFFFF, "Colour", 0, 1});
    t.controls.push_back({Ctl::Static, 0xFFFF, "Width [pixels]", 0, 2});
    for (int k = 0; k < 2; ++k) {
        t.controls.push_back({Ctl::Static, 0xFFFF, lines[k].label, lines[k].row, 0});
        t.controls.push_back({Ctl::Custom, layout.colour[k], "", lines[k].row, 1});
        t.controls.push_back({Ctl::Edit, layout.width[k], "", lines[k].row, 2});
    }
    // The group boxes span the three columns of label, colour button and width, in dialog rows 3
    // and 4.
    t.controls.push_back({Ctl::GroupBox, kIsotherms, "Isothermal lines", 3, 0, 1, 3});
    t.controls.push_back({Ctl::GroupBox, kIsofluxes, layout.isofluxLines, 4, 0, 1, 3});
    for (int k = 2; k < kLineStyleCount; ++k) {
        t.controls.push_back({Ctl::Static, 0xFFFF, lines[k].label, lines[k].row, 0, 1, 1, 0, lines[k].group});
        t.controls.push_back({Ctl::Custom, layout.colour[k], "", lines[k].row, 1, 1, 1, 0, lines[k].group});
        t.controls.push_back({Ctl::Edit, layout.width[k], "", lines[k].row, 2, 1, 1, 0, lines[k].group});
    }
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", 0, 3});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", 1, 3});
    t.controls.push_back({Ctl::PushButton, layout.setAsDefault, "Set As Default", 2, 3});
    return t;
}

// Fills the whole client area with the colour and frames it light at the top left and dark at the
// bottom right.
void CColourButton::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, m_colour);
    dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(64, 64, 64));
}

void CColourButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRect r;
    GetClientRect(&r);
    // A press dragged off the button and released outside it sends no click.
    if (r.PtInRect(point))
        NotifyParent(BN_CLICKED);
    CWnd::OnLButtonUp(nFlags, point);
}

CDlgLineStyles::CDlgLineStyles(CWnd* pParent, const LineStylesLayout& layout)
    : CSetAsDefaultDialog(layout.dialog, pParent, layout.setAsDefault), m_layout(layout)
{
}

CDlgLineStyles::~CDlgLineStyles()
{
    // Only buttons still attached to a live window have one to destroy.
    for (CColourButton& b : m_buttons)
        if (b.GetSafeHwnd())
            b.DestroyWindow();
}

BOOL CDlgLineStyles::OnInitDialog()
{
    for (int k = 0; k < kLineStyleCount; ++k) {
        // Each button takes its colour before it is attached to its control, so the first paint
        // shows it.
        m_buttons[k].m_colour = m_colour[k];
        m_buttons[k].SubclassDlgItem(m_layout.colour[k], this);
        if (QWidget* w = m_buttons[k].GetWidget())
            w->setMinimumSize(48, 18);
    }
    return CSetAsDefaultDialog::OnInitDialog();
}

void CDlgLineStyles::DoDataExchange(CDataExchange* pDX)
{
    for (int k = 0; k < kLineStyleCount; ++k) {
        // Object and grid lines (k 0 and 1) must be at least 1 pixel wide; the five isolines may
        // be 0.
        const int lowest = k <= kGridLines ? 1 : 0;
        DDX_Text(pDX, m_layout.width[k], m_width[k]);
        DDV_MinMaxInt(pDX, m_width[k], lowest, 1000);
    }
    // Colours come back from the buttons only on save, so a cancelled dialog leaves m_colour as it
    // was. In the load direction OnInitDialog fills the buttons instead.
    if (pDX->m_bSaveAndValidate)
        for (int k = 0; k < kLineStyleCount; ++k)
            m_colour[k] = m_buttons[k].m_colour;
}

void CDlgLineStyles::OnColourButton(int line)
{
    CColourButton& button = m_buttons[line];
    // The colour dialog opens fully on the button's current colour. Cancel leaves the colour
    // unchanged; OK repaints the button in the new one.
    CColorDialog dlg(button.m_colour, CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    button.m_colour = dlg.GetColor();
    button.Invalidate();
}

BOOL CDlgLineStyles::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // A click without pCmdUI from one of the seven colour buttons is handled here; every other
    // message goes to the base.
    if (nCode == BN_CLICKED && !pCmdUI)
        for (int k = 0; k < kLineStyleCount; ++k)
            if (nID == m_layout.colour[k]) {
                OnColourButton(k);
                return TRUE;
            }
    return CSetAsDefaultDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void ReadLineStyles(const LineStyleFields& fields, COLORREF colours[kLineStyleCount], int widths[kLineStyleCount])
{
    // Every pointer in fields must point at a setting; each colour passes through std::int32_t in
    // the settings.
    for (std::size_t k = 0; k < kLineStyleCount; ++k) {
        colours[k] = static_cast<COLORREF>(*fields.colours[k]);
        widths[k] = *fields.widths[k];
    }
}

void WriteLineStyles(const LineStyleFields& fields, const COLORREF colours[kLineStyleCount],
                     const int widths[kLineStyleCount])
{
    for (std::size_t k = 0; k < kLineStyleCount; ++k) {
        *fields.colours[k] = static_cast<std::int32_t>(colours[k]);
        *fields.widths[k] = widths[k];
    }
}

} // namespace common
