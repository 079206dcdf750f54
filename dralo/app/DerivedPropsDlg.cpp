// The Derived Thermal Properties dialog (see DerivedPropsDlg.h).
#include "dralo/app/DerivedPropsDlg.h"

#include "dralo/app/AppEngineHost.h"
#include "dralo/app/core/DerivedRules.h"
#include "dralo/model/editing/UndoRedo.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo {

namespace {

// Control ids by element index, in m_elements order. kSides[k] is the first of an element's radio
// buttons, and OnUpdateControl treats ids kSides[k]..kSides[k]+4 as that group.
constexpr UINT kChecks[4] = {IDC_DP_FLANK1, IDC_DP_FLANK2, IDC_DP_PANEL1, IDC_DP_PANEL2};
constexpr UINT kSides[4] = {IDC_DP_FLANK1_SIDE, IDC_DP_FLANK2_SIDE, IDC_DP_PANEL1_SIDE, IDC_DP_PANEL2_SIDE};

// The model's fields of element k: used, side value, width distance.
struct ElementFields {
    std::int32_t *used, *side, *width;
};

// Index 0 and 1 are the flanking elements, 2 the first panel. Any other k yields the second
// panel's fields.
ElementFields FieldsOf(ReportSettings& r, int k)
{
    switch (k) {
    case 0: return {&r.flk1, &r.sid1, &r.dis1};
    case 1: return {&r.flk2, &r.sid2, &r.dis2};
    case 2: return {&r.pan1, &r.sidp, &r.dipa};
    default: return {&r.pan2, &r.sip2, &r.dip2};
    }
}

} // namespace

CDerivedPropsDlg::CDerivedPropsDlg(const BitmapModel& m)
    : CDialog(IDD_DERIVED_PROPERTIES), m_report(m.report), m_distances(m.ndis)
{
    const std::array<bool, 4> available = AvailableBorders(m);
    for (int k = 0; k < 4; ++k) {
        ElementFields f = FieldsOf(m_report, k);
        // k % 2 == 1 marks the second element of each pair. The side found is split into the radio
        // choice and the distance number that DoDataExchange exchanges.
        const int side = OpeningSide(*f.side, available, k % 2 == 1);
        m_elements[k] = {*f.used, SideChoice(side), SideDistance(side), *f.width};
    }
    m_f = m_report.rptf;
    m_psi = m_report.rpsi;
    m_uf = m_report.rufr;
    m_frameWidth = m_report.difr;
}

void CDerivedPropsDlg::DoDataExchange(CDataExchange* pDX)
{
    // At least 1, so the range 1..last stays valid without distances. With ndis 0, every checked
    // number must be 1.
    const int last = std::max(1, m_distances);
    DDX_Check(pDX, IDC_DP_F, m_f);
    DDX_Check(pDX, IDC_DP_PSI, m_psi);
    DDX_Check(pDX, IDC_DP_UF, m_uf);
    // A distance number is checked only where it is used.
    DDX_Text(pDX, IDC_DP_UF_WIDTH, m_frameWidth);
    if (m_uf)
        DDV_MinMaxInt(pDX, m_frameWidth, 1, last);
    for (int k = 0; k < 4; ++k) {
        Element& e = m_elements[k];
        DDX_Check(pDX, kChecks[k], e.used);
        DDX_Radio(pDX, kSides[k], e.choice);
        DDX_Text(pDX, IDC_DP_SIDE_DIST + static_cast<UINT>(k), e.sideDistance);
        // The side's distance number is validated only when the element is used and the Distance
        // radio is chosen.
        if (e.used && e.choice == kSideChoiceDistance)
            DDV_MinMaxInt(pDX, e.sideDistance, 1, last);
        DDX_Text(pDX, IDC_DP_WIDTH_DIST + static_cast<UINT>(k), e.width);
        if (e.used)
            DDV_MinMaxInt(pDX, e.width, 1, last);
    }
    // Loading stops here. Saving writes the members back into m_report, joining each element's
    // radio choice and distance number into a single side value.
    if (!pDX->m_bSaveAndValidate)
        return;
    m_report.rptf = m_f;
    m_report.rpsi = m_psi;
    m_report.rufr = m_uf;
    m_report.difr = m_frameWidth;
    for (int k = 0; k < 4; ++k) {
        ElementFields f = FieldsOf(m_report, k);
        *f.used = m_elements[k].used;
        *f.side = SideValue(m_elements[k].choice, m_elements[k].sideDistance);
        *f.width = m_elements[k].width;
    }
}

// The frame's Uf needs two distances and the second panel three. The
// flanking elements serve psi and the panels Uf: each is available while its
// result is checked; an element's side and widths follow its own check, and
// its side's distance number is used only with the side Distance.
void CDerivedPropsDlg::OnUpdateControl(CCmdUI* ui)
{
    const UINT id = ui->m_nID;
    const bool uf = m_distances >= 2 && IsDlgButtonChecked(IDC_DP_UF);
    // Controls that none of the rules below name stay enabled. The second panel needs a third
    // distance on top of the Uf condition.
    bool on = true;
    if (id == IDC_DP_UF)
        on = m_distances >= 2;
    else if (id == IDC_DP_UF_WIDTH)
        on = uf;
    for (int k = 0; k < 4; ++k) {
        const bool result = k < 2 ? IsDlgButtonChecked(IDC_DP_PSI) != 0 : uf;
        const bool element = result && (k < 3 || m_distances >= 3);
        const bool side = id >= kSides[k] && id < kSides[k] + 5;
        const bool width = id == IDC_DP_WIDTH_DIST + static_cast<UINT>(k);
        if (id == kChecks[k])
            on = element;
        else if (side || width)
            on = element && IsDlgButtonChecked(kChecks[k]);
        else if (id == IDC_DP_SIDE_DIST + static_cast<UINT>(k))
            on = element && IsDlgButtonChecked(kChecks[k]) &&
                 IsDlgButtonChecked(kSides[k] + kSideChoiceDistance);
    }
    ui->Enable(on);
}

BOOL CDerivedPropsDlg::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Every control of the dialog except OK and Cancel takes its enable state from OnUpdateControl
    // on each update pass.
    if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI && GetDlgItem(nID) && nID != IDOK && nID != IDCANCEL) {
        OnUpdateControl(pCmdUI);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

bool EditDerivedProperties(BitmapModel& m, CWnd* parent)
{
    // These clears are written into the model before the dialog opens, so they remain whether or
    // not OK is pressed. The comparison after the dialog is made against the cleared settings.
    if (m.ndis < 2)
        m.report.rufr = 0;
    if (m.ndis < 3)
        m.report.pan2 = 0;
    CDerivedPropsDlg dlg(m);
    (void)parent;
    if (dlg.DoModal() != IDOK || dlg.m_report == m.report)
        return false;
    m.report = dlg.m_report;
    // The engine supplies the undo history and the host that marks the document modified.
    Engine& e = TheEngine();
    SaveUndoRecord(e.history, m, kUndoDerived, 0, 0, false, e.host);
    e.host.SetModified(true);
    return true;
}

} // namespace dralo
