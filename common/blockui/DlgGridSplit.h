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
