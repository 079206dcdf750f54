// The dialogs of the tables' commands: Insert STL Coordinates (169: the
// smallest STL triangle through which grid lines are laid), Merge Small
// Meshes (171), Transform Coordinates (156), Split Colour (165), Insert Mesh
// (158), Delete selected Mesh(es) (157) and Auto Mesh Generation (173). The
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

// Insert Mesh and Delete selected Mesh(es): the way the other meshes move,
// none chosen at first; OK stays disabled until one is. Insert also takes
// the new mesh's size (above 0). The direction is the grid commands': for
// Insert 0 moves the lower meshes backwards and 1 the higher ones forward,
// for Delete 0 moves the lower meshes forward and 1 the higher ones back.
class CMeshDirectionDlg : public CDialog {
  public:
    enum class Kind { Insert, Delete };
    CMeshDirectionDlg(CWnd* parent, Kind kind, std::string unit);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;
    void OnOK() override;

    int m_direction = -1;
    float m_size = 0;

  private:
    Kind m_kind;
    std::string m_unit;

    UINT FirstDirection() const;
    bool DirectionChosen() const;
    void OnUpdateOk(CCmdUI* ui);
};

// Auto Mesh Generation: the split distance, the split ratio and the width
// below which meshes are merged.
class CAutoMeshDlg : public CDialog {
  public:
    CAutoMeshDlg(CWnd* parent, std::string unit);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    float m_distance = 1, m_ratio = 1.5f, m_threshold = 0.1f;

  private:
    std::string m_unit;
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
