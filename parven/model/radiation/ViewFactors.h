// Calc View Factors: the zones of the fitted grid with their triangles and
// faces (merged toward 500 in a large zone), and the view factor of every
// pair of faces of a zone: a point kernel between the face centroids with one
// obstruction ray for pairs far apart, integrated over sub-triangles of both
// faces (the closer the finer) for close pairs of few triangles, and summed
// over the faces of the zone's intermediate level for close pairs of large
// merged faces, every sample pair tested for obstruction along the triangle
// box tree. Faces or triangles large beside their distance apart (on a
// coarse grid a cell face beside the next) are not left to the point
// kernel: triangles that face each other wholly take the kernel over
// sub-triangles small enough for their distance or, nearer still, their
// exact exchange area (TriangleExchange.h), times the share of their sample
// rays that pass. Rows are then scaled back to a sum of at most 1, the
// unseen fractions kept and the exchange areas divided by the face areas.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/EngineHost.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

using Vector3 = std::array<double, 3>;

// True when the segment p-q has its ends strictly on opposite sides of the
// triangle's plane and crosses it inside the triangle or on its edges.
bool SegmentHitsTriangle(const Vector3& p, const Vector3& q, const std::array<Vector3, 3>& triangle);

// The view factors of one zone's faces (merged or not): the pair kernel over
// every pair on `threads` threads, the rows scaled back to at most 1, the
// unseen fractions, and the factors divided by the face areas.
void ComputeZoneViewFactors(RadiationZone& zone, const CalcMesh& mesh, double reso, EngineHost& host, int threads);

// The zones with their faces and view factors and the colour table. The pair
// loop runs on `threads` threads (0: as many as the machine offers) with the
// same result on any number. EngineError codes 4, 5 and 8 from the zones;
// Esc polls through the loops.
ZoneSet ComputeViewFactors(const ShapeModel& m, const CalcMesh& mesh, EngineHost& host, int threads = 0);

} // namespace parven
