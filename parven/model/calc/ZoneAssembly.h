// The zones in the node equations: the couplings of the zone nodes in the
// matrix structure, their terms in every cycle (each triangle's surface
// resistance between its corners and its face's radiosity node, the
// exchange of every two faces with a view factor, the unseen parts to the
// sky or to the zone's remainder node, the convection of the triangles to
// the zone's air node and the air node's heat source), and after the solve
// the air temperatures of the cavity colours and the heat-flux densities of
// the surface nodes.
#pragma once
#include "parven/model/calc/CalcArrays.h"
#include "parven/model/calc/EquationSystem.h"
#include "parven/model/radiation/ZoneRecords.h"

#include <span>

namespace kernels {
class CouplingGroups;
}

namespace parven {

// Calls link(a, b) for every coupling of a zone node.
void ForEachZoneLink(const ZoneSet& zones, const std::function<void(std::int32_t, std::int32_t)>& link);

// What the zones' terms depend on besides the model: the temperatures of
// the last solve, when there are any.
struct ZoneTemperatures {
    const ZoneSet& zones;
    std::span<const double> temperature;
    bool resultsPresent = false;
};

// The couplings of the zones' terms: a triangle whose surface term is not 0
// couples its corners to its face's node; two faces with a view factor
// couple; an unseen part couples its face to the zone's remainder node, or
// in a sky zone to its radiant temperature. None when the radiation
// coefficient is 0 (linear radiation with hrbl 0). The air terms are the
// surfaces' (AddAssemblyCouplings).
void AddZoneCouplings(const ShapeModel& m, const ZoneSet& zones, kernels::CouplingGroups& groups);

// Adds the zones' terms to the values of the present cycle; the edges of a
// triangle's corners that surfaceOnly marks (per grid node, or empty: a free
// node that no conducting cell reaches) are lumped
// (common/kernels/SurfaceEdges.h). Esc polls every 100000 steps.
void AssembleZones(const ShapeModel& m, EquationSystem& sys, const ZoneTemperatures& zt,
                   std::span<const std::uint8_t> surfaceOnly, EngineHost& host);

// The air node of the zone of every used BC_FREE and BC_FRE_S colour.
void FindAirNodes(const ShapeModel& m, const ZoneSet& zones, CalcArrays& calc);

// `tair` of every used BC_FREE and BC_FRE_S colour := its air node's temperature.
void UpdateFreeSurfaceTemperatures(ShapeModel& m, const CalcArrays& calc);

// The heat-flux density into the object (W/m²) at every corner node of the
// zones' surface triangles, angle-weighted over the triangles around it.
void ComputeHeatFlows(const ShapeModel& m, const CalcMesh& mesh, const ZoneSet& zones, CalcArrays& calc);

} // namespace parven
