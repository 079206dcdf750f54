// The dialogs of the model's derived thermal properties (168) and of the
// 3D view's temperature range (151), with the commands that run them.
#pragma once
#include "platform/ui/Dialog.h"

#include <string>

namespace novelk {

struct Engine;
struct ModelStore;
struct OutputSettings;

// Derived Thermal Properties: the temperature factor, the transmittance of
// the element with its name, the surplus (psi on a two-dimensional model)
// and the equivalent transmittance. Which may be chosen depends on the model.
class CDlgDerivedProperties : public CDialog {
  public:
    // airCalculated: the colours hold the air temperatures of a calculation
    // of the model.
    CDlgDerivedProperties(const ModelStore& model, bool airCalculated, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    BOOL m_temperatureFactor = FALSE, m_elementU = FALSE, m_surplus = FALSE, m_equivalent = FALSE;
    std::string m_elementName;

  private:
    const ModelStore& m_model;
    bool m_airCalculated;
};

// The dialog on the model's report settings; OK stores them, with no undo
// record. True when OK changed one of them (Save writes them into the model
// file: the caller marks the model).
bool EditDerivedProperties(CWnd* parent, ModelStore& model, bool airCalculated);
// The Temperature Range dialog on the model's temperature scale; Set As
// Default also keeps the values as defaults (settingsChanged set). A change
// marks the model through its host (UnrecordedSettingChanged), as one of
// the heat-flow increments does. False on Cancel.
bool EditTemperatureRange(CWnd* parent, Engine& engine, bool& settingsChanged);
// Where the ranges the pictures draw with are kept: the model's output
// settings.
OutputSettings& OutputRangeSettings(Engine& engine);
// The Heat Flow Increments dialog of a two-dimensional grid over the
// heat-flux range's two increments (Set As Default: also their defaults,
// settingsChanged set); true when confirmed.
bool EditHeatFlowIncrements(CWnd* parent, Engine& engine, bool& settingsChanged);

} // namespace novelk
