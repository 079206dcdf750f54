// The Clip Object dialogs (see DlgClipObject.h).
#include "common/ui/DlgClipObject.h"

#include <algorithm>

namespace common {

// Lays the six fields out one row per axis: the minimum's label and edit go in columns 0 and 1,
// the maximum's in columns 2 and 3, and OK and Cancel in column 4. For f = 3 (Ymax) the label goes
// to row 1, column 2, and the edit, numbered firstField + 3, to row 1, column 3.
platform::DialogTemplate ClipObjectDialogTemplate(bool rcl, UINT id, UINT firstField)
{
    using platform::Ctl;
    // An id of 0 picks 155 or 156 by the naming, the same choice the constructor makes, so the
    // dialog finds this template.
    platform::DialogTemplate t{id ? id : rcl ? UINT(IDD_CLIP_OBJECT_RCL) : UINT(IDD_CLIP_OBJECT), "Clip Object"};
    static const char* const xyz[6] = {"&1: Xmin", "&2: Xmax", "&3: Ymin", "&4: Ymax", "&5: Zmin", "&6: Zmax"};
    static const char* const rclNames[6] = {"&1: Rmin", "&2: Rmax", "&3: Cmin", "&4: Cmax", "&5: Lmin", "&6: Lmax"};
    for (int f = 0; f < 6; ++f) {
        t.controls.push_back({Ctl::Static, 0xFFFF, rcl ? rclNames[f] : xyz[f], f / 2, 2 * (f % 2)});
        t.controls.push_back({Ctl::Edit, firstField + static_cast<UINT>(f), "", f / 2, 2 * (f % 2) + 1});
    }
    t.controls.push_back({Ctl::DefPushButton, IDOK, "OK", 0, 4});
    t.controls.push_back({Ctl::PushButton, IDCANCEL, "Cancel", 1, 4});
    return t;
}

CDlgClipObject::CDlgClipObject(const int n[3], bool rcl, CWnd* pParent, UINT id, UINT firstField)
    : CDialog(id ? id : rcl ? UINT(IDD_CLIP_OBJECT_RCL) : UINT(IDD_CLIP_OBJECT), pParent), m_n{n[0], n[1], n[2]},
      m_rcl(rcl), m_firstField(firstField)
{
}

// Plain naming copies the indices; R/C/L overwrites them with 2 i + 1 and turns z over. With n[2]
// = 10, lo = 2 and hi = 7, Lmin shows 2 (10 - 7) + 1 = 7 and Lmax shows 2 (10 - 2) + 1 = 17.
void CDlgClipObject::BoxToFields(const ClipBox& box, const int n[3], bool rcl, int fields[6])
{
    for (int a = 0; a < 3; ++a) {
        fields[2 * a] = box.lo[a];
        fields[2 * a + 1] = box.hi[a];
    }
    if (!rcl)
        return;
    fields[0] = 2 * box.lo[0] + 1;
    fields[1] = 2 * box.hi[0] + 1;
    fields[2] = 2 * box.lo[1] + 1;
    fields[3] = 2 * box.hi[1] + 1;
    // L counts from the top of z: Lmin shows the upper z index.
    fields[4] = 2 * (n[2] - box.hi[2]) + 1;
    fields[5] = 2 * (n[2] - box.lo[2]) + 1;
}

// Integer division undoes 2 i + 1, so field 7 gives 3. With n[2] = 10, the L fields 7 and 17 give
// hi = 10 - 3 = 7 and lo = 10 - 8 = 2.
ClipBox CDlgClipObject::FieldsToBox(const int fields[6], const int n[3], bool rcl)
{
    ClipBox box;
    for (int a = 0; a < 3; ++a) {
        box.lo[a] = static_cast<std::uint16_t>(rcl ? fields[2 * a] / 2 : fields[2 * a]);
        box.hi[a] = static_cast<std::uint16_t>(rcl ? fields[2 * a + 1] / 2 : fields[2 * a + 1]);
    }
    if (rcl) {
        box.hi[2] = static_cast<std::uint16_t>(n[2] - fields[4] / 2);
        box.lo[2] = static_cast<std::uint16_t>(n[2] - fields[5] / 2);
    }
    return box;
}

void CDlgClipObject::DoDataExchange(CDataExchange* pDX)
{
    for (int f = 0; f < 6; ++f)
        DDX_Text(pDX, m_firstField + static_cast<UINT>(f), m_value[f]);
    // All six values are read before any check, since each field's range uses the other field of
    // its axis; on load nothing is checked.
    if (!pDX->m_bSaveAndValidate)
        return;
    // The limits of each field follow from the other field of its axis.
    const int gap = m_rcl ? 2 : 1;
    const int lowest = m_rcl ? 1 : 0;
    for (int a = 0; a < 3; ++a) {
        // With R/C/L and n = 5 the top is 2 * 5 + 1 = 11, so Xmax = 7 lets Xmin run from 1 to 5.
        // std::max keeps the minimum's range from turning over when the maximum sits below lowest
        // + gap.
        const int top = m_rcl ? 2 * m_n[a] + 1 : m_n[a];
        // PrepareEditCtrl names the field that a failing check returns the user to.
        pDX->PrepareEditCtrl(m_firstField + static_cast<UINT>(2 * a));
        DDV_MinMaxInt(pDX, m_value[2 * a], lowest, std::max(lowest, m_value[2 * a + 1] - gap));
        pDX->PrepareEditCtrl(m_firstField + static_cast<UINT>(2 * a + 1));
        DDV_MinMaxInt(pDX, m_value[2 * a + 1], m_value[2 * a] + gap, top);
    }
}

} // namespace common
