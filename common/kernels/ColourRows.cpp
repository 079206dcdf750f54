// Colour type order and the last rule of a type in the Colours tables.
#include "common/kernels/ColourRows.h"

#include <cstddef>
#include <iterator>

namespace kernels {

namespace {

enum : int { kMaterial = 0, kSimpl = 1, kFree = 2, kSky = 3, kNoSky = 4, kEquimat = 5, kFreS = 6, kTransmat = 7 };

} // namespace

int NextColourType(int type)
{
    static const int kOrder[] = {kMaterial, kEquimat, kSimpl, kFreS, kFree, kSky, kNoSky, kTransmat};
    for (std::size_t i = 0; i + 1 < std::size(kOrder); ++i)
        if (kOrder[i] == type)
            return kOrder[i + 1];
    return kMaterial;
}

int LastRule(int type)
{
    int last = 0;
    while (RuleName(type, last + 1))
        ++last;
    return last;
}

} // namespace kernels
