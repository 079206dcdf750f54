// Small dialogs the programs share, each on a template of the program's
// own id: the model's Title (one multi-line text of at most 800 characters
// in control 1018), the Cavity Emissivities of a cavity's two sides (each
// 0.001..1, in the program's two controls) and the first new colour of
// Split Zones (0..255, in the program's control); with the builders of
// their templates.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <string>

namespace common {

class CDlgTitle : public CDialog {
  public:
    // textId: the control id of the text box in the program's template.
    explicit CDlgTitle(UINT templateId, UINT textId = 1018);
    // The text box holds lines of 72 characters and four of them.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    std::string m_title;

  private:
    UINT m_textId;
};

class CDlgCavityEmissivities : public CDialog {
  public:
    CDlgCavityEmissivities(UINT templateId, UINT side1Id, UINT side2Id);
    void DoDataExchange(CDataExchange* pDX) override;
    float m_e1 = 0.9f, m_e2 = 0.9f;

  private:
    UINT m_side1Id, m_side2Id;
};

class CDlgSplitZones : public CDialog {
  public:
    CDlgSplitZones(UINT templateId, UINT colourId);
    void DoDataExchange(CDataExchange* pDX) override;
    int m_firstColour = 0;

  private:
    UINT m_colourId;
};

platform::DialogTemplate TitleTemplate(UINT id);
platform::DialogTemplate CavityEmissivitiesTemplate(UINT id, UINT side1Id, UINT side2Id);
platform::DialogTemplate SplitZonesTemplate(UINT id, UINT colourId);

} // namespace common
