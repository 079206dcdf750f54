// Whether anything fixes a temperature of the model.
#include "dralo/model/calc/DeterminedTemperatures.h"

#include "common/kernels/KnownTemperature.h"
#include "dralo/model/mesh/MeshPoints.h"

#include <utility>
#include <vector>

namespace dralo {

std::string UndeterminedTemperaturesRefusal(const BitmapModel& m)
{
    const auto type = [&](int c) { return m.colours[static_cast<std::size_t>(c)].type; };
    kernels::ColourContacts contacts = kernels::KnownTemperatureContacts(
        [&](int c) { return type(c) == BC_SIMPL || type(c) == BC_SKY || type(c) == BC_NOSKY; },
        [&](int c) { return IsMeshedType(type(c)); });
    // A borderline BC of a temperature fixes the points of the line where its
    // colours meet once one of them is meshed (the line between two meshed
    // colours, or a meshed colour's border); of two records of one pair the
    // first counts.
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k < m.nbor; ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
        if (r.bor1 < 0 || r.bor1 >= kColourCount || r.bor2 < 0 || r.bor2 >= kColourCount)
            continue;
        bool earlier = false;
        for (const auto& [a, b] : pairs)
            earlier = earlier || (a == r.bor1 && b == r.bor2) || (a == r.bor2 && b == r.bor1);
        if (earlier)
            continue;
        pairs.emplace_back(r.bor1, r.bor2);
        if (r.bory == kBorderlineTemp && (IsMeshedType(type(r.bor1)) || IsMeshedType(type(r.bor2))))
            contacts.Add(r.bor1, r.bor2);
    }
    for (const BoundaryEdge& e : m.edges)
        if (contacts.Meet(e.left, e.right))
            return {};
    return kernels::UndeterminedTemperaturesText("pixel", "borderline BC");
}

} // namespace dralo
