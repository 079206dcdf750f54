// The faces of a large zone merged toward 500: each face, smallest first,
// absorbs the best of the nearby faces of its two colours that face nearly
// the same way (the limit on the angle widening over five passes), so that
// a zone's pair count stays near 125,000. A zone large enough keeps the
// faces as they stood part way through as its intermediate level, over
// which the pairs of large merged faces exchange.
#pragma once
#include "parven/model/mesh/CalcMesh.h"
#include "parven/model/radiation/ZoneRecords.h"
#include "parven/model/store/EngineHost.h"

#include <cstddef>

namespace parven {

// Zones of more faces than this are merged.
constexpr std::size_t kMergedFaceCount = 500;

struct MergeLimits {
    // The faces a zone is merged toward.
    std::size_t faces = kMergedFaceCount;
    // The intermediate level is kept when the faces left come down to the
    // triangles / intermediateShare, provided that is at least
    // intermediateFaces.
    std::size_t intermediateShare = 8;
    std::size_t intermediateFaces = 4001;
};

// Merges the faces of a zone of more than limits.faces faces; the faces left
// keep their merge order and the triangles name their new face (and their
// intermediate face when the level was kept). Every 100 faces the zone's
// number (zoneNumber) and its face count go to the view-factor window.
void MergePatches(RadiationZone& zone, const CalcMesh& mesh, EngineHost& host, int zoneNumber = 1,
                  const MergeLimits& limits = {});

} // namespace parven
