// The radiation and air zones of a calculation: per zone its kind (the
// colour type of its cells), the triangles of its bounding surface (two per
// grid face, from the fitted corners), the faces that radiate (one per
// triangle), the view factors between them, its air coupling and heat
// source, and the calculation nodes it adds behind the grid nodes: one per
// face, then the air node (BC_FREE) and the remainder node (BC_FREE,
// TRANSMAT); a BC_FRE_S zone has its air node alone.
#pragma once
#include "parven/model/store/Records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace parven {

struct ZoneTriangle {
    int zoneColour = 0;  // the colour on the zone side
    int otherColour = 0; // the radiating colour on the far side (the zone colour on outer TRANSMAT faces)
    // Grid nodes of the corners, -1 where a corner has none; the first is
    // the apex, which takes half of the triangle's terms.
    std::array<std::int32_t, 3> corners{-1, -1, -1};
    double area = 0;        // model units²
    std::array<double, 3> centroid{};
    std::array<double, 3> normal{}; // unit, pointing into the zone
    std::int32_t face = -1;         // the face it belongs to
    std::int32_t intermediate = -1; // its face of the zone's intermediate level, -1 without one
    // -0.25·ε·area / (1 - ε) of the far side's emissivity ε; 0 in BC_FRE_S zones.
    double surfaceTerm = 0;
    // -0.25·area·scal²·h of the zone colour's h (hcon, or hglo for BC_FRE_S); 0 in other kinds.
    double airTerm = 0;
};

// A face of a large zone as it stood part way through the merge: the pairs
// of large merged faces exchange over these finer faces.
struct IntermediateFace {
    std::array<double, 3> centroid{};
    std::array<double, 3> normal{}; // unit, pointing into the zone
    double effectiveArea = 0;
};

struct ZoneFace {
    std::array<double, 3> centroid{};
    std::array<double, 3> normal{}; // unit, pointing into the zone
    double area = 0;                // model units²
    double effectiveArea = 0;       // the area every view-factor formula uses
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> intermediates; // its faces of the intermediate level (none without one)
    double unseen = 0; // 1 - the sum of its view factors; 0 when the sum reaches 0.9999
    int partners = 0;  // faces with a non-zero view factor to it
};

struct RadiationZone {
    int kind = BC_FREE; // BC_FREE, BC_SKY, BC_NOSKY, BC_FRE_S or TRANSMAT
    std::vector<ZoneTriangle> triangles;
    std::vector<ZoneFace> faces;
    // The zone's own intermediate level, kept while its faces were merged
    // (empty in a zone that never had enough faces).
    std::vector<IntermediateFace> intermediate;
    // F_ij of faces j < i at i·(i - 1)/2 + j (exchange areas while they are computed).
    std::vector<double> factors;
    double heatSource = 0;  // W, the qcon of the zone's colours (BC_FREE, BC_FRE_S)
    double airCoupling = 0; // Σ h·area·scal² of its triangles (BC_FREE, BC_FRE_S)
    std::int32_t firstNode = -1; // the node of face 0, or the air node of a BC_FRE_S zone

    bool HasAirNode() const { return kind == BC_FREE || kind == BC_FRE_S; }
    bool HasRemainderNode() const { return kind == BC_FREE || kind == TRANSMAT; }
    std::int32_t FaceNode(std::size_t f) const { return firstNode + std::int32_t(f); }
    std::int32_t AirNode() const
    {
        return kind == BC_FRE_S ? firstNode : kind == BC_FREE ? firstNode + std::int32_t(faces.size()) : -1;
    }
    std::int32_t RemainderNode() const
    {
        return HasRemainderNode() ? firstNode + std::int32_t(faces.size()) + (kind == BC_FREE ? 1 : 0) : -1;
    }
};

struct ZoneSet {
    std::vector<RadiationZone> zones;
    std::array<int, kColourCount> zoneOfColour = NoZones(); // -1: the colour has no zone
    std::int32_t gridNodeCount = 0; // G
    std::int32_t nodeCount = 0;     // N: the grid nodes, then the zone nodes
    // Colour to colour view factors (row: the colour seen from, at 256·row +
    // column) and each colour's radiating area (model units²).
    std::vector<float> colourFactors;
    std::array<float, kColourCount> colourArea{};

    static std::array<int, kColourCount> NoZones()
    {
        std::array<int, kColourCount> z;
        z.fill(-1);
        return z;
    }
};

} // namespace parven
