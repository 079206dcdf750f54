// The Blocks tables' command dialogs of the block programs: "New Colour"
// (every block of the focused block's colour gets the colour typed) and
// "Transform Coordinates" (translation, rotation by quarter turns about an
// axis, or scaling of the selected blocks). A program gives its dialog
// numbers, the New Colour control numbers and prompt, and the grid unit's
// label; the templates are made from them.
#pragma once
#include "common/kernels/BlockRows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <string>

namespace common {

platform::DialogTemplate NewColourDialogTemplate(UINT dialog, UINT promptId, UINT editId);

class CDlgNewColour : public CDialog {
  public:
    // promptFormat holds one %d, the old colour.
    CDlgNewColour(UINT dialog, UINT promptId, UINT editId, std::string promptFormat);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    int m_oldColour = 0; // the focused block's colour
    int m_newColour = 0;

  private:
    UINT m_promptId, m_editId;
    std::string m_promptFormat;
};

// The Transform Coordinates controls.
enum : UINT {
    kTransformTranslation = 1060, // the three kind radios 1060..1062
    kTransformX = 1051,
    kTransformY = 1053,
    kTransformZ = 1055,
    kTransformUnit = 1264,
    kTransformAxisX = 1130, // the axis radios 1130, 1132, 1133
    kTransformAngle90 = 1134, // the angle radios 1134..1136
    kTransformScaleX = 1063,
    kTransformScaleY = 1065,
    kTransformScaleZ = 1067,
};

platform::DialogTemplate TransformCoordinatesDialogTemplate(UINT dialog);

class CDlgTransformCoordinates : public CDialog {
  public:
    CDlgTransformCoordinates(UINT dialog, std::string unitLabel);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    int m_type = 0; // 0 translation, 1 rotation, 2 scaling
    float m_tx = 0, m_ty = 0, m_tz = 0;
    int m_axis = 0;  // 0 X, 1 Y, 2 Z
    int m_angle = 0; // 0 90°, 1 180°, 2 270°
    float m_sx = 1, m_sy = 1, m_sz = 1;

    // The members from and to the settings the commands keep.
    void SetSettings(const kernels::TransformSettings& s);
    kernels::TransformSettings Settings() const;

  private:
    std::string m_unitLabel;

    void OnType();
    void OnUpdateTypeControls(CCmdUI* ui);
};

// Arrange Blocks: two radios, superposition (first) and juxtaposition (the
// next control number).
platform::DialogTemplate ArrangeBlocksDialogTemplate(UINT dialog, UINT firstRadio);

class CDlgArrangeBlocks : public CDialog {
  public:
    CDlgArrangeBlocks(UINT dialog, UINT firstRadio);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_mode = 0; // 0 superposition, 1 juxtaposition

  private:
    UINT m_firstRadio;
};

// Convert Void to Blocks: the colour number 0..255 of the new blocks.
platform::DialogTemplate ConvertVoidDialogTemplate(UINT dialog, UINT editId);

class CDlgConvertVoid : public CDialog {
  public:
    CDlgConvertVoid(UINT dialog, UINT editId);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_colour = 0;

  private:
    UINT m_editId;
};

// Revolve 90°: the axis of revolution (radios 1130, 1132, 1133) and the
// position of each axis, "-" or "+" (radios firstPosition + 2k and the
// next one). Only axes with more than one interval can be the axis of
// revolution; the position of the chosen axis is cleared and disabled.
platform::DialogTemplate RevolveDialogTemplate(UINT dialog, UINT firstPosition);

class CDlgRevolve : public CDialog {
  public:
    CDlgRevolve(UINT dialog, UINT firstPosition, const bool axisHasIntervals[3]);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    int m_axis = 0;                          // 0 X, 1 Y, 2 Z
    int m_xPos = -1, m_yPos = 0, m_zPos = 0; // per axis: 0 "-", 1 "+", -1 none

  private:
    UINT m_firstPosition;
    bool m_axisHasIntervals[3];

    void OnAxis();
    void OnUpdateAxis(CCmdUI* ui);
    void OnUpdatePosition(CCmdUI* ui);
};

} // namespace common
