// Colour type order and rule names of the Colours tables.
#include "common/kernels/ColourRows.h"

#include <cstddef>
#include <iterator>

namespace kernels {

namespace {

enum : int { kMaterial = 0, kSimpl = 1, kFree = 2, kSky = 3, kNoSky = 4, kEquimat = 5, kFreS = 6, kTransmat = 7 };

} // namespace

const char* ColourTypeName(int type)
{
    static const char* const kNames[] = {"MATERIAL", "BC_SIMPL", "BC_FREE",  "BC_SKY",
                                         "BC_NOSKY", "EQUIMAT",  "BC_FRE_S", "TRANSMAT"};
    return type >= 0 && type < static_cast<int>(std::size(kNames)) ? kNames[type] : nullptr;
}

int NextColourType(int type)
{
    static const int kOrder[] = {kMaterial, kEquimat, kSimpl, kFreS, kFree, kSky, kNoSky, kTransmat};
    for (std::size_t i = 0; i + 1 < std::size(kOrder); ++i)
        if (kOrder[i] == type)
            return kOrder[i + 1];
    return kMaterial;
}

const char* RuleName(int type, int rule)
{
    static const char* const kSurface[] = {"NIHIL", "HI_NORML", "HI_REDUC", "HE"};
    static const char* const kFreeRules[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I",
                                             "CEN_Yz_I", "CEN_Zx_I", "CEN_Zy_I", "CEN_CON"};
    static const char* const kEnvironment[] = {"NIHIL", "CEN_CON"};
    static const char* const kCavity[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I", "CEN_Yz_I",
                                          "CEN_Zx_I", "CEN_Zy_I", "CEN_Xy_E", "CEN_Xz_E", "CEN_Yx_E",
                                          "CEN_Yz_E", "CEN_Zx_E", "CEN_Zy_E"};
    const auto pick = [rule](const auto& list) -> const char* {
        return rule >= 0 && rule < static_cast<int>(std::size(list)) ? list[rule] : nullptr;
    };
    switch (type) {
    case kSimpl:
    case kFreS:
        return pick(kSurface);
    case kFree:
        return pick(kFreeRules);
    case kSky:
    case kNoSky:
        return pick(kEnvironment);
    case kEquimat:
        return pick(kCavity);
    default:
        return nullptr;
    }
}

int LastRule(int type)
{
    int last = 0;
    while (RuleName(type, last + 1))
        ++last;
    return last;
}

} // namespace kernels
