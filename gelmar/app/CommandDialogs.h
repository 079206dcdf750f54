// The small modal dialogs through which the document and the table views ask
// for the parameters of one command. The caller fills the members before
// DoModal and reads them after OK; values out of range are refused by the
// data validation and keep the dialog open.
#pragma once
#include "common/blockui/DlgBlockCommands.h"
#include "common/blockui/DlgCreateMinGrid.h"
#include "common/blockui/DlgGridSplit.h"
#include "common/blockui/DlgGridUnit.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace gelmar {

struct Engine;
struct ModelStore;

// The text of the model's grid unit: "mm", "cm", "dm" or "m".
std::string GridUnitText(const ModelStore& model);

// Auto Split on Gelmar's template: the unit labels show the engine's grid
// unit; Set As Default changes its parameter defaults and leaves the dialog
// open.
class CDlgAutoSplit : public common::CDlgAutoSplit {
  public:
    explicit CDlgAutoSplit(Engine& engine);
};

// Convert Void to Blocks on Gelmar's template.
class CDlgClrVoid : public common::CDlgConvertVoid {
  public:
    CDlgClrVoid();
};

// The shared Grid Unit dialog on Gelmar's template: Set As Default changes
// the engine's parameter defaults.
class CDlgGridUnit : public common::CDlgGridUnit {
  public:
    explicit CDlgGridUnit(Engine& engine);
};

// The shared Create Minimum Grid dialog, its axes named as the model names them.
class CDlgCreateMinGrid : public common::CDlgCreateMinGrid {
  public:
    explicit CDlgCreateMinGrid(const ModelStore& model);
};

class CDlgNewColour : public common::CDlgNewColour {
  public:
    CDlgNewColour();
};

// Arrange Blocks on Gelmar's template.
class CDlgOptimiseBlocks : public common::CDlgArrangeBlocks {
  public:
    CDlgOptimiseBlocks();
};

class CDlgReportFrequency : public CDialog {
  public:
    CDlgReportFrequency();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_every = 1;
};

// Only the axes of the model with more than one interval can be chosen.
class CDlgRevolve : public common::CDlgRevolve {
  public:
    explicit CDlgRevolve(const ModelStore& model);
};

class CDlgSaveFrequency : public CDialog {
  public:
    CDlgSaveFrequency();
    void DoDataExchange(CDataExchange* pDX) override;
    int m_save = 1; // 0 Yes, 1 No
    int m_every = 1;
};

// Split selected Mesh(es) on Gelmar's template: the unit label shows the
// model's grid unit.
class CDlgSplitMeshes : public common::CDlgSplitMeshes {
  public:
    explicit CDlgSplitMeshes(const ModelStore& model);
};

class CDlgSolarData : public CDialog {
  public:
    CDlgSolarData();
    void DoDataExchange(CDataExchange* pDX) override;
    float m_rot1z = 0, m_rot2x = 0, m_rot3z = 0;
    float m_latitude = 0, m_longitude = 0, m_timeZone = 0, m_groundReflection = 0;
};

class CDlgTransformCoordinates : public common::CDlgTransformCoordinates {
  public:
    // The unit label shows the model's grid unit.
    explicit CDlgTransformCoordinates(const ModelStore& model);
};

} // namespace gelmar
