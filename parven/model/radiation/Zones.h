// The zones of a calculation found on the filled grid and their surfaces:
// the zone search (connected cells of one radiating or air colour type),
// each zone's triangles (two per grid face where a zone cell meets a cell
// outside the zone, split as the surface terms of the assembly split it, and
// the outer faces of TRANSMAT cells on the grid's boundary), one face per
// triangle, and what the equations read of them: the node numbers, the air
// terms, the partner counts, the triangles' temperatures.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ShapeModel.h"

#include <span>

namespace parven {

// The zone of every used colour of type BC_FREE, BC_SKY, BC_NOSKY, BC_FRE_S
// or TRANSMAT, with each zone's kind and heat source. EngineError code 4 at
// the first cell of a second region of one colour, code 5 at a cell of
// another boundary type that a zone touches.
ZoneSet BuildZones(const ShapeModel& m, const CalcMesh& mesh, EngineHost& host);

// The triangles of every zone, then one face per triangle (zones other than
// BC_FRE_S). EngineError code 8 at a TRANSMAT cell beside a void cell.
void CollectZoneTriangles(const ShapeModel& m, const CalcMesh& mesh, ZoneSet& zones, EngineHost& host);
void BuildZoneFaces(ZoneSet& zones);

// Numbers the zone nodes behind the G grid nodes and sets the node count.
void CountElementNodes(ZoneSet& zones, std::int32_t gridNodeCount);

// The air terms of the triangles of BC_FREE and BC_FRE_S zones from the
// colours' present hcon and hglo, and each such zone's air coupling.
void UpdateCavityAirCouplings(const ShapeModel& m, ZoneSet& zones);

// Each face's number of faces with a non-zero view factor to it.
void CountRadiationPartners(ZoneSet& zones, EngineHost& host);

// The colour-to-colour view factors and the colours' radiating areas.
void BuildColourViewFactorTable(ZoneSet& zones);

// The mean temperature of the triangle's corners that have a node (with
// fewer than two, their sum).
double TriangleTemperature(const ZoneTriangle& t, std::span<const double> temperature);

// The view factor of faces i and j of a zone, either way round.
double FaceViewFactor(const RadiationZone& zone, std::size_t i, std::size_t j);

} // namespace parven
