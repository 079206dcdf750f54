// The small dialogs of the model's settings: Coordinates (131: mouse step,
// coordinate unit, axis length), Title (142) and Fill Option (166: Fill
// Blocks enabled, disabled or automatic), Convert Void to Blocks (172:
// the colour of the new blocks) and Derived Thermal Properties (12009). Each
// checks its fields; the document applies the values.
#pragma once
#include "common/kernels/Environments.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace parven {

class CCoordinatesDlg : public CDialog {
  public:
    explicit CCoordinatesDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    float m_mouseStep = 0, m_unit = 0, m_axisLength = 0;
    std::string m_unitLabel; // beside the mouse step and the axis length ("[cm]")
};

// The choice: 0 Enable, 1 Disable, 2 Automatic.
class CFillOptionDlg : public CDialog {
  public:
    explicit CFillOptionDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_option = -1;
};

// The colour of the blocks Convert Void to Blocks makes.
class CConvertVoidDlg : public CDialog {
  public:
    explicit CConvertVoidDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_colour = 0;
};

// Create Minimum Grid: the axes to rebuild and Link to Block Points.
class CMinimumGridDlg : public CDialog {
  public:
    explicit CMinimumGridDlg(CWnd* parent);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_axes[3] = {1, 1, 1};
    int m_link = 0;
};

// Derived Thermal Properties: the temperature factor and the surplus (with
// the equivalent) transmittance of the text output. Both need exactly two
// boundary temperatures: without them the choices are disabled, and while
// a room's air is not calculated a note says why.
class CDerivedPropertiesDlg : public CDialog {
  public:
    CDerivedPropertiesDlg(CWnd* parent, kernels::EnvironmentCount environments);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_factor = 0, m_surplus = 0;

  private:
    kernels::EnvironmentCount m_environments;
};

} // namespace parven
