// The Grid tables' split dialogs (see DlgGridSplit.h).
#include "common/blockui/DlgGridSplit.h"

#include "common/ui/DialogTemplates.h"

#include <algorithm>
#include <utility>

namespace common {

namespace {

// The id of the group box that the method radios name as their group.
enum : UINT { kMethodGroup = 2001 };

// A layout gives 0 for a control it lacks; the label is still placed, only without an id.
UINT OrNoId(UINT id)
{
    return id ? id : kNoId;
}

} // namespace

// The count takes row 0 and the method group row 1. The ratio and width rows come from the layout.
platform::DialogTemplate SplitMeshesDialogTemplate(const SplitMeshesLayout& l)
{
    platform::DialogTemplate t{l.dialog, "Split selected Mesh(es)"};
    // m must hold the five method ids in order. Only the first radio, Geometric, is created
    // checked.
    const UINT* m = l.methods;
    t.controls = {TplText("&Number of subdivisions", 0, 0),
                  TplEdit(l.count, 0, 1),
                  TplGroup(kMethodGroup, "Method", 1, 0, 1, 3),
                  TplRadio(m[0], "&Geometric", 0, 0, true, kMethodGroup),
                  TplRadio(m[1], "Ma&ximum", 1, 0, false, kMethodGroup),
                  TplRadio(m[2], "Border &1", 2, 0, false, kMethodGroup),
                  TplRadio(m[3], "Border &2", 3, 0, false, kMethodGroup),
                  TplRadio(m[4], "&Border 1 && 2", 4, 0, false, kMethodGroup),
                  TplText("Split &ratio", l.ratioRow, 0),
                  TplEdit(l.ratio, l.ratioRow, 1),
                  TplText("&Mesh width", l.widthRow, 0),
                  TplEdit(l.width, l.widthRow, 1),
                  TplText("", l.widthRow, 2, OrNoId(l.widthUnit))};
    // OK and Cancel go one row below the lower of the two fields. For example, ratioRow 2 and
    // widthRow 3 put them on row 4.
    AddOkCancel(t, std::max(l.ratioRow, l.widthRow) + 1, 1);
    return t;
}

CDlgSplitMeshes::CDlgSplitMeshes(SplitMeshesLayout layout, std::string unit, CWnd* pParent)
    : CDialog(layout.dialog, pParent), m_layout(std::move(layout)), m_unit(std::move(unit))
{
}

BOOL CDlgSplitMeshes::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A zero widthUnit means the layout has no unit label, so no text is written.
    if (m_layout.widthUnit)
        SetDlgItemText(m_layout.widthUnit, m_unit);
    return TRUE;
}

void CDlgSplitMeshes::DoDataExchange(CDataExchange* pDX)
{
    const SplitMeshesLayout& l = m_layout;
    // Each range check follows its own field, so the first value out of range stops the exchange
    // there and the dialog stays open.
    DDX_Text(pDX, l.count, m_count);
    DDV_MinMaxInt(pDX, m_count, l.minCount, l.maxCount);
    // DDX_Radio is given the group's first radio. m_method is the 0 to 4 index of methods.
    DDX_Radio(pDX, l.methods[0], m_method);
    DDX_Text(pDX, l.ratio, m_ratio);
    DDV_MinMaxFloat(pDX, m_ratio, l.minRatio, l.maxRatio);
    DDX_Text(pDX, l.width, m_width);
    DDV_MinMaxFloat(pDX, m_width, l.minWidth, l.maxWidth);
}

BOOL CDlgSplitMeshes::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // Only update-UI queries are answered here. A control in whileGeometric is enabled exactly
    // while Geometric is checked, one in whileNotGeometric exactly while it is not. A control in
    // both lists follows the first. Any other id goes to the base.
    if (nCode == CN_UPDATE_COMMAND_UI && pCmdUI) {
        const auto has = [nID](const std::vector<UINT>& ids) {
            return std::find(ids.begin(), ids.end(), nID) != ids.end();
        };
        // This reads the radio's live state, not m_method, so enabling follows a click before any
        // data exchange.
        const bool geometric = IsDlgButtonChecked(m_layout.methods[0]) != 0;
        if (has(m_layout.whileGeometric)) {
            pCmdUI->Enable(geometric);
            return TRUE;
        }
        if (has(m_layout.whileNotGeometric)) {
            pCmdUI->Enable(!geometric);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

platform::DialogTemplate AutoSplitDialogTemplate(const AutoSplitLayout& l)
{
    // The axes take row 0, and the limit, distance and ratio take rows 1 to 3. Set As Default sits
    // at row 4, column 0, beside OK and Cancel, which start at column 1.
    platform::DialogTemplate t{l.dialog, "Auto Split"};
    t.controls = {TplCheck(l.axes[0], "&X", 0, 0),
                  TplCheck(l.axes[1], "&Y", 0, 1),
                  TplCheck(l.axes[2], "&Z", 0, 2),
                  TplText("For &smaller meshes up to :", 1, 0),
                  TplEdit(l.limit, 1, 1),
                  TplText("", 1, 2, OrNoId(l.limitUnit)),
                  TplText("Split &distance =", 2, 0),
                  TplEdit(l.distance, 2, 1),
                  TplText("", 2, 2, OrNoId(l.distanceUnit)),
                  TplText("Split &ratio =", 3, 0),
                  TplEdit(l.ratio, 3, 1),
                  TplButton(l.setAsDefault, "Set As Default", 4, 0)};
    AddOkCancel(t, 4, 1);
    return t;
}

CDlgAutoSplit::CDlgAutoSplit(AutoSplitLayout layout, std::string unit,
                             std::function<void(const CDlgAutoSplit&)> storeDefaults, CWnd* pParent)
    : CDialog(layout.dialog, pParent), m_layout(std::move(layout)), m_unit(std::move(unit)),
      m_storeDefaults(std::move(storeDefaults))
{
}

BOOL CDlgAutoSplit::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both unit labels show the same unit text. A zero id means that label is absent and is
    // skipped.
    for (UINT id : {m_layout.limitUnit, m_layout.distanceUnit})
        if (id)
            SetDlgItemText(id, m_unit);
    return TRUE;
}

void CDlgAutoSplit::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, m_layout.axes[0], m_x);
    DDX_Check(pDX, m_layout.axes[1], m_y);
    DDX_Check(pDX, m_layout.axes[2], m_z);
    DDX_Text(pDX, m_layout.limit, m_size);
    DDV_MinMaxFloat(pDX, m_size, 1e-6f, 1e9f);
    DDX_Text(pDX, m_layout.distance, m_distance);
    DDV_MinMaxFloat(pDX, m_distance, 1e-6f, 1e9f);
    DDX_Text(pDX, m_layout.ratio, m_ratio);
    DDV_MinMaxFloat(pDX, m_ratio, 1.0f, 100.0f);
}

BOOL CDlgAutoSplit::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI)
{
    // The Set As Default click is handled before the base's routing sees it.
    if (nID == m_layout.setAsDefault && nCode == BN_CLICKED) {
        OnSetAsDefault();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI);
}

void CDlgAutoSplit::OnSetAsDefault()
{
    // UpdateData(TRUE) runs DoDataExchange with its range checks. A failing value returns false,
    // and then nothing is stored and the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    // The callback gets the whole dialog, whose m_x to m_ratio have just passed the checks.
    if (m_storeDefaults)
        m_storeDefaults(*this);
    // A setAsDefaultEnd of 0 leaves the dialog open. Any other value, such as IDOK, becomes its
    // result.
    if (m_layout.setAsDefaultEnd)
        EndDialog(m_layout.setAsDefaultEnd);
}

} // namespace common
