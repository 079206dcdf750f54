// Moving an interface node of the fitted grid onto the surface mesh: onto a
// feature point when one is near, else onto a feature edge, else onto the
// surface. Candidates come from trees queried with cubes that grow through
// the distinct width scales of the cells around the node; within a cube
// they are tried in index order, so ties never depend on a tree's layout.
// A point or edge is taken only when the way to it crosses no surface.
// All lengths are in mesh units.
#pragma once
#include "common/kernels/BoxTree.h"
#include "common/kernels/PointTree.h"
#include "parven/model/mesh/FeatureEdges.h"
#include "parven/model/mesh/FillProgress.h"
#include "parven/model/mesh/TriangleGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace parven {

// The widths of the cells before and after a node on each axis (mesh
// units), 0 where the node lies on the grid's outer boundary.
struct NodeWidths {
    double before[3] = {}, after[3] = {};
};

// The plane of a surface triangle from its integer vertex positions: unit
// normal and offset (n . p + d = 0 on the plane); a zero normal for a
// triangle without area.
struct SnapPlane {
    Vec3 n = {0, 0, 0};
    double d = 0;
};

class NodeSnapper {
  public:
    // Builds the trees over the triangles, edges and points (stamps reset);
    // EngineError Memory when a tree cannot be had.
    NodeSnapper(MeshState& mesh, std::vector<FeatureEdge>& edges, const std::vector<std::uint32_t>& points,
                EngineHost& host);

    // The position of node number node at p: moved onto the surface mesh
    // when a candidate is within reach, else p itself.
    Vec3 MoveNode(std::uint32_t node, const Vec3& p, const NodeWidths& widths);

  private:
    struct Boxes {
        Vec3 halfLo, halfHi, doubleLo, doubleHi;
    };
    struct Best {
        double distance2;
        Vec3 position;
        bool found = false;
    };
    void Query(const Vec3& p, double r);
    bool SnapToPoint(const Vec3& p, const Boxes& boxes, Best& best);
    bool SnapToEdge(std::uint32_t node, const Vec3& p, const Boxes& boxes, Best& best);
    bool SnapToSurface(std::uint32_t node, const Vec3& p, const Boxes& boxes, Best& best);
    // Whether the way from p to q crosses a surface of the current cube.
    bool Crosses(const Vec3& p, const Vec3& q) const;
    // Takes q when it lies in the half box, is closer than the best and is
    // reached without crossing; true when q lies on p.
    bool Offer(const Vec3& p, const Vec3& q, const Boxes& boxes, Best& best);
    void Candidate();
    Vec3 Vertex(std::uint32_t v) const;

    MeshState& m_mesh;
    std::vector<FeatureEdge>& m_edges;
    const std::vector<std::uint32_t>& m_points;
    EngineHost& m_host;
    std::vector<SnapPlane> m_planes;
    kernels::CBoxTree m_triangleTree, m_edgeTree;
    kernels::CPointTree m_pointTree;
    std::vector<std::int32_t> m_triangles, m_foundEdges, m_foundPoints;
    std::size_t m_candidates = 0;
};

} // namespace parven
