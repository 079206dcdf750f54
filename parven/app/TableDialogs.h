// The dialogs of the tables' commands: Insert STL Coordinates (169: the
// smallest STL triangle through which grid lines are laid), Merge Small
// Meshes (171), Transform Coordinates (156) and Split Colour (165). The
// caller fills the members before DoModal and reads them after OK; a value
// out of range keeps the dialog open. Length fields show the model's grid
// unit label beside them.
#pragma once
#include "parven/model/store/ShapeModel.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace parven {

// One number field with the grid unit label beside it: Insert STL
// Coordinates (the smallest STL triangle, in the unit squared) and Merge
// Small Meshes (the width below which a mesh is merged).
class CGridValueDlg : public CDialog {
  public:
    enum class Kind { StlCoordinates, MergeSmallMeshes };
    CGridValueDlg(CWnd* parent, Kind kind, std::string unit);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    float m_value = 0;

  private:
    Kind m_kind;
    std::string m_unit;
};

// The kind's radio buttons take effect at once: only the chosen group's
// fields are enabled. The values are taken as typed.
class CTransformDlg : public CDialog {
  public:
    CTransformDlg(CWnd* parent, std::string unit);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    TransformSettings m_settings;

  private:
    std::string m_unit;

    void OnKind();
    void OnUpdateKindField(CCmdUI* ui);
};

class CSplitColourDlg : public CDialog {
  public:
    CSplitColourDlg(CWnd* parent, std::string unit);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_firstColour = 0;
    double m_minimumVolume = 0;

  private:
    std::string m_unit;
};

} // namespace parven
