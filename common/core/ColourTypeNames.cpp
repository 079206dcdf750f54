// The names of the colour types and surface rules (see ColourTypeNames.h).
#include "common/core/ColourTypeNames.h"

#include <iterator>

namespace common {

const char* ColourTypeName(int type)
{
    // Indexed by the type number of the data file, so only 0..7 have a name.
    static const char* const kNames[8] = {"MATERIAL", "BC_SIMPL", "BC_FREE",  "BC_SKY",
                                          "BC_NOSKY", "EQUIMAT",  "BC_FRE_S", "TRANSMAT"};
    return type >= 0 && type < 8 ? kNames[type] : nullptr;
}

const char* RuleName(int type, int rule)
{
    static const char* const kSurface[] = {"NIHIL", "HI_NORML", "HI_REDUC", "HE"};
    static const char* const kFree[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I",
                                        "CEN_Yz_I", "CEN_Zx_I", "CEN_Zy_I", "CEN_CON"};
    static const char* const kEnvironment[] = {"NIHIL", "CEN_CON"};
    static const char* const kEquimat[] = {"NIHIL",    "CEN_Xy_I", "CEN_Xz_I", "CEN_Yx_I", "CEN_Yz_I",
                                           "CEN_Zx_I", "CEN_Zy_I", "CEN_Xy_E", "CEN_Xz_E", "CEN_Yx_E",
                                           "CEN_Yz_E", "CEN_Zx_E", "CEN_Zy_E"};
    // Each list is bounds-checked against its own length, so a rule past the end of the type's
    // list gives nullptr.
    const auto pick = [rule](const auto& list) -> const char* {
        return rule >= 0 && rule < static_cast<int>(std::size(list)) ? list[rule] : nullptr;
    };
    switch (type) {
    // BC_SIMPL and BC_FRE_S share the surface list: RuleName(6, 2) is "HI_REDUC".
    case 1: // BC_SIMPL
    case 6: // BC_FRE_S
        return pick(kSurface);
    case 2: // BC_FREE
        return pick(kFree);
    case 3: // BC_SKY
    case 4: // BC_NOSKY
        return pick(kEnvironment);
    case 5: // EQUIMAT
        return pick(kEquimat);
    // MATERIAL (0), TRANSMAT (7) and any number outside 0..7 have no rule list.
    default:
        return nullptr;
    }
}

} // namespace common
