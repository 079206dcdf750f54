// The faces of a large zone merged toward 500: each face, smallest first,
// absorbs the best of the nearby faces of its two colours that face nearly
// the same way (the limit on the angle widening over five passes), so that
// a zone's pair count stays near 125,000.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/EngineHost.h"

namespace parven {

// Zones of more faces than this are merged.
constexpr std::size_t kMergedFaceCount = 500;

// Merges the faces of a zone of more than kMergedFaceCount faces; the faces
// left keep their merge order and the triangles name their new face.
void MergePatches(RadiationZone& zone, const CalcMesh& mesh, EngineHost& host);

} // namespace parven
