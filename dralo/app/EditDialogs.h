// The dialogs of Dralo's editing commands and program settings: Insert/
// Delete Pixel Band, Crop Bitmap Borders, Set Reduced Heat Transfer, Bitmap
// Origin, Bitmap Size, Fill Line Drawing and New Colour (one colour
// number), Resize Pixel, Definition Hard Material, Split Zones (with Set As
// Default) and EN 10077 Settings. Each checks its ranges as it closes; a
// value outside keeps it open with the range message.
#pragma once
#include "common/ui/SetAsDefaultDialog.h"
#include "dralo/app/core/BitmapSizeRules.h"
#include "dralo/model/store/ProgramParameters.h"

#include <map>
#include <string>

namespace dralo {

class CPixelBandDlg : public CDialog {
  public:
    CPixelBandDlg(int width, int height);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_delete = 0, m_horizontal = 0, m_band = 1, m_x = 0, m_y = 0;

  private:
    int m_width, m_height;
};

class CCropBordersDlg : public CDialog {
  public:
    CCropBordersDlg();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
};

class CReducedHeatDlg : public CDialog {
  public:
    CReducedHeatDlg();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_direction = 0;
};

class CBitmapOriginDlg : public CDialog {
  public:
    CBitmapOriginDlg();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_x = 0, m_y = 0, m_position = 0;
};

// A colour number 0..255: Fill Line Drawing's first new colour and New
// Colour's target, by the template.
class CColourNumberDlg : public CDialog {
  public:
    explicit CColourNumberDlg(UINT templateId);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_colour = 0;
};

class CResizePixelDlg : public CDialog {
  public:
    CResizePixelDlg();
    void DoDataExchange(CDataExchange* pDX) override;
    float m_size = 0.001f;
};

class CHardMaterialDlg : public CDialog {
  public:
    CHardMaterialDlg();
    void DoDataExchange(CDataExchange* pDX) override;
    float m_lambda = 0.2f;
};

class CSplitZonesDlg : public common::CSetAsDefaultDialog {
  public:
    explicit CSplitZonesDlg(double pixelSize);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    SplitZonesSettings m_settings;

  private:
    // The "= square with side" read-outs of the two areas, in pixels and metres.
    void ShowSides();
    double m_pixelSize;
};

class CEn10077Dlg : public CDialog {
  public:
    CEn10077Dlg();
    void DoDataExchange(CDataExchange* pDX) override;
    void Load(const ProgramParameters& p);
    void Store(ProgramParameters& p) const;
    int m_smallArea = 2, m_cavities = 1, m_frame = 8, m_exterior = 170, m_interior = 174, m_reduced = 182;
    int m_panel = 190, m_right = 0, m_bottom = 0, m_transmat = 0;
};

// Bitmap Size: opens with the current size and no margins; a field left
// with another value than it had moves its partner (see BitmapSizeRules.h)
// and every metre field follows its pixels.
class CBitmapSizeDlg : public CDialog {
  public:
    CBitmapSizeDlg(int width, int height, double pixelSize);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    BitmapSizeFields m_fields;
    int m_borderColours = 0;
    // A field left: takes its entry when it changed.
    void OnFieldLeft(UINT id);

  private:
    void ShowFields();
    int m_currentWidth, m_currentHeight;
    double m_pixelSize;
    std::map<UINT, std::string> m_shown;
};

} // namespace dralo
