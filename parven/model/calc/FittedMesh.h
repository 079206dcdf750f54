// The calculation's view of the fitted grid: the nodes of the node tables
// with their fitted positions, and the coloured cells read whole column by
// whole column through the cell column iterator.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/store/RunStates.h"

namespace parven {

class FittedMesh : public CalcMesh {
  public:
    // The mesh state must hold a filled grid and its node tables.
    explicit FittedMesh(const MeshState& mesh) : m_mesh(mesh) {}

    std::int32_t NodeCount() const override;
    std::array<float, 3> NodePosition(std::int32_t n) const override;
    void ForEachCell(const std::function<void(const MeshCell&)>& visit) const override;
    std::array<int, 3> CellCounts() const override;
    int CellColour(int i, int j, int k) const override;

  private:
    const MeshState& m_mesh;
};

} // namespace parven
