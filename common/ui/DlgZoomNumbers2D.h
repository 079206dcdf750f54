// CDlgZoomNumbers2D ("Zoom Numbers"): the window of a picture as numbers,
// the lower and upper bounds of its two axes (Umin, Umax, Vmin, Vmax of a
// section, dialog 153, by default), each followed by the unit's label. A
// field left as it was shown keeps its value exactly, so that OK without
// changes changes nothing. A program's layout gives its own template,
// controls and labels, and may refuse an upper bound that is not above its
// lower one.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <map>
#include <string>

namespace common {

enum : UINT {
    IDD_ZOOM_NUMBERS_2D = 153,
    IDC_ZOOM_UMIN = 1080,
    IDC_ZOOM_UMAX = 1081,
    IDC_ZOOM_VMIN = 1082,
    IDC_ZOOM_VMAX = 1083,
    IDC_ZOOM_UNIT_UMIN = 1084,
    IDC_ZOOM_UNIT_UMAX = 1085,
    IDC_ZOOM_UNIT_VMIN = 1086,
    IDC_ZOOM_UNIT_VMAX = 1087,
};

// The template, the four fields (Umin, Umax, Vmin, Vmax in this order),
// their unit labels and field labels.
struct ZoomNumbersLayout {
    UINT dialog = IDD_ZOOM_NUMBERS_2D;
    UINT fields[4] = {IDC_ZOOM_UMIN, IDC_ZOOM_UMAX, IDC_ZOOM_VMIN, IDC_ZOOM_VMAX};
    UINT units[4] = {IDC_ZOOM_UNIT_UMIN, IDC_ZOOM_UNIT_UMAX, IDC_ZOOM_UNIT_VMIN, IDC_ZOOM_UNIT_VMAX};
    const char* labels[4] = {"&Umin", "Uma&x", "&Vmin", "V&max"};
    // A maximum at or below its minimum keeps the dialog open.
    bool refuseEmpty = false;
};

platform::DialogTemplate ZoomNumbers2DDialogTemplate(const ZoomNumbersLayout& layout = {});

class CDlgZoomNumbers2D : public CDialog {
  public:
    explicit CDlgZoomNumbers2D(CWnd* pParent = nullptr, const ZoomNumbersLayout& layout = {})
        : CDialog(layout.dialog, pParent), m_layout(layout)
    {
    }

    float m_umin = 0, m_umax = 1, m_vmin = 0, m_vmax = 1;
    // The grid unit's label ("[m]", "[mm]", ...).
    std::string m_unitLabel;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

  private:
    ZoomNumbersLayout m_layout;
    // The text each field was filled with and the value behind it.
    std::map<UINT, std::pair<std::string, float>> m_shown;
};

} // namespace common
