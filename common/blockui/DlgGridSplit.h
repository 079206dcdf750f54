// The Grid tables' split dialogs of the block programs: "Split selected
// Mesh(es)" (the number of subdivisions, the method, the split ratio and the
// mesh width) and "Auto Split" (the axes, the width up to which meshes are
// cut to the split distance, the split distance and the split ratio, with
// "Set As Default"). A program gives its dialog and control numbers, its
// ranges and its rules as a layout; the templates are made from the same
// layout. Values out of range keep the dialog open.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace common {

struct SplitMeshesLayout {
    UINT dialog = 0;
    UINT count = 0, ratio = 0, width = 0;
    // The five methods: Geometric, Maximum, Border 1, Border 2, Border 1 & 2.
    UINT methods[5] = {};
    // The grid unit beside the mesh width.
    UINT widthUnit = 0;
    int minCount = 1, maxCount = 65535;
    float minRatio = 1e-9f, maxRatio = 1e9f;
    float minWidth = 1e-9f, maxWidth = 1e9f;
    // Controls enabled only while Geometric is chosen, and only while it is not.
    std::vector<UINT> whileGeometric, whileNotGeometric;
    // Rows of the ratio and width fields (the count takes row 0, the methods row 1).
    int ratioRow = 2, widthRow = 3;
};

platform::DialogTemplate SplitMeshesDialogTemplate(const SplitMeshesLayout& layout);

class CDlgSplitMeshes : public CDialog {
  public:
    // unit: the grid unit's label ("mm", "[mm]"...).
    CDlgSplitMeshes(SplitMeshesLayout layout, std::string unit, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    int m_count = 2;
    int m_method = 0; // 0 Geometric, 1 Maximum, 2 Border 1, 3 Border 2, 4 Border 1 & 2
    float m_ratio = 1.5f, m_width = 1;

  private:
    SplitMeshesLayout m_layout;
    std::string m_unit;
};

struct AutoSplitLayout {
    UINT dialog = 0;
    UINT axes[3] = {1143, 1144, 1145};
    UINT limit = 0, distance = 0, ratio = 0;
    // The grid unit beside the limit and the distance (0: none).
    UINT limitUnit = 0, distanceUnit = 0;
    UINT setAsDefault = 0;
    // How "Set As Default" ends the dialog once the fields pass: 0 leaves
    // it open, IDOK or IDCANCEL ends it so.
    int setAsDefaultEnd = 0;
};

platform::DialogTemplate AutoSplitDialogTemplate(const AutoSplitLayout& layout);

// The layouts of a program whose split dialogs' controls are the enumerators
// of Controls under the names the programs give them (IDC_SPLIT_COUNT,
// IDC_SPLIT_RATIO, IDC_SPLIT_WIDTH, IDC_SPLIT_WIDTH_UNIT, the methods
// IDC_SPLIT_GEOMETRIC .. IDC_SPLIT_BORDER12; IDC_AUTO_X, _Y, _Z,
// IDC_AUTO_LIMIT, IDC_AUTO_DISTANCE, IDC_AUTO_SET_AS_DEFAULT). The count and
// the ratio belong to the geometric series, the width to the other methods;
// Auto Split's ratio is the split's ratio field.
template <class Controls> SplitMeshesLayout SplitMeshesLayoutOf(UINT dialog, int minCount, int maxCount)
{
    SplitMeshesLayout l;
    l.dialog = dialog;
    l.count = Controls::IDC_SPLIT_COUNT;
    l.ratio = Controls::IDC_SPLIT_RATIO;
    l.width = Controls::IDC_SPLIT_WIDTH;
    l.widthUnit = Controls::IDC_SPLIT_WIDTH_UNIT;
    l.methods[0] = Controls::IDC_SPLIT_GEOMETRIC;
    l.methods[1] = Controls::IDC_SPLIT_MAXIMUM;
    l.methods[2] = Controls::IDC_SPLIT_BORDER1;
    l.methods[3] = Controls::IDC_SPLIT_BORDER2;
    l.methods[4] = Controls::IDC_SPLIT_BORDER12;
    l.minCount = minCount;
    l.maxCount = maxCount;
    l.whileGeometric = {Controls::IDC_SPLIT_COUNT, Controls::IDC_SPLIT_RATIO};
    l.whileNotGeometric = {Controls::IDC_SPLIT_WIDTH};
    return l;
}

// limitUnit, distanceUnit: the unit labels beside the limit and the
// distance; setAsDefaultEnd as AutoSplitLayout has it.
template <class Controls>
AutoSplitLayout AutoSplitLayoutOf(UINT dialog, UINT limitUnit, UINT distanceUnit, int setAsDefaultEnd)
{
    AutoSplitLayout l;
    l.dialog = dialog;
    l.axes[0] = Controls::IDC_AUTO_X;
    l.axes[1] = Controls::IDC_AUTO_Y;
    l.axes[2] = Controls::IDC_AUTO_Z;
    l.limit = Controls::IDC_AUTO_LIMIT;
    l.distance = Controls::IDC_AUTO_DISTANCE;
    l.ratio = Controls::IDC_SPLIT_RATIO;
    l.limitUnit = limitUnit;
    l.distanceUnit = distanceUnit;
    l.setAsDefault = Controls::IDC_AUTO_SET_AS_DEFAULT;
    l.setAsDefaultEnd = setAsDefaultEnd;
    return l;
}

class CDlgAutoSplit : public CDialog {
  public:
    // storeDefaults: what "Set As Default" does with the checked values.
    CDlgAutoSplit(AutoSplitLayout layout, std::string unit, std::function<void(const CDlgAutoSplit&)> storeDefaults,
                  CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void OnSetAsDefault();

    int m_x = 1, m_y = 1, m_z = 1;
    float m_size = 5, m_distance = 1, m_ratio = 1.5f;

  private:
    AutoSplitLayout m_layout;
    std::string m_unit;
    std::function<void(const CDlgAutoSplit&)> m_storeDefaults;
};

} // namespace common
